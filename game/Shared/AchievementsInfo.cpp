#include "game/Shared/AchievementsInfo.h"

#include "engine/core/Log.h"
#include "engine/resources/Json.h"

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
    ValidateContent();
    return read;
}

void AchievementsInfo::ValidateContent() {
    mValidDescriptors.clear();
    mValidDescriptors.reserve(AllAchievements.size());
    for (AchievementDescriptor& d : AllAchievements) {
        d.ValidateDescriptor();
        mValidDescriptors.push_back(d);
    }
}
