#pragma once
// The twelve challenges by number; challenge n is row n - 1 of the challenge
// table. Stored in the progress word (5 bits) and in the best-score keys.
#include <cstdint>
#include <string>

enum class ChallengeID : int32_t {
    ChallengeNone = 0,
    Challenge1 = 1,
    Challenge2 = 2,
    Challenge3 = 3,
    Challenge4 = 4,
    Challenge5 = 5,
    Challenge6 = 6,
    Challenge7 = 7,
    Challenge8 = 8,
    Challenge9 = 9,
    Challenge10 = 10,
    Challenge11 = 11,
    Challenge12 = 12,
    ChallengeAll = 13
};

// The enumerator's name ("Challenge7"); a value without a name gives its number.
std::string ChallengeIDName(ChallengeID id);
