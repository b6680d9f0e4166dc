// The replay controls as the in-game interface builds them: the time bar's pointer and text, the
// scrub on the pointer, the play button's pictures and the save raised two panel updates on.
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/QVA/UIBuild.h"
#include "game/Replay/Panel_Replay.h"
#include "game/Replay/PlayPauseReloadButton.h"
#include "game/Replay/ReplayTimeBar.h"
#include "game/UI/InGame/ReplayControlsTemplate.h"

namespace {

// 0.999 s has to read 99 hundredths and not roll over to a full second, and a negative remainder
// reads as zero.
TEST(ReplayTimeText, WholeSecondsAndHundredthsAreCutNotRounded) {
    const struct {
        float remaining;
        const char* text;
    } cases[] = {
        {12.5f, "-12:50"}, {3.25f, "-03:25"}, {0.999f, "-00:99"}, {0.0f, "-00:00"}, {-1.0f, "-00:00"}};
    for (const auto& c : cases)
        EXPECT_EQ(ReplayTimeBar::RemainingTimeText(c.remaining), c.text) << c.remaining;
}

// A screen twice the reference height, so 2 pixels per canvas unit. The bar is 400 high with
// margins of 10: the pointer travels 10..390.
class ReplayControls : public ::testing::Test {
protected:
    void SetUp() override {
        ui.SetScreenSize({2560.0f, 1440.0f});
        eng::RectTransform* canvas = uibuild::Canvas(scene, "InGameInterface", nullptr, 10);
        panel = BuildReplayControls(scene, canvas, {});
        bar = panel->pTimeBar.Get();
        // The events are static and outlive the fixture. Markers and times go into one vector so
        // that a test can check their order; this works as long as no recording here uses negative
        // times.
        ReplayTimeBar::ScrubStarted.Add(this, [this] { events.push_back(-1.0f); });
        ReplayTimeBar::Scrubbing.Add(this, [this](float t) { events.push_back(t); });
        ReplayTimeBar::ScrubEnded.Add(this, [this] { events.push_back(-2.0f); });
        Panel_Replay::SaveReplayRequested.Add(this, [this] { ++saves; });
    }
    void TearDown() override {
        // The handlers capture `this`, so they must be gone before the fixture is destroyed, or
        // the next test's events would call into a dead object.
        ReplayTimeBar::ScrubStarted.RemoveAll(this);
        ReplayTimeBar::Scrubbing.RemoveAll(this);
        ReplayTimeBar::ScrubEnded.RemoveAll(this);
        Panel_Replay::SaveReplayRequested.RemoveAll(this);
    }
    // In canvas units, unlike PointerOnScreen, which gives the pointer's middle in screen pixels
    // as Touch needs it.
    float PointerY() const { return bar->pTimePointer->AnchoredPosition().y; }
    eng::Vector2 PointerOnScreen() const {
        const eng::Rect r = bar->pTimePointer->ScreenRect();
        return {r.x + r.width / 2.0f, r.y + r.height / 2.0f};
    }
    void Touch(eng::PointerPhase phase, eng::Vector2 at) { ui.Events().Process({3, phase, at}); }

    // Declared before `ui`, which is constructed from it and, in reverse order, destroyed before
    // it.
    eng::Scene scene;
    eng::UISystem ui{scene};
    Panel_Replay* panel = nullptr;
    ReplayTimeBar* bar = nullptr;
    std::vector<float> events;  // -1 scrub started, -2 ended, else the suggested time
    int saves = 0;
};

// The height is 10 + 380 x the elapsed share: at 20 s of 10..30 that is 10 + 380 x 0.5 = 200. The
// text is held as well: at 5 s it shows the full 20 s and not 25.
TEST_F(ReplayControls, ThePointerRisesWithTheTimeBetweenTheLimits) {
    panel->Show(GameMode::Freeride, false, 10.0f, 30.0f, true);
    const struct {
        float time, pointerY;
        const char* text;
    } cases[] = {
        {10.0f, 10.0f, "-20:00"},  {20.0f, 200.0f, "-10:00"},
        {30.0f, 390.0f, "-00:00"}, {40.0f, 390.0f, "-00:00"},  // past the end: held at the top
        {5.0f, 10.0f, "-20:00"},                               // before the start: held at the bottom
    };
    for (const auto& c : cases) {
        bar->UpdateForTime(c.time);
        EXPECT_FLOAT_EQ(PointerY(), c.pointerY) << c.time;
        EXPECT_EQ(bar->pTimeText->Text(), c.text) << c.time;
    }
}

TEST_F(ReplayControls, ADragOnThePointerAsksForTheTimeUnderItInCanvasUnits) {
    // 38 s over 380 units of travel makes ten units a second, which keeps the expected times
    // whole.
    panel->Show(GameMode::Freeride, false, 10.0f, 48.0f, true);
    // Puts the pointer at its lower limit, height 10, where the drag's arithmetic starts.
    bar->UpdateForTime(10.0f);
    const eng::Vector2 at = PointerOnScreen();
    Touch(eng::PointerPhase::Began, at);
    // The 30 pixels sideways must have no effect, as height alone sets the time.
    Touch(eng::PointerPhase::Moved, at + eng::Vector2{30.0f, 200.0f});  // 200 px up: 100 units
    Touch(eng::PointerPhase::Moved, at + eng::Vector2{0.0f, 2000.0f});  // far past the top
    // The release is far outside the bar and still has to end the scrub.
    Touch(eng::PointerPhase::Ended, at + eng::Vector2{0.0f, 2000.0f});
    // Height 110 of travel 10..390 over 38 s: 10 + 100 x 38 / 380 = 20 s; the top is the end.
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0], -1.0f);
    EXPECT_FLOAT_EQ(events[1], 20.0f);
    EXPECT_FLOAT_EQ(events[2], 48.0f);
    EXPECT_EQ(events[3], -2.0f);
    EXPECT_FALSE(bar->IsScrubbing());
}

TEST_F(ReplayControls, ADragBegunOffThePointerOrAReleaseWithoutOneChangesNothing) {
    panel->Show(GameMode::Freeride, false, 10.0f, 30.0f, true);
    bar->UpdateForTime(30.0f);  // the pointer is at the top, away from the bar's bottom
    const eng::Rect r = eng::RectTransform::Of(bar->GetGameObject())->ScreenRect();
    // 40 pixels are 20 units above the bar's bottom, and the move ends at 120, far below the
    // pointer at 390. Neither the move nor the release may raise an event, not even the end
    // marker.
    const eng::Vector2 low{r.x + r.width / 2.0f, r.y + 40.0f};
    Touch(eng::PointerPhase::Began, low);
    Touch(eng::PointerPhase::Moved, low + eng::Vector2{0.0f, 200.0f});
    Touch(eng::PointerPhase::Ended, low + eng::Vector2{0.0f, 200.0f});
    EXPECT_TRUE(events.empty());
}

TEST_F(ReplayControls, ARecordingOfNoLengthNeverDivides) {
    // Start and end are equal, so the elapsed share would be 0 / 0. The pointer has to rest at its
    // lower limit, and a drag of any height has to suggest the one time there is.
    panel->Show(GameMode::Freeride, false, 7.0f, 7.0f, true);
    bar->UpdateForTime(7.0f);
    EXPECT_FLOAT_EQ(PointerY(), 10.0f);
    EXPECT_EQ(bar->pTimeText->Text(), "-00:00");
    const eng::Vector2 at = PointerOnScreen();
    Touch(eng::PointerPhase::Began, at);
    Touch(eng::PointerPhase::Moved, at + eng::Vector2{0.0f, 200.0f});
    Touch(eng::PointerPhase::Ended, at + eng::Vector2{0.0f, 200.0f});
    // Only the start marker and the first suggested time are needed here, so later events are left
    // open.
    ASSERT_GE(events.size(), 2u);
    EXPECT_FLOAT_EQ(events[1], 7.0f);
}

TEST_F(ReplayControls, ThePlayButtonShowsAPictureForEachStatus) {
    PlayPauseReloadButton* button = panel->pPlayPauseReloadButton.Get();
    const struct {
        ReplayStatus status;
        const eng::Sprite* picture;
    } cases[] = {
        {ReplayStatus::Playing, &button->pPauseSprite}, {ReplayStatus::Finished, &button->pReloadSprite},
        {ReplayStatus::Paused, &button->pPlaySprite},   {ReplayStatus::Scrubbing, &button->pPlaySprite},
        {ReplayStatus::None, &button->pPlaySprite},
    };
    // If the two pictures were equal, the checks below could not tell playing from paused.
    EXPECT_FALSE(button->pPlaySprite == button->pPauseSprite);
    for (const auto& c : cases) {
        panel->UpdateReplayControls(c.status, 0.0f);
        EXPECT_TRUE(button->pButtonSprite->GetSprite() == *c.picture) << static_cast<int>(c.status);
    }
}

// A press only swaps the button for the message; the request follows on the second frame. The
// third frame shows that one press asks once.
TEST_F(ReplayControls, SaveIsRaisedOnTheSecondPanelUpdateAndAFailureOffersItAgain) {
    panel->Show(GameMode::Freeride, false, 0.0f, 10.0f, true);
    eng::GameObject* save = panel->pSaveReplayButton.Get();
    eng::GameObject* message = panel->pSavingReplayMessage.Get();
    ASSERT_TRUE(save->IsActiveSelf());
    panel->SaveReplayButtonPressed();
    EXPECT_FALSE(save->IsActiveSelf());
    EXPECT_TRUE(message->IsActiveSelf());
    scene.RunFrame();
    EXPECT_EQ(saves, 0);
    scene.RunFrame();
    EXPECT_EQ(saves, 1);
    scene.RunFrame();
    EXPECT_EQ(saves, 1);
    // The failure has to undo the swap, or the player could not try again.
    panel->ReplaySaveFailed();
    EXPECT_TRUE(save->IsActiveSelf());
    EXPECT_FALSE(message->IsActiveSelf());
    // A saved one keeps the button away.
    panel->SaveReplayButtonPressed();
    // Two more frames bring the count to 2, which shows that the countdown starts afresh after a
    // failure.
    scene.RunFrame();
    scene.RunFrame();
    panel->ReplaySaved();
    EXPECT_EQ(saves, 2);
    EXPECT_FALSE(save->IsActiveSelf());
    EXPECT_FALSE(message->IsActiveSelf());
}

}  // namespace
