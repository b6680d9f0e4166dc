/*
 * Declares the set of panels that the jump lesson drives, held as public references, with one show
 * method per panel. Instruction panels are VZLTutorialPanel because they take a skip setting, the
 * end and failure messages are plain canvas groups, and the turn and success panels have their own
 * types because a jump height is written into them.
 */
#pragma once
// The first-jumps lesson's panels: five instructions (the last reached by nothing), the player's
// turn, the end, the two failure messages and the counter of jumps landed.
#include "engine/scene/Object.h"
#include "game/Tutorials/VZLTutorial_UI.h"

// Forward declarations are enough for the references below; the source file includes the full
// types, since it calls their methods.
class Panel_FirstJumpsSuccesses;
class Panel_FirstJumpsYourTurn;
class QVACanvasGroup;
class VZLTutorialPanel;

class Tutorial_FirstJumps_UI : public VZLTutorial_UI {
public:
    eng::Ref<VZLTutorialPanel> pInstructionIntroPanel;
    eng::Ref<VZLTutorialPanel> pInstructionLoadPopPanel;
    eng::Ref<VZLTutorialPanel> pInstructionSendKitePanel;
    eng::Ref<VZLTutorialPanel> pInstructionInAirPanel;
    eng::Ref<VZLTutorialPanel> pInstructionAnotherLookPanel;
    eng::Ref<Panel_FirstJumpsYourTurn> pYourTurnTextPanel;
    eng::Ref<QVACanvasGroup> pEndTextPanel;
    eng::Ref<QVACanvasGroup> pFailedTextPanel_TerrainCollision;
    eng::Ref<QVACanvasGroup> pFailedTextPanel_Wipeout;
    // Shown and hidden by ShowTally rather than ShowUIPanel, unlike the other panels here.
    eng::Ref<Panel_FirstJumpsSuccesses> pJumpSuccesses;

    void InitialiseTutorialPanels(bool skipAvailable);
    void ShowInstructionIntroPanel(bool show, bool immediately);
    void ShowInstructionLoadPopPanel(bool show, bool immediately);
    void ShowInstructionSendKitePanel(bool show, bool immediately);
    void ShowInstructionInAirPanel(bool show, bool immediately);
    void ShowInstructionAnotherLookPanel(bool show, bool immediately);
    void ShowYourTurnTextPanel(bool show, bool immediately);
    void ShowEndTextPanel(bool show, bool immediately);
    void ShowFailedTextPanel_TerrainCollision(bool show, bool immediately);
    void ShowFailedTextPanel_Wipeout(bool show, bool immediately);
    void ShowJumpSuccessPanel(bool show, bool immediately);
    void SetJumpSuccessesTitle(float jumpHeight);
    void UpdateJumpSuccesses(int numSuccesses);
    void SetYourTurnPanelText(float jumpHeight);
};
