// The heads-up panels and the pause menu in the real game, headless, driven only by touches and the
// device's tilt: a free ride in which the speed digits follow the rider, the riding-area warning
// shows its message on the way out, and the pause menu walks into its settings and back to the ride.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/ScriptedInput.h"
#include "engine/ui/Label.h"
#include "game/KiteSurf/Character/CharacterManager.h"
#include "game/KiteSurf/Kite/KiteManager.h"
#include "game/Types/KiteData.h"
#include "game/UI/InGame/Panel_BoardOSD.h"
#include "game/UI/InGame/Panel_BoundaryWarning.h"
#include "game/UI/InGame/Panel_JumpOSD.h"
#include "tests/support/GameFlowFixture.h"
#include "tools/ridebot/RideBot.h"

namespace flowtest {
namespace {

using eng::Vector3;

class HeadsUpRide : public GameFlowFixture {
protected:
    // The device at 45 degrees, tipped sideways for a bar of `bar` degrees (as the live ride does).
    void TiltFor(float bar) {
        const float r = -bar / 55.0f;
        const float x = std::fabs(r) < 1e-3f ? 0.0f : std::copysign(0.1f + 0.2f * std::fabs(r), r);
        harness->Input().SetAcceleration({x, -0.7f, -0.7f});
    }
    void Fly() {
        KiteSurfManager* k = Coordinator();
        KiteManager* kite = harness->FindObjectOfType<KiteManager>();
        const Vector3 offset = k->GetKiteData().Position() - k->RiderTransform().Position();
        const Vector3 nose = kite->pLinesRoot->GetTransform().Rotation() * Vector3::Back();
        const ActionState a = k->CurrentActionState();
        const bool up = k->pCharacterManager->RiderIsUpOnBoard();
        TiltFor(pilot.SteerKite(offset, nose, up, a == ActionState::Pop || a == ActionState::Jump,
                                harness->FrameTime()));
        harness->Step();
    }
    template <class Done>
    bool FlyFor(float seconds, Done done) {
        const int frames = static_cast<int>(seconds / harness->FrameTime());
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            Fly();
        }
        return done();
    }
    // The speed the digits show, as a number.
    int ShownSpeed() const {
        const Panel_BoardOSD& board = *InGameUI()->pBoardOSD;
        return std::stoi(board.pSpeedTextTens->Text()) * 10 + std::stoi(board.pSpeedTextUnits->Text());
    }

    ridebot::RideBot pilot;
};

TEST_F(HeadsUpRide, SpeedWarningAndPauseMenuInAFreeRideByTouchAndTilt) {
    Boot();
    ToMenus();
    harness->StepSeconds(0.6f);
    Press("FreerideButton");
    Press("ConditionsNextButton");
    Press("KiteContinueButton");
    Press("BoardContinueButton");
    ASSERT_TRUE(harness->StepUntil([&] { return LoadingScreen()->PlayButtonShowing(); }, 900));
    Press("LoadingPlayButton");
    harness->Step(3);
    Touch();
    ASSERT_TRUE(StepUntilState(GameState::InGame, 400));
    UIManager_InGame* ui = InGameUI();
    KiteSurfManager* k = Coordinator();

    // Up and riding: the read-out shows the speed in game units per hour, one frame behind.
    ASSERT_TRUE(FlyFor(20.0f, [&] { return k->pCharacterManager->RiderIsUpOnBoard(); }));
    EXPECT_TRUE(FlyFor(10.0f, [&] { return ShownSpeed() >= 5; })) << "the digits never moved";
    EXPECT_TRUE(ui->pBoardOSD->IsShowing());
    // The frame's read-out used the speed of the frame's start; within a unit of it now.
    EXPECT_NEAR(ShownSpeed(), Panel_BoardOSD::SpeedValue(k->GroundSpeed()), 1);
    EXPECT_FALSE(ui->pJumpOSD->onShow());  // no jump yet

    // On out of the riding area: the warning with its standard message.
    ASSERT_TRUE(FlyFor(120.0f, [&] { return k->ShowingKiteAreaWarning(); })) << "never warned";
    harness->Step();
    const Panel_BoundaryWarning& warning = *ui->pBoundaryWarning;
    EXPECT_TRUE(warning.IsShowing());
    EXPECT_TRUE(warning.pStandardMessage->IsActiveInHierarchy());
    EXPECT_FALSE(warning.pWrongWayMessage->IsActiveSelf());

    // Pause, into the settings and back, resume.
    TiltFor(0.0f);
    Press("InGameMenuButton");
    harness->Step();
    ASSERT_EQ(State(), GameState::InGameMenus);
    EXPECT_EQ(ui->MenuState(), InGameMenuState::MenuPause_Freeride);
    Press("SettingsButton");
    EXPECT_EQ(ui->MenuState(), InGameMenuState::MenuSettings);
    Press("SettingsControlOptionsButton");
    harness->Step();
    EXPECT_EQ(ui->MenuState(), InGameMenuState::MenuControlSettings);
    Press("ControlSettingsBackButton");
    harness->Step();
    Press("SettingsDoneButton");
    harness->Step();
    EXPECT_EQ(ui->MenuState(), InGameMenuState::MenuPause_Freeride);
    Press("ResumeButton");
    harness->Step();
    EXPECT_EQ(State(), GameState::InGame);
    EXPECT_EQ(ui->MenuState(), InGameMenuState::MenuNone);
    FlyFor(1.0f, [] { return false; });
    EXPECT_EQ(State(), GameState::InGame);
}

}  // namespace
}  // namespace flowtest
