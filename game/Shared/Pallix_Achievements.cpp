// Achievement bits ("Achievements" and "AchievementsII") and the analytics
// events of lessons, challenges and achievements.
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <string>
#include <string_view>

#include "engine/analytics/Analytics.h"
#include "engine/core/Log.h"
#include "game/Shared/Pallix.h"
#include "game/Shared/ProfilePrefs.h"

namespace {

constexpr const char* cAchievementsKey = "Achievements";      // ids 0 to 30 in bits 0 to 30
constexpr const char* cAchievementsIIKey = "AchievementsII";  // ids 31 and 32 in bits 0 and 1

// Every lesson event carries these, in this order, exactly one of them 1.
constexpr const char* cTutorialFields[] = {"started",
                                           "quit",
                                           "restarted",
                                           "completed",
                                           "fail_courseBoundary",
                                           "fail_terrainBoundaryCrash",
                                           "fail_kiteCollision",
                                           "fail_satDownWipeout"};
// Every challenge event carries these, in this order.
constexpr const char* cChallengeFields[] = {"started",  "quit",       "restarted", "completed",
                                            "endScore", "fail_score", "fail_time"};

bool IsAchievementId(int aID) {
    return aID >= 0 && aID < Pallix::cTotalNumAchievements;
}

// The word and bit of an achievement id (0 to 32).
const char* AchievementWord(int aID) {
    return aID < Pallix::cInitialNumAchievements ? cAchievementsKey : cAchievementsIIKey;
}
int AchievementBit(int aID) {
    return aID < Pallix::cInitialNumAchievements ? aID : (aID + 1) % 32;
}

// Whole seconds toward zero; a stored value that is not a number, or one beyond an int, is held in range.
int WholeSeconds(float seconds) {
    if (std::isnan(seconds)) return 0;
    const double truncated = std::trunc(static_cast<double>(seconds));
    if (truncated >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (truncated <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(truncated);
}

}  // namespace

void Pallix::DeclareAchievementKeys() {
    // Only the words' achievement bits: ids 0 to 30 in bits 0 to 30, ids 31 and 32 in bits 0 and 1.
    ProfilePrefs::DeclareInt(cAchievementsKey, 0, std::numeric_limits<int>::max());
    ProfilePrefs::DeclareInt(cAchievementsIIKey, 0,
                             (1 << (cTotalNumAchievements - cInitialNumAchievements)) - 1);
}

bool Pallix::StoredAchievementCompleted(int aID) const {
    if (!IsAchievementId(aID)) return false;
    const uint32_t word = static_cast<uint32_t>(ProfilePrefs::GetInt(AchievementWord(aID)));
    return (word >> AchievementBit(aID)) & 1u;
}

void Pallix::StoreAchievementAsCompleted(const AchievementDescriptor& aDescriptor) {
    const int aID = aDescriptor.aID;
    // Beyond the two words' bits (a shift past 31 would be undefined): never stored.
    if (!IsAchievementId(aID)) {
        eng::log::Error("profile", "Achievement id out of range - " + std::to_string(aID));
        return;
    }
    const char* key = AchievementWord(aID);
    const uint32_t word = static_cast<uint32_t>(ProfilePrefs::GetInt(key)) | (1u << AchievementBit(aID));
    ProfilePrefs::SetSignedInt(key, static_cast<int>(word));
    AddXP(aDescriptor.aReward);
    eng::Analytics::CustomEvent(
        "Achieve" + std::to_string(aID),
        {{"AfterSessions", TotalSessions()}, {"AfterSeconds", WholeSeconds(SessionsTotalTimeSeconds())}});
}

void Pallix::SendTutorialEvent(TutorialType tutorial, const char* setField) {
    eng::AnalyticsFields fields;
    fields.reserve(std::size(cTutorialFields));
    for (const char* field : cTutorialFields)
        fields.emplace_back(field, std::string_view(field) == setField ? 1 : 0);
    eng::Analytics::CustomEvent(TutorialTypeName(tutorial), fields);
}

void Pallix::SendChallengeEvent(ChallengeID id, const char* setField, int endScore) {
    eng::AnalyticsFields fields;
    fields.reserve(std::size(cChallengeFields));
    for (const char* field : cChallengeFields) {
        const std::string_view name(field);
        int value = name == setField ? 1 : 0;
        if (name == "endScore") value = endScore;
        fields.emplace_back(field, value);
    }
    eng::Analytics::CustomEvent(ChallengeIDName(id), fields);
}

void Pallix::OnTutorialStarted(TutorialType tutorial) {
    SendTutorialEvent(tutorial, "started");
}
void Pallix::OnTutorialQuit(TutorialType tutorial) {
    SendTutorialEvent(tutorial, "quit");
}
void Pallix::OnTutorialRestarted(TutorialType tutorial) {
    SendTutorialEvent(tutorial, "restarted");
}
void Pallix::OnTutorialFail_CourseBoundary(TutorialType tutorial) {
    SendTutorialEvent(tutorial, "fail_courseBoundary");
}
void Pallix::OnTutorialFail_TerrainBoundary(TutorialType tutorial) {
    SendTutorialEvent(tutorial, "fail_terrainBoundaryCrash");
}
void Pallix::OnTutorialFail_KiteCollision(TutorialType tutorial) {
    SendTutorialEvent(tutorial, "fail_kiteCollision");
}
void Pallix::OnTutorialFail_SatDown(TutorialType tutorial) {
    SendTutorialEvent(tutorial, "fail_satDownWipeout");
}

void Pallix::OnChallengeStarted(ChallengeID id) {
    SendChallengeEvent(id, "started", 0);
}
void Pallix::OnChallengeRestarted(ChallengeID id) {
    SendChallengeEvent(id, "restarted", 0);
}
void Pallix::OnChallengeQuit(ChallengeID id) {
    SendChallengeEvent(id, "quit", 0);
}
void Pallix::OnChallengeFail_Score(ChallengeID id) {
    SendChallengeEvent(id, "fail_score", 0);
}
void Pallix::OnChallengeFail_Time(ChallengeID id) {
    SendChallengeEvent(id, "fail_time", 0);
}
