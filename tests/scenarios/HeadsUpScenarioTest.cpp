// The heads-up panels and the pause menu in the real game, headless, driven only by touches and the
// device's tilt: a free ride in which the speed digits follow the rider, the riding-area warning
// shows its message on the way out, and the pause menu walks into its settings and back to the ride.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/ScriptedInput.h"
#include "engine/ui/Label.h"
#include "game/UI/InGame/Panel_BoardOSD.h"
#include "game/UI/InGame/Panel_BoundaryWarning.h"
#include "game/UI/InGame/Panel_JumpOSD.h"
#include "tests/support/TiltRideFixture.h"

namespace flowtest {
namespace {

using eng::Vector3;

class HeadsUpRide : public TiltRideFixture {
protected:
    // The speed the digits show, as a number.
    int ShownSpeed() const {
        const Panel_BoardOSD& board = *InGameUI()->pBoardOSD;
        return std::stoi(board.pSpeedTextTens->Text()) * 10 + std::stoi(board.pSpeedTextUnits->Text());
    }
};

TEST_F(HeadsUpRide, SpeedWarningAndPauseMenuInAFreeRideByTouchAndTilt) {
    Boot();
    ToMenus();
    harness->StepSeconds(0.6f);
    ASSERT_TRUE(ToFreeRide());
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
