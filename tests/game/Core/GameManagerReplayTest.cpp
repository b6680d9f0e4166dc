// The pause menu's replay and the watching of saved recordings: which buttons are offered, saving,
// ejecting back to the pause menu, rewinding a finished replay, and the saved recording's settings
// installed for the watching, checked before anything is built, and put back afterwards.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "game/UI/InGame/Panel_InGameMenuContent.h"
#include "support/GameFlowFixture.h"

namespace {

class GameManagerReplayTest : public flowtest::GameFlowFixture {
protected:
    void Pause() {
        Game()->InGameMenusRequested();
        harness->Step();
        ASSERT_EQ(State(), GameState::InGameMenus);
    }
    // The free-ride pause page's replay button is offered (full opacity and pressable).
    bool ReplayOffered() const {
        eng::CanvasGroup* group =
            InGameUI()->pInGameMenuContent_Freeride->pReplayButton->GetComponent<eng::CanvasGroup>();
        return group && group->Alpha() == 1.0f && group->Interactable();
    }
    std::shared_ptr<GameParameters> RideableSettings() const {
        auto s = std::make_shared<GameParameters>();
        s->SetGameMode(GameMode::Freeride);
        s->SetLocation(::Location::LeMorne);
        s->SetWindDirection(WindDirection::E);
        s->SetKiteID(2);
        return s;
    }
};

TEST_F(GameManagerReplayTest, ReplayButtonsSaveEjectAndRewind) {
    Boot();
    // Paused during the fly-in: no replay and no restart.
    ToMenus();
    Settings().SetGameMode(GameMode::Freeride);
    Settings().SetLocation(::Location::LeMorne);
    BuildSession();
    Game()->HandleLoadingScreenPlayRequest();
    harness->Step(3);
    Pause();
    EXPECT_FALSE(ReplayOffered());
    Game()->ResumeGameRequested();
    harness->Step();
    ASSERT_EQ(State(), GameState::InGameFlyIn);
    Touch();
    ASSERT_TRUE(StepUntilState(GameState::InGame, 300));
    harness->Step(90);  // 1.5 s of recording

    // From the ride: offered; the replay shows the save button until the recording is saved.
    Pause();
    EXPECT_TRUE(ReplayOffered());
    Game()->ReplayRequested_InGame();
    harness->Step();
    ASSERT_EQ(State(), GameState::Replay);
    EXPECT_TRUE(InGameUI()->SaveButtonShowing());
    EXPECT_EQ(Recorder()->ReplayState(), ReplayStatus::Paused);
    Game()->SaveReplayRequested();
    EXPECT_FALSE(InGameUI()->SaveButtonShowing());

    // Played to its end, the play button rewinds to the start, paused.
    Game()->PlayPauseReloadButtonPressed();
    EXPECT_EQ(Recorder()->ReplayState(), ReplayStatus::Playing);
    ASSERT_TRUE(harness->StepUntil([&] { return Recorder()->ReplayState() == ReplayStatus::Finished; }, 200));
    Game()->PlayPauseReloadButtonPressed();
    EXPECT_EQ(Recorder()->ReplayState(), ReplayStatus::Paused);
    EXPECT_LT(Recorder()->ReplayCurrentTime() - Recorder()->ReplayStartTime(), 0.05f);

    // Eject: straight back to the pause menu, which still resumes into the ride and offers the replay.
    Game()->EjectReplayRequested();
    EXPECT_EQ(State(), GameState::InGameMenus);
    EXPECT_EQ(Game()->InGameMenuResumeState(), GameState::InGame);
    EXPECT_TRUE(ReplayOffered());
    EXPECT_FALSE(InGameUI()->ReplayControlsShowing());
    Game()->ReplayRequested_InGame();
    harness->Step();
    EXPECT_FALSE(InGameUI()->SaveButtonShowing());  // saved since the ride was entered
    Game()->EjectReplayRequested();

    // Back in the ride and paused again: the save button returns.
    Game()->ResumeGameRequested();
    harness->Step();
    ASSERT_EQ(State(), GameState::InGame);
    EXPECT_FALSE(Audio()->AudioPaused());
    harness->Step(10);
    Pause();
    Game()->ReplayRequested_InGame();
    harness->Step();
    EXPECT_TRUE(InGameUI()->SaveButtonShowing());
}

// Watching a saved recording installs a copy of its settings; the recording file is gone, so the
// replay shows nothing, and eject returns to the menus on the saved-recording list with the player's
// own settings back, their mode WatchSavedReplay.
TEST_F(GameManagerReplayTest, WatchingASavedRecordingSwapsTheSettingsAndPutsThemBack) {
    Boot();
    ToMenus();
    std::shared_ptr<GameParameters> own = Pallix::instance()->GameSettings();
    own->SetGameMode(GameMode::Freeride);  // as the saved-recordings page leaves it
    own->SetKiteID(1);
    eng::LogCapture log;
    UIManager_OutGame::PlayReplayRequested.Raise(ReplayDataHeader({}, RideableSettings(), "/gone.rep"));
    ASSERT_EQ(State(), GameState::GameInitialisation);
    ASSERT_TRUE(harness->StepUntil([&] { return LoadingScreen()->PlayButtonShowing(); }, 600));
    EXPECT_TRUE(log.Contains("NULL Replay Data - File", eng::LogLevel::Error));
    std::shared_ptr<GameParameters> watched = Pallix::instance()->GameSettings();
    EXPECT_NE(watched, own);
    EXPECT_EQ(watched->GameMode(), GameMode::WatchSavedReplay);
    EXPECT_EQ(watched->KiteID(), 2);
    EXPECT_TRUE(Coordinator()->CurrentActionState() == ActionState::Default);

    Game()->HandleLoadingScreenPlayRequest();
    ASSERT_EQ(State(), GameState::Replay);
    harness->Step(10);
    Game()->PlayPauseReloadButtonPressed();  // nothing to play: no harm done
    harness->Step(10);
    Game()->EjectReplayRequested();
    ASSERT_EQ(State(), GameState::InGameToOutGame);
    ASSERT_TRUE(StepUntilState(GameState::OutGameMenus, 300));
    EXPECT_EQ(Pallix::instance()->GameSettings(), own);
    EXPECT_EQ(own->GameMode(), GameMode::WatchSavedReplay);
    EXPECT_EQ(own->KiteID(), 1);
    EXPECT_EQ(Menus()->MenuState(), OutGameMenuState::MenuWatchReplays);
}

// A saved header's settings are outside input: anything that cannot be ridden is refused with an
// error, and the menus stay.
TEST_F(GameManagerReplayTest, ASavedRecordingWithBadSettingsIsRefused) {
    Boot();
    ToMenus();
    Settings().SetGameMode(GameMode::Freeride);  // as the saved-recordings page leaves it
    struct Case {
        const char* name;
        void (*spoil)(GameParameters&);
    } cases[] = {
        {"lesson", [](GameParameters& s) { s.SetGameMode(GameMode::Tutorial); }},
        {"already a watch", [](GameParameters& s) { s.SetGameMode(GameMode::WatchSavedReplay); }},
        {"mode out of range", [](GameParameters& s) { s.SetGameMode(static_cast<GameMode>(42)); }},
        {"menu backdrop", [](GameParameters& s) { s.SetLocation(::Location::UI); }},
        {"location beyond the list", [](GameParameters& s) { s.SetLocation(static_cast<::Location>(9)); }},
        {"weather", [](GameParameters& s) { s.SetWeatherTime(static_cast<WeatherTime>(5)); }},
        {"wind direction", [](GameParameters& s) { s.SetWindDirection(static_cast<WindDirection>(-1)); }},
        {"wind speed", [](GameParameters& s) { s.SetWindSpeed(static_cast<WindSpeed>(3)); }},
        {"lesson value", [](GameParameters& s) { s.SetTutorial(static_cast<TutorialType>(12)); }},
        {"challenge kind", [](GameParameters& s) { s.SetChallenge(static_cast<ChallengeType>(8)); }},
        {"challenge 0",
         [](GameParameters& s) {
             s.SetGameMode(GameMode::ChallengeMode);
             s.SetChallengeID(ChallengeID::ChallengeNone);
         }},
        {"challenge 13",
         [](GameParameters& s) {
             s.SetGameMode(GameMode::ChallengeMode);
             s.SetChallengeID(ChallengeID::ChallengeAll);
         }},
        {"kite", [](GameParameters& s) { s.SetKiteID(99); }},
        {"negative kite", [](GameParameters& s) { s.SetKiteID(-1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<GameParameters> settings = RideableSettings();
        c.spoil(*settings);
        eng::LogCapture log;
        UIManager_OutGame::PlayReplayRequested.Raise(ReplayDataHeader({}, settings, "/a.rep"));
        EXPECT_EQ(State(), GameState::OutGameMenus);
        EXPECT_TRUE(log.Contains("Saved recording has settings that cannot be ridden", eng::LogLevel::Error));
    }
    eng::LogCapture log;
    UIManager_OutGame::PlayReplayRequested.Raise(ReplayDataHeader({}, nullptr, "/a.rep"));
    EXPECT_EQ(State(), GameState::OutGameMenus);
    EXPECT_TRUE(log.Contains("cannot be ridden"));
    // The same settings unspoilt are watched; a challenge one too.
    std::shared_ptr<GameParameters> challenge = RideableSettings();
    challenge->SetGameMode(GameMode::ChallengeMode);
    challenge->SetChallengeID(ChallengeID::Challenge12);
    UIManager_OutGame::PlayReplayRequested.Raise(ReplayDataHeader({}, challenge, "/a.rep"));
    EXPECT_EQ(State(), GameState::GameInitialisation);
}

// The equipment a header names beyond the kite is only looks: each id outside its list is logged and
// the recording is watched with the first record, the header itself untouched.
TEST_F(GameManagerReplayTest, ASavedRecordingsOutOfRangeEquipmentIdsAreWatchedWithTheFirst) {
    Boot();
    ToMenus();
    Settings().SetGameMode(GameMode::Freeride);  // as the saved-recordings page leaves it
    std::shared_ptr<GameParameters> saved = RideableSettings();
    saved->SetKiteColorID(7);
    saved->SetBoardID(-1);
    saved->SetCharacterID(50);
    saved->SetHarnessID(-3);
    eng::LogCapture log;
    UIManager_OutGame::PlayReplayRequested.Raise(ReplayDataHeader({}, saved, "/gone.rep"));
    ASSERT_EQ(State(), GameState::GameInitialisation);
    ASSERT_TRUE(harness->StepUntil([&] { return LoadingScreen()->PlayButtonShowing(); }, 600));
    EXPECT_FALSE(log.Contains("cannot be ridden"));
    for (const char* text : {"Kite colour id out of range - using the first colour",
                             "Board id out of range - using the first board",
                             "Character id out of range - using the first rider",
                             "Harness id out of range - using the first harness"})
        EXPECT_TRUE(log.Contains(text, eng::LogLevel::Error)) << text;
    const GameParameters& watched = *Pallix::instance()->GameSettings();
    EXPECT_EQ(watched.KiteID(), 2);
    EXPECT_EQ(watched.KiteColorID(), 0);
    EXPECT_EQ(watched.BoardID(), 0);
    EXPECT_EQ(watched.CharacterID(), 0);
    EXPECT_EQ(watched.HarnessID(), 0);
    EXPECT_EQ(saved->CharacterID(), 50);
}

}  // namespace
