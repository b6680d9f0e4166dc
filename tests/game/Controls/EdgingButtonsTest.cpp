// The edging buttons: the edge they give (the last press wins, nothing while the controls are off),
// how they light up and show the demonstration finger, and the place they share with the slider.
#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/Controls/BoardController.h"
#include "game/Controls/BoardController_EdgingButtons.h"
#include "game/Controls/ControlsTemplates.h"
#include "game/Controls/Panel_BoardEdgingButtons.h"
#include "game/Controls/Panel_BoardEdgingSlider.h"
#include "game/Core/CoreTestSupport.h"
#include "game/QVA/UIBuild.h"
#include "game/Shared/ControlParameters.h"
#include "game/Types/LessonEvents.h"

namespace {

using Option = CustomUserSetting_Options;

// Fixture with a board controller wired to both the slider and the buttons panel on one canvas, so
// tests can check which is shown and what passes between them.
class EdgingButtonsTest : public coretest::CoreFixture {
protected:
    // Order matters: the base set-up provides the scene, the settings choose tilt for the kite and
    // buttons for the board, and both panels are attached and laid out before
    // PrepareControllerForGame is called.
    void SetUp() override {
        CoreFixture::SetUp();
        Profile();
        Controls().SetKiteControlSetting(Option::KiteControl_Accelerometer);
        Controls().SetBoardControlSetting_Accelerometer(Option::BoardControl_EdgingButtons);
        ui = std::make_unique<eng::UISystem>(*mScene);
        canvas = uibuild::Canvas(*mScene, "InGameInterface", nullptr, 10);
        board = mScene->CreateObject("GameControlsManager")->AddComponent<BoardController>();
        board->pBoardEdgingSlider = BuildBoardEdgingSlider(*mScene, canvas);
        panel = BuildBoardEdgingButtons(*mScene, canvas);
        board->pBoardEdgingButtons = panel;
        buttons = panel->pBoardController.Get();
        ui->UpdateLayout();
        board->PrepareControllerForGame();
    }
    // The UISystem was built on the fixture's scene, so it is released before the base class tears
    // down.
    void TearDown() override {
        ui.reset();
        CoreFixture::TearDown();
    }
    ControlParameters& Controls() { return Pallix::instance()->ControlSettings(); }
    // Runs one controller update and reads the edge it leaves. Button presses made between calls
    // are seen through this update; passing false stands for the controls being off.
    float Edge(bool enabled = true) {
        board->UpdateController(nullptr, enabled);
        return board->EdgeForce();
    }
    // Exact colour comparison: a button counts as lit when its image has the pressed colour
    // itself, not a shade near it.
    bool Lit(const eng::Ref<eng::Image>& b) const { return b->GetColor() == buttons->pPressedColor; }

    std::unique_ptr<eng::UISystem> ui;
    eng::RectTransform* canvas = nullptr;
    BoardController* board = nullptr;
    Panel_BoardEdgingButtons* panel = nullptr;
    BoardController_EdgingButtons* buttons = nullptr;
};

// The heel gives +1 and the toe -1. The presses are made by calling the handlers directly, so no
// pointer input is involved.
TEST_F(EdgingButtonsTest, HeelBeatsNothingAndTheLastPressWins) {
    board->ShowController(false);
    EXPECT_TRUE(panel->GetGameObject().IsActiveSelf());
    EXPECT_FALSE(board->pBoardEdgingSlider->GetGameObject().IsActiveSelf());
    EXPECT_EQ(Edge(), 0.0f);
    buttons->HeelButtonDown();
    EXPECT_EQ(Edge(), 1.0f);
    EXPECT_TRUE(Lit(buttons->pHeelButton));
    EXPECT_FALSE(Lit(buttons->pToeButton));
    buttons->ToeButtonDown();  // both held: the toe, pressed last
    EXPECT_EQ(Edge(), -1.0f);
    EXPECT_TRUE(Lit(buttons->pToeButton));
    EXPECT_FALSE(Lit(buttons->pHeelButton));
    EXPECT_EQ(Edge(false), 0.0f);  // controls off: nothing, though a button is held
    // The heel was pressed earlier and never released, yet letting go of the toe gives 0, not 1:
    // an earlier press does not come back when the later one ends.
    buttons->ToeButtonUp();
    EXPECT_EQ(Edge(), 0.0f);
    // Down and up with no update between them: the finished press must leave nothing for the next
    // update to pick up.
    buttons->HeelButtonDown();
    buttons->HeelButtonUp();
    EXPECT_EQ(Edge(), 0.0f);
    EXPECT_EQ(board->LayoutPosition(), ControlLayoutPosition::Right);
}

TEST_F(EdgingButtonsTest, AButtonLightsPastATenthAndDemonstrationsShowTheFingerOnIt) {
    const struct Case {
        float edge;
        bool heel, toe;
    } cases[] = {{0.0f, false, false},  {0.1f, false, false},  {0.11f, true, false},
                 {-0.1f, false, false}, {-0.11f, false, true}, {1.0f, true, false}};
    board->ShowController(true);
    // The rows share one panel and run in order, so they also check switching off: -0.1 follows
    // 0.11 and must clear the heel's light and finger.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edge);
        // Sets the edge directly, with no press and no controller update, so the lights and
        // fingers must follow from this call alone.
        board->SetEdgeForce(c.edge);
        EXPECT_EQ(Lit(buttons->pHeelButton), c.heel);
        EXPECT_EQ(Lit(buttons->pToeButton), c.toe);
        EXPECT_EQ(buttons->pHeelDemoTouch->IsActiveSelf(), c.heel);
        EXPECT_EQ(buttons->pToeDemoTouch->IsActiveSelf(), c.toe);
    }
    // Shown for play the lit button has no finger on it.
    board->ShowController(false);
    board->SetEdgeForce(0.5f);
    EXPECT_TRUE(Lit(buttons->pHeelButton));
    EXPECT_FALSE(buttons->pHeelDemoTouch->IsActiveSelf());
}

// Follows one position through the settings: flipped and stored from the buttons, then loaded into
// the slider.
TEST_F(EdgingButtonsTest, TheButtonsSitWhereTheSliderWasStoredAndFlipWithIt) {
    const float defaultX = panel->rectTransform()->AnchoredPosition().x;
    EXPECT_GT(defaultX, 0.0f);
    // Already true before the test stores anything, so set-up has left a stored position for this
    // choice of controls.
    EXPECT_TRUE(Controls().userDefinedPosition_ESB_KA());
    // The flip mirrors the panel about the canvas centre, turning x into -x;
    // SetUserDefinedProperties then writes that place to the settings.
    board->FlipPosition();
    board->SetUserDefinedProperties();
    EXPECT_FLOAT_EQ(Controls().position_ESB_KA().x, -defaultX);
    // With the slider chosen, loading must put that panel at the place saved from the buttons, and
    // the layout side must change from Right to Left with it.
    Controls().SetBoardControlSetting_Accelerometer(Option::BoardControl_EdgingSlider);
    board->LoadUserDefinedProperties();
    EXPECT_FLOAT_EQ(board->pBoardEdgingSlider->rectTransform()->AnchoredPosition().x, -defaultX);
    EXPECT_EQ(board->LayoutPosition(), ControlLayoutPosition::Left);
}

}  // namespace

// A restart after the lesson's controls went away must not reach a freed slider panel, even one
// that was never shown (and so never had its OnDestroy).
TEST_F(EdgingButtonsTest, ASliderPanelNeverShownLeavesTheRestartEventWhenDestroyed) {
    // The event is shared beyond this scene and may already have listeners, so the test compares
    // with a starting count, not with zero.
    const int before = LessonEvents::RestartCurrentTutorial.Count();
    eng::GameObject* obj = mScene->CreateObject("HiddenSlider");
    // Made inactive before the component is added, so the panel is never active at any point in
    // its life.
    obj->SetActive(false);
    // Initialise joins the restart event even on an inactive object, which the count one higher
    // confirms; destroying the object must then bring the count back down.
    obj->AddComponent<Panel_BoardEdgingSlider>()->Initialise(false);
    EXPECT_EQ(LessonEvents::RestartCurrentTutorial.Count(), before + 1);
    mScene->DestroyImmediate(obj);
    EXPECT_EQ(LessonEvents::RestartCurrentTutorial.Count(), before);
    // Raised once the panel is gone: a listener left behind would be called on a destroyed object
    // here.
    LessonEvents::RestartCurrentTutorial.Raise(TutorialType::BoardStarts);
}
