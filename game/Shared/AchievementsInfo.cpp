/*
 * Reads the achievements table from JSON and reduces it to the list the game uses. Load fills
 * AllAchievements through ReadJson, then ValidateContent corrects those entries in place and
 * copies the accepted ones to mValidDescriptors.
 */
#include "game/Shared/AchievementsInfo.h"

#include <bitset>
#include <string>

#include "engine/core/Log.h"
#include "engine/resources/Json.h"
#include "game/Shared/Pallix.h"

// Found by the JSON reader through the record's namespace.
static void ReadJson(const nlohmann::json& j, AchievementDescriptor& d) {
    eng::json::Get(j, "aID", d.aID);
    eng::json::Get(j, "aDescription", d.aDescription);
    eng::json::Get(j, "aType", d.aType);
    eng::json::Get(j, "aMetric", d.aMetric);
    eng::json::Get(j, "aTarget", d.aTarget);
    eng::json::Get(j, "aReward", d.aReward);
}

bool AchievementsInfo::Load(std::string_view path) {
    AllAchievements.clear();
    auto doc = eng::json::LoadJson(path);
    bool read = false;
    if (doc && doc->is_object()) read = eng::json::Get(*doc, "AllAchievements", AllAchievements);
    if (!read) eng::log::Error("profile", "Achievements table has no list of achievements");
    // Runs after a failed read too, so the valid list of an earlier load does not outlive it.
    ValidateContent();
    return read;
}

void AchievementsInfo::ValidateContent() {
    mValidDescriptors.clear();
    mValidDescriptors.reserve(AllAchievements.size());
    // Each id is one stored bit: a second entry of it could never be told apart from the first.
    std::bitset<Pallix::cTotalNumAchievements> taken;
    for (AchievementDescriptor& d : AllAchievements) {
        // Checked before the id is taken: a refused entry leaves its id free for a later one.
        if (!d.ValidateDescriptor()) continue;
        // Has to come before the bitset is asked, as test throws for a position past its size.
        if (d.aID < 0 || d.aID >= Pallix::cTotalNumAchievements) {
            eng::log::Error("profile", "Achievement id out of range - " + std::to_string(d.aID));
            continue;
        }
        if (taken.test(static_cast<size_t>(d.aID))) {
            eng::log::Error("profile", "Achievement id repeated - " + std::to_string(d.aID));
            continue;
        }
        taken.set(static_cast<size_t>(d.aID));
        mValidDescriptors.push_back(d);
    }
}
