// A recording from ride to deletion headless, driven only by scripted touches and tilt: a free
// ride is paused and replayed, the time bar dragged (the rider follows the pointer), the recording
// saved and the replay ejected; the saved-rides page lists it, watches it to its end and deletes it.
// A list of many slots citing one ride shows that ride once. A save refused (the list full, the disk
// full) says why on the panel; the page at the most rides kept scrolls, and a delete from a longer
// list, written before the game kept no more, keeps the rides it does not show.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/TextFormat.h"
#include "engine/io/nrbf/Reader.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UISystem.h"
#include "game/QVA/UIBuild.h"
#include "game/Replay/ReplayFileFormat.h"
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
    // The texts of every label drawn now.
    std::vector<std::string> DrawnTexts() {
        std::vector<eng::UISystem::DrawnGraphic> drawn;
        harness->GetEngine().GetUI().DrawnGraphics(drawn);
        std::vector<std::string> texts;
        for (const auto& d : drawn)
            if (const auto* label = dynamic_cast<const eng::Label*>(d.graphic))
                texts.push_back(label->Text());
        return texts;
    }
    bool Drawn(const std::string& fragment) {
        for (const std::string& text : DrawnTexts())
            if (text.find(fragment) != std::string::npos) return true;
        return false;
    }
    // `count` saved rides, a minute apart from 9 March 2024 14:00, each with a file, in `data`.
    static void StoreRides(const test::TempTree& data, std::size_t count) {
        std::vector<ReplayDataHeader> headers;
        const auto settings = std::make_shared<const GameParameters>();
        for (std::size_t i = 0; i < count; ++i) {
            const std::string name = std::to_string(767793600 + 60 * i) + ".rep";
            data.Write(name, "ride");
            headers.emplace_back(cFirstRide.AddSeconds(60.0 * static_cast<double>(i)), settings, "/" + name);
        }
        std::vector<std::uint8_t> bytes;
        ASSERT_TRUE(ReplayFileFormat::WriteHeaders(headers, bytes));
        data.Write("savedReplays.vzl",
                   std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }
    // Every data path the stored list names, read slot by slot from the stream itself.
    static std::vector<std::string> StoredPaths(const test::TempTree& data) {
        const std::string text = test::TempTree::Read(data.Path() + "/savedReplays.vzl");
        const std::vector<std::uint8_t> bytes(text.begin(), text.end());
        const eng::nrbf::ReadResult r = eng::nrbf::Read(bytes);
        eng::nrbf::ListView list;
        if (!r.Ok() || !r.root.AsList(list)) return {"<unreadable>"};
        std::vector<std::string> paths;
        for (std::int32_t i = 0; i < list.count; ++i) {
            const eng::nrbf::Object* o = list[i].AsObject();
            const eng::nrbf::Value* path = o ? o->Find("mDataPath") : nullptr;
            paths.push_back(path && path->AsString() ? *path->AsString() : "<no path>");
        }
        return paths;
    }
    // From the home page: a free ride steered a few seconds, paused and its replay opened.
    void RideToReplay() {
        for (const char* button :
             {"FreerideButton", "ConditionsNextButton", "KiteContinueButton", "BoardContinueButton"})
            Tap(button);
        ASSERT_TRUE(harness->StepUntil([&] { return LoadingScreen()->PlayButtonShowing(); }, 900));
        Tap("LoadingPlayButton");
        harness->Step(2);
        Touch();
        ASSERT_TRUE(StepUntilState(GameState::InGame, 400));
        harness->StepSeconds(2.0f);
        Tap("InGameMenuButton");
        Tap("ReplayButton");
        ASSERT_EQ(State(), GameState::Replay);
        harness->StepSeconds(0.6f);  // the panel slides in
    }

    static inline const eng::DateTime cFirstRide{2024, 3, 9, 14, 0, 0, eng::DateTimeKind::Local};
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

// SAVE with the list at the most rides kept, and with the disk full (a file-size limit of no bytes
// while the save runs, as a full disk stops a write), keeps nothing and says so on the panel: why,
// and what the player can do. Save comes back only where trying again can help.
TEST_F(ReplayScenario, ASaveRefusedSaysWhyAndWhatToDo) {
    const struct {
        const char* what;
        std::size_t stored;
        bool diskFull;
        const char* says;
        bool saveAgain;
    } cases[] = {
        {"the list full", ReplayFileFormat::cMaxHeaders, false, "Delete a ride in SAVED RIDES", false},
        {"the disk full", 3, true, "Free some storage space", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const test::TempTree data;
        StoreRides(data, c.stored);
        Boot(false, 1.0f / 60.0f, data.Path());
        ToMenus();
        harness->StepSeconds(0.6f);
        ASSERT_EQ(ReplaySaveLoad::savedReplays.size(), c.stored);
        RideToReplay();
        if (HasFatalFailure()) return;
        ASSERT_NE(harness->Find("SaveButton"), nullptr);

        rlimit before{};
        ::getrlimit(RLIMIT_FSIZE, &before);
        if (c.diskFull) {
            ::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of ending the run
            rlimit none = before;
            none.rlim_cur = 0;
            ::setrlimit(RLIMIT_FSIZE, &none);
        }
        Tap("SaveButton");
        harness->Step(3);
        if (c.diskFull) {
            ::setrlimit(RLIMIT_FSIZE, &before);
            ::signal(SIGXFSZ, SIG_DFL);
        }
        EXPECT_EQ(ReplaySaveLoad::savedReplays.size(), c.stored);
        EXPECT_EQ(RecordingFiles().size(), c.stored);
        EXPECT_TRUE(Drawn("NOT SAVED")) << "the panel shows nothing of the refusal";
        EXPECT_TRUE(Drawn(c.says)) << "the panel does not say what to do";
        EXPECT_EQ(harness->Find("SaveButton") != nullptr, c.saveAgain);
        // The panel's own message goes with it.
        Tap("EjectButton");
        harness->StepSeconds(0.6f);
        EXPECT_FALSE(Drawn("NOT SAVED"));
        harness.reset();
        ResetStatics();
    }
}

// Before: a ride saved from the game over a list it could not read wrote a list of that ride alone
// over it. The old list is set aside under its own name first: the new list names the ride just
// saved, and the old list and the ride it named are still in the data folder.
TEST_F(ReplayScenario, ARideSavedOverAnUnreadableListSetsThatListAsideFirst) {
    const test::TempTree data;
    const std::string named = data.Write("767700000.rep", "a ride the damaged list named");
    data.Write("savedReplays.vzl", "damaged");
    eng::LogCapture log;
    Boot(false, 1.0f / 60.0f, data.Path());
    ToMenus();
    harness->StepSeconds(0.6f);
    EXPECT_TRUE(log.Contains("Saved replay list unreadable - starting with none", eng::LogLevel::Error));
    RideToReplay();
    if (HasFatalFailure()) return;
    Tap("SaveButton");
    harness->Step(3);
    ASSERT_EQ(ReplaySaveLoad::savedReplays.size(), 1u);
    EXPECT_TRUE(
        log.Contains("[replay] Saved replay list unreadable - set aside as savedReplays.vzl.damaged"));
    EXPECT_EQ(test::TempTree::Read(data.Path() + "/savedReplays.vzl.damaged"), "damaged");
    EXPECT_EQ(StoredPaths(data), std::vector<std::string>{ReplaySaveLoad::savedReplays[0].DataPath()});
    EXPECT_EQ(test::TempTree::Read(named), "a ride the damaged list named");
}

// A list of 1,005 rides from before the game kept no more than 1,000: SAVED RIDES shows the first
// 1,000, scrolls through them by drags with every card in view showing its own ride, and a DELETE
// takes out that ride alone: the five rides never shown are still named by the list, after the rest.
TEST_F(ReplayScenario, SavedRidesAtTheMostKeptScrollsAndADeleteKeepsTheRidesNotShown) {
    constexpr std::size_t cStored = ReplayFileFormat::cMaxHeaders + 5;
    const test::TempTree data;
    StoreRides(data, cStored);
    std::vector<std::string> all = StoredPaths(data);
    ASSERT_EQ(all.size(), cStored);
    Boot(false, 1.0f / 60.0f, data.Path());
    ToMenus();
    harness->StepSeconds(0.6f);
    Tap("SavedRecordingsButton");
    harness->StepSeconds(0.6f);
    auto* content = harness->FindObjectOfType<ScrollView_WatchReplaysContent>();
    ASSERT_NE(content, nullptr);
    ASSERT_EQ(content->replaysInView(), static_cast<int>(ReplayFileFormat::cMaxHeaders));

    // The card under a screen point and the ride whose date and time it shows.
    eng::UISystem& ui = harness->GetEngine().GetUI();
    auto cardAt = [&](eng::Vector2 at) -> const ReplayButton* {
        for (const eng::RaycastResult& hit : ui.RaycastAll(at))
            if (const auto* card = hit.gameObject->GetComponentInParent<ReplayButton>()) return card;
        return nullptr;
    };
    auto shownRide = [&](const ReplayButton& card) {
        const eng::Label* date = card.pDateText.Get();
        const eng::Label* time = card.pTimeText.Get();
        for (std::size_t i = 0; i < ReplayFileFormat::cMaxHeaders; ++i) {
            const eng::DateTime when = cFirstRide.AddSeconds(60.0 * static_cast<double>(i));
            if (date && time && date->Text() == eng::fmt::ShortDate(when) &&
                time->Text() == eng::fmt::ShortTime(when))
                return static_cast<int>(i);
        }
        return -1;
    };
    eng::Vector2 centre;
    ASSERT_TRUE(Centre("SavedRidesView", centre));
    eng::GameObject* viewObject = harness->Find("SavedRidesView");
    const eng::ScrollView* scroll = viewObject->GetComponent<eng::ScrollView>();
    ASSERT_NE(scroll, nullptr);
    const eng::Rect r = eng::RectTransform::Of(*viewObject)->ScreenRect();
    const float pixelsPerUnit = ui.ScreenSize().y / uibuild::cReferenceHeight;
    const float slot = 304.0f;  // canvas units: a card and the gap after it
    for (int drag = 0; drag <= 4; ++drag) {
        SCOPED_TRACE(drag);
        // Moved by the drags so far (content follows the finger).
        EXPECT_NEAR(scroll->Position(), static_cast<float>(drag) * 1200.0f / pixelsPerUnit, 1.0f);
        const float scrolled = scroll->Position();
        // Every card across the view, half a card apart, shows the ride of its slot.
        for (float x = r.x + 20.0f; x < r.x + r.width - 20.0f; x += slot * pixelsPerUnit / 2.0f) {
            const ReplayButton* card = cardAt({x, centre.y});
            if (!card) continue;  // a gap between cards
            const float units = scrolled + (x - r.x) / pixelsPerUnit - 16.0f;
            EXPECT_EQ(shownRide(*card), static_cast<int>(units / slot)) << "at x " << x;
        }
        // A drag to the left of 1,200 pixels, in small moves.
        harness->Input().SetTouch(0, {r.x + r.width - 40.0f, centre.y});
        harness->Step();
        for (int i = 1; i <= 12; ++i) {
            harness->Input().SetTouch(0, {r.x + r.width - 40.0f - 100.0f * i, centre.y});
            harness->Step();
        }
        harness->Input().ReleaseTouch(0);
        harness->Step(2);
    }

    // DELETE on a card in view: its ride goes, the rest stay named, the five never shown last.
    const ReplayButton* card = cardAt(centre);
    ASSERT_NE(card, nullptr);
    const std::string gone = card->Header().DataPath();
    const eng::RectTransform* button = nullptr;
    for (const eng::RectTransform* rt : card->GetGameObject().GetComponentsInChildren<eng::RectTransform>())
        if (rt->GetGameObject().Name() == "DeleteReplayButton") button = rt;
    ASSERT_NE(button, nullptr);
    const eng::Rect b = button->ScreenRect();
    harness->TapScreenPoint({b.x + b.width / 2.0f, b.y + b.height / 2.0f});
    harness->Step(2);
    std::erase(all, gone);
    EXPECT_EQ(StoredPaths(data), all);
    EXPECT_EQ(RecordingFiles().size(), cStored - 1);
    EXPECT_EQ(content->replaysInView(), static_cast<int>(ReplayFileFormat::cMaxHeaders) - 1);
}

}  // namespace
