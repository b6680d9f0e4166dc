/*
 * Loads the bar model and poses it between the rider and the kite. LoadBar fills the references to
 * the handle, grips and lines that the posing methods look up, and those methods skip parts that
 * are null. UpdateControlBar then drives a pass: it aims this object from the bar locator at the
 * kite, tilts and slides the handle, blends the grips, turns the lines and widens them for the
 * camera. The steps build on each other's transforms, so their order matters. When a direction
 * gives no usable rotation, the last good one in mLastAim or mLastLines is used again.
 */
#include "game/KiteSurf/Character/CharacterControlBarManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "game/Types/BarTransforms.h"
#include "game/Types/GameControlsData.h"

using eng::Quaternion;
using eng::Vector3;

namespace {
constexpr float cCos75 = 0.25881907f;
constexpr float cDegToRad = 3.14159265f / 180.0f;
// Below this (m, or the sine of the angle between two unit directions) a direction is no direction.
constexpr float cDegenerate = 1e-5f;

bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The look rotation, or false when forward and up give no frame.
bool TryLookRotation(Vector3 forward, Vector3 up, Quaternion& out) {
    if (!Finite(forward) || !Finite(up)) return false;
    // Length is tested before the vectors are normalised, as a zero vector has no direction. The
    // cross product of two unit vectors is the sine of their angle, so the next test rejects pairs
    // within about 0.0006 degrees of parallel. On failure out is left untouched.
    if (forward.Magnitude() < cDegenerate) return false;
    if (Vector3::Cross(forward.Normalized(), up.Normalized()).Magnitude() < cDegenerate) return false;
    out = Quaternion::LookRotation(forward, up);
    return true;
}
}  // namespace

// mModelRoot is set only once the model proves to have its BarTransforms, so after a failed load a
// later call can try again. A first load with a null locator clears mBarLocator, while a repeated
// one keeps the old locator.
void CharacterControlBarManager::LoadBar(const std::string& filePath, eng::Transform* barLocator) {
    if (mModelRoot) {
        // The model already loaded stays: a second load in a session must not leave one unposed.
        eng::log::Error("bar",
                        "A character control bar is already loaded - probably it hasn't been destroyed after "
                        "the last session");
        if (barLocator) mBarLocator = &barLocator->GetGameObject();
        return;
    }
    eng::Scene& scene = GetGameObject().GetScene();
    eng::GameObject* model = eng::Templates::Instantiate(scene, filePath);
    BarTransforms* parts = model ? model->GetComponentInChildren<BarTransforms>(true) : nullptr;
    if (!parts) {
        eng::log::Error("bar", "Bar model has no bar transforms");
        if (model) scene.DestroyImmediate(model);
        return;
    }
    mModelRoot = model;
    eng::Transform* root = pBarRoot ? &pBarRoot.Get()->GetTransform() : &GetTransform();
    // Scale, position and angles are local values, set after parenting so that they count in the
    // root's frame.
    model->GetTransform().SetParent(root, false);
    model->GetTransform().SetLocalScale(parts->igScale);
    model->GetTransform().SetLocalPosition(parts->igPositionOffset);
    model->GetTransform().SetLocalEulerAngles({270.0f, 180.0f, 0.0f});

    mLeftHandLocator = parts->leftHandLocator;
    mLeftHandTransform_Negative = parts->leftHandTransform_Negative;
    mLeftHandTransform_Neutral = parts->leftHandTransform_Neutral;
    mLeftHandTransform_Positive = parts->leftHandTransform_Positive;
    mRightHandLocator = parts->rightHandLocator;
    mRightHandTransform_Negative = parts->rightHandTransform_Negative;
    mRightHandTransform_Neutral = parts->rightHandTransform_Neutral;
    mRightHandTransform_Positive = parts->rightHandTransform_Positive;
    mLinesLeft = parts->leftLine;
    mLinesRight = parts->rightLine;
    mLinesCentre = parts->centreLine;
    mControlBar = parts->handlebarRoot;

    for (const eng::Ref<eng::GameObject>& ui : parts->uiTransforms)
        if (ui) scene.DestroyImmediate(ui.Get());
    // The rider's own parts that hang from a line are the line's mesh.
    mLineMeshes.clear();
    // The parent is compared with the three line references, so those must be assigned before this
    // loop.
    for (const eng::Ref<eng::GameObject>& ig : parts->igTransforms) {
        const eng::Transform* up = ig ? ig->GetTransform().Parent() : nullptr;
        const eng::MeshFilter* filter = ig ? ig->GetComponent<eng::MeshFilter>() : nullptr;
        if (!up || !filter || !filter->SharedMesh()) continue;
        if (&up->GetGameObject() != mLinesLeft.Get() && &up->GetGameObject() != mLinesRight.Get() &&
            &up->GetGameObject() != mLinesCentre.Get())
            continue;
        // Only x and y count as width, because z runs along the line: a mesh of 0.01 by 0.02 by 25
        // m gets 0.02.
        const eng::Vector3 size = filter->SharedMesh()->GetBounds().Size();
        mLineMeshes.push_back({ig, std::max(size.x, size.y)});
    }
    SetBarLayer(*model, cBarLayer);
    mBarLocator = barLocator ? &barLocator->GetGameObject() : nullptr;
}

std::shared_ptr<eng::Texture> CharacterControlBarManager::LoadBarTexture(
    const std::string& barTexturePath) const {
    if (!eng::Resources::IsValidPath(barTexturePath)) return nullptr;
    return eng::Resources::Load<eng::Texture>(barTexturePath);
}

// The renderers share one material object, so a later change to it shows on the whole bar. Without
// a loaded model nothing happens, so call it after LoadBar.
void CharacterControlBarManager::ApplySharedMaterial(std::shared_ptr<eng::Material> material) {
    if (!mModelRoot) return;
    for (eng::MeshRenderer* renderer : mModelRoot->GetComponentsInChildren<eng::MeshRenderer>(true))
        renderer->SetSharedMaterial(material);
}

// Resetting mModelRoot is what lets LoadBar load again. The line list is emptied first, even
// without a model, so that it does not outlive the meshes it names.
void CharacterControlBarManager::RemoveCurrentBar() {
    mLineMeshes.clear();
    if (!mModelRoot) return;
    GetGameObject().GetScene().DestroyImmediate(mModelRoot.Get());
    mModelRoot.Reset();
}

// Walks down the whole tree, since the layer is set on each object separately.
void CharacterControlBarManager::SetBarLayer(eng::GameObject& object, int layer) {
    object.SetLayer(layer);
    for (eng::Transform* child : object.GetTransform().Children()) SetBarLayer(child->GetGameObject(), layer);
}

void CharacterControlBarManager::Reset() {
    if (eng::Transform* bar = Get(mControlBar)) bar->SetLocalEulerAngles(Vector3::Zero());
    if (eng::Transform* line = Get(mLinesLeft)) line->SetLocalEulerAngles(Vector3::Zero());
    if (eng::Transform* line = Get(mLinesRight)) line->SetLocalEulerAngles(Vector3::Zero());
    if (eng::Transform* locator = Get(mBarLocator)) {
        mPosition = locator->Position();
        GetTransform().SetPosition(mPosition);
    }
    mRotation = Quaternion::Identity();
    // The fallback aim is reset too; otherwise an early kite position without a direction would
    // bring back the aim from before the reset.
    mLastAim = mRotation;
    GetTransform().SetRotation(mRotation);
}

Quaternion CharacterControlBarManager::CalculateLookAtRotation(Vector3 target) const {
    const eng::Transform* locator = Get(mBarLocator);
    if (!locator) return mLastAim;
    const Vector3 t = target - locator->Position();
    const Vector3 u = locator->Up();
    Quaternion aim;
    // The double cross product is the part of the locator's up that stands square to the sight
    // line, so the bar keeps the locator's roll while it points at the target. For t = (0, 0, 2)
    // and u = (0, 1, 0) it gives (0, 4, 0). A target at the locator or one that is not finite
    // keeps the last aim, which this const method also stores.
    if (TryLookRotation(t, Vector3::Cross(t, Vector3::Cross(u, t)), aim)) mLastAim = aim;
    return mLastAim;
}

void CharacterControlBarManager::UpdateControlBar(float barOffset, float barAngle, Vector3 kitePosition) {
    const eng::Transform* locator = Get(mBarLocator);
    if (!locator) return;
    Quaternion aim = CalculateLookAtRotation(kitePosition);
    if (Quaternion::Angle(locator->Rotation(), aim) >= cMaxAimAngle) {
        // Far behind: point 75 degrees off the locator's forward, on the kite's side.
        const Vector3 f = locator->Forward();
        const Vector3 t = kitePosition - locator->Position();
        const float d = t.Magnitude();
        // The double cross product leaves the part of t square to f, which is the side the kite is
        // on.
        const Vector3 side = Vector3::Cross(Vector3::Cross(f, t), f).Normalized();
        // The distance d cancels out of the direction: the ratio of 0.2588 forward to 1 sideways
        // alone sets the angle, about 75.5 degrees.
        aim = CalculateLookAtRotation(locator->Position() + f * (d * cCos75) + side * d);
    }
    mRotation = Quaternion::Slerp(mRotation, aim, pSmoothOutFactor);
    mPosition = locator->Position();
    // This comes before the calls below: the grips are blended from world poses, and the lines
    // take their roll from this object's right axis.
    GetTransform().SetPositionAndRotation(mPosition, aim);
    UpdateBarAngle(barAngle);
    UpdateBarPosition(barOffset);
    // The world rotation set here replaces the local angle that UpdateBarAngle gave the side
    // lines, so swapping the two calls would change how the lines look. The widths come last
    // because they are measured from the turned lines.
    SetLookAtRotationLines(kitePosition);
    KeepLinesVisible();
}

void CharacterControlBarManager::KeepLinesVisible() {
    const eng::Camera* camera = eng::Camera::Main();
    const int pixels = camera ? camera->PixelHeight() : 0;
    if (pixels <= 0 || mLineMeshes.empty()) return;
    // Metres a pixel spans, per metre from the camera.
    const float perMetre =
        2.0f * std::tan(0.5f * camera->FieldOfView() * cDegToRad) / static_cast<float>(pixels);
    const Vector3 eye = camera->GetTransform().Position();
    for (const LineMesh& line : mLineMeshes) {
        eng::Transform* t = Get(line.mesh);
        const eng::Transform* start = t ? t->Parent() : nullptr;
        // The negated test also turns away a NaN width, and a zero width never reaches the
        // division below.
        if (!start || !(line.farWidth > 0.0f)) continue;
        // Start plus twice the way to the middle: a start at 0 and a middle at 12 m put the kite
        // end at 24 m.
        const Vector3 kiteEnd = t->Position() * 2.0f - start->Position();  // the mesh's middle is halfway
        const float wanted = cMinLinePixels * perMetre * (kiteEnd - eye).Magnitude();
        // With a 60 degree view and 1080 pixels, a pixel spans about 0.032 m at 30 m, so each
        // wanted pixel asks a 0.02 m line for a scale of 1.6. The floor of 1 keeps near lines at
        // their modelled width. The scale is set afresh rather than multiplied, so it shrinks back
        // when the kite comes closer.
        const float s = std::max(1.0f, wanted / line.farWidth);
        if (std::isfinite(s)) t->SetLocalScale({s, s, 1.0f});
    }
}

void CharacterControlBarManager::UpdateBarAngle(float barAngle) {
    if (!std::isfinite(barAngle)) barAngle = 0.0f;
    if (eng::Transform* bar = Get(mControlBar)) bar->SetLocalEulerAngles({0.0f, -barAngle, 0.0f});
    if (eng::Transform* line = Get(mLinesLeft)) line->SetLocalEulerAngles({0.0f, barAngle, 0.0f});
    if (eng::Transform* line = Get(mLinesRight)) line->SetLocalEulerAngles({0.0f, barAngle, 0.0f});
    eng::Transform* leftNeutral = Get(mLeftHandTransform_Neutral);
    eng::Transform* leftNeg = Get(mLeftHandTransform_Negative);
    eng::Transform* leftPos = Get(mLeftHandTransform_Positive);
    eng::Transform* rightNeutral = Get(mRightHandTransform_Neutral);
    eng::Transform* rightNeg = Get(mRightHandTransform_Negative);
    eng::Transform* rightPos = Get(mRightHandTransform_Positive);
    // The six reference poses are needed together; with one missing, the handle and lines still
    // turn but both grips stay where they are.
    if (!leftNeutral || !leftNeg || !leftPos || !rightNeutral || !rightNeg || !rightPos) return;
    const bool positive = barAngle >= 0.0f;
    // The share of the way from the neutral pose to the end pose: half of cMaxBarAngle gives 0.5,
    // and larger angles stop at 1. The sign only picks which end pose is used, the same for both
    // hands.
    const float t = eng::mathf::Clamp01((positive ? barAngle : -barAngle) / GameControlsData::cMaxBarAngle);
    auto pose = [&](eng::Transform* grip, eng::Transform* neutral, eng::Transform* end) {
        if (!grip) return;
        grip->SetPositionAndRotation(Vector3::Lerp(neutral->Position(), end->Position(), t),
                                     Quaternion::Slerp(neutral->Rotation(), end->Rotation(), t));
    };
    pose(Get(mLeftHandLocator), leftNeutral, positive ? leftPos : leftNeg);
    pose(Get(mRightHandLocator), rightNeutral, positive ? rightPos : rightNeg);
}

// The handle slides along its local z alone, and a larger offset lies further toward negative z:
// 0.25 gives z = -0.25. The value is absolute, so repeated calls do not add up, and one that is
// not finite leaves the handle where it was.
void CharacterControlBarManager::UpdateBarPosition(float barOffset) {
    eng::Transform* bar = Get(mControlBar);
    if (!bar || !std::isfinite(barOffset)) return;
    const Vector3 p = bar->LocalPosition();
    bar->SetLocalPosition({p.x, p.y, -barOffset});
}

void CharacterControlBarManager::SetLookAtRotationLines(Vector3 kitePosition) {
    const eng::Transform* locator = Get(mBarLocator);
    if (!locator) return;
    // Points from the kite to the locator, so a line's forward axis looks away from the kite. All
    // three lines get this one direction and therefore run parallel rather than meeting at a
    // point.
    const Vector3 d = locator->Position() - kitePosition;
    Quaternion look;
    // Crossing with the bar's right axis makes the lines roll with the bar. When there is no
    // usable frame, the stored rotation is still written below, so the lines hold their world
    // direction while the bar moves.
    if (TryLookRotation(d, Vector3::Cross(d, GetTransform().Right()), look)) mLastLines = look;
    if (eng::Transform* line = Get(mLinesLeft)) line->SetRotation(mLastLines);
    if (eng::Transform* line = Get(mLinesRight)) line->SetRotation(mLastLines);
    if (eng::Transform* line = Get(mLinesCentre)) line->SetRotation(mLastLines);
}
