#include "game/Cameras/KiteCam.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

void KiteCam::SetWeatherTime(WeatherTime weatherTime) {
    const int i = static_cast<int>(weatherTime);
    if (i < 0 || static_cast<size_t>(i) >= pWeatherTimeBackgroundColors.size()) {
        eng::log::Error("camera", "Action camera has no colour for this weather");
        return;
    }
    mBackgroundColor = pWeatherTimeBackgroundColors[static_cast<size_t>(i)];
    if (eng::Camera* camera = GetGameObject().GetComponent<eng::Camera>()) {
        camera->SetClearFlags(eng::CameraClearFlags::SolidColor);
        camera->SetBackgroundColor(mBackgroundColor);
    }
}

namespace {
struct PicturePlace {
    eng::Vector2 size;
    eng::Vector2 inset;
};

// The picture's share of the shorter side, at `inset` from the corner's margins: made smaller where
// it would reach over the kite at rest, which flies over the middle of the screen's upper part. The
// picture keeps its left edge clear of the middle column, or else its lower edge above the kite's
// reach; `full` is true when it needs no shrinking for either.
PicturePlace Fit(eng::Vector2 canvas, eng::Vector2 pictureSize, eng::Vector2 inset, bool& full) {
    const float share = std::min(canvas.x, canvas.y) / canvas.y;
    const eng::Vector2 whole = pictureSize * share;
    const float clearOfMiddle =
        0.5f * canvas.x - KiteCam::cPictureMargin - inset.x - KiteCam::cKiteColumnHalfWidth;
    const float belowTop = KiteCam::cKiteReachFromTop * canvas.y - KiteCam::cPictureMargin - inset.y;
    const float fit = std::clamp(std::max(clearOfMiddle / whole.x, belowTop / whole.y), 0.0f, 1.0f);
    full = fit >= 1.0f;
    return {whole * fit, inset};
}

PicturePlace PlaceFor(eng::Vector2 canvas, eng::Vector2 pictureSize) {
    if (canvas.y <= 0.0f || pictureSize.x <= 0.0f || pictureSize.y <= 0.0f) return {pictureSize, {}};
    bool full = false;
    const PicturePlace beside = Fit(canvas, pictureSize, {KiteCam::cPauseRoom, 0.0f}, full);
    if (full) return beside;
    // Under the button, where a screen a little wider than tall keeps it whole beside the kite's column.
    const PicturePlace under = Fit(canvas, pictureSize, {0.0f, KiteCam::cPauseRoom}, full);
    return full ? under : beside;
}
}  // namespace

eng::Vector2 KiteCam::PictureSizeFor(eng::Vector2 canvas) const {
    return PlaceFor(canvas, pPictureSize).size;
}

eng::Vector2 KiteCam::PictureInsetFor(eng::Vector2 canvas) const {
    return PlaceFor(canvas, pPictureSize).inset;
}

void KiteCam::SizePicture() {
    eng::RectTransform* panel = pPicturePanel.Get();
    const eng::RectTransform* canvas = panel ? panel->ParentRect() : nullptr;
    if (!canvas) return;
    const eng::Vector2 canvasSize = canvas->Size();
    if (canvasSize.y <= 0.0f) return;
    if (canvasSize == mPlacedCanvas && pPictureSize == mPlacedPicture && panel->SizeDelta() == mPlacedSize &&
        panel->Pivot() == mPlacedPivot)
        return;
    const PicturePlace place = PlaceFor(canvasSize, pPictureSize);
    if (panel->SizeDelta() != place.size) panel->SetSizeDelta(place.size);
    // The panel slides by its anchored position from the corner; its pivot, beyond its own top-right
    // corner by the inset, keeps the pause button's room free wherever it slides.
    const eng::Vector2 pivot{place.size.x > 0.0f ? 1.0f + place.inset.x / place.size.x : 1.0f,
                             place.size.y > 0.0f ? 1.0f + place.inset.y / place.size.y : 1.0f};
    if (panel->Pivot() != pivot) panel->SetPivot(pivot);
    mPlacedCanvas = canvasSize;
    mPlacedPicture = pPictureSize;
    mPlacedSize = panel->SizeDelta();
    mPlacedPivot = panel->Pivot();
}

void KiteCam::UpdateKiteCam() {
    if (!pNearPoint || !pFarPoint) return;
    const eng::Transform& nearAnchor = pNearPoint->GetTransform();
    const eng::Vector3 nearPos = nearAnchor.Position() + nearAnchor.Right() * pNearPointAdjustment.x +
                                 nearAnchor.Up() * pNearPointAdjustment.y +
                                 nearAnchor.Forward() * pNearPointAdjustment.z;
    const eng::Vector3 farPos = pFarPoint->GetTransform().Position() + pFarPointAdjustment;
    eng::Vector3 at = nearPos + (farPos - nearPos).Normalized() * pNearFarDistance;
    // Never under the sea; from the lifted point it still looks down at the near point.
    at.y = std::max(at.y, pAvoidUnderwaterY);
    GetTransform().SetPosition(at);
    GetTransform().SetRotation(eng::Quaternion::LookRotation(nearPos - at, eng::Vector3::Up()));
}
