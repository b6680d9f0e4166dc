// A free ride in the real game, headless, driven only by touches and tilt: once the rider is up the
// trick fan offers the heelside set, a thumb held on its straight-jump button loads, lifting it pops,
// and the rider flies over a second and lands clean; and a ride steered by a thumb on the thumb bar.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/ui/UISystem.h"
#include "game/Controls/BoardController_EdgingSlider.h"
#include "game/Controls/ControlsTemplates.h"
#include "game/Controls/GameControlsManager.h"
#include "game/Controls/Panel_TrickSelection.h"
#include "game/Controls/TouchBarCamera.h"
#include "game/Controls/TouchBarController.h"
#include "game/KiteSurf/Character/CharacterManager.h"
#include "game/KiteSurf/Character/CharacterPhysics.h"
#include "game/KiteSurf/Character/CommonPhysics.h"
#include "game/KiteSurf/Kite/KiteManager.h"
#include "game/Shared/ControlParameters.h"
#include "game/Types/KiteData.h"
#include "tests/support/TiltRideFixture.h"

namespace flowtest {
namespace {

using eng::Vector3;

class TrickFanRide : public TiltRideFixture {
protected:
    TrickFanRide() { edgeFinger = 4; }
    void TearDown() override {
        Panel_TrickSelection::RequestLoadForTrick.Remove(this);
        Panel_TrickSelection::RequestPopForTrick.Remove(this);
        Panel_TrickSelection::JumpTrickCancelled.Remove(this);
        KiteSurfManager::JumpLandedInSuccess.Remove(this);
        KiteSurfManager::JumpLandedInWipeout.Remove(this);
        CharacterManager::TricksAvailableChanged.Remove(this);
        TiltRideFixture::TearDown();
    }
    std::vector<std::string> events;
};

TEST_F(TrickFanRide, HoldingTheJumpButtonLoadsAndLiftingItJumps) {
    Boot();
    ToMenus();
    // Jumping is earned in the lessons; this player has done them.
    Pallix::instance()->UnlockAllTutorials();
    harness->StepSeconds(0.6f);
    ASSERT_TRUE(ToFreeRide());
    const WindSpeed wind = harness->FindObjectOfType<KiteManager>()->SessionWindSpeed();
    EXPECT_TRUE(wind == WindSpeed::kt16 || wind == WindSpeed::kt24) << static_cast<int>(wind);

    Panel_TrickSelection* fan = Controls()->TrickSelection();
    ASSERT_NE(fan, nullptr);
    EXPECT_TRUE(fan->GetGameObject().IsActiveInHierarchy());
    EXPECT_EQ(fan->CurrentTrickAvailability(), TrickSelectionType::None);
    Panel_TrickSelection::RequestLoadForTrick.Add(this, [this] { events.push_back("load"); });
    Panel_TrickSelection::RequestPopForTrick.Add(
        this, [this](AirTrickType t) { events.push_back("pop " + std::to_string(static_cast<int>(t))); });
    Panel_TrickSelection::JumpTrickCancelled.Add(this, [this] { events.push_back("cancel"); });
    KiteSurfManager::JumpLandedInSuccess.Add(this, [this] { events.push_back("landed"); });
    KiteSurfManager::JumpLandedInWipeout.Add(this, [this] { events.push_back("wipeout"); });

    // Up on the board, the other thumb on the edging slider: the fan offers the heelside set and
    // becomes pressable.
    ASSERT_TRUE(UpWithTheFanOffering());
    FlyFor(8.0f);
    eng::UISystem* ui = eng::UISystem::ForScene(harness->GetScene());
    EXPECT_TRUE(Up());
    eng::Vector2 at;
    ASSERT_TRUE(ui->ElementScreenCentre(std::string(cTrickButtonName) + "1", at));
    harness->Input().SetTouch(3, at);
    ASSERT_TRUE(FlyFor(0.5f, [&] { return Action() == ActionState::Load; })) << "no load";
    FlyFor(0.8f, [] { return false; });
    EXPECT_EQ(Action(), ActionState::Load) << "the load was cancelled";
    EXPECT_EQ(events, std::vector<std::string>{"load"});
    // Lifted: the pop, then hang time in the air, then the landing.
    harness->Input().ReleaseTouch(3, at);
    harness->Input().ReleaseTouch(4);
    holdUpwind = false;
    EXPECT_EQ(fan->CurrentButtonIdx(), 1);
    ASSERT_TRUE(FlyFor(1.0f, [&] { return Action() == ActionState::Jump; })) << "no take-off";
    float hang = 0.0f;  // s in the air
    bool grabsOffered = false;
    FlyFor(10.0f, [&] {
        grabsOffered = grabsOffered || fan->CurrentTrickAvailability() == TrickSelectionType::Grab;
        if (Action() != ActionState::Jump) return true;
        hang += harness->FrameTime();
        return false;
    });
    EXPECT_NE(Action(), ActionState::Jump) << "never came down";
    // A straight jump from a good pop with the kite sent flies well over a second (about 1.3 s here)
    // and needs no turn in the air, so it lands clean.
    EXPECT_GE(hang, 1.0f);
    EXPECT_TRUE(grabsOffered);  // the fan relabels for the grabs once the rider is off the water
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0], "load");
    EXPECT_EQ(events[1], "pop " + std::to_string(static_cast<int>(AirTrickType::JUMP)));
    EXPECT_EQ(events[2], "landed");
    // Riding on after the landing, the fan offers the heelside set again.
    FlyFor(3.0f, [] { return false; });
    EXPECT_TRUE(Up());
    EXPECT_EQ(fan->CurrentTrickAvailability(), TrickSelectionType::Heel);
}

// With a stored thumb-bar and buttons scheme the bar shows bottom left with its camera, a thumb on
// its line steers the control record, the heel button edges, and a lifted thumb lets the bar return.
TEST_F(TrickFanRide, AThumbOnTheStoredThumbBarSteersAndTheHeelButtonEdges) {
    Boot();
    ToMenus();
    StoreThumbBarScheme();
    RideFreeride();
    auto* camera = harness->FindObjectOfType<TouchBarCamera>();
    auto* bar = harness->FindObjectOfType<TouchBarController>();
    ASSERT_TRUE(camera && bar);
    EXPECT_TRUE(camera->GetGameObject().IsActiveSelf());
    EXPECT_TRUE(bar->Showing());
    EXPECT_EQ(Controls()->BarControllerLayoutPosition(), ControlLayoutPosition::Left);

    const Vector3 line = camera->theCamera()->WorldToScreenPoint(bar->IdealBarTouchTransform()->Position());
    const float pivotY = camera->theCamera()->WorldToScreenPoint(bar->Model().handlebarRoot->Position()).y;
    harness->Input().SetTouch(0, {line.x, line.y});
    harness->Step();
    harness->Input().SetTouch(0, {line.x, pivotY + 300.0f});  // thumb up the line: the bar pulls left
    harness->Step(2);
    EXPECT_TRUE(bar->BarIsBeingControlled());
    EXPECT_LT(Controls()->GameControllerData().BarAngle(), -10.0f);
    EXPECT_FALSE(Controls()->GameControllerData().BarInNeutral());

    eng::Vector2 heel;
    ASSERT_TRUE(eng::UISystem::ForScene(harness->GetScene())->ElementScreenCentre("EdgingButton Heel", heel));
    harness->Input().SetTouch(1, heel);
    harness->Step(2);
    EXPECT_EQ(Controls()->GameControllerData().BoardEdgeForce(), 1.0f);
    harness->Input().ReleaseTouch(1, heel);
    harness->Input().ReleaseTouch(0);
    harness->Step(40);  // the return takes half a second
    EXPECT_FALSE(bar->BarIsBeingControlled());
    EXPECT_EQ(Controls()->GameControllerData().BarAngle(), 0.0f);
    EXPECT_TRUE(Controls()->GameControllerData().BarInNeutral());
    EXPECT_EQ(Controls()->GameControllerData().BoardEdgeForce(), 0.0f);
}

}  // namespace
}  // namespace flowtest
