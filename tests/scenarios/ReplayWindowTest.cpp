// The replay screen and the saved-rides list in a real window under a virtual X server: a short free
// ride is paused and replayed, and while the replay plays a screenshot shows the time bar's pointer
// where the playback time puts it and the pause picture on the play button; the recording is saved,
// and the saved-rides page shows its one card with WATCH and DELETE. Taps go through the scripted
// input device; regions of the screenshots are checked where the layouts put their colours.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/Core/GameManager.h"
#include "game/QVA/UIBuild.h"
#include "game/Replay/ReplayManager.h"
#include "game/Replay/ReplaySaveLoad.h"
#include "game/Replay/ReplayTimeBar.h"
#include "game/Shared/LanguageManager.h"
#include "game/Shared/Pallix.h"
#include "game/Types/GameParameters.h"
#include "game/UI/OutGame/Panel_Loading.h"
#include "game/UI/OutGame/ScrollView_WatchReplaysContent.h"
#include "game/UI/OutGame/UIManager_OutGame.h"
#include "support/GameWindowFixture.h"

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

}  // namespace
