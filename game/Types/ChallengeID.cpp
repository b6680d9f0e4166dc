/*
 * The two special values are tested first; of the rest, 7 gives "Challenge7" and 14 falls through
 * to "14".
 */
#include "game/Types/ChallengeID.h"

std::string ChallengeIDName(ChallengeID id) {
    const auto value = static_cast<int32_t>(id);
    if (id == ChallengeID::ChallengeNone) return "ChallengeNone";
    if (id == ChallengeID::ChallengeAll) return "ChallengeAll";
    if (value >= 1 && value <= 12) return "Challenge" + std::to_string(value);
    return std::to_string(value);
}
