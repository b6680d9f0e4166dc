#pragma once
// The layout editor's drag handles. A handle covers one on-screen control; dragging it moves the
// control with it, kept inside the lower 71.875 % of the canvas, and each of its four arrows, drawn
// inside the handle's edges, is lit while the handle can still move that way. An arrow keeps off the
// control's texts, moving along its edge and shrinking as far as it must. Positions are canvas
// units from the bottom centre of the canvas. The 2D handle moves an interface control; the 3D one
// moves the thumb bar, a model seen through the bar camera, and carries the bar's size slider.
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Geometry.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/PointerEvents.h"

namespace eng {
class Camera;
class GameObject;
class Graphic;
class RectTransform;
class Transform;
}  // namespace eng

class QVACanvasGroup;
class QVATouchSlider;

class MoveableGameControl : public eng::Component {
public:
    static constexpr float cBoundaryHeightShare = 0.71875f;  // of the canvas height, from the bottom

    // --- Authored ---
    eng::Ref<eng::RectTransform> pPositioner;          // the handle
    eng::Ref<eng::RectTransform> pPositionerBoundary;  // the area the handle stays in
    eng::Ref<QVACanvasGroup> pPositionerBoundaryFade;  // shown while dragging
    float pPositionerMargin = 32.0f;                   // canvas units around the 3D bar
    eng::Color pArrowColorOn{1.0f, 1.0f, 1.0f, 1.0f};
    eng::Color pArrowColorOff{1.0f, 1.0f, 1.0f, 0.2f};
    eng::Ref<eng::Graphic> pArrowUp, pArrowDn, pArrowLeft, pArrowRight;
    // Canvas units; less on a handle whose shorter side is under three times this. Inside the handle
    // an arrow never lies over a control beside it, another handle's arrows or a read-out there.
    float pArrowSize = 34.0f;
    // Canvas units an arrow keeps from the control's texts, and the least share of its size it
    // shrinks to to find room beside them along its edge.
    static constexpr float cArrowTextGap = 2.0f;
    static constexpr float cLeastArrowShare = 0.5f;
    eng::Ref<QVATouchSlider> pScalePanel;  // the bar's size slider; only the bar's handle has one

    void Show() { GetGameObject().SetActive(true); }
    void Hide();
    virtual void ResetPositioner(float scalePanelValue);

    // Bound to the handle's pointer notifications.
    void OnPointerDown(const eng::PointerEventData& e);
    void OnDrag(const eng::PointerEventData& e);
    void OnPointerUp(const eng::PointerEventData& e);
    void OnDragStart(const eng::PointerEventData&) {}
    void OnDragEnd(const eng::PointerEventData&) {}

    bool Dragging() const { return mDragFingerID != -1; }
    bool ScalePanelOnRight() const { return mScalePanelOnRight; }
    float CanvasScale() const { return mCanvasScale; }

protected:
    virtual void UpdateGameControlWorldPosition(eng::Vector2 posDelta) { (void)posDelta; }
    virtual void SetGameControlScreenStartPos() {}
    // The boxes of the control's texts in the handle, canvas units from its middle; none by default.
    virtual void TextBoxes(std::vector<eng::Rect>& boxes) const { boxes.clear(); }
    // Fits the arrows again when the texts have moved (a control that mirrors itself while dragged).
    void OnLateFrame() override;

    // Keeps the measures; a canvas scale of 0 or less (no screen) counts as 1.
    void SetCanvasMeasures(float canvasScale, eng::Vector2 canvasSize);
    void SetPositionerBoundary();
    void ClampPositionerToBoundary();
    void PlaceScalePanel();
    // Each arrow inside the middle of its side, sized for the handle as it is now.
    void FitArrows();
    // The handle's position now, canvas units.
    eng::Vector2 PositionerPosition() const;

    float mCanvasScale = 1.0f;  // screen pixels per canvas unit
    eng::Vector2 mCanvasSize;   // canvas units
    eng::Vector2 mPositionerStartPos;

private:
    void SetArrow(eng::Graphic* arrow, bool on) const;

    bool mScalePanelOnRight = false;
    std::vector<eng::Rect> mArrowsClearOf;  // the texts' boxes the arrows were last fitted to
    std::vector<eng::Rect> mTextBoxes;      // as read this frame
    int mDragFingerID = -1;
    eng::Vector2 mDragFingerStartPos;  // screen pixels
    std::vector<eng::RaycastResult> mUiTouches;
};

class MoveableGameControl_2D : public MoveableGameControl {
public:
    void Show(eng::RectTransform* gameControl, float canvasScale, eng::Vector2 canvasSize);
    void ResetPositioner(float scalePanelValue) override;
    eng::RectTransform* GameControl() const { return mGameControl.Get(); }

protected:
    void UpdateGameControlWorldPosition(eng::Vector2 posDelta) override;
    void SetGameControlScreenStartPos() override;
    // Each text shown on the control, by the box its lines are laid out in.
    void TextBoxes(std::vector<eng::Rect>& boxes) const override;

private:
    eng::Ref<eng::RectTransform> mGameControl;
    eng::Vector2 mGameControlScreenStartPos;  // the control's anchored position at the start
};

class MoveableGameControl_3D : public MoveableGameControl {
public:
    eng::Ref<eng::Camera> pGameControlCamera;  // the bar camera

    void Show(eng::Transform* gameControl, eng::Transform* gameControlBL, eng::Transform* gameControlTR,
              float canvasScale, eng::Vector2 canvasSize, float touchSliderValue);
    void ResetPositioner(float scalePanelValue) override;

protected:
    void UpdateGameControlWorldPosition(eng::Vector2 posDelta) override;
    void SetGameControlScreenStartPos() override;

private:
    // The handle around the bar's two locators as the bar camera sees them.
    void FitToBar();

    eng::Ref<eng::GameObject> mGameControl;
    eng::Ref<eng::GameObject> mGameControlBL, mGameControlTR;
    eng::Vector3 mGameControlScreenStartPos;  // screen pixels and depth
};
