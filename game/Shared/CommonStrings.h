#pragma once
// Display texts of the game's enumerations and a few numbers: partly
// translated terms, partly fixed English. Values outside the tables never
// fail: they give the fixed fallback texts.
#include <string>
#include <string_view>

#include "game/Types/AirTrickType.h"
#include "game/Types/BoardGrabType.h"
#include "game/Types/ChallengeType.h"
#include "game/Types/GameEnums.h"
#include "game/Types/TutorialType.h"

class CommonStrings {
public:
    // The stopwatch's digits.
    static constexpr std::string_view zero = "0";
    static constexpr std::string_view one = "1";
    static constexpr std::string_view two = "2";
    static constexpr std::string_view three = "3";
    static constexpr std::string_view four = "4";
    static constexpr std::string_view five = "5";
    static constexpr std::string_view six = "6";
    static constexpr std::string_view seven = "7";
    static constexpr std::string_view eight = "8";
    static constexpr std::string_view nine = "9";

    static std::string StringForChallengeType(ChallengeType challengeType);
    static std::string StringForChallengeRules(ChallengeType challengeType);
    static std::string StringForFreeride();
    static std::string StringForTutorialType(TutorialType tutorialType);
    static std::string StringForAirTrickType(AirTrickType airTrickType);
    static std::string StringForGrabType(BoardGrabType grabType);
    // Suffix of kite texture paths: smaller kites in stronger wind.
    static std::string KiteSizeForWindString(WindSpeed windSpeed);
    // Truncated toward zero to tenths, then one decimal in the current culture: 2.99 gives 2.9.
    static std::string ToStringF1(float value);
    // "1" to "9" for 1 to 9, "0" for anything else.
    static std::string StringFor0to9(int value);
};
