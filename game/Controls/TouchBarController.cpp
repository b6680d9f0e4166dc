/*
 * Runs the on-screen thumb bar: it loads a model, picks the touch that steers, turns that touch
 * into a bar angle, and keeps the bar's size and place. Touches and places are in world units on
 * the plane z = 0, while layout limits are in canvas units, joined by UnitsPerWorldUnit. The
 * default place depends on the bar's scale and the camera's view, so scaling comes before placing
 * throughout. Size and place are read from and written to the profile's control settings, in one
 * of two sets picked by the board control.
 */
#include "game/Controls/TouchBarController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/Controls/InputManager.h"
#include "game/Controls/TouchBarCamera.h"
#include "game/QVA/UIBuild.h"
#include "game/Shared/Constants.h"
#include "game/Shared/ControlParameters.h"
#include "game/Shared/Pallix.h"
#include "game/Types/GameControlsData.h"

namespace {
ControlParameters* Controls() {
    Pallix* profile = Pallix::instance();
    return profile ? &profile->ControlSettings() : nullptr;
}

// Picks which stored set of size and position applies; without a profile it is false.
bool BoardByTilt() {
    const ControlParameters* c = Controls();
    return c && c->boardControlSetting() == CustomUserSetting_Options::BoardControl_Accelerometer;
}

void SetLayerRecursively(eng::GameObject& obj, int layer) {
    obj.SetLayer(layer);
    for (eng::Transform* child : obj.GetTransform().Children())
        SetLayerRecursively(child->GetGameObject(), layer);
}
}  // namespace

// Bound for the object's whole life rather than while enabled, since hiding the bar makes its
// object inactive and the setting can change meanwhile.
void TouchBarController::OnCreate() {
    ControlParameters::KiteControlChanged.Add(this, &TouchBarController::OnKiteControlChanged);
}

void TouchBarController::OnDestroy() {
    ControlParameters::KiteControlChanged.Remove(this, &TouchBarController::OnKiteControlChanged);
}

void TouchBarController::LoadAndInitialiseBar(const std::string& filePath,
                                              std::shared_ptr<eng::Material> barMaterial,
                                              TouchBarCamera* barCamera) {
    if (mModel.root) {
        // The last session's bar was never cleaned up: it goes now, so nothing is left drawn on the
        // bar's layer, and the next load starts clean.
        eng::log::Error("controls",
                        "A bar is already loaded - probably it hasn't been destroyed after the last session");
        RemoveCurrentBar();
        return;
    }
    mModel = BuildThumbBarModel(GetGameObject().GetScene(), &GetTransform(), filePath);
    eng::Transform& root = mModel.root->GetTransform();
    root.SetLocalScale(mModel.uiScale);
    root.SetLocalPosition(mModel.uiPositionOffset);
    mBarTouches[0].Reset();
    mBarTouches[1].Reset();

    mCurrentMaterial = std::move(barMaterial);
    if (!mCurrentMaterial) {
        mCurrentMaterial = eng::Material::Create("QVA Shaders/QVADiffuse");
        mCurrentMaterial->SetMainColor({0.96f, 0.9f, 0.76f, 1.0f});
    }
    // Must be set before LoadUserDefinedProperties, which needs the view size to work out the
    // default place and to hold the bar in the layout area.
    mBarCamera = barCamera;
    mDefaultFor.reset();  // another model, other bounds
    LoadUserDefinedProperties();
    SetBarMaterial();
    // The bar's camera draws this layer only, so each node of the new model has to be moved to it.
    SetLayerRecursively(*mModel.root, TouchBarCamera::cBarLayer);
    HideBarController();
}

void TouchBarController::RemoveCurrentBar() {
    if (mModel.root) GetGameObject().GetScene().DestroyImmediate(mModel.root);
    // The model's pointers do not own their nodes; they are cleared along with the root so that
    // BarLoaded and the null checks elsewhere see no bar.
    mModel = {};
    mCurrentMaterial.reset();
    mFarSideMaterial.reset();
    mDefaultFor.reset();
}

void TouchBarController::SetBarMaterial() {
    if (!mCurrentMaterial || !mModel.root) return;
    mFarSideMaterial = eng::Material::Create("QVA Shaders/QVATransparentTexture");
    mFarSideMaterial->SetTexture("_Texture", mCurrentMaterial->GetTexture("_MainTexture"));
    mFarSideMaterial->SetFloat("_Opacity", cFarSideOpacity);
    const eng::Transform* farLine = mBarOnLeftSide ? mModel.barRightLine : mModel.barLeftLine;
    const eng::Transform* farHandle = mBarOnLeftSide ? mModel.handlebarRight : mModel.handlebarRoot;
    const eng::Transform* nearLine = mBarOnLeftSide ? mModel.barLeftLine : mModel.barRightLine;
    const eng::Transform* nearHandle = mBarOnLeftSide ? mModel.handlebarRoot : mModel.handlebarRight;
    // A part takes the side of the nearest line or handle half it hangs from.
    for (eng::MeshRenderer* r : mModel.root->GetComponentsInChildren<eng::MeshRenderer>(true)) {
        bool far = false;
        // Walks up from the drawn part and stops at the first known node. The order matters where
        // the right handle half is a child of the left: with the bar on the right, the right half
        // stops at itself as near, and would be taken for far if the walk went on to
        // handlebarRoot. A part under none of the four keeps the normal material.
        for (const eng::Transform* node = &r->GetTransform(); node; node = node->Parent()) {
            if (node == farLine || node == farHandle) {
                far = true;
                break;
            }
            if (node == nearLine || node == nearHandle) break;
        }
        r->SetSharedMaterial(far ? mFarSideMaterial : mCurrentMaterial);
    }
}

// The line a thumb is expected on is the outer one, towards the screen edge on the bar's own side.
eng::Transform* TouchBarController::IdealBarTouchTransform() const {
    return GetTransform().Position().x > 0.0f ? mModel.barRightLine : mModel.barLeftLine;
}

ControlLayoutPosition TouchBarController::LayoutPosition() const {
    return GetTransform().Position().x > 0.0f ? ControlLayoutPosition::Right : ControlLayoutPosition::Left;
}

bool TouchBarController::TouchValid(const BarTouch& touch) const {
    const eng::Transform* ideal = IdealBarTouchTransform();
    return ideal && (touch.mTouchPosWC - ideal->Position()).Magnitude() < pMaxTouchToIdealDistanceWC;
}

// Lets at most one of the two touch slots steer. A touch must be close to the ideal line to take
// control, but once it has it, it keeps it however far it slides, until it is lifted.
void TouchBarController::UpdateTouches(InputManager* inputManager, TouchBarCamera* barCamera) {
    if (!inputManager) return;
    eng::Camera* camera = barCamera ? barCamera->theCamera() : nullptr;
    // The bar lies at z = 0, so the camera's distance from it is minus its own z; at that depth
    // the screen point lands on the bar's plane.
    const float depth = barCamera ? -barCamera->GetTransform().Position().z : 0.0f;
    for (int i = 0; i < 2; ++i) {
        const QVATouch& slot = inputManager->GetTouch(i);
        BarTouch& t = mBarTouches[i];
        t.mIsTouching = slot.IsTouching();
        if (camera) {
            const eng::Vector3 w = camera->ScreenToWorldPoint({slot.Position().x, slot.Position().y, depth});
            t.mTouchPosWC = {w.x, w.y, 0.0f};
        }
    }
    BarTouch& a = mBarTouches[0];
    BarTouch& b = mBarTouches[1];
    if (a.mIsTouching && b.mIsTouching) {
        // A second finger cannot take over from one already steering.
        if (a.mTouchIsControlling || b.mTouchIsControlling) return;
        const eng::Transform* ideal = IdealBarTouchTransform();
        if (!ideal) return;
        const float da = (a.mTouchPosWC - ideal->Position()).Magnitude();
        const float db = (b.mTouchPosWC - ideal->Position()).Magnitude();
        BarTouch& nearer = da < db ? a : b;  // slot 1 on a tie
        // Only the nearer touch is tested; if it is too far from the line, so is the other.
        nearer.mTouchIsControlling = TouchValid(nearer);
    } else if (a.mIsTouching) {
        // The lifted slot loses control first, so the finger still down may take over in the same
        // call if it is close enough.
        b.mTouchIsControlling = false;
        if (!a.mTouchIsControlling) a.mTouchIsControlling = TouchValid(a);
    } else if (b.mIsTouching) {
        a.mTouchIsControlling = false;
        if (!b.mTouchIsControlling) b.mTouchIsControlling = TouchValid(b);
    } else {
        a.mTouchIsControlling = false;
        b.mTouchIsControlling = false;
    }
}

bool TouchBarController::BarIsBeingControlled() const {
    return mBarTouches[0].mTouchIsControlling || mBarTouches[1].mTouchIsControlling;
}

float TouchBarController::FullTurnReach() const {
    if (!mModel.uiBoundaryTR || !mModel.handlebarRoot) return 0.0f;
    // The line's drawn end above the handle, whatever the bar's size, the shape's scale and the
    // model's own units: a thumb slid to where the line stops has the bar full over.
    return std::fabs(mModel.uiBoundaryTR->Position().y - mModel.handlebarRoot->Position().y);
}

float TouchBarController::CalculateBarAngleFromTouches() const {
    // Falls to slot 1 even when neither touch is steering, so check BarIsBeingControlled before
    // using the angle.
    const BarTouch& t = mBarTouches[0].mTouchIsControlling ? mBarTouches[0] : mBarTouches[1];
    const float m = FullTurnReach();
    if (!(m > 0.0f) || !mModel.handlebarRoot) return 0.0f;  // no reach steers nothing
    const float d = t.mTouchPosWC.y - mModel.handlebarRoot->Position().y;
    // With a reach of 2, a thumb 1 above the handle gives 0.5 * -cMaxBarAngle on the left side;
    // beyond 2 the clamp holds it at the full angle. The right side flips the sign, because
    // raising the bar's other end turns it the other way.
    const float angle = std::clamp(d, -m, m) / m * -GameControlsData::cMaxBarAngle;
    return mBarOnLeftSide ? angle : -angle;
}

void TouchBarController::SetBarAngle(float angle) {
    if (mModel.handlebarRoot)
        mModel.handlebarRoot->SetLocalRotation(eng::Quaternion::Euler(0.0f, -angle, 0.0f));
    for (eng::Transform* line : {mModel.barLeftLine, mModel.barRightLine})
        if (line) line->SetLocalRotation(eng::Quaternion::Euler(0.0f, angle, 0.0f));
}

void TouchBarController::ScaleBar(float barSize) {
    // A size of 0 gives minBarScale, 0.5 the middle and 1 maxBarScale, each times the shape scale.
    // The size is kept without the shape scale, so what is stored does not depend on the screen's
    // shape.
    const float s = (minBarScale + (maxBarScale - minBarScale) * barSize) * mShapeScale;
    GetTransform().SetLocalScale({s, s, s});
    mUserDefinedBarSize = barSize;
}

void TouchBarController::PositionBar(eng::Vector3 position) {
    GetTransform().SetPosition(position);
}

void TouchBarController::UpdateDefaultPosition() {
    if (!mModel.uiBoundaryBL || !mModel.uiBoundaryTR) return;
    // The bar's bounds in the view's bottom-left corner, for the bar's size now; worked out again only
    // when the size or the view changed, so the place compares equal to itself wherever the bar is.
    TouchBarCamera* camera = mBarCamera.Get();
    const eng::Vector2 view = camera ? camera->GetViewSize() : eng::Vector2{};
    const float scale = GetTransform().LocalScale().x;
    if (mDefaultFor && mDefaultFor->scale == scale && mDefaultFor->view == view) return;
    mDefaultFor = DefaultKey{scale, view};
    const eng::Vector3 bl = mModel.uiBoundaryBL->Position();
    const eng::Vector3 tr = mModel.uiBoundaryTR->Position();
    // The view's middle is the origin, so its left edge is at -view.x / 2. With an offset of 0.1,
    // bounds 1 wide and a view 4 wide, x is 0.1 + 0.5 - 2 = -1.4.
    mDefaultPosition = {pBarBottomLeftWorldOffset.x + std::fabs(tr.x - bl.x) * 0.5f - view.x * 0.5f,
                        pBarBottomLeftWorldOffset.y + std::fabs(tr.y - bl.y) * 0.5f - view.y * 0.5f, 0.0f};
}

void TouchBarController::SetDefaultPosition() {
    UpdateDefaultPosition();
    PositionBar(mDefaultPosition);
}

// Within 0.001 world units counts as at the default. The comparison is with the default last
// worked out, so after a change of size call UpdateDefaultPosition first.
bool TouchBarController::AtDefaultPosition() const {
    return (GetTransform().Position() - mDefaultPosition).SqrMagnitude() < 1e-6f;
}

bool TouchBarController::AtDefaultFor(float shapeScale) const {
    if (!(mShapeScale > 0.0f)) return false;
    // The corner stays; the bar's half size goes with the scale.
    TouchBarCamera* camera = mBarCamera.Get();
    const eng::Vector2 view = camera ? camera->GetViewSize() : eng::Vector2{};
    const eng::Vector3 corner{pBarBottomLeftWorldOffset.x - view.x * 0.5f,
                              pBarBottomLeftWorldOffset.y - view.y * 0.5f, 0.0f};
    // The default's distance from the corner is half the bar's size, which grows with the shape
    // scale: 0.4 from the corner at scale 0.8 becomes 0.4 * 1 / 0.8 = 0.5 at scale 1.
    const eng::Vector3 at = corner + (mDefaultPosition - corner) * (shapeScale / mShapeScale);
    return (GetTransform().Position() - at).SqrMagnitude() < 1e-6f;
}

// Zero means there is no camera or no view height; callers test for it before dividing.
float TouchBarController::UnitsPerWorldUnit() const {
    TouchBarCamera* camera = mBarCamera.Get();
    const float viewHeight = camera ? camera->GetViewSize().y : 0.0f;
    return viewHeight > 0.0f ? uibuild::cReferenceHeight / viewHeight : 0.0f;
}

SeenSpan TouchBarController::SeenSpanOnCanvas() const {
    const eng::Rect seen = SeenRectOnCanvas();
    return {seen.XMin(), seen.XMax()};
}

eng::Rect TouchBarController::SeenRectOnCanvas() const {
    TouchBarCamera* camera = mBarCamera.Get();
    const float units = UnitsPerWorldUnit();
    if (!camera || !(units > 0.0f) || !mModel.uiBoundaryBL || !mModel.uiBoundaryTR) return {};
    // The bar lies on the camera's plane: a world unit is the same number of canvas units anywhere
    // on it, whatever the screen's width. The view's middle is the canvas's.
    const eng::Vector3 bl = mModel.uiBoundaryBL->Position(), tr = mModel.uiBoundaryTR->Position();
    const float bottom = 0.5f * camera->GetViewSize().y;
    // x is counted from the canvas's middle, so it is negative on the left half, while y is
    // counted from the bottom edge.
    return {std::min(bl.x, tr.x) * units, (std::min(bl.y, tr.y) + bottom) * units,
            std::fabs(tr.x - bl.x) * units, std::fabs(tr.y - bl.y) * units};
}

bool TouchBarController::HoldInArea() {
    TouchBarCamera* camera = mBarCamera.Get();
    const float units = UnitsPerWorldUnit();
    if (!camera || !(units > 0.0f) || !mModel.uiBoundaryBL || !mModel.uiBoundaryTR) return false;
    bool moved = false;
    // The camera shows a few world units: a place far off any screen (a damaged store) starts from the
    // default, and the bar keeps to the camera's plane.
    constexpr float cFarOff = 50.0f;  // world units
    eng::Vector3 p = GetTransform().Position();
    // Written as a negated test so that a NaN coordinate, which fails every comparison, also goes
    // back to the default.
    if (!(std::fabs(p.x) < cFarOff && std::fabs(p.y) < cFarOff)) {
        UpdateDefaultPosition();
        p = mDefaultPosition;
        moved = true;
    }
    if (p.z != 0.0f) {
        p.z = 0.0f;
        moved = true;
    }
    if (moved) PositionBar(p);
    const eng::Vector2 view = camera->GetViewSize();
    const LayoutArea area = LayoutArea::Of({view.x * units, uibuild::cReferenceHeight});
    const eng::Rect seen = SeenRectOnCanvas();
    const eng::Vector2 middle = seen.Center();
    // The area works on the rectangle seen, not on the object's origin, so the correction is
    // applied as a shift: canvas units divided by units per world unit.
    const eng::Vector2 held = area.Hold(middle, seen.Size(), {0.5f, 0.5f});
    if (held == middle) return moved;
    const eng::Vector2 shift = (held - middle) / units;
    PositionBar(GetTransform().Position() + eng::Vector3{shift.x, shift.y, 0.0f});
    return true;
}

void TouchBarController::SetShapeScale(float scale) {
    if (!(scale > 0.0f) || scale == mShapeScale) return;
    // At the default of the last fit, or of none: a place stored before the screen's shape was known.
    UpdateDefaultPosition();
    // Has to be decided before the scale changes, since both tests measure against the default for
    // the old one.
    const bool atDefault = BarLoaded() && (AtDefaultPosition() || AtDefaultFor(1.0f));
    mShapeScale = scale;
    if (!BarLoaded()) return;
    // A negative size means none has been set yet, so the middle size is used.
    ScaleBar(mUserDefinedBarSize >= 0.0f ? mUserDefinedBarSize : 0.5f);
    if (atDefault) {
        SetDefaultPosition();
        // A bar never moved keeps the default of the screen it is on.
        if (mKiteControl.ByThumbBar()) SetUserDefinedProperties();
    } else {
        HoldInArea();
    }
    UpdateDefaultPosition();
    CheckForScreenSideChange();
}

// Take this before the camera is set for the new screen: both the span and the default are then
// still those of the old one.
PlaceNote TouchBarController::NoteBeforeResize(float oldWidth) const {
    const SeenSpan span = SeenSpanOnCanvas();
    return PlaceNote::Of(span.left, span.right, oldWidth, BarLoaded() && AtDefaultPosition());
}

// Call once the camera has been set for the new screen, as the place is worked out from its view
// size.
void TouchBarController::AfterResize(const PlaceNote& note, float newWidth) {
    if (!BarLoaded()) return;
    if (note.atDefault) {
        SetDefaultPosition();
    } else {
        const float units = UnitsPerWorldUnit();
        const SeenSpan span = SeenSpanOnCanvas();
        if (units > 0.0f) {
            const float middle = 0.5f * (span.left + span.right);
            // Only x is moved here; HoldInArea below sees to the height. With 300 canvas units to
            // a world unit, a middle 30 units off shifts the bar by 0.1.
            const float shift = (note.MiddleOn(newWidth, span.right - span.left) - middle) / units;
            PositionBar(GetTransform().Position() + eng::Vector3{shift, 0.0f, 0.0f});
        }
    }
    HoldInArea();
    UpdateDefaultPosition();
    CheckForScreenSideChange();
    // The stored place follows, so the next session's layout starts from it.
    if (mKiteControl.ByThumbBar()) SetUserDefinedProperties();
}

// Returns false, leaving the bar as it is, when there is no bar or profile, the kite is not
// steered by the thumb bar, or no place of the player's is stored for this board control.
bool TouchBarController::PlaceAtStored() {
    const ControlParameters* c = Controls();
    if (!c || !BarLoaded() || !mKiteControl.ByThumbBar()) return false;
    const bool byTilt = BoardByTilt();
    if (!(byTilt ? c->userDefinedPosition_TB_BA() : c->userDefinedPosition_TB_BB())) return false;
    ScaleBar(byTilt ? c->size_TB_BA() : c->size_TB_BB());
    PositionBar(byTilt ? c->position_TB_BA() : c->position_TB_BB());
    UpdateDefaultPosition();  // for that size, so a stored default reads as one
    return true;
}

void TouchBarController::LoadUserDefinedProperties() {
    ScaleBar(0.5f);
    SetDefaultPosition();
    if (ControlParameters* c = Controls()) {
        const bool byTilt = BoardByTilt();
        // With no place of the player's own, the default just set is written first, so the read
        // below gives this screen's default and not an older value.
        if (!(byTilt ? c->userDefinedPosition_TB_BA() : c->userDefinedPosition_TB_BB())) {
            if (byTilt)
                c->SetPosition_TB_BA(GetTransform().Position());
            else
                c->SetPosition_TB_BB(GetTransform().Position());
        }
        ScaleBar(byTilt ? c->size_TB_BA() : c->size_TB_BB());
        PositionBar(byTilt ? c->position_TB_BA() : c->position_TB_BB());
        if (HoldInArea())
            eng::log::Error("controls", "Stored thumb bar position outside the layout area - held to it");
    }
    UpdateDefaultPosition();
    // Set directly, with the materials always applied: CheckForScreenSideChange would do nothing
    // for a newly loaded model on the same side as the last.
    mBarOnLeftSide = GetTransform().Position().x < 0.0f;
    SetBarMaterial();
}

void TouchBarController::SetUserDefinedProperties() {
    ControlParameters* c = Controls();
    if (!c || !mKiteControl.ByThumbBar()) return;
    // A size never set is refused (and logged) by the store.
    if (BoardByTilt()) {
        c->SetSize_TB_BA(mUserDefinedBarSize);
        c->SetPosition_TB_BA(GetTransform().Position());
    } else {
        c->SetSize_TB_BB(mUserDefinedBarSize);
        c->SetPosition_TB_BB(GetTransform().Position());
    }
}

// The size comes first because the default place depends on it; the result is stored at once when
// the thumb bar steers the kite.
void TouchBarController::ResetUserDefinedProperties() {
    ScaleBar(0.5f);
    SetDefaultPosition();
    SetUserDefinedProperties();
    CheckForScreenSideChange();
    SetBarMaterial();
}

// Mirrors the place about the screen's middle, x = -1.4 becoming 1.4. Nothing is stored here, and
// a flipped bar no longer counts as at its default, which is on the left when the view is wide
// enough.
void TouchBarController::FlipPosition() {
    const eng::Vector3 p = GetTransform().Position();
    PositionBar({-p.x, p.y, p.z});
    CheckForScreenSideChange();
}

void TouchBarController::CheckForScreenSideChange() {
    const bool left = GetTransform().Position().x < 0.0f;
    if (!mCurrentMaterial || left == mBarOnLeftSide) return;
    mBarOnLeftSide = left;
    SetBarMaterial();
}

// A bar already on show keeps its present place; a hidden one is brought to its stored place
// first.
void TouchBarController::ShowForControlLayout() {
    mShowingBeforeControlLayout = Showing();
    if (!mShowingBeforeControlLayout) {
        LoadUserDefinedProperties();
        ShowBarController();
    }
}

// Stores the layout in either case, but returns true only if the bar was hidden again, that is, if
// ShowForControlLayout had to show it.
bool TouchBarController::HideForControlLayout() {
    SetUserDefinedProperties();
    if (mShowingBeforeControlLayout) return false;
    HideBarController();
    return true;
}

void TouchBarController::ShowBarController() {
    GetGameObject().SetActive(true);
}

void TouchBarController::HideBarController() {
    GetGameObject().SetActive(false);
}

// Reads the object's own flag, so it stays true while a parent is inactive.
bool TouchBarController::Showing() const {
    return GetGameObject().IsActiveSelf();
}
