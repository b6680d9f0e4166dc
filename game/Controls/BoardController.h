#pragma once
// The board edging input, -1 (toe side) to +1 (heel side), made each frame from the active board
// control: the board axis of the device tilt, the on-screen slider or the two edging buttons.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/Controls/ControlLayoutPosition.h"
#include "game/Controls/Panel_BoardEdgingButtons.h"
#include "game/Controls/Panel_BoardEdgingSlider.h"

class InputData_Replay;
class InputManager;

namespace eng {
class RectTransform;
}

class BoardController : public eng::Component {
public:
    eng::Ref<Panel_BoardEdgingSlider> pBoardEdgingSlider;
    eng::Ref<Panel_BoardEdgingButtons> pBoardEdgingButtons;

    void PrepareControllerForGame();
    void PrepareControllerForGame_FrontEnd();
    void Cleanup();
    void UpdateController(InputManager* inputManager, bool controlsEnabled);
    void SetEdgeForce(float edge);
    void UpdateControllerFromReplay(const InputData_Replay& inputData);
    float EdgeForce() const { return mEdgeForce; }
    bool IsShowing() const { return mIsShowing; }

    void ShowController(bool forDemo);
    void HideController();
    void HideControllerAll();
    void ShowForControlLayout();
    void HideForControlLayout();
    void ScaleBoardController(float scale);
    ControlLayoutPosition LayoutPosition() const;
    void LoadUserDefinedProperties();
    void SetUserDefinedProperties();
    void SetDefaultPosition();
    void FlipPosition();
    eng::RectTransform* EdgingSlider_Transform() const;
    eng::RectTransform* EdgingButtons_Transform() const;

private:
    float mEdgeForce = 0.0f;  // -1..+1, positive toward the heel side
    bool mIsShowing = false;
};
