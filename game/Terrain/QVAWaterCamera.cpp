/*
 * At creation, picks the depth texture mode of the camera on its own object once; without a
 * profile it asks for depth.
 */
#include "game/Terrain/QVAWaterCamera.h"

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "game/Shared/Pallix.h"

void QVAWaterCamera::OnCreate() {
    eng::Camera* camera = GetGameObject().GetComponent<eng::Camera>();
    if (!camera) return;
    const Pallix* profile = Pallix::instance();
    const bool fixPinkSea = profile && profile->FixPinkSea();
    camera->SetDepthTextureMode(fixPinkSea ? eng::DepthTextureMode::None : eng::DepthTextureMode::Depth);
}
