#pragma once
// The thumb bar: a control bar drawn by its own camera, steered by a thumb sliding along one of its
// lines. It places and scales the bar from the stored layout, follows the two finger slots on the
// bar's plane, lets the finger nearest the line under the thumb take control and turns that finger's
// height above the handle into the bar angle.
#include <memory>
#include <string>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/Controls/ControlLayoutPosition.h"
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
    float pMaxTouchToIdealDistanceWC = 2.0f;  // reach to take control, and for full deflection

    void LoadAndInitialiseBar(const std::string& filePath, std::shared_ptr<eng::Material> barMaterial,
                              TouchBarCamera* barCamera);
    void RemoveCurrentBar();
    bool BarLoaded() const { return mModel.root != nullptr; }

    void UpdateTouches(InputManager* inputManager, TouchBarCamera* barCamera);
    float CalculateBarAngleFromTouches() const;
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

private:
    void SetBarMaterial();
    bool TouchValid(const BarTouch& touch) const;

    BarTouch mBarTouches[2];
    ThumbBarModel mModel;
    std::shared_ptr<eng::Material> mCurrentMaterial;
    std::shared_ptr<eng::Material> mFarSideMaterial;
    bool mBarOnLeftSide = true;
    eng::Vector3 mDefaultPosition;
    bool mShowingBeforeControlLayout = false;
    float mUserDefinedBarSize = -1.0f;  // 0..1 once the bar is first scaled
};
