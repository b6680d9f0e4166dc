#pragma once
// Shared set-up of the game-flow tests: a fresh data folder (so the preference
// store is empty), a scene for the profile, the real content, analytics
// captured, and the language seam pointed at a fixed device language.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/analytics/Analytics.h"
#include "engine/io/ScopedDataFolder.h"
#include "engine/loc/Localization.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/Core/ProcessServices.h"
#include "game/Shared/LanguageManager.h"
#include "game/Shared/Pallix.h"
#include "game/Tutorials/TutorialManager.h"

namespace coretest {

// Lessons None..Grabs: the nine lessons of the kite school, without the two optional ones.
constexpr int cShippedLessonTemplates = 10;

// The twenty keys one ride stores, in their order.
inline constexpr const char* cSessionKeys[] = {"Sessions",
                                               "SessionsTime",
                                               "SessionsLongest",
                                               "Jumps",
                                               "JumpsLanded",
                                               "LastSessionJumpsLanded",
                                               "JumpHeight",
                                               "JumpHangTime",
                                               "JumpTotalHeight",
                                               "JumpTotalHangTime",
                                               "JumpGrabTime",
                                               "JumpTotalGrabTime",
                                               "GroundDistance",
                                               "LastSessionGroundDistance",
                                               "MaxSpeed",
                                               "BestSessionJumpHeightTotal",
                                               "BestInAirGroundDistance",
                                               "RiderHasFallen",
                                               "RiderHasWipedOut",
                                               "RiderHasDroppedKite"};

class CoreFixture : public ::testing::Test {
protected:
    void SetUp() override {
        process_services::Reset();
        LanguageManager::SetDeviceLanguageQuery([] { return std::string("English"); });
        mScene = std::make_unique<eng::Scene>();
    }
    void TearDown() override {
        mScene.reset();
        eng::Prefs::Close();
        process_services::Reset();
    }

    // A tutorial manager with `lessonTemplates` entries (bit t set for t < lessonTemplates).
    TutorialManager* MakeTutorialManager(int lessonTemplates = cShippedLessonTemplates) {
        auto* manager = mScene->CreateObject("TutorialManager")->AddComponent<TutorialManager>();
        manager->pTutorials.assign(static_cast<std::size_t>(lessonTemplates), "Tutorials/Lesson");
        return manager;
    }
    // The profile, initialised as the Loading state does.
    Pallix& Profile(int lessonTemplates = cShippedLessonTemplates) {
        Pallix* profile = Pallix::instance();
        if (!mInitialised) {
            MakeTutorialManager(lessonTemplates);  // answers the profile as it initialises
            profile->Initialise();
            mInitialised = true;
        }
        return *profile;
    }

    // The raw stored words.
    static uint32_t Word(const char* key) { return static_cast<uint32_t>(eng::Prefs::GetInt(key)); }

    eng::ScopedDataFolder mData;  // first member: goes last, after the store is closed
    std::unique_ptr<eng::Scene> mScene;
    // The analytics fields the events sent so far set (to 1), in order: those starting `prefix`.
    std::vector<std::string> FieldsSet(const std::string& prefix = {}) const {
        std::vector<std::string> fields;
        for (const eng::AnalyticsEvent& e : mAnalytics.Events())
            for (const auto& [field, value] : e.fields)
                if (value == 1 && field.rfind(prefix, 0) == 0) fields.push_back(field);
        return fields;
    }
    // How many times the events sent so far set `field`.
    int TimesSet(const std::string& field) const {
        return static_cast<int>(std::ranges::count(FieldsSet(), field));
    }

    eng::AnalyticsCapture mAnalytics;
    bool mInitialised = false;
};

// A localisation table in which every text is "<language>:<key>", so a test sees
// which term was looked up and in which language.
inline std::string EchoTable(const std::vector<std::string>& languages, const std::vector<std::string>& keys,
                             const std::vector<std::string>& disabled = {}) {
    std::string json = "{\"languages\":[";
    for (std::size_t i = 0; i < languages.size(); ++i) {
        bool enabled = true;
        for (const auto& d : disabled) enabled = enabled && d != languages[i];
        json.append(i ? "," : "").append("{\"name\":\"").append(languages[i]).append("\",\"enabled\":");
        json.append(enabled ? "true" : "false").append("}");
    }
    json += "],\"terms\":{";
    for (std::size_t k = 0; k < keys.size(); ++k) {
        json.append(k ? "," : "").append("\"").append(keys[k]).append("\":{");
        for (std::size_t i = 0; i < languages.size(); ++i) {
            json.append(i ? "," : "").append("\"").append(languages[i]).append("\":\"");
            json.append(languages[i]).append(":").append(keys[k]).append("\"");
        }
        json += "}";
    }
    return json + "}}";
}

}  // namespace coretest
