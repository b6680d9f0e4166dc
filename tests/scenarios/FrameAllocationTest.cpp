// Once a scene is running, a whole frame of the main scene allocates nothing: in the menus, in a
// free ride, in the pause menu, in a ride steered by a thumb on the thumb bar with a finger on an
// edging button, and in a ride where a finger keeps tapping the trick fan (loop hooks, input,
// interface, renderer and the game's own frame calls).
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UISystem.h"
#include "game/Controls/ControlsTemplates.h"
#include "game/Controls/Panel_TrickSelection.h"
#include "game/Controls/TouchBarCamera.h"
#include "game/Controls/TouchBarController.h"
#include "game/KiteSurf/Character/CharacterManager.h"
#include "game/KiteSurf/Kite/KiteManager.h"
#include "game/Shared/ControlParameters.h"
#include "support/GameFlowFixture.h"
#include "tests/support/AllocationCounter.h"
#include "tools/ridebot/RideBot.h"

namespace {

using flowtest::GameFlowFixture;

class FrameAllocation;

// A way into the situation under test from a fresh boot, what the player does before each frame
// once there, and whether the play still holds at the end (none when null).
struct Situation {
    const char* name;
    void (*enter)(FrameAllocation&);
    void (*play)(FrameAllocation&, int frame) = nullptr;
    bool (*holds)(const FrameAllocation&) = nullptr;
};
void PrintTo(const Situation& s, std::ostream* os) {
    *os << s.name;
}

class FrameAllocation : public GameFlowFixture, public ::testing::WithParamInterface<Situation> {
public:
    void Menus() { ToMenus(); }
    void Ride() { RideFreeride(); }
    void Pause() {
        RideFreeride();
        harness->Step(30);
        Press("InGameMenuButton");
        harness->Step();
        ASSERT_EQ(State(), GameState::InGameMenus);
    }
    // The stored thumb-bar and buttons scheme: a thumb on the bar's line, a finger on the heel
    // button.
    void ThumbBarRide() {
        ToMenus();
        StoreThumbBarScheme();
        RideFreeride();
        auto* camera = harness->FindObjectOfType<TouchBarCamera>();
        bar = harness->FindObjectOfType<TouchBarController>();
        ASSERT_TRUE(camera && bar);
        const eng::Vector3 line =
            camera->theCamera()->WorldToScreenPoint(bar->IdealBarTouchTransform()->Position());
        thumbLine = {line.x, line.y};
        // A quarter of the way to the line's drawn end: the kite swung, never looped into the sea.
        const eng::Vector3 end =
            camera->theCamera()->WorldToScreenPoint(bar->Model().uiBoundaryTR->Position());
        thumbReach = 0.25f * (end.y - line.y);
        eng::Vector2 heel;
        ASSERT_TRUE(
            eng::UISystem::ForScene(harness->GetScene())->ElementScreenCentre("EdgingButton Heel", heel));
        harness->Input().SetTouch(0, thumbLine);
        harness->Input().SetTouch(1, heel);
        harness->Step(2);
        ASSERT_TRUE(bar->BarIsBeingControlled());
    }
    // The thumb slides up and down the line, steering the kite from one side to the other and
    // back every four seconds; the heel finger stays down.
    void SteerWithThumb(int frame) {
        constexpr float cTwoPi = 6.2831853f;
        const float phase = static_cast<float>(frame % 240) / 240.0f;
        harness->Input().SetTouch(0, {thumbLine.x, thumbLine.y + thumbReach * std::sin(cTwoPi * phase)});
    }
    bool ThumbStillOnBar() const { return bar->BarIsBeingControlled(); }
    // A free ride up on the board with the kite flown by tilt, until the trick fan offers tricks.
    void TrickFanRide() {
        Pallix::instance()->UnlockAllTutorials();  // jumping is earned in the lessons
        RideFreeride();
        fan = Controls()->TrickSelection();
        ASSERT_NE(fan, nullptr);
        const int cMaxFrames = 40 * 60;
        for (int i = 0; i < cMaxFrames && !(fan->SelectorAvailable() && RiderUp()); ++i) {
            FlyByTilt();
            harness->Step();
        }
        ASSERT_TRUE(fan->SelectorAvailable() && RiderUp()) << "the fan never offered tricks";
        ASSERT_TRUE(eng::UISystem::ForScene(harness->GetScene())
                        ->ElementScreenCentre(cTrickButtonCentreName, fanCentre));
        lastSet = fan->SetIndex();
    }
    // The kite kept flying while a finger taps the fan's centre button, which cycles the trick sets:
    // held for a third of a second, lifted for a sixth.
    void TapTrickFan(int frame) {
        FlyByTilt();
        if (frame % 30 == 0) harness->Input().SetTouch(3, fanCentre);
        if (frame % 30 == 20) harness->Input().ReleaseTouch(3, fanCentre);
        if (fan->SetIndex() != lastSet) ++setChanges;
        lastSet = fan->SetIndex();
        if (frame % 30 == 0) ++taps;
    }
    // The centre button cycles the sets on its press: every tap moved the fan to another set.
    bool EveryTapChangedTheSet() const { return fan->NumSets() > 1 && setChanges == taps; }
    bool RiderUp() const { return Coordinator()->pCharacterManager->RiderIsUpOnBoard(); }
    // The device tilted as the scripted rider steers the bar (as the live ride does).
    void FlyByTilt() {
        KiteSurfManager* k = Coordinator();
        KiteManager* kite = harness->FindObjectOfType<KiteManager>();
        const eng::Vector3 offset = k->GetKiteData().Position() - k->RiderTransform().Position();
        const eng::Vector3 nose = kite->pLinesRoot->GetTransform().Rotation() * eng::Vector3::Back();
        const ActionState a = k->CurrentActionState();
        const float steer = pilot.SteerKite(
            offset, nose, RiderUp(), a == ActionState::Pop || a == ActionState::Jump, harness->FrameTime());
        const float r = -steer / 55.0f;
        const float x = std::fabs(r) < 1e-3f ? 0.0f : std::copysign(0.1f + 0.2f * std::fabs(r), r);
        harness->Input().SetAcceleration({x, -0.7f, -0.7f});
    }

    TouchBarController* bar = nullptr;
    eng::Vector2 thumbLine;
    float thumbReach = 0.0f;  // px either side of the line's middle
    Panel_TrickSelection* fan = nullptr;
    eng::Vector2 fanCentre;  // screen pixels
    int lastSet = 0;
    int setChanges = 0;
    int taps = 0;
    ridebot::RideBot pilot;
};

const Situation cSituations[] = {
    {"Menus", [](FrameAllocation& f) { f.Menus(); }},
    {"FreeRide", [](FrameAllocation& f) { f.Ride(); }},
    {"PauseMenu", [](FrameAllocation& f) { f.Pause(); }},
    {"ThumbBarRide", [](FrameAllocation& f) { f.ThumbBarRide(); },
     [](FrameAllocation& f, int frame) { f.SteerWithThumb(frame); },
     [](const FrameAllocation& f) { return f.ThumbStillOnBar(); }},
    {"TrickFanRide", [](FrameAllocation& f) { f.TrickFanRide(); },
     [](FrameAllocation& f, int frame) { f.TapTrickFan(frame); },
     [](const FrameAllocation& f) { return f.EveryTapChangedTheSet(); }},
};

TEST_P(FrameAllocation, FramesAfterWarmUpAllocateNothing) {
    Boot();
    // The draw lists too, as a GPU backend builds them every frame.
    harness->GetEngine().GetRenderer().SetDrawLists(true);
    GetParam().enter(*this);
    ASSERT_FALSE(HasFatalFailure());
    const GameState state = State();
    const Situation& situation = GetParam();
    // Warm-up: the first second fills the buffers that are reused from then on.
    constexpr int cWarmUpFrames = 60;
    for (int i = 0; i < cWarmUpFrames; ++i) {
        if (situation.play) situation.play(*this, i);
        harness->Step();
    }

    constexpr int cFrames = 600;
    std::vector<long> perFrame(cFrames, 0);
    for (int i = 0; i < cFrames; ++i) {
        if (situation.play) situation.play(*this, cWarmUpFrames + i);
        test::AllocationCounter counter;
        harness->Step();
        perFrame[i] = counter.Count();
    }
    std::ostringstream allocating;
    int frames = 0;
    for (int i = 0; i < cFrames; ++i)
        if (perFrame[i] != 0 && ++frames <= 5) allocating << " " << i << ":" << perFrame[i];
    EXPECT_EQ(frames, 0) << "frames that allocated (frame:count):" << allocating.str();
    EXPECT_EQ(State(), state) << "the run stayed in the situation under test";
    if (situation.holds) {
        EXPECT_TRUE(situation.holds(*this)) << "the player's input still does its part";
    }
}

INSTANTIATE_TEST_SUITE_P(MainScene, FrameAllocation, ::testing::ValuesIn(cSituations),
                         [](const ::testing::TestParamInfo<Situation>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
