/*
 * Turns the type and metric names an achievement is authored with into enumerators, and tells the
 * table which entries to refuse. Two constant name tables drive it: ValidateDescriptor searches
 * them by text, and AchievementMetricName searches the metric table by value. The descriptor's
 * parsed fields depend on its text fields, so they are stale after a change to the text until
 * validation runs again.
 */
#include "game/Shared/AchievementDescriptor.h"

#include <array>
#include <string_view>
#include <utility>

#include "engine/core/Log.h"

namespace {

constexpr std::array<std::pair<std::string_view, AchievementType>, 3> cTypeNames{{
    {"None", AchievementType::None},
    {"Life", AchievementType::Life},
    {"Single", AchievementType::Single},
}};

// The length is written out, so a new metric needs its row and a higher count. A count above the
// rows would add a pair with an empty name that reads as None.
constexpr std::array<std::pair<std::string_view, AchievementMetric>, 12> cMetricNames{{
    {"None", AchievementMetric::None},
    {"JumpHeight", AchievementMetric::JumpHeight},
    {"JumpHeightTotal", AchievementMetric::JumpHeightTotal},
    {"HangTime", AchievementMetric::HangTime},
    {"GrabTime", AchievementMetric::GrabTime},
    {"RideDistance", AchievementMetric::RideDistance},
    {"JumpsLanded", AchievementMetric::JumpsLanded},
    {"PointsScored", AchievementMetric::PointsScored},
    {"OnDemand", AchievementMetric::OnDemand},
    {"JumpGroundDistance", AchievementMetric::JumpGroundDistance},
    {"TimeTrialNoSit", AchievementMetric::TimeTrialNoSit},
    {"DblitzNoCrash", AchievementMetric::DblitzNoCrash},
}};

}  // namespace

std::string AchievementMetricName(AchievementMetric metric) {
    for (const auto& [name, value] : cMetricNames) {
        if (value == metric) return std::string(name);
    }
    return std::to_string(static_cast<int32_t>(metric));
}

bool AchievementDescriptor::ValidateDescriptor() {
    // Reset first, so an unknown name ends as None and not as the result of an earlier call.
    theType = AchievementType::None;
    bool typeKnown = false;
    for (const auto& [name, value] : cTypeNames) {
        if (name == aType) {
            theType = value;
            typeKnown = true;
        }
    }
    if (!typeKnown) eng::log::Error("profile", "Unknown achievement type - " + aType);

    theMetric = AchievementMetric::None;
    bool metricKnown = false;
    for (const auto& [name, value] : cMetricNames) {
        if (name == aMetric) {
            theMetric = value;
            metricKnown = true;
        }
    }
    if (!metricKnown) eng::log::Error("profile", "Unknown achievement metric - " + aMetric);

    // Kept in the list, so the screens still show it; it just earns nothing.
    if (aReward < 0) {
        eng::log::Error("profile", "Achievement with a negative reward read as 0 - " + std::to_string(aID));
        aReward = 0;
    }
    // A count of 0 or less is met by every profile at once; the two flag metrics read no target.
    const bool flag =
        theMetric == AchievementMetric::TimeTrialNoSit || theMetric == AchievementMetric::DblitzNoCrash;
    // A target of 0 is refused for HangTime but passes for TimeTrialNoSit or for None; -1 is
    // refused whatever the metric.
    if (aTarget < 0 || (aTarget == 0 && !flag && theMetric != AchievementMetric::None)) {
        eng::log::Error("profile", "Achievement target out of range - " + std::to_string(aID));
        return false;
    }
    return true;
}
