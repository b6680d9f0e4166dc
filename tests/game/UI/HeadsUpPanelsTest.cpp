// The heads-up panels as the in-game interface builds them: the board read-out's digits, gauge and
// speed box, the jump read-out's blink and pause, the pop bar's delayed hide, the riding-area
// warning's messages and the location panel.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/KiteSurf/Character/CharacterManager.h"
#include "game/KiteSurf/KiteSurfManager.h"
#include "game/Shared/ControlParameters.h"
#include "game/Terrain/LocationSettings.h"
#include "game/Types/GameControlsData.h"
#include "game/Types/JumpData.h"
#include "game/UI/InGame/Panel_BoardOSD.h"
#include "game/UI/InGame/Panel_BoundaryWarning.h"
#include "game/UI/InGame/Panel_JumpOSD.h"
#include "game/UI/InGame/Panel_Location.h"
#include "game/UI/InGame/Panel_PopBar.h"
#include "tests/game/UI/InGameTestRig.h"

namespace uitest {
namespace {

bool SameColor(eng::Color a, eng::Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

class HeadsUp : public InGameRig {
protected:
    Panel_BoardOSD& Board() const { return *ui->pBoardOSD; }
    Panel_JumpOSD& Jump() const { return *ui->pJumpOSD; }
    eng::Color JumpColor() const { return Jump().GetGameObject().GetComponent<eng::Image>()->GetColor(); }
    void Speed(float metresPerSecond, float edge = 0.0f) {
        GameControlsData controls;
        controls.SetBoardEdgeForce(edge);
        ui->UpdateIngameOSD(controls, metresPerSecond, ActionState::Default, nullptr);
    }
    // A load, then the read-out slid fully in.
    void LoadAndSlideIn() {
        KiteSurfManager::LoadingForJump.Raise(0.4f, true);
        harness->StepUntil([&] { return Jump().onShow(); }, 20);
        ASSERT_TRUE(Jump().onShow());
    }
};

TEST_F(HeadsUp, SpeedDigitsAreTheSpeedInGameUnitsPerHourWrittenOnlyOnChange) {
    ui->ShowBoardOSDPanelImmediate();
    const struct {
        float speed;  // m/s
        int value;    // int(speed x 3600 / 1600) = int(2.25 x speed)
        const char* tens;
        const char* units;
    } cases[] = {
        {0.5f, 1, "0", "1"},      // 1.125
        {4.0f, 9, "0", "9"},      // 9
        {4.5f, 10, "1", "0"},     // 10.125: the first tens
        {50.0f, 112, "11", "2"},  // hundreds go on the tens label
        {0.0f, 0, "0", "0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Panel_BoardOSD::SpeedValue(c.speed), c.value) << c.speed;
        Speed(c.speed);
        EXPECT_EQ(Board().pSpeedTextTens->Text(), c.tens) << c.speed;
        EXPECT_EQ(Board().pSpeedTextUnits->Text(), c.units) << c.speed;
    }
    EXPECT_EQ(Panel_BoardOSD::SpeedValue(std::nanf("")), 0);
    EXPECT_EQ(Panel_BoardOSD::SpeedValue(1e30f), 0);

    // Hidden, the read-out is left as it was.
    ui->HideBoardOSDPanelImmediate();
    Speed(50.0f);
    EXPECT_EQ(Board().pSpeedTextTens->Text(), "0");
}

TEST_F(HeadsUp, GaugeMarkerTravelsHalfTheFrameDownForFullHeelEdging) {
    ui->ShowBoardOSDPanelImmediate();
    const float half = Board().pContainer->Height() * 0.5f;
    ASSERT_GT(half, 0.0f);
    for (float edge : {0.0f, 1.0f, -1.0f, 0.5f}) {
        Speed(3.0f, edge);
        EXPECT_FLOAT_EQ(Board().pGaugeRoot->AnchoredPosition().y, -half * edge) << edge;
    }
}

TEST_F(HeadsUp, SpeedBoxSitsAwayFromTheTrickSelectorAndFollowsItsMoves) {
    ControlParameters& controls = Pallix::instance()->ControlSettings();
    controls.SetTrickSelectorOnLeft(false);
    ui->ShowBoardOSDPanel();
    const eng::RectTransform& box = *Board().pSpeedo;
    EXPECT_EQ(box.AnchorMin(), Board().pSpeedoAnchorLeft);
    EXPECT_EQ(box.Pivot(), Board().pSpeedoPivotLeft);
    EXPECT_EQ(box.AnchoredPosition(), Board().pSpeedoAnchoredPositionLeft);
    // The fan moved to the left while showing: the box goes right at once.
    controls.SetTrickSelectorOnLeft(true);
    EXPECT_EQ(box.AnchorMax(), Board().pSpeedoAnchorRight);
    EXPECT_EQ(box.Pivot(), Board().pSpeedoPivotRight);
    EXPECT_EQ(box.AnchoredPosition(), Board().pSpeedoAnchoredPositionRight);
}

// The follow view shows the rider and board low in the middle of the screen: the gauge stands on the
// trick selector's side and the speed box beside it, both clear of that middle.
TEST_F(HeadsUp, GaugeAndSpeedBoxStayOnTheTrickSelectorsSideClearOfTheRider) {
    ControlParameters& controls = Pallix::instance()->ControlSettings();
    for (bool selectorOnLeft : {false, true}) {
        controls.SetTrickSelectorOnLeft(selectorOnLeft);
        ui->ShowBoardOSDPanel();
        harness->Step();
        const eng::Rect gauge = Board().pContainer->ScreenRect();
        const eng::Rect box = Board().pSpeedo->ScreenRect();
        const float width = static_cast<float>(eng::Renderer::ScreenWidth());
        const float height = static_cast<float>(eng::Renderer::ScreenHeight());
        // The rider's place: the middle fifth across, the lower half up.
        const eng::Rect rider{width * 0.4f, 0.0f, width * 0.2f, height * 0.5f};
        for (const eng::Rect& r : {gauge, box}) {
            EXPECT_FALSE(r.Overlaps(rider)) << "over the rider, selector on left " << selectorOnLeft;
            EXPECT_GE(r.x, 0.0f);
            EXPECT_LE(r.x + r.width, width);
        }
        const float middle = width * 0.5f;
        const float gaugeCentre = gauge.x + gauge.width * 0.5f;
        const float boxCentre = box.x + box.width * 0.5f;
        EXPECT_EQ(gaugeCentre < middle, selectorOnLeft);
        // The box lies between the gauge and the middle, away from the selector.
        EXPECT_LT(std::fabs(boxCentre - middle), std::fabs(gaugeCentre - middle)) << selectorOnLeft;
        ui->HideBoardOSDPanelImmediate();
    }
}

TEST_F(HeadsUp, JumpReadOutBlinksSixHalfSecondsAfterACleanLandingThenLeaves) {
    LoadAndSlideIn();
    CharacterManager::AirTimeEndedInSuccess.Raise(3.27f, 1.75f);
    EXPECT_EQ(Jump().pHeightText->Text(), "3.2");  // truncated to tenths
    EXPECT_EQ(Jump().pHangTimeText->Text(), "1.7");
    EXPECT_FLOAT_EQ(Jump().DelayHideTimer(), 3.0f);
    // The phase after n frames of 0.125 s is int(n x 0.125 x 2) mod 2: frames 1-3 on, 4-7 off, ...,
    // 20-23 off; six half-second phases.
    int changes = 0;
    eng::Color last = Jump().pBlinkColorOn;
    for (int n = 1; n <= 23; ++n) {
        harness->Step();
        const eng::Color expected = (n / 4) % 2 == 0 ? Jump().pBlinkColorOn : Jump().pBlinkColorOff;
        EXPECT_TRUE(SameColor(JumpColor(), expected)) << "frame " << n;
        if (!SameColor(JumpColor(), last)) ++changes;
        last = JumpColor();
    }
    EXPECT_EQ(changes, 5);
    EXPECT_TRUE(Jump().onShow());
    harness->Step();  // 3 s: the countdown is out and the slide off starts
    harness->StepSeconds(0.5f);
    EXPECT_FALSE(Jump().onShow());
    harness->StepSeconds(1.0f);
    EXPECT_FALSE(Jump().onShow());
}

TEST_F(HeadsUp, PauseFreezesTheBlinkWhereItIs) {
    LoadAndSlideIn();
    CharacterManager::AirTimeEndedInSuccess.Raise(2.0f, 1.0f);
    harness->Step(5);  // 0.625 s in: the first off phase
    const float left = Jump().DelayHideTimer();
    const eng::Color color = JumpColor();
    EXPECT_TRUE(SameColor(color, Jump().pBlinkColorOff));
    ui->OnPauseGame();
    harness->Step(40);
    EXPECT_FLOAT_EQ(Jump().DelayHideTimer(), left);
    EXPECT_TRUE(SameColor(JumpColor(), color));
    EXPECT_TRUE(Jump().onShow());
    ui->OnResumeGame();
    harness->Step(3);  // 1.0 s in: on again
    EXPECT_TRUE(SameColor(JumpColor(), Jump().pBlinkColorOn));
    EXPECT_FLOAT_EQ(Jump().DelayHideTimer(), 2.0f);
}

TEST_F(HeadsUp, JumpReadOutLeavesWithoutBlinkOnAFallOrCancelAndTheReplayRemembersIt) {
    JumpData jump;
    jump.SetMaxHeight(4.44f);
    jump.SetTimeInAir(0.96f);
    GameControlsData controls;
    // In the air the values grow with the jump; other riding states leave them.
    LoadAndSlideIn();
    ui->UpdateIngameOSD(controls, 8.0f, ActionState::Jump, &jump);
    EXPECT_EQ(Jump().pHeightText->Text(), "4.4");
    EXPECT_EQ(Jump().pHangTimeText->Text(), "0.9");
    jump.SetMaxHeight(5.0f);
    ui->UpdateIngameOSD(controls, 8.0f, ActionState::Pop, &jump);
    EXPECT_EQ(Jump().pHeightText->Text(), "4.4");

    for (ActionState leaving :
         {ActionState::Wipeout, ActionState::CrashIntoTerrain, ActionState::ResetCharacterPosition}) {
        LoadAndSlideIn();
        ui->UpdateIngameOSD(controls, 8.0f, leaving, &jump);
        harness->StepSeconds(0.5f);
        EXPECT_FALSE(Jump().onShow()) << static_cast<int>(leaving);
        EXPECT_EQ(Jump().DelayHideTimer(), 0.0f);
    }
    LoadAndSlideIn();
    KiteSurfManager::LoadingForJumpCancelled.Raise();
    harness->StepSeconds(0.5f);
    EXPECT_FALSE(Jump().onShow());

    // Up when the replay began: back after it. Still sliding in: not back.
    LoadAndSlideIn();
    ui->HideInGamePanelsForReplay();
    EXPECT_FALSE(Jump().onShow());
    ui->ShowInGamePanelsAfterReplay();
    EXPECT_TRUE(Jump().onShow());
    ui->HideInGamePanels();
    harness->StepSeconds(0.5f);
    KiteSurfManager::LoadingForJump.Raise(0.2f, true);
    harness->Step();
    ui->HideInGamePanelsForReplay();
    ui->ShowInGamePanelsAfterReplay();
    harness->StepSeconds(0.5f);
    EXPECT_FALSE(Jump().onShow());
}

TEST_F(HeadsUp, ALandingDuringTheSlideInLeavesTheReadOutUp) {
    KiteSurfManager::LoadingForJump.Raise(0.4f, true);
    harness->Step();
    ASSERT_FALSE(Jump().onShow());
    CharacterManager::AirTimeEndedInSuccess.Raise(1.0f, 0.5f);
    EXPECT_EQ(Jump().DelayHideTimer(), 0.0f);
    harness->StepSeconds(5.0f);
    EXPECT_TRUE(Jump().onShow());
}

TEST_F(HeadsUp, PopBarFillsWhileLoadingAndGoesHalfASecondAfter) {
    Panel_PopBar& bar = *ui->pPopBarPanel;
    EXPECT_FALSE(bar.IsShowing());
    KiteSurfManager::LoadingForJump.Raise(0.3f, true);
    EXPECT_TRUE(bar.IsShowing());
    EXPECT_FLOAT_EQ(bar.pFillImage->FillAmount(), 0.3f);
    KiteSurfManager::LoadingForJump.Raise(0.8f, false);  // outside the area it fills all the same
    EXPECT_FLOAT_EQ(bar.pFillImage->FillAmount(), 0.8f);
    KiteSurfManager::LoadingForJumpFinished.Raise();
    harness->Step(3);
    EXPECT_TRUE(bar.IsShowing());
    harness->Step();  // 0.5 s
    EXPECT_FALSE(bar.IsShowing());

    // A new load inside the half second is hidden when the countdown runs out, and comes back at its
    // next pop score: the bar flickers.
    KiteSurfManager::LoadingForJump.Raise(0.5f, true);
    KiteSurfManager::LoadingForJumpFinished.Raise();
    harness->Step(2);
    KiteSurfManager::LoadingForJump.Raise(0.1f, true);
    harness->Step(2);
    EXPECT_FALSE(bar.IsShowing());
    KiteSurfManager::LoadingForJump.Raise(0.2f, true);
    EXPECT_TRUE(bar.IsShowing());

    // A cancelled load, and the pause menu opening, hide it at once.
    KiteSurfManager::LoadingForJumpCancelled.Raise();
    EXPECT_FALSE(bar.IsShowing());
    KiteSurfManager::LoadingForJump.Raise(0.2f, true);
    ui->StartInGameMenus(nullptr, ChallengeDescriptor{}, true);
    EXPECT_FALSE(bar.IsShowing());
}

TEST_F(HeadsUp, BoundaryWarningShowsTheMessageOfItsKindOnly) {
    Panel_BoundaryWarning& warning = *ui->pBoundaryWarning;
    const struct {
        BoundaryWarningType type;
        bool standard, wrongWay, compZone;
    } cases[] = {
        {BoundaryWarningType::Standard, true, false, false},
        {BoundaryWarningType::WrongWay, false, true, false},
        {BoundaryWarningType::CompZone, false, false, true},
        {static_cast<BoundaryWarningType>(7), false, false, false},  // the panel without a message
    };
    for (bool immediate : {false, true})
        for (const auto& c : cases) {
            ui->ShowBoundaryWarning(true, immediate, c.type);
            EXPECT_TRUE(warning.IsShowing());
            EXPECT_EQ(warning.pStandardMessage->IsActiveSelf(), c.standard);
            EXPECT_EQ(warning.pWrongWayMessage->IsActiveSelf(), c.wrongWay);
            EXPECT_EQ(warning.pCompZoneMessage->IsActiveSelf(), c.compZone);
            ui->ShowBoundaryWarning(false, immediate, c.type);
            EXPECT_FALSE(warning.IsShowing());
            harness->StepSeconds(0.5f);
        }
    // Each message is its kind's text.
    EXPECT_EQ(warning.pWrongWayMessage->GetComponent<eng::Label>()->Text(),
              UIManager_InGame::BoundaryWarningText(BoundaryWarningType::WrongWay));
}

TEST_F(HeadsUp, LocationPanelNamesPlaceAndCountryAndSlidesIn) {
    Pallix::instance()->GameSettings()->SetLocation(::Location::LeMorne);
    ui->ShowLocationPanel();
    Panel_Location& panel = *ui->pLocationPanel;
    EXPECT_EQ(panel.pPlaceName->Text(), LocationSettings::GetLocationPlaceString(::Location::LeMorne));
    EXPECT_EQ(panel.pCountryName->Text(), LocationSettings::GetLocationCountryString(::Location::LeMorne));
    EXPECT_FALSE(panel.pPlaceName->Text().empty());
    harness->StepSeconds(0.5f);
    EXPECT_TRUE(panel.onShow());
    ui->HideLocationPanel();
    harness->StepSeconds(0.5f);
    EXPECT_FALSE(panel.onShow());
}

}  // namespace
}  // namespace uitest
