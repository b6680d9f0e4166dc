/*
 * Keeps a list of the live lights, which the constructor and destructor maintain, and picks the
 * sun from it.
 */
#include "engine/render/Light.h"

#include <algorithm>

#include "engine/render/RenderSettings.h"
#include "engine/scene/Transform.h"

namespace eng {
namespace {
std::vector<Light*>& Registry() {
    // Built on first use, so a light constructed during static initialisation still finds a list.
    static std::vector<Light*> sLights;
    return sLights;
}
}  // namespace

Light::Light() {
    Registry().push_back(this);
}

Light::~Light() {
    // Shifts the later entries down and keeps creation order, so loops over All() must not destroy
    // lights.
    std::erase(Registry(), this);
}

Vector3 Light::Direction() const {
    return GetTransform().Forward();
}

const std::vector<Light*>& Light::All() {
    return Registry();
}

Light* RenderSettings::Sun() {
    if (Light* l = sSun.Get(); l && l->IsActiveAndEnabled()) return l;
    // Without a usable chosen sun, the oldest active light takes its place.
    for (Light* l : Light::All())
        if (l->IsActiveAndEnabled()) return l;
    return nullptr;
}

void RenderSettings::SetSun(Light* light) {
    sSun = Ref<Light>(light);
}

void RenderSettings::Reset() {
    sAmbientSky = {0.36f, 0.42f, 0.5f, 1};
    sAmbientEquator = {0.3f, 0.32f, 0.34f, 1};
    sAmbientGround = {0.2f, 0.2f, 0.2f, 1};
    sFog = false;
    sFogColor = {0.5f, 0.5f, 0.5f, 1};
    sFogStart = 0.0f;
    sFogEnd = 300.0f;
    sSkybox.reset();
    sSun.Reset();
    QualitySettings::SetPixelLightCount(4);
}

}  // namespace eng
