/*
 * Exercises the player profile: how the single Pallix instance is found or created, what it reads
 * and writes in the preferences, and which events it listens to. Tests either take
 * Pallix::instance() directly, to control what is in the scene and the store before Initialise
 * runs, or use the fixture's Profile() when they need one ready for use. The instance is
 * remembered statically, so a test that wants a new one resets the singleton along with the scene.
 * Settings are stored plainly and progress is stored signed. The restart test ties it together by
 * rebuilding everything from the store alone.
 */
#include "game/Shared/Pallix.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/Core/CoreTestSupport.h"
#include "game/Tutorials/VZLTutorial.h"
#include "game/UI/OutGame/XPBar.h"

namespace {

using coretest::CoreFixture;

class PallixTest : public CoreFixture {};

TEST_F(PallixTest, CreatedOnceOnAnObjectThatSurvivesSceneLoads) {
    Pallix* first = Pallix::instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Pallix::instance(), first);
    EXPECT_EQ(first->GetGameObject().Name(), "Pallix the Singleton");
    EXPECT_TRUE(mScene->IsKeptAcrossScenes(&first->GetGameObject()));
    // Stands in for a scene change: objects of the scene go, and the profile must still be the
    // same one because its object was marked as kept.
    mScene->DestroySceneObjects();
    EXPECT_EQ(Pallix::instance(), first);
}

TEST_F(PallixTest, UsesTheProfileFoundInTheSceneAndReportsDuplicates) {
    // A profile placed in the scene beforehand must be picked up by instance() instead of a new
    // one being created.
    auto* a = mScene->CreateObject("ProfileA")->AddComponent<Pallix>();
    {
        eng::LogCapture log;
        EXPECT_EQ(Pallix::instance(), a);
        EXPECT_EQ(log.Count("Multiple instances of singleton"), 0);
        EXPECT_FALSE(mScene->IsKeptAcrossScenes(&a->GetGameObject()));  // found, not created: not marked
    }
    // Without this reset instance() would return the remembered profile and not search again, and
    // the second one would go unnoticed.
    Pallix::ResetSingletonForNewRun();
    mScene->CreateObject("ProfileB")->AddComponent<Pallix>();
    eng::LogCapture log;
    // Duplicates are reported as an error, but the caller still gets a profile, the one that was
    // there first.
    EXPECT_EQ(Pallix::instance(), a);
    EXPECT_TRUE(log.Contains("Multiple instances of singleton", eng::LogLevel::Error));
}

TEST_F(PallixTest, NoneOnceTheProfileHasBeenDestroyed) {
    Pallix* profile = Pallix::instance();
    mScene->DestroyImmediate(&profile->GetGameObject());
    // Destroying the profile counts as the end of the run: instance() then answers null instead of
    // creating a replacement, so callers that may run during shutdown have to expect null.
    EXPECT_EQ(Pallix::instance(), nullptr);
    EXPECT_EQ(mScene->FindObjectOfType<Pallix>(), nullptr);  // nothing was created again
}

// The four visible settings, both markers, and the profile that predates the action-camera setting.
TEST_F(PallixTest, FirstRunDefaults) {
    // Each marker guards its own defaults. With neither stored, the false values for music and
    // sound are overwritten with true. With only "StoredSettings" present, everything stays as
    // stored and just the action camera is switched on. With both present nothing is defaulted, so
    // the camera, whose key was not written, reads as off.
    const struct {
        const char* name;
        bool storedSettings, storedActionCamera, music, sound;
        bool expectMusic, expectSound, expectBoardOSD, expectActionCamera;
    } cases[] = {
        {"fresh profile", false, false, false, false, true, true, true, true},
        {"before the action camera", true, false, false, false, false, false, false, true},
        {"settled profile", true, true, false, true, false, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Prefs::DeleteAll();
        if (c.storedSettings) eng::Prefs::SetBool("StoredSettings", true);
        if (c.storedActionCamera) eng::Prefs::SetBool("StoredSettingsActionCamera", true);
        eng::Prefs::SetBool("MusicSetting", c.music);
        eng::Prefs::SetBool("SoundSetting", c.sound);

        Pallix* profile = Pallix::instance();
        // The lesson host has to exist before Initialise, which asks for the lessons and logs an
        // error if nobody answers.
        MakeTutorialManager();
        profile->Initialise();
        EXPECT_EQ(profile->MusicOn(), c.expectMusic);
        EXPECT_EQ(profile->SoundEffectsOn(), c.expectSound);
        EXPECT_EQ(profile->BoardOSDOn(), c.expectBoardOSD);
        EXPECT_EQ(profile->ActionCameraOn(), c.expectActionCamera);
        EXPECT_TRUE(profile->StoredSettings());
        EXPECT_TRUE(profile->StoredSettingsActionCamera());
    }
}

// Settings use plain writes; progress, achievements and statistics signed ones.
// The lessons a profile offers come from the lesson host, which answers the profile's event while
// it is enabled; without one the profile logs and offers none.
TEST_F(PallixTest, LessonsAvailableComeFromAnEnabledLessonHost) {
    const struct {
        const char* name;
        int lessonTemplates;  // -1: no lesson host at all
        bool hostEnabled;
        bool grabsOffered;  // Grabs is lesson 9: offered from 10 templates on
        bool logged;
    } cases[] = {
        {"shipped host", coretest::cShippedLessonTemplates, true, true, false},
        {"host without the last lesson", 9, true, false, false},
        {"disabled host", coretest::cShippedLessonTemplates, false, false, true},
        {"no host", -1, true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The old scene goes first and the remembered profile after it, so that neither a host nor
        // a profile from the previous case can answer.
        mScene = std::make_unique<eng::Scene>();
        Pallix::ResetSingletonForNewRun();
        // The host is created and switched on or off before the profile initialises, since the
        // lessons are asked for at that point.
        if (c.lessonTemplates >= 0) MakeTutorialManager(c.lessonTemplates)->SetEnabled(c.hostEnabled);
        Pallix* profile = Pallix::instance();
        eng::LogCapture log;
        profile->Initialise();
        // Nine templates cover lessons 0 to 8, so Grabs (9) is not offered although a host
        // answered. KiteControl on the next line tells that case from having no answer at all: it
        // is offered whenever nothing was logged.
        EXPECT_EQ(profile->TutorialImplemented(TutorialType::Grabs), c.grabsOffered);
        EXPECT_EQ(profile->TutorialImplemented(TutorialType::KiteControl), !c.logged);
        EXPECT_EQ(log.Contains("Profile initialised without a tutorial manager", eng::LogLevel::Error),
                  c.logged);
    }
}

TEST_F(PallixTest, KeyTable) {
    Pallix& p = Profile();
    // Each write moves its setting away from the first-run default, and each read is phrased to be
    // true only after that change. A setter that did nothing would therefore fail its row.
    const struct {
        const char* key;
        std::function<void()> write;
        std::function<bool()> read;
    } settings[] = {
        {"MusicSetting", [&] { p.SetMusicOn(false); }, [&] { return !p.MusicOn(); }},
        {"SoundSetting", [&] { p.SetSoundEffectsOn(false); }, [&] { return !p.SoundEffectsOn(); }},
        {"BoardTiltSetting", [&] { p.SetBoardOSDOn(false); }, [&] { return !p.BoardOSDOn(); }},
        {"ActionCameraSetting", [&] { p.SetActionCameraOn(false); }, [&] { return !p.ActionCameraOn(); }},
        {"TiltHorizonSetting", [&] { p.SetTiltHorizonOn(true); }, [&] { return p.TiltHorizonOn(); }},
        {"FixPinkSea", [&] { p.SetFixPinkSea(true); }, [&] { return p.FixPinkSea(); }},
    };
    for (const auto& s : settings) {
        SCOPED_TRACE(s.key);
        s.write();
        EXPECT_TRUE(eng::Prefs::HasKey(s.key));
        EXPECT_TRUE(s.read());
        EXPECT_EQ(eng::Prefs::Signature(s.key), "");
    }
    EXPECT_EQ(eng::Prefs::Signature("StoredSettings"), "");

    p.OnTutorialFinishedInSuccess(TutorialType::ChangeDirection);
    ChallengeDescriptor challenge;
    challenge.challengeID = ChallengeID::Challenge1;
    p.OnChallengeSuccess(challenge, 1200, 1);
    AchievementDescriptor achievement;
    // The signed keys checked below include two for achievements, so two ids are completed to get
    // both of them written.
    achievement.aID = 31;
    p.StoreAchievementAsCompleted(achievement);
    achievement.aID = 3;
    p.StoreAchievementAsCompleted(achievement);
    SessionStats session;  // every maximum beaten, so every key is written
    session.StartSession();
    session.UpdateSessionTime(30.0f);
    session.JumpLanded(3.0f, 1.0f, 0.5f, 8.0f);
    session.UpdateSpeedStat(6.0f);
    p.AddSessionStats(session);
    p.AddChallengeScores(10);
    p.AddOnDemandTricks(1);
    // Only the presence of a signature is checked, not its content; a plain write would leave it
    // empty.
    for (const char* key : {"Chutex", "Ziruzi", "CH1", "Achievements", "AchievementsII", "ChallengePoints",
                            "OnDemandLandings"}) {
        EXPECT_NE(eng::Prefs::Signature(key), "") << key;
    }
    for (const char* key : coretest::cSessionKeys) EXPECT_NE(eng::Prefs::Signature(key), "") << key;
}

TEST_F(PallixTest, SettingsObjectIsKeptAndCanBeSwapped) {
    Pallix& p = Profile();
    // Holding this shared pointer keeps the original settings alive while the other object takes
    // their place, so they can be put back afterwards.
    const auto own = p.GameSettings();
    EXPECT_EQ(p.GameSettings(), own);
    own->SetKiteID(4);

    // A copy has equal contents but another address, so the pointer comparison proves that the
    // object itself was exchanged.
    auto watched = std::make_shared<GameParameters>(*own);
    p.SetGameSettings(watched);
    EXPECT_EQ(p.GameSettings(), watched);
    p.SetGameSettings(own);
    EXPECT_EQ(p.GameSettings(), own);
    EXPECT_EQ(p.GameSettings()->KiteID(), 4);
}

TEST_F(PallixTest, ControlSettingsCreatedAndInitialisedOnFirstRead) {
    Pallix& p = Profile();
    ControlParameters& controls = p.ControlSettings();
    EXPECT_TRUE(controls.Initialised());
    // The address must stay the same: callers keep references to this object, and a second
    // creation would leave them with stale settings.
    EXPECT_EQ(&p.ControlSettings(), &controls);
}

TEST_F(PallixTest, PrepareForGameClearsTheLastSessionsRewards) {
    Pallix& p = Profile();
    ChallengeDescriptor challenge;
    challenge.challengeID = ChallengeID::Challenge1;
    p.OnChallengeSuccess(challenge, 500, 2);
    // Confirms that there is something to clear; otherwise the checks after PrepareForGame could
    // pass on a profile that had recorded nothing.
    EXPECT_TRUE(p.LastChallengeSuccessful());
    p.PrepareForGame();
    EXPECT_FALSE(p.LastChallengeSuccessful());
    EXPECT_FALSE(p.GameSettings()->FirstTimeGameModeSuccess());
    EXPECT_EQ(p.GameSettings()->ChallengeShakasAwarded(), 0);
}

TEST_F(PallixTest, HearsLessonCompletionOnlyWhileActive) {
    Pallix& p = Profile();
    VZLTutorial::TutorialFinishedInSuccess.Raise(TutorialType::KiteControl);
    EXPECT_EQ(p.LastTutorialCompleted(), TutorialType::KiteControl);
    // An inactive profile must ignore the event, so the next lesson raised leaves the last
    // completed one unchanged. The same lesson raised again after reactivation is recorded, which
    // shows that the profile listens once more.
    p.GetGameObject().SetActive(false);
    VZLTutorial::TutorialFinishedInSuccess.Raise(TutorialType::BodyDragging);
    EXPECT_EQ(p.LastTutorialCompleted(), TutorialType::KiteControl);
    p.GetGameObject().SetActive(true);
    VZLTutorial::TutorialFinishedInSuccess.Raise(TutorialType::BodyDragging);
    EXPECT_EQ(p.LastTutorialCompleted(), TutorialType::BodyDragging);
}

// Everything lives in the store: a new run (new scene, new profile, store reopened) reads it all back.
TEST_F(PallixTest, ProfileSurvivesARestart) {
    {
        Pallix& p = Profile();
        // Completes every lesson from 1 up to Grabs (9), so that the last completed one and the
        // experience total have known values after the restart.
        for (int t = 1; t <= static_cast<int>(TutorialType::Grabs); ++t) {
            p.OnTutorialFinishedInSuccess(static_cast<TutorialType>(t));
        }
        ChallengeDescriptor challenge;
        challenge.challengeID = ChallengeID::Challenge1;
        challenge.highestIsBest = true;
        p.OnChallengeSuccess(challenge, 4321, 2);
        AchievementDescriptor achievement;
        achievement.aID = 32;
        achievement.aReward = 100;
        p.StoreAchievementAsCompleted(achievement);
        SessionStats stats;
        stats.StartSession();
        stats.UpdateSessionTime(90.0f);
        stats.UpdateGroundDistanceStat(3200.0f);
        p.AddSessionStats(stats);
        p.SetMusicOn(false);
        LanguageManager::SetCurrentLanguage(VzLLanguage::German);
    }
    // The restart goes from the outside in: the scene with its profile, the remembered instance,
    // the open store, then the language tables. Closing the store forces the next access to reopen
    // it, so a value that was held only in memory would be lost. The fixture's flag is cleared
    // last, so that Profile() initialises the new instance.
    mScene.reset();
    Pallix::ResetSingletonForNewRun();
    eng::Prefs::Close();
    eng::Localization::Reset();
    mScene = std::make_unique<eng::Scene>();
    mInitialised = false;

    Pallix& p = Profile();
    EXPECT_EQ(p.LastTutorialCompleted(), TutorialType::Grabs);
    EXPECT_EQ(p.LastChallengeCompleted(), ChallengeID::Challenge1);
    // The terms are the rewards gathered above: 450 for the nine lessons, 50 for the challenge and
    // 100 for the achievement, as set in aReward. The bar created next must show the same 600.
    EXPECT_EQ(p.XP(), 450 + 50 + 100);
    XPBar& bar = *mScene->CreateObject("XPBar")->AddComponent<XPBar>();
    bar.ShowStoredXP();
    EXPECT_EQ(bar.ShownXP(), 600);
    EXPECT_TRUE(p.FeatureUnlocked(UnlockType::Challenge));
    EXPECT_EQ(p.ChallengeScore(ChallengeID::Challenge1), 4321);
    EXPECT_TRUE(p.StoredAchievementCompleted(32));
    EXPECT_EQ(p.TotalSessions(), 1);
    // The 3200 recorded before the restart reads back as 2.0, which is 1600 recorded units to the
    // kilometre.
    EXPECT_FLOAT_EQ(p.DistanceCoveredKm(), 2.0f);
    EXPECT_FALSE(p.MusicOn());
    // Only music was switched off, so sound still being on shows that the first-run defaults were
    // neither applied again nor mixed up with it.
    EXPECT_TRUE(p.SoundEffectsOn());
    EXPECT_EQ(LanguageManager::CurrentLanguage(), VzLLanguage::German);
}

}  // namespace
