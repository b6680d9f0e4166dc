/*
 * Declares one show-or-hide method for each panel of the lesson, so that the lesson passes two
 * flags and need not handle the panel objects itself. The checklist has two methods more, one to
 * reset it and one that takes the trick and side of a successful jump.
 */
#pragma once
// The advanced-jumping lesson's panels: four instructions, the turn, the end, the two failure
// messages and the trick checklist.
#include "engine/scene/Object.h"
#include "game/Tutorials/VZLTutorial_UI.h"
#include "game/Types/AirTrickType.h"

class Panel_AdvancedJumpingSuccesses;
class QVACanvasGroup;
class VZLTutorialPanel;

class Tutorial_AdvancedJumping_UI : public VZLTutorial_UI {
public:
    // The instructions have the panel type that offers SetSkipAvailability, unlike the canvas
    // groups below.
    eng::Ref<VZLTutorialPanel> pInstructionIntroPanel;
    eng::Ref<VZLTutorialPanel> pInstructionStraightJumpPanel;
    eng::Ref<VZLTutorialPanel> pInstructionNoCyclePanel;
    eng::Ref<VZLTutorialPanel> pInstructionNoJumpsPanel;
    eng::Ref<QVACanvasGroup> pYourTurnTextPanel;
    eng::Ref<QVACanvasGroup> pEndTextPanel;
    eng::Ref<Panel_AdvancedJumpingSuccesses> pJumpSuccessesPanel;
    eng::Ref<QVACanvasGroup> pFailedTextPanel_TerrainCollision;
    eng::Ref<QVACanvasGroup> pFailedTextPanel_Wipeout;

    void InitialiseTutorialPanels(bool skipAvailable);
    // Keep the (bool show, bool immediately) signature the same throughout: lesson code can then
    // list such methods as member pointers, as the board-control lesson does for its failure rows.
    void ShowInstructionIntroPanel(bool show, bool immediately);
    void ShowInstructionStraightJumpPanel(bool show, bool immediately);
    void ShowInstructionNoCyclePanel(bool show, bool immediately);
    void ShowInstructionNoJumpsPanel(bool show, bool immediately);
    void ShowYourTurnTextPanel(bool show, bool immediately);
    void ShowEndTextPanel(bool show, bool immediately);
    void ShowJumpSuccessPanel(bool show, bool immediately);
    void ShowFailedTextPanel_TerrainCollision(bool show, bool immediately);
    void ShowFailedTextPanel_Wipeout(bool show, bool immediately);
    void ResetJumpSuccessesPanel();
    void UpdateJumpSuccessesForSuccessfulJump(AirTrickType trickType, bool isToeside);
};
