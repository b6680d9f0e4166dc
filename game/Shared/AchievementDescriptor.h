#pragma once
// One achievement of the achievements table: which statistic, judged over the
// player's lifetime or one session, the target and the XP reward. The screens
// show the localisation term "Achievements/a" + aID.
#include <cstdint>
#include <string>

enum class AchievementType : int32_t {
    None = 0,
    Life = 1,   // measured over the lifetime statistics
    Single = 2  // measured in one session or jump
};

enum class AchievementMetric : int32_t {
    None = 0,
    JumpHeight = 1,
    JumpHeightTotal = 2,
    HangTime = 3,
    GrabTime = 4,
    RideDistance = 5,
    JumpsLanded = 6,
    PointsScored = 7,
    OnDemand = 8,
    JumpGroundDistance = 9,
    TimeTrialNoSit = 10,
    DblitzNoCrash = 11
};

// The enumerator's name ("HangTime"); a value without a name gives its number.
std::string AchievementMetricName(AchievementMetric metric);

struct AchievementDescriptor {
    int aID = 0;               // 0 to 32: the achievement's stored bit, one entry each
    std::string aDescription;  // as authored; the screens show the localised term instead
    std::string aType;         // name of an AchievementType value
    std::string aMetric;       // name of an AchievementMetric value
    int aTarget = 0;           // the value the metric must reach (units per metric)
    int aReward = 0;           // XP awarded when earned
    AchievementType theType = AchievementType::None;        // parsed from aType
    AchievementMetric theMetric = AchievementMetric::None;  // parsed from aMetric

    // Parses aType and aMetric by exact name; an unknown name is logged and
    // reads as None. A negative reward, which would take XP away, is logged and
    // read as 0. False (logged) for a target every profile meets at once: the
    // table refuses the entry.
    bool ValidateDescriptor();
};
