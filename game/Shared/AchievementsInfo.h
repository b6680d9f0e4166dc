#pragma once
// The achievements table ("GameText/Achievements/Achievements"): its array of
// descriptors as read, and the validated list the game uses, in table order.
#include <string_view>
#include <vector>

#include "game/Shared/AchievementDescriptor.h"

class AchievementsInfo {
public:
    static constexpr const char* cResourcePath = "GameText/Achievements/Achievements";

    // Reads the table and validates it. A missing or malformed resource, or one
    // without its array, is logged and gives an empty list; false then.
    bool Load(std::string_view path = cResourcePath);
    // Rebuilds the valid list from AllAchievements in array order. An entry with an id
    // beyond the stored bits, an id an earlier entry holds, or a target every profile
    // meets is refused with a line; the rest stand.
    void ValidateContent();
    const std::vector<AchievementDescriptor>& allDescriptors() const { return mValidDescriptors; }

    std::vector<AchievementDescriptor> AllAchievements;  // as read from the table

private:
    std::vector<AchievementDescriptor> mValidDescriptors;  // built by ValidateContent
};
