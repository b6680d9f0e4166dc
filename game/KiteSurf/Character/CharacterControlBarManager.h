#pragma once
// The bar the rider holds, on the scene object "Bar": loads the chosen kite's bar model for a session
// and poses it in each inverse-kinematics pass: hung at the bar locator, aimed at the kite (bent to
// 75 degrees off the locator's forward when the kite is far behind), the handle turned by the bar
// angle and slid by the bar offset, the grips between their authored poses, the lines at the kite.
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace eng {
class Material;
class Texture;
class Transform;
}  // namespace eng

class CharacterControlBarManager : public eng::Component {
public:
    static constexpr int cBarLayer = 19;          // the rider's bar draws on its own layer
    static constexpr float cMaxAimAngle = 75.0f;  // degrees off the locator before the aim is bent

    eng::Ref<eng::GameObject> pBarRoot;  // parent of the bar model; this object when unset
    float pSmoothOutFactor = 0.2f;       // share of the way to the aim per pass

    void LoadBar(const std::string& filePath, eng::Transform* barLocator);
    std::shared_ptr<eng::Texture> LoadBarTexture(const std::string& barTexturePath) const;
    void ApplySharedMaterial(std::shared_ptr<eng::Material> material);
    void Reset();
    void UpdateControlBar(float barOffset, float barAngle, eng::Vector3 kitePosition);
    void RemoveCurrentBar();

    eng::Transform* LeftHandLocator() const { return mModelRoot ? Get(mLeftHandLocator) : nullptr; }
    eng::Transform* RightHandLocator() const { return mModelRoot ? Get(mRightHandLocator) : nullptr; }
    eng::Transform* ControlBar() const { return Get(mControlBar); }
    eng::Transform* LeftLine() const { return Get(mLinesLeft); }
    eng::Transform* RightLine() const { return Get(mLinesRight); }
    eng::GameObject* ModelRoot() const { return mModelRoot.Get(); }
    eng::Vector3 Position() const { return mPosition; }
    eng::Quaternion Rotation() const { return mRotation; }

    static void SetBarLayer(eng::GameObject& object, int layer);
    // The last good aim when the point gives no direction (at the locator, or along its up).
    eng::Quaternion CalculateLookAtRotation(eng::Vector3 target) const;

    // Pixels the flying lines are at least wide at their kite end in the main camera's picture: a line
    // thinner than a pixel misses the pixels' centres along much of its length and is drawn broken.
    static constexpr float cMinLinePixels = 1.5f;

private:
    // The line meshes thickened for the main camera's distance to their far end.
    void KeepLinesVisible();
    static eng::Transform* Get(const eng::Ref<eng::GameObject>& o) {
        return o ? &o.Get()->GetTransform() : nullptr;
    }
    void UpdateBarAngle(float barAngle);
    void UpdateBarPosition(float barOffset);
    void SetLookAtRotationLines(eng::Vector3 kitePosition);

    eng::Ref<eng::GameObject> mBarLocator;
    eng::Ref<eng::GameObject> mControlBar;
    eng::Ref<eng::GameObject> mLinesLeft;
    eng::Ref<eng::GameObject> mLinesRight;
    eng::Ref<eng::GameObject> mLinesCentre;
    struct LineMesh {
        eng::Ref<eng::GameObject> mesh;  // a box along the line from its bar end, widest at the kite
        float farWidth = 0.0f;           // m across at the kite end, unthickened
    };
    std::vector<LineMesh> mLineMeshes;
    eng::Ref<eng::GameObject> mModelRoot;
    eng::Ref<eng::GameObject> mLeftHandLocator;
    eng::Ref<eng::GameObject> mLeftHandTransform_Negative;
    eng::Ref<eng::GameObject> mLeftHandTransform_Neutral;
    eng::Ref<eng::GameObject> mLeftHandTransform_Positive;
    eng::Ref<eng::GameObject> mRightHandLocator;
    eng::Ref<eng::GameObject> mRightHandTransform_Negative;
    eng::Ref<eng::GameObject> mRightHandTransform_Neutral;
    eng::Ref<eng::GameObject> mRightHandTransform_Positive;
    eng::Quaternion mRotation = eng::Quaternion::Identity();  // smoothed aim
    eng::Vector3 mPosition;                                   // world, at the locator
    mutable eng::Quaternion mLastAim = eng::Quaternion::Identity();
    eng::Quaternion mLastLines = eng::Quaternion::Identity();
};
