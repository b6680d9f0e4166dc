// The replay screen and the saved-rides list in a real window under a virtual X server: a short free
// ride is paused and replayed, and while the replay plays a screenshot shows the time bar's pointer
// where the playback time puts it and the pause picture on the play button; the recording is saved,
// and the saved-rides page shows its one card with WATCH and DELETE. With the list full, a save is
// refused and the panel says why in a box every language's text fits, clear of the action camera's
// picture, at each window shape. Taps go through the scripted input device; regions of the
// screenshots are checked where the layouts put their colours.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/loc/Localization.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/Core/GameManager.h"
#include "game/QVA/UIBuild.h"
#include "game/Replay/ReplayFileFormat.h"
#include "game/Replay/ReplayManager.h"
#include "game/Replay/ReplaySaveLoad.h"
#include "game/Replay/ReplayTimeBar.h"
#include "game/Shared/LanguageManager.h"
#include "game/Shared/Pallix.h"
#include "game/Types/GameParameters.h"
#include "game/UI/General/TermLabel.h"
#include "game/UI/OutGame/Panel_Loading.h"
#include "game/UI/OutGame/ScrollView_WatchReplaysContent.h"
#include "game/UI/OutGame/UIManager_OutGame.h"
#include "support/GameWindowFixture.h"
#include "support/TextFit.h"

namespace {

using windowtest::Near;

// Pixels in the box [x0, x1) x [y0, y1) (y up) within `tol` of `want`.
int CountNear(const eng::Texture& image, int x0, int y0, int x1, int y1, eng::Color want, int tol) {
    int n = 0;
    for (int x = x0; x < x1; ++x)
        for (int y = y0; y < y1; ++y) n += Near(image.GetPixel(x, y), want, tol) ? 1 : 0;
    return n;
}

class ReplayWindow : public windowtest::GameWindowSmoke {
protected:
    void SetUp() override { Boot({.scene = 1, .scripted = true}); }

    ReplayManager* Recorder() const { return Find<ReplayManager>(); }
    // The named element's screen rectangle (pixels, y up).
    eng::Rect ScreenRectOf(const std::string& name) const {
        eng::GameObject* object = engine->GetScene().Find(name);
        eng::RectTransform* rt = object ? eng::RectTransform::Of(*object) : nullptr;
        return rt ? rt->ScreenRect() : eng::Rect{};
    }
    std::shared_ptr<eng::Texture> Shot(const char* name) { return GameWindowSmoke::Shot(1, name); }
};

TEST_F(ReplayWindow, PlayingReplayShowsPointerAtItsTimeAndPausePictureThenTheSavedRideCard) {
    // --- A few seconds of free riding. ---
    ASSERT_TRUE(RunUntil([&] { return State() == GameState::OutGameMenus; }, 1200));
    engine->Run(1);
    GameParameters& settings = *Pallix::instance()->GameSettings();
    settings.SetGameMode(GameMode::Freeride);
    settings.SetLocation(::Location::LeMorne);
    UIManager_OutGame::PlayGameRequested.Raise();
    auto* loading = engine->GetScene().FindObjectOfType<Panel_Loading>();
    ASSERT_NE(loading, nullptr);
    ASSERT_TRUE(RunUntil([&] { return loading->PlayButtonShowing(); }, 600));
    Game()->HandleLoadingScreenPlayRequest();
    engine->Run(2);
    input.SetTouch(0, {640.0f, 300.0f});  // skips the fly-ins
    engine->Run(1);
    input.ReleaseTouch(0);
    ASSERT_TRUE(RunUntil([&] { return State() == GameState::InGame; }, 400));
    engine->Run(240);

    // --- Pause, REPLAY, play: the panel slides in and the recording plays. ---
    Tap("InGameMenuButton");
    ASSERT_EQ(State(), GameState::InGameMenus);
    Tap("ReplayButton");
    ASSERT_EQ(State(), GameState::Replay);
    engine->Run(40);  // the panel slides in
    Tap("PlayPauseButton");
    engine->Run(30);
    ASSERT_EQ(Recorder()->ReplayState(), ReplayStatus::Playing);
    auto replay = Shot("replay_window_playing");
    ASSERT_NE(replay, nullptr);
    ASSERT_EQ(replay->Width(), 1280);

    // The pointer's centre stands as high up the bar's travel as the time is through the recording
    // (the canvas is at its reference height, so a canvas unit is a pixel).
    ReplayTimeBar* bar = engine->GetScene().FindObjectOfType<ReplayTimeBar>();
    ASSERT_NE(bar, nullptr);
    const float start = Recorder()->ReplayStartTime(), end = Recorder()->ReplayEndTime();
    ASSERT_GT(end - start, 3.0f);
    const float through = (Recorder()->ReplayCurrentTime() - start) / (end - start);
    EXPECT_GT(through, 0.05f);
    EXPECT_LT(through, 0.95f);
    const eng::Rect track = ScreenRectOf("ReplayTimeBar");
    const int x = static_cast<int>(track.x + track.width * 0.5f);
    const int y =
        static_cast<int>(track.y + bar->BottomLimit() + through * (bar->TopLimit() - bar->BottomLimit()));
    // 60 x 36 of sunset, across the middle and just inside its top and bottom, and none well clear.
    EXPECT_GT(CountNear(*replay, x - 20, y - 12, x + 20, y + 12, uibuild::cSunset, 30), 40 * 24 * 9 / 10);
    EXPECT_EQ(CountNear(*replay, x - 4, y + 30, x + 4, y + 40, uibuild::cSunset, 30), 0) << "pointer too low";
    EXPECT_EQ(CountNear(*replay, x - 4, y - 40, x + 4, y - 30, uibuild::cSunset, 30), 0)
        << "pointer too high";

    // The pause picture while playing: two white bars with the button's sunset between them (the
    // play triangle would be white there). The 64-unit picture has its bars at 17..29 and 35..47.
    const eng::Rect face = ScreenRectOf("PlayPauseButton Picture");
    const int fx = static_cast<int>(face.x), fy = static_cast<int>(face.y + face.height * 0.5f);
    EXPECT_GT(CountNear(*replay, fx + 19, fy - 8, fx + 27, fy + 8, uibuild::cWhite, 20), 8 * 16 * 9 / 10);
    EXPECT_GT(CountNear(*replay, fx + 37, fy - 8, fx + 45, fy + 8, uibuild::cWhite, 20), 8 * 16 * 9 / 10);
    EXPECT_EQ(CountNear(*replay, fx + 30, fy - 8, fx + 34, fy + 8, uibuild::cWhite, 60), 0);
    EXPECT_GT(CountNear(*replay, fx + 30, fy - 8, fx + 34, fy + 8, uibuild::cSunset, 30), 4 * 16 * 9 / 10);

    // --- Save, eject, end the ride, SAVED RIDES: one card. ---
    Tap("PlayPauseButton");  // paused, so the save happens on a still frame
    Tap("SaveButton");
    ASSERT_TRUE(RunUntil([&] { return ReplaySaveLoad::savedReplays.size() == 1; }, 10));
    Tap("EjectButton");
    ASSERT_EQ(State(), GameState::InGameMenus);
    Tap("EndButton");
    ASSERT_TRUE(RunUntil([&] { return State() == GameState::OutGameMenus; }, 400));
    engine->Run(40);
    Tap("SavedRecordingsButton");
    engine->Run(40);  // the page slides in
    auto* content = engine->GetScene().FindObjectOfType<ScrollView_WatchReplaysContent>();
    ASSERT_NE(content, nullptr);
    ASSERT_EQ(content->replaysInView(), 1);
    auto list = Shot("replay_window_saved_rides");
    ASSERT_NE(list, nullptr);

    // The card: sand below its pale band, a dark rim, the mode line written on it, WATCH in sunset
    // and DELETE in deep sea near its foot; no "no saved rides" message.
    const eng::Rect card = ScreenRectOf("ReplayButton");
    ASSERT_GT(card.width, 200.0f);
    const int cx = static_cast<int>(card.x + card.width * 0.5f);
    const int cy = static_cast<int>(card.y);
    // Between WATCH (70 up) and DELETE (top at 58): bare card.
    EXPECT_GT(CountNear(*list, cx - 100, cy + 60, cx + 100, cy + 68, uibuild::cSand, 12), 200 * 8 * 9 / 10);
    EXPECT_LT(CountNear(*list, cx - 100, cy + 275, cx + 100, cy + 285, uibuild::cSand, 12), 200 * 10 / 2)
        << "no band";
    EXPECT_GT(CountNear(*list, static_cast<int>(card.x) + 1, cy + 100, static_cast<int>(card.x) + 4, cy + 200,
                        uibuild::cDeepSea, 30),
              100)
        << "no rim";
    const eng::Rect watch = ScreenRectOf("WatchReplayButton");
    const eng::Rect remove = ScreenRectOf("DeleteReplayButton");
    EXPECT_GT(CountNear(*list, static_cast<int>(watch.x) + 4, static_cast<int>(watch.y) + 4,
                        static_cast<int>(watch.x) + 40, static_cast<int>(watch.y + watch.height) - 4,
                        uibuild::cSunset, 12),
              0);
    EXPECT_GT(CountNear(*list, static_cast<int>(remove.x) + 4, static_cast<int>(remove.y) + 4,
                        static_cast<int>(remove.x) + 40, static_cast<int>(remove.y + remove.height) - 4,
                        uibuild::cDeepSea, 12),
              0);
    // The mode line ("FREERIDE", deep sea on sand) sits 84 to 118 units below the card's top.
    EXPECT_GT(CountNear(*list, cx - 100, cy + 300 - 118, cx + 100, cy + 300 - 84, uibuild::cDeepSea, 40),
              100);
    EXPECT_EQ(engine->GetScene().Find("NoSavedRides"), nullptr);
}

// A window shape a player uses.
struct RefusalShape {
    const char* name;
    int width, height;
};

class SaveRefusedWindow : public windowtest::GameWindowSmoke,
                          public ::testing::WithParamInterface<RefusalShape> {
protected:
    void SetUp() override {}
    // `count` saved rides, stored before the game starts.
    void StoreRides(std::size_t count) {
        data = std::make_unique<test::TempTree>();
        dataDir = data->Path();
        std::vector<ReplayDataHeader> headers;
        const auto settings = std::make_shared<const GameParameters>();
        const eng::DateTime first(2024, 3, 9, 14, 0, 0, eng::DateTimeKind::Local);
        for (std::size_t i = 0; i < count; ++i) {
            const std::string name = std::to_string(767793600 + 60 * i) + ".rep";
            data->Write(name, "ride");
            headers.emplace_back(first.AddSeconds(60.0 * static_cast<double>(i)), settings, "/" + name);
        }
        std::vector<std::uint8_t> bytes;
        ASSERT_TRUE(ReplayFileFormat::WriteHeaders(headers, bytes));
        data->Write("savedReplays.vzl",
                    std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }
    // From the home page by taps: a free ride, paused, its replay opened.
    void RideToReplay(const RefusalShape& shape) {
        for (const char* button :
             {"FreerideButton", "ConditionsNextButton", "KiteContinueButton", "BoardContinueButton"})
            Tap(button);
        auto* loading = engine->GetScene().FindObjectOfType<Panel_Loading>();
        ASSERT_NE(loading, nullptr);
        ASSERT_TRUE(RunUntil([&] { return loading->PlayButtonShowing(); }, 900));
        Tap("LoadingPlayButton");
        engine->Run(2);
        input.SetTouch(0, {static_cast<float>(shape.width) / 2.0f, static_cast<float>(shape.height) / 2.0f});
        engine->Run(1);  // skips the fly-ins
        input.ReleaseTouch(0);
        ASSERT_TRUE(RunUntil([&] { return State() == GameState::InGame; }, 400));
        engine->Run(90);
        Tap("InGameMenuButton");
        Tap("ReplayButton");
        ASSERT_EQ(State(), GameState::Replay);
        engine->Run(40);  // the panel slides in
    }
    // SAVE pressed, with no byte of room for files while it runs when `diskFull`.
    void Save(bool diskFull) {
        rlimit before{};
        ::getrlimit(RLIMIT_FSIZE, &before);
        if (diskFull) {
            ::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of ending the run
            rlimit none = before;
            none.rlim_cur = 0;
            ::setrlimit(RLIMIT_FSIZE, &none);
        }
        Tap("SaveButton");
        engine->Run(3);
        if (diskFull) {
            ::setrlimit(RLIMIT_FSIZE, &before);
            ::signal(SIGXFSZ, SIG_DFL);
        }
    }
    // Every fault of the texts drawn now that concerns a refusal's box.
    std::vector<std::string> RefusalFaults() {
        std::vector<std::string> faults;
        for (const textfit::Fault& f : textfit::Check(engine->GetUI()))
            if (f.element.find("SaveRefused") != std::string::npos ||
                f.kind.find("SaveRefused") != std::string::npos)
                faults.push_back(f.element + " " + f.kind + " (" + f.text + " " + f.detail + ")");
        return faults;
    }
    // The refusal's box on show, checked in every language: its texts fit it, clear of the panel's
    // controls, all of it on the screen, drawn in white on its deep sea.
    void ExpectReadable(const char* name, const RefusalShape& shape) {
        SCOPED_TRACE(name);
        eng::GameObject* box = engine->GetScene().Find(name);
        ASSERT_NE(box, nullptr) << "the panel shows nothing of the refusal";
        // Nor over the action camera's picture wherever that shows, once anything has slid.
        engine->Run(40);
        eng::Vector2 picture;
        if (engine->GetUI().ElementScreenCentre("KiteCamPanel", picture)) {
            const eng::RectTransform* frame = engine->GetUI().FindElement("KiteCamPanel");
            EXPECT_FALSE(frame && eng::RectTransform::Of(*box)->ScreenRect().Overlaps(frame->ScreenRect()))
                << "the box covers the action camera's picture";
        }
        for (VzLLanguage language : LanguageManager::AvailableLanguages()) {
            LanguageManager::SetCurrentLanguage(language);
            TermLabel::RefreshAll(*box);
            const std::string spoken = eng::Localization::CurrentLanguage();
            SCOPED_TRACE(spoken);
            engine->Run(2);
            EXPECT_EQ(RefusalFaults(), std::vector<std::string>{});
            auto with = Shot(1, (std::string(name) + "_" + shape.name + "_" + spoken).c_str());
            box->SetActive(false);
            auto without = Shot(1, "refusal_without");
            box->SetActive(true);
            ASSERT_TRUE(with && without);
            const eng::Rect r = eng::RectTransform::Of(*box)->ScreenRect();
            EXPECT_GE(r.x, 0.0f);
            EXPECT_GE(r.y, 0.0f);
            EXPECT_LE(r.x + r.width, static_cast<float>(shape.width));
            EXPECT_LE(r.y + r.height, static_cast<float>(shape.height));
            const windowtest::Box inside{static_cast<int>(r.x) + 2, static_cast<int>(r.y) + 2,
                                         static_cast<int>(r.x + r.width) - 2,
                                         static_cast<int>(r.y + r.height) - 2};
            EXPECT_GT(windowtest::ChangedShare(*with, *without, inside), 0.5f) << "the box is not drawn";
            const int white =
                windowtest::Count(*with, inside, [](eng::Color c) { return Near(c, uibuild::cWhite, 40); });
            EXPECT_GT(white, 400) << "little of the reason is drawn in white";
        }
        LanguageManager::SetCurrentLanguage(VzLLanguage::English);
    }
};

// One ride short of the most kept: SAVE with the disk full is refused with its reason and offered
// again; saved once there is room, the list is full, and SAVE on the next ride is refused with the
// other reason. Each box is read in every language at the window's shape.
TEST_P(SaveRefusedWindow, EachRefusalIsReadableOnThePanelInEveryLanguage) {
    const RefusalShape shape = GetParam();
    StoreRides(ReplayFileFormat::cMaxHeaders - 1);
    if (HasFatalFailure()) return;
    Boot({.scene = 1, .scripted = true, .width = shape.width, .height = shape.height, .sameData = true});
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_TRUE(RunUntil([&] { return State() == GameState::OutGameMenus; }, 1200));
    engine->Run(40);  // the loading screen's halves slide away
    ASSERT_EQ(ReplaySaveLoad::savedReplays.size(), ReplayFileFormat::cMaxHeaders - 1);
    Pallix::instance()->SetActionCameraOn(true);  // the picture shows beside the replay's panel

    RideToReplay(shape);
    if (HasFatalFailure()) return;
    Save(true);
    ASSERT_EQ(ReplaySaveLoad::savedReplays.size(), ReplayFileFormat::cMaxHeaders - 1);
    ExpectReadable("SaveRefusedNoSpace", shape);
    if (HasFatalFailure()) return;
    Save(false);
    ASSERT_EQ(ReplaySaveLoad::savedReplays.size(), ReplayFileFormat::cMaxHeaders);

    Tap("EjectButton");
    ASSERT_EQ(State(), GameState::InGameMenus);
    Tap("EndButton");
    ASSERT_TRUE(RunUntil([&] { return State() == GameState::OutGameMenus; }, 400));
    engine->Run(40);
    RideToReplay(shape);
    if (HasFatalFailure()) return;
    Save(false);
    EXPECT_EQ(ReplaySaveLoad::savedReplays.size(), ReplayFileFormat::cMaxHeaders);
    ExpectReadable("SaveRefusedListFull", shape);
}

INSTANTIATE_TEST_SUITE_P(Shapes, SaveRefusedWindow,
                         ::testing::Values(RefusalShape{"landscape", 1280, 720},
                                           RefusalShape{"square", 600, 700},
                                           RefusalShape{"upright", 540, 960}),
                         [](const ::testing::TestParamInfo<RefusalShape>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
