// A recording from ride to deletion headless, driven only by scripted touches and tilt: a free
// ride is paused and replayed, the time bar dragged (the rider follows the pointer), the recording
// saved and the replay ejected; the saved-rides page lists it, watches it to its end and deletes it.
// A list of many slots citing one ride shows that ride once.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/QVA/UIBuild.h"
#include "game/Replay/ReplayTimeBar.h"
#include "game/UI/OutGame/ReplayButton.h"
#include "game/UI/OutGame/ScrollView_WatchReplaysContent.h"
#include "support/GameFlowFixture.h"
#include "support/TempTree.h"
#include "tests/game/Replay/HostileRecording.h"

namespace {

using flowtest::GameFlowFixture;

class ReplayScenario : public GameFlowFixture {
protected:
    bool Centre(const std::string& name, eng::Vector2& at) {
        return harness->GetEngine().GetUI().ElementScreenCentre(name, at);
    }
    // A finger down and up on the named element, through the scripted device.
    void Tap(const std::string& name) {
        eng::Vector2 at;
        ASSERT_TRUE(Centre(name, at)) << name;
        harness->TapScreenPoint(at);
        harness->Step();
    }
    std::vector<std::string> RecordingFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(harness->DataDir()))
            if (entry.path().extension() == ".rep") names.push_back(entry.path().filename().string());
        return names;
    }
    const eng::Label* LabelOf(const eng::GameObject& item, const std::string& name) const {
        for (const eng::Label* label : item.GetComponentsInChildren<eng::Label>())
            if (label->GetGameObject().Name() == name) return label;
        return nullptr;
    }
    eng::Vector3 RiderAt() const { return Coordinator()->RiderTransform().Position(); }
    ReplayTimeBar* Bar() const { return harness->FindObjectOfType<ReplayTimeBar>(); }
};

TEST_F(ReplayScenario, RideReplayScrubSaveWatchAndDelete) {
    Boot();
    ToMenus();
    harness->StepSeconds(0.6f);  // the loading screen's halves slide away

    // --- A free ride from the home page, steered by tilt for a few seconds. ---
    for (const char* button :
         {"FreerideButton", "ConditionsNextButton", "KiteContinueButton", "BoardContinueButton"})
        Tap(button);
    ASSERT_EQ(Settings().GameMode(), GameMode::Freeride);
    const std::string conditions = GameParameters::WeatherTimeDisplayText(Settings().WeatherTime()) + ",\n" +
                                   GameParameters::WindDirectionDisplayText(Settings().WindDirection()) +
                                   ", " + GameParameters::WindSpeedDisplayText(Settings().WindSpeed());
    ASSERT_TRUE(harness->StepUntil([&] { return LoadingScreen()->PlayButtonShowing(); }, 900));
    Tap("LoadingPlayButton");
    ASSERT_EQ(State(), GameState::InGameFlyIn);
    harness->Step(2);
    Touch();
    ASSERT_TRUE(StepUntilState(GameState::InGame, 400));
    harness->Input().SetAcceleration({0.3f, -0.95f, 0.0f});
    harness->StepSeconds(4.0f);
    harness->Input().SetAcceleration({0.0f, -1.0f, 0.0f});

    // --- Pause, REPLAY: the controls show the recording from its start. ---
    Tap("InGameMenuButton");
    ASSERT_EQ(State(), GameState::InGameMenus);
    Tap("ReplayButton");
    ASSERT_EQ(State(), GameState::Replay);
    const ReplayData* recording = Recorder()->AllReplayData();
    ASSERT_NE(recording, nullptr);
    const float start = Recorder()->ReplayStartTime(), end = Recorder()->ReplayEndTime();
    ASSERT_GT(end - start, 3.0f);
    const int recordedFrames = recording->FrameCount();
    ReplayTimeBar* bar = Bar();
    ASSERT_NE(bar, nullptr);

    // --- Drag the bar's pointer up a third of its travel and hold: the shown frame is the one under it. ---
    eng::Vector2 grip;
    ASSERT_TRUE(Centre("TimeBarButton", grip));
    const float travel = bar->TopLimit() - bar->BottomLimit();
    const float pixelsPerUnit = harness->GetEngine().GetUI().ScreenSize().y / uibuild::cReferenceHeight;
    harness->Input().SetTouch(0, grip);
    harness->Step();
    ASSERT_TRUE(bar->IsScrubbing());
    const float pointerBefore =
        eng::RectTransform::Of(bar->pTimePointer->GetGameObject())->AnchoredPosition().y;
    const float rise = travel / 3.0f;
    for (int i = 1; i <= 5; ++i) {
        harness->Input().SetTouch(0, {grip.x, grip.y + rise * pixelsPerUnit * static_cast<float>(i) / 5.0f});
        harness->Step();
    }
    harness->Step(2);
    EXPECT_EQ(Recorder()->ReplayState(), ReplayStatus::Scrubbing);
    const float pointerAfter =
        eng::RectTransform::Of(bar->pTimePointer->GetGameObject())->AnchoredPosition().y;
    EXPECT_NEAR(pointerAfter - pointerBefore, rise, 2.0f);
    // The time under the pointer, from its height alone.
    const float wanted = start + (pointerAfter - bar->BottomLimit()) / travel * (end - start);
    EXPECT_NEAR(Recorder()->ReplayCurrentTime(), wanted, 0.05f);
    bool last = false;
    const ReplayFrameData* under = recording->GetFrameForTime(Recorder()->ReplayCurrentTime() - start, last);
    ASSERT_NE(under, nullptr);
    // A scrub snaps the clock to the frame shown, and the rider stands where that frame has it.
    EXPECT_FLOAT_EQ(Recorder()->ReplayCurrentTime() - start, under->GameTime() - start);
    EXPECT_LT((RiderAt() - under->CharacterData().Position()).Magnitude(), 1e-3f);
    harness->Input().ReleaseTouch(0);
    harness->Step(2);
    EXPECT_FALSE(bar->IsScrubbing());
    EXPECT_EQ(Recorder()->ReplayState(), ReplayStatus::Paused);  // as it was before the scrub

    // --- Save: one file, the button gone; eject back to the pause menu; end the ride. ---
    Tap("SaveButton");
    harness->Step(3);
    EXPECT_EQ(RecordingFiles().size(), 1u);
    ASSERT_EQ(ReplaySaveLoad::savedReplays.size(), 1u);
    EXPECT_EQ(harness->Find("SaveButton"), nullptr);
    Tap("EjectButton");
    ASSERT_EQ(State(), GameState::InGameMenus);
    Tap("EndButton");
    ASSERT_TRUE(StepUntilState(GameState::OutGameMenus, 400));
    harness->Step();
    ASSERT_TRUE(Menus()->OnHomePage());
    harness->StepSeconds(0.6f);

    // --- SAVED RIDES: one item with its mode and conditions. ---
    Tap("SavedRecordingsButton");
    ASSERT_EQ(Menus()->MenuState(), OutGameMenuState::MenuWatchReplays);
    auto* content = harness->FindObjectOfType<ScrollView_WatchReplaysContent>();
    ASSERT_NE(content, nullptr);
    ASSERT_EQ(content->replaysInView(), 1);
    const eng::GameObject& item = *content->Items().front();
    ASSERT_NE(LabelOf(item, "ReplayGameModeText"), nullptr);
    EXPECT_EQ(LabelOf(item, "ReplayGameModeText")->Text(), "FREERIDE");
    ASSERT_NE(LabelOf(item, "ReplayConditionsText"), nullptr);
    EXPECT_EQ(LabelOf(item, "ReplayConditionsText")->Text(), conditions);
    EXPECT_EQ(harness->Find("NoSavedRides"), nullptr);

    // --- WATCH: built behind the loading screen, played to its end, ejected back to the list. ---
    Tap("WatchReplayButton");
    ASSERT_EQ(State(), GameState::GameInitialisation);
    ASSERT_TRUE(harness->StepUntil([&] { return LoadingScreen()->PlayButtonShowing(); }, 900));
    Tap("LoadingPlayButton");
    ASSERT_EQ(State(), GameState::Replay);
    EXPECT_EQ(Settings().GameMode(), GameMode::WatchSavedReplay);
    ASSERT_NE(Recorder()->AllReplayData(), nullptr);
    EXPECT_EQ(Recorder()->AllReplayData()->FrameCount(), recordedFrames);
    // Playback waits, paused at the start, for the play button.
    EXPECT_EQ(Recorder()->ReplayState(), ReplayStatus::Paused);
    Tap("PlayPauseButton");
    EXPECT_EQ(Recorder()->ReplayState(), ReplayStatus::Playing);
    ASSERT_TRUE(harness->StepUntil([&] { return Recorder()->ReplayState() == ReplayStatus::Finished; },
                                   static_cast<int>((end - start + 2.0f) * 60.0f)));
    Tap("EjectButton");
    ASSERT_TRUE(StepUntilState(GameState::OutGameMenus, 400));
    harness->Step();
    ASSERT_EQ(Menus()->MenuState(), OutGameMenuState::MenuWatchReplays);
    harness->StepSeconds(0.6f);

    // --- DELETE: the message, and no recording left on disk or in the list. ---
    Tap("DeleteReplayButton");
    EXPECT_NE(harness->Find("NoSavedRides"), nullptr);
    EXPECT_EQ(content->replaysInView(), 0);
    EXPECT_TRUE(RecordingFiles().empty());
    EXPECT_TRUE(ReplaySaveLoad::savedReplays.empty());
}

// A saved-rides list whose thousands of slots all cite one header naming a real ride (a list no
// save of the game makes): the game starts with the ride it could read, the page shows it once, and
// it plays when watched.
TEST_F(ReplayScenario, AListCitingOneRideFromThousandsOfSlotsShowsThatRideAndPlaysIt) {
    const test::TempTree data;
    ReplayData ride;  // four seconds of a rider at rest under the kite
    const eng::Quaternion upright{0.0f, 0.0f, 0.0f, 1.0f};
    for (int i = 0; i < 240; ++i) {
        ride.CharacterDataFrameReference().UpdateCharacterData_Replay({}, upright, CharacterState{}, {}, 0.0f,
                                                                      0.0f, 0.0f, 0.0f, 0.0f, false,
                                                                      TrickSelectionType{}, 0.0f, nullptr);
        ride.KiteDataFrameReference().UpdateKiteData_Replay({0.0f, 20.0f, 0.0f}, upright, upright);
        ride.SaveFrame(10.0f + static_cast<float>(i) / 60.0f);
    }
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(ReplayFileFormat::WriteRecordingFile(ride, bytes));
    data.Write("767793600.rep", std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    bytes = replay_test::OneHeaderCitedBySlots(3000, 0);
    data.Write("savedReplays.vzl",
               std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));

    eng::LogCapture log;
    Boot(false, 1.0f / 60.0f, data.Path());
    ToMenus();
    harness->StepSeconds(0.6f);
    EXPECT_TRUE(log.Contains("Saved replay list holds more rides than the game keeps", eng::LogLevel::Error));
    Tap("SavedRecordingsButton");
    ASSERT_EQ(Menus()->MenuState(), OutGameMenuState::MenuWatchReplays);
    auto* content = harness->FindObjectOfType<ScrollView_WatchReplaysContent>();
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->replaysInView(), 1);
    EXPECT_EQ(harness->Find("NoSavedRides"), nullptr);

    Tap("WatchReplayButton");
    ASSERT_TRUE(harness->StepUntil([&] { return LoadingScreen()->PlayButtonShowing(); }, 900));
    Tap("LoadingPlayButton");
    ASSERT_EQ(State(), GameState::Replay);
    ASSERT_NE(Recorder()->AllReplayData(), nullptr);
    EXPECT_EQ(Recorder()->AllReplayData()->FrameCount(), ReplayData::cFrameCount);
    Tap("PlayPauseButton");
    EXPECT_EQ(Recorder()->ReplayState(), ReplayStatus::Playing);
}

}  // namespace
