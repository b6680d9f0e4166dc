/*
 * Fits a root canvas's rectangle and Transform to the screen and keeps the shared list of enabled
 * canvases. Enabling a canvas lists it, claims the RectTransform beside it and, for a root, runs
 * DriveRoot. That takes the screen size from the scene's UISystem and the scale from the
 * CanvasScaler on the same object. Size and scale are worked out on each call and only the system
 * lookup is kept, so DriveRoot can simply run again after a change.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace eng {

namespace {
std::vector<Canvas*>& EnabledList() {
    static std::vector<Canvas*> sList;
    return sList;
}
unsigned long long sNextSerial = 1;
}  // namespace

Canvas::Canvas() : mSerial(sNextSerial++) {}

Canvas::~Canvas() {
    Unregister();
}

const std::vector<Canvas*>& Canvas::Enabled() {
    return EnabledList();
}

void Canvas::Unregister() {
    std::erase(EnabledList(), this);
}

void Canvas::OnEnable() {
    // Removing first keeps one entry per canvas and moves a re-enabled one to the end.
    Unregister();
    EnabledList().push_back(this);
    if (RectTransform* rt = GetRectTransform()) rt->mDrivenBy = this;
    if (IsRootCanvas()) DriveRoot();
}

void Canvas::OnDisable() {
    Unregister();
    // Clears the claim only while it is still this canvas's, so a claim made since by another
    // stays.
    if (RectTransform* rt = GetRectTransform(); rt && rt->mDrivenBy == this) rt->mDrivenBy = nullptr;
}

void Canvas::OnDestroy() {
    Unregister();
}

// A disabled canvas above does not count, so a canvas nested in one acts as a root.
bool Canvas::IsRootCanvas() const {
    for (const Transform* t = GetTransform().Parent(); t; t = t->Parent())
        if (const Canvas* c = t->GetGameObject().GetComponent<Canvas>(); c && c->IsEnabled()) return false;
    return true;
}

const UISystem* Canvas::System() const {
    if (mSystemGeneration != UISystem::Generation()) {
        mSystem = UISystem::ForScene(GetGameObject().GetScene());
        mSystemGeneration = UISystem::Generation();
    }
    return mSystem;
}

Vector2 Canvas::ScreenSize() const {
    if (const UISystem* ui = System()) return ui->ScreenSize();
    // No interface system: lay out as if the screen had the authored resolution.
    if (const auto* scaler = GetGameObject().GetComponent<CanvasScaler>())
        return scaler->ReferenceResolution();
    return {};
}

float Canvas::ScaleFactor() const {
    if (const auto* scaler = GetGameObject().GetComponent<CanvasScaler>(); scaler && scaler->IsEnabled())
        return scaler->ScaleFor(ScreenSize());
    return 1.0f;
}

Vector2 Canvas::Size() const {
    const float s = ScaleFactor();
    return ScreenSize() / s;
}

// For a 1600 by 1200 screen at scale 2 the rectangle becomes 800 by 600 units, centred on pixel
// (800, 600).
void Canvas::DriveRoot() const {
    RectTransform* rt = GetRectTransform();
    if (!rt || !IsRootCanvas()) return;
    const Vector2 screen = ScreenSize();
    const float s = ScaleFactor();
    rt->mAnchorMin = rt->mAnchorMax = Vector2::Zero();
    rt->mPivot = {0.5f, 0.5f};
    rt->mSizeDelta = screen / s;
    rt->mAnchoredPosition = screen * 0.5f;
    // Canvas units onto screen pixels: the centre of the canvas at the centre of the screen.
    Transform& t = GetTransform();
    const Vector3 centre{screen.x * 0.5f, screen.y * 0.5f, 0.0f};
    // Under a parent the centre must be set in world space, or the parent's own offset would shift
    // it. Values that already match are not written again.
    if (t.Parent()) {
        if (!(t.Position() == centre)) t.SetPosition(centre);
    } else if (!(t.LocalPosition() == centre)) {
        t.SetLocalPosition(centre);
    }
    const Vector3 scale{s, s, s};
    if (!(t.LocalScale() == scale)) t.SetLocalScale(scale);
    if (!(t.LocalRotation() == Quaternion::Identity())) t.SetLocalRotation(Quaternion::Identity());
}

}  // namespace eng
