#pragma once
// The panel of the in-game interface that holds the edging buttons: shown and hidden with the board
// controls, placed like the slider (the two share the stored place), scaled for the screen's height.
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/Controls/ControlLayoutPosition.h"

class BoardController_EdgingButtons;

namespace eng {
class CanvasScaler;
class RectTransform;
}  // namespace eng

class Panel_BoardEdgingButtons : public eng::Component {
public:
    eng::Ref<eng::CanvasScaler> pCanvasScaler;
    eng::Ref<BoardController_EdgingButtons> pBoardController;
    eng::Vector2 pScreenEdgeOffset_BR;  // canvas units of the default place from the screen edge

    void Initialise(bool usesDemoTouches);
    void Cleanup();
    float UpdateFromTouches(bool controlEnabled);
    void SetEdgeForce(float edge);
    void ShowPanel(bool forDemo);
    void HidePanel();
    void ShowForControlLayout();
    void HideForControlLayout();
    void SetDefaultPosition();
    void LoadUserDefinedProperties();
    void SetUserDefinedProperties();
    void FlipPosition();
    void SetScale(float scale);
    ControlLayoutPosition LayoutPosition();
    eng::RectTransform* rectTransform();

private:
    void SwitchOn(bool showDemoTouches);

    bool mShowingBeforeControlLayout = false;
    bool mIsDemo = false;
};
