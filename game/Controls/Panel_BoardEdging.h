#pragma once
// What the two board-edging panels (slider and buttons) share: shown and hidden with the board
// controls, placed from the screen's bottom-right corner in the place the two share, flipped to
// the other side and scaled for the screen's height.
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/Controls/CanvasWidthFollower.h"
#include "game/Controls/ControlLayoutPosition.h"

namespace eng {
class CanvasScaler;
class RectTransform;
}  // namespace eng

class Panel_BoardEdging : public eng::Component {
public:
    eng::Ref<eng::CanvasScaler> pCanvasScaler;  // the in-game canvas's: its rectangle gives the width
    eng::Vector2 pScreenEdgeOffset_BR;          // canvas units of the default place from the screen edge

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

protected:
    // A place set for another canvas width follows the side edge it is on.
    void OnLateFrame() override;
    // The controller's demonstration fingers, shown or hidden with the panel.
    virtual void ShowDemoTouches() = 0;
    virtual void HideDemoTouches() = 0;
    // Called before the panel is shown for a demonstration.
    virtual void PrepareForDemo() {}

    bool mIsDemo = false;  // last shown for a demonstration

private:
    void SwitchOn(bool forDemo);
    float CanvasWidth() const;  // canvas units; 0 without a canvas

    bool mShowingBeforeControlLayout = false;
    CanvasWidthFollower mWidthFollower;
};
