// The bar's hold for the frame: the ride's pass decides it alone, from the rider's state, the
// session's step and the controls' switch; the controls act on the answer and their record carries
// it to the ride.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/Controls/BarController.h"
#include "game/Controls/BoardController.h"
#include "game/Controls/GameControlsManager.h"
#include "game/Controls/InputManager.h"
#include "game/Core/CoreTestSupport.h"
#include "game/KiteSurf/KiteSurfManager.h"
#include "game/Session/SessionHost.h"
#include "game/Shared/ControlParameters.h"

namespace {

class BarHoldTest : public coretest::CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        eng::Input::SetBackend(&device);
        Profile().ControlSettings().SetKiteControlSetting(
            CustomUserSetting_Options::KiteControl_Accelerometer);
    }
    void TearDown() override {
        eng::Input::SetBackend(nullptr);
        CoreFixture::TearDown();
    }

    eng::ScriptedInput device;
};

TEST_F(BarHoldTest, TheRidePassHoldsTheBarForTheRiderTheSessionOrTheControlsOff) {
    const struct Case {
        const char* name;
        bool riderDown, sessionHolds, controlsOn;
        bool held;
    } cases[] = {{"riding", false, false, true, false},
                 {"rider wiped out", true, false, true, true},
                 {"the session's panel up", false, true, true, true},
                 {"controls off", false, false, false, true},
                 {"all at once", true, true, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* coordinator = mScene->CreateObject("KiteSurfManager")->AddComponent<KiteSurfManager>();
        eng::GameObject* obj = mScene->CreateObject("GameControlsManager");
        auto* input = obj->AddComponent<InputManager>();
        auto* bar = obj->AddComponent<BarController>();
        obj->AddComponent<BoardController>();
        auto* controls = obj->AddComponent<GameControlsManager>();
        input->InitialiseInput();
        bar->PrepareControllerForGame();
        controls->EnableGameControls();
        // Steered by tilt to -27.5 degrees, nothing holding the bar.
        device.SetAcceleration({0.2f, -0.6f, -0.6f});
        eng::Input::Poll(0.02f);
        const session_host::Ride ride{coordinator, controls};
        session_host::RideMode steering;  // the controls' part of the frame alone
        steering.rides = false;
        session_host::RunRide(UpdateState::FramePass, 1.0f, ride, steering);
        ASSERT_FLOAT_EQ(bar->BarAngle(), -27.5f);
        ASSERT_FALSE(controls->GameControllerData().BarForcedToNeutral());

        // The rider's state is the ride's physics step's to set.
        if (c.riderDown) coordinator->mActionState = ActionState::Wipeout;
        session_host::RunRide(UpdateState::PhysicsStepPass, 1.0f, ride, {});
        if (!c.controlsOn) controls->DisableGameControls();
        device.SetAcceleration({0.6f, -0.6f, -0.6f});  // filtered to 0.4: full steering
        eng::Input::Poll(0.02f);
        steering.sessionHoldsBar = c.sessionHolds;
        session_host::RunRide(UpdateState::FramePass, 1.0f, ride, steering);

        EXPECT_EQ(session_host::BarHeldNeutral(*coordinator, *controls, c.sessionHolds), c.held);
        const GameControlsData& record = controls->GameControllerData();
        EXPECT_EQ(record.BarForcedToNeutral(), c.held);
        // A held bar starts back to centre from where it was; a free one follows the tilt.
        EXPECT_EQ(record.BarGoingToNeutral(), c.held);
        if (c.held) {
            EXPECT_GT(record.BarAngle(), -27.5f);
            EXPECT_LE(record.BarAngle(), 0.0f);
        } else {
            EXPECT_FLOAT_EQ(record.BarAngle(), -55.0f);
        }
    }
}

}  // namespace
