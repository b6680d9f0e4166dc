#pragma once
// The thumb bar: a control bar drawn by its own camera, steered by a thumb sliding along one of its
// lines. It places and scales the bar from the stored layout, follows the two finger slots on the
// bar's plane, lets the finger nearest the line under the thumb take control and turns that finger's
// height above the handle into the bar angle.
#include <memory>
#include <optional>
#include <string>

#include "engine/math/Geometry.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/Controls/ControlLayoutPosition.h"
#include "game/Controls/KiteControlChoice.h"
#include "game/Controls/LayoutArea.h"
#include "game/Controls/ThumbBarModel.h"

namespace eng {
class Camera;
class Material;
}  // namespace eng

class InputManager;
class TouchBarCamera;

// One finger slot seen on the bar's plane.
struct BarTouch {
    bool mIsTouching = false;
    bool mTouchIsControlling = false;
    eng::Vector3 mTouchPosWC;  // world units on the plane z = 0
    void Reset() {
        mIsTouching = false;
        mTouchIsControlling = false;
        mTouchPosWC = {};
    }
};

class TouchBarController : public eng::Component {
public:
    static constexpr float minBarScale = 0.75f;
    static constexpr float maxBarScale = 1.25f;
    static constexpr float cFarSideOpacity = 0.25f;  // the far line and handle half

    eng::Vector2 pBarBottomLeftWorldOffset;   // default place from the view's bottom-left corner
    float pMaxTouchToIdealDistanceWC = 2.0f;  // reach to take control

    void LoadAndInitialiseBar(const std::string& filePath, std::shared_ptr<eng::Material> barMaterial,
                              TouchBarCamera* barCamera);
    void RemoveCurrentBar();
    bool BarLoaded() const { return mModel.root != nullptr; }

    void UpdateTouches(InputManager* inputManager, TouchBarCamera* barCamera);
    float CalculateBarAngleFromTouches() const;
    // World units above or below the handle that turn the bar all the way: where its lines are drawn
    // to end; 0 without a model.
    float FullTurnReach() const;
    void SetBarAngle(float angle);
    bool BarIsBeingControlled() const;
    const BarTouch& Touch(int slot) const { return mBarTouches[slot == 1 ? 1 : 0]; }

    // Layout, stored per board scheme while the kite is steered by the bar.
    void LoadUserDefinedProperties();
    void SetUserDefinedProperties();
    void ResetUserDefinedProperties();
    void ScaleBar(float barSize);
    void PositionBar(eng::Vector3 position);
    void SetDefaultPosition();
    void FlipPosition();
    void CheckForScreenSideChange();
    void ShowForControlLayout();
    bool HideForControlLayout();
    // The controls manager's scale for the canvas's shape, on top of the bar size (1 where the
    // authored layout fits); a bar at its default place keeps to it, one elsewhere is held in the
    // layout area.
    void SetShapeScale(float scale);
    float ShapeScale() const { return mShapeScale; }
    // The bar's seen box across the canvas, [left, right] in canvas units from the middle; {0, 0}
    // without a bar or a camera.
    SeenSpan SeenSpanOnCanvas() const;
    // The bar's seen box on the canvas, canvas units: x from the middle, y up from the bottom; empty
    // without a bar or a camera.
    eng::Rect SeenRectOnCanvas() const;
    // Around a change of the canvas's width: where the bar stood, then its place on the new width
    // (its default again, or as far from its side), held in the layout area and stored.
    PlaceNote NoteBeforeResize(float oldWidth) const;
    void AfterResize(const PlaceNote& note, float newWidth);
    // Off screen, the bar put at the stored place and size of the scheme in use, so a change of width
    // carries that place too; false when the kite is not steered by the bar or nothing is stored yet.
    bool PlaceAtStored();

    void ShowBarController();
    void HideBarController();
    bool Showing() const;

    ControlLayoutPosition LayoutPosition() const;
    eng::Transform* IdealBarTouchTransform() const;
    eng::Transform* uiBoundsBL() const { return mModel.uiBoundaryBL; }
    eng::Transform* uiBoundsTR() const { return mModel.uiBoundaryTR; }
    const ThumbBarModel& Model() const { return mModel; }
    bool BarOnLeftSide() const { return mBarOnLeftSide; }
    float UserDefinedBarSize() const { return mUserDefinedBarSize; }
    eng::Vector3 DefaultPosition() const { return mDefaultPosition; }
    // The translucent copy the far side draws with; null while no material is set.
    const std::shared_ptr<eng::Material>& FarSideMaterial() const { return mFarSideMaterial; }

protected:
    // The kite control is heard for the bar's whole life: it is shown and hidden far more often.
    void OnCreate() override;
    void OnDestroy() override;

private:
    void OnKiteControlChanged(CustomUserSetting_Options kiteControl) { mKiteControl.Heard(kiteControl); }
    void SetBarMaterial();
    bool TouchValid(const BarTouch& touch) const;
    // The default place for the bar's size now and the camera's view: its bounds in the view's
    // bottom-left corner.
    void UpdateDefaultPosition();
    bool AtDefaultPosition() const;
    // At the default the bar would have at that shape scale (its size setting as now).
    bool AtDefaultFor(float shapeScale) const;
    // Keeps the bar's bounds inside the layout area as the bar camera shows them; true when it had to
    // move.
    bool HoldInArea();
    // Canvas units per world unit on the bar's plane, from the bar camera's view; 0 without one.
    float UnitsPerWorldUnit() const;

    BarTouch mBarTouches[2];
    ThumbBarModel mModel;
    std::shared_ptr<eng::Material> mCurrentMaterial;
    std::shared_ptr<eng::Material> mFarSideMaterial;
    bool mBarOnLeftSide = true;
    // The profile's kite control, followed through its change event: the stored place and size
    // follow the bar only while it steers the kite.
    KiteControlChoice mKiteControl;
    eng::Vector3 mDefaultPosition;
    bool mShowingBeforeControlLayout = false;
    float mUserDefinedBarSize = -1.0f;    // 0..1 once the bar is first scaled
    float mShapeScale = 1.0f;             // the controls manager's, for the canvas's shape
    eng::Ref<TouchBarCamera> mBarCamera;  // the camera the bar was loaded for
    struct DefaultKey {
        float scale;
        eng::Vector2 view;
    };
    std::optional<DefaultKey> mDefaultFor;  // what mDefaultPosition was worked out for
};
