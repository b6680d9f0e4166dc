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

eng::Vector2 KiteCam::PictureSizeFor(eng::Vector2 canvas) const {
    if (canvas.y <= 0.0f || pPictureSize.x <= 0.0f || pPictureSize.y <= 0.0f) return pPictureSize;
    const float share = std::min(canvas.x, canvas.y) / canvas.y;
    const eng::Vector2 full = pPictureSize * share;
    // The kite at rest flies over the middle of the screen's upper part. From its corner the picture
    // keeps its left edge clear of the middle column, or else its lower edge above the kite's reach.
    const float clearOfMiddle = 0.5f * canvas.x - cPictureMargin - cKiteColumnHalfWidth;
    const float belowTop = cKiteReachFromTop * canvas.y - cPictureMargin;
    const float byWidth = clearOfMiddle / full.x;
    const float byHeight = belowTop / full.y;
    const float fit = std::clamp(std::max(byWidth, byHeight), 0.0f, 1.0f);
    return full * fit;
}

void KiteCam::SizePicture() {
    eng::RectTransform* panel = pPicturePanel.Get();
    const eng::RectTransform* canvas = panel ? panel->ParentRect() : nullptr;
    if (!canvas || canvas->Height() <= 0.0f) return;
    const eng::Vector2 size = PictureSizeFor(canvas->Size());
    if (panel->SizeDelta() != size) panel->SetSizeDelta(size);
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
