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

void KiteCam::SizePicture() {
    eng::RectTransform* panel = pPicturePanel.Get();
    const eng::RectTransform* canvas = panel ? panel->ParentRect() : nullptr;
    if (!canvas || canvas->Height() <= 0.0f) return;
    const float share = std::min(canvas->Width(), canvas->Height()) / canvas->Height();
    const eng::Vector2 size = pPictureSize * share;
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
