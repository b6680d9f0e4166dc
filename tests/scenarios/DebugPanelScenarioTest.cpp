// The developer overlays over a free ride in the real main scene: absent unless the option is on; with
// it on, hidden in the menus, shown over the ride, and the board overlay follows the on-board physics
// while the other overlays keep their creation values.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/TextFormat.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "game/Debug/DebugPanel_Anim.h"
#include "game/Debug/DebugPanel_Board.h"
#include "game/Debug/DebugPanel_Host.h"
#include "game/Debug/DebugPanel_Kite.h"
#include "game/Debug/DebugPanel_KiteB.h"
#include "game/Debug/DebugPanel_KiteC.h"
#include "game/Debug/DebugPanel_KiteD.h"
#include "game/Debug/DebugPanel_Lean.h"
#include "game/KiteSurf/Character/CharacterAnimationManager.h"
#include "game/KiteSurf/Character/CharacterManager.h"
#include "game/KiteSurf/Character/CharacterPhysics.h"
#include "game/KiteSurf/Character/OnBoardPhysics.h"
#include "game/KiteSurf/Kite/KiteManager.h"
#include "tests/support/GameFlowFixture.h"

namespace flowtest {
namespace {

class DebugOverlays : public GameFlowFixture {
protected:
    void TearDown() override {
        GameFlowFixture::TearDown();
        DebugPanel_Host::sAttachOverFreeRide = false;
    }
    // The rider's components, there from the scene's build on.
    template <class T>
    T* OnRider() const {
        return Coordinator()->pCharacterManager->GetGameObject().GetComponent<T>();
    }
    OnBoardPhysics* OnBoard() const { return OnRider<OnBoardPhysics>(); }
    float Shown() const { return harness->FindObjectOfType<DebugPanel_Host>()->pCanvasGroup->Alpha(); }
    static std::vector<std::string> Texts(DebugPanel_Board* board) {
        std::vector<std::string> texts;
        for (eng::Ref<eng::Label>* slot : board->Labels()) texts.push_back((*slot)->Text());
        return texts;
    }
};

TEST_F(DebugOverlays, OffByDefaultTheSceneHasNoneAndThePhysicsHoldsNone) {
    Boot();
    RideFreeride();
    EXPECT_EQ(harness->FindObjectOfType<DebugPanel_Host>(true), nullptr);
    EXPECT_EQ(harness->FindObjectOfType<DebugPanel_Board>(true), nullptr);
    EXPECT_FALSE(OnBoard()->debugPanelBoard);
}

TEST_F(DebugOverlays, OnTheBoardOverlayFollowsAFreeRide) {
    DebugPanel_Host::sAttachOverFreeRide = true;
    Boot();
    ToMenus();
    EXPECT_EQ(Shown(), 0.0f);  // the menus stay clear
    auto* board = harness->FindObjectOfType<DebugPanel_Board>();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(OnBoard()->debugPanelBoard, board);
    // The other overlays hold what they show; the riding classes know nothing of them.
    EXPECT_EQ(harness->FindObjectOfType<DebugPanel_Lean>()->pPhysics, OnRider<CharacterPhysics>());
    EXPECT_EQ(
        harness->FindObjectOfType<DebugPanel_Anim>()->pAnimation,
        Coordinator()->pCharacterManager->GetGameObject().GetComponentInChildren<CharacterAnimationManager>(
            true));
    KiteManager* kite = Coordinator()->pKiteManager.Get();
    EXPECT_EQ(harness->FindObjectOfType<DebugPanel_Kite>()->pKite, kite);
    EXPECT_EQ(harness->FindObjectOfType<DebugPanel_KiteB>()->pKite, kite);
    EXPECT_EQ(harness->FindObjectOfType<DebugPanel_KiteC>()->pKite, kite);
    EXPECT_EQ(harness->FindObjectOfType<DebugPanel_KiteD>()->pKite, kite);
    const std::vector<std::string> created = {"True", "0.00", "BeamReach", "0.00", "0.00", "0.00", "0.00"};
    EXPECT_EQ(Texts(board), created);

    // Into the ride with the fly-ins skipped by a touch, the device held level.
    Settings().SetGameMode(GameMode::Freeride);
    Settings().SetLocation(::Location::LeMorne);
    BuildSession();
    Game()->HandleLoadingScreenPlayRequest();
    harness->Step(2);
    Touch();
    ASSERT_TRUE(StepUntilState(GameState::InGame, 400));
    harness->Step();
    EXPECT_EQ(Shown(), 1.0f);
    harness->Input().SetAcceleration({0.0f, -0.7f, -0.7f});
    // The on-board physics rewrites it in its steps: it reads the step's drag and pull-up score.
    EXPECT_TRUE(harness->StepUntil([&] { return Texts(board) != created; }, 300)) << "never rewritten";
    harness->Step(30);
    const std::vector<std::string> seen = Texts(board);
    EXPECT_EQ(seen[5], eng::fmt::Number(OnBoard()->PullUpScore(), "F2"));
    EXPECT_NE(seen[3], "0.00");  // every point of sail drags
    // Nothing in play writes the lean overlay.
    EXPECT_EQ(harness->FindObjectOfType<DebugPanel_Lean>()->textDesiredAng->Text(), "0.00");

    // The pause menu hides the overlays again.
    Press("InGameMenuButton");
    harness->Step(2);
    EXPECT_EQ(Shown(), 0.0f);
}

}  // namespace
}  // namespace flowtest
