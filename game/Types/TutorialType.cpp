/*
 * Maps a lesson to its text with a switch that has no default, so a compiler that warns about
 * unhandled enumerators points out a lesson added to the enum but not here.
 */
#include "game/Types/TutorialType.h"

std::string TutorialTypeName(TutorialType tutorial) {
    switch (tutorial) {
        case TutorialType::None:
            return "None";
        case TutorialType::KiteControl:
            return "KiteControl";
        case TutorialType::BodyDragging:
            return "BodyDragging";
        case TutorialType::BoardStarts:
            return "BoardStarts";
        case TutorialType::BoardControl:
            return "BoardControl";
        case TutorialType::ChangeDirection:
            return "ChangeDirection";
        case TutorialType::CarvingTurns:
            return "CarvingTurns";
        case TutorialType::FirstJumps:
            return "FirstJumps";
        case TutorialType::AdvancedJumping:
            return "AdvancedJumping";
        case TutorialType::Grabs:
            return "Grabs";
        case TutorialType::BoardOffs:
            return "BoardOffs";
        case TutorialType::UnHooked:
            return "UnHooked";
    }
    // Reached by a value with no enumerator, which the fixed int32_t type allows: 12 gives "12".
    return std::to_string(static_cast<int32_t>(tutorial));
}
