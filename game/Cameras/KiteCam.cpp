#include "game/Cameras/KiteCam.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"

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

void KiteCam::UpdateKiteCam() {
    if (!pNearPoint || !pFarPoint) return;
    const eng::Vector3 nearPos = pNearPoint->GetTransform().Position();
    const eng::Vector3 away = (pFarPoint->GetTransform().Position() - nearPos).Normalized();
    eng::Vector3 at = nearPos + away * pNearFarDistance;
    at.y = std::max(at.y, pAvoidUnderwaterY);
    GetTransform().SetPosition(at);
    GetTransform().LookAt(nearPos);
}
