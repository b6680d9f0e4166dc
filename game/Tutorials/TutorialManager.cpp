#include "game/Tutorials/TutorialManager.h"

#include <cstdint>

int TutorialManager::TutorialsAvailable() const {
    // A 32-bit mask holds at most 32 lessons; more would be an undefined shift.
    const std::size_t count = pTutorials.size() < 32 ? pTutorials.size() : 32;
    const uint32_t mask = count == 32 ? 0xFFFFFFFFu : (1u << count) - 1u;
    return static_cast<int>(mask);
}
