#pragma once
// What the two board-edging panels (slider and buttons) share: shown and hidden with the board
// controls, placed from the screen's bottom-right corner in the place the two share, flipped to
// the other side and scaled for the screen's height.
#include <optional>

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/Controls/ControlLayoutPosition.h"
#include "game/Controls/LayoutArea.h"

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
    // The default place the controls manager works out where the authored one does not fit the
    // canvas (an upright screen), canvas units; none for the authored one.
    void SetNarrowDefault(std::optional<eng::Vector2> at) { mNarrowDefault = at; }
    // The default place on a canvas that wide, at the panel's scale now.
    eng::Vector2 DefaultPositionFor(float canvasWidth);
    // Around a change of the canvas's width: where the panel stood, then its place on the new width,
    // held in the layout area and stored.
    PlaceNote NoteBeforeResize(float oldWidth);
    void AfterResize(const PlaceNote& note, float newWidth);
    // Off screen, the panel put at the stored place of the scheme in use as it stands, so a change of
    // width carries that place too; false when the scheme has none stored yet.
    bool PlaceAtStored();
    // A stored place outside the layout area (another window's shape, a damaged store) is held inside.
    void LoadUserDefinedProperties();
    void SetUserDefinedProperties();
    void FlipPosition();
    void SetScale(float scale);
    ControlLayoutPosition LayoutPosition();
    eng::RectTransform* rectTransform();

protected:
    // The controller's demonstration fingers, shown or hidden with the panel.
    virtual void ShowDemoTouches() = 0;
    virtual void HideDemoTouches() = 0;
    // Called before the panel is shown for a demonstration.
    virtual void PrepareForDemo() {}

    bool mIsDemo = false;  // last shown for a demonstration

private:
    void SwitchOn(bool forDemo);
    eng::Vector2 CanvasSize() const;  // canvas units; zero without a canvas
    // Keeps the panel inside the layout area; true when it had to move.
    bool HoldInArea();

    bool mShowingBeforeControlLayout = false;
    std::optional<eng::Vector2> mNarrowDefault;
};
