#include "game/Terrain/WeatherTimeWater.h"

#include <algorithm>
#include <memory>

#include "engine/render/Material.h"
#include "engine/render/RendererComponent.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "game/Shared/Pallix.h"
#include "game/Terrain/WeatherTimeEntry.h"

namespace {
constexpr const char* cDepthFadedSea = "QVA Shaders/QVAWaterDepthTrans";
constexpr const char* cOpaqueSea = "QVA Shaders/QVAWaterOpaque";
// The sea reads its ramp from the ends of the diagonal, which it runs straight along: the two end
// texels, and the mapping a bilinear, clamped fetch at (f, f) makes from f to the texels between.
void SetRamp(eng::Material& material, const std::shared_ptr<eng::Texture>& ramp) {
    material.SetTexture("_ReflectiveColor", ramp);
    if (!material.HasProperty("_RampNear")) return;
    const int texels = ramp ? std::min(ramp->Width(), ramp->Height()) : 0;
    if (texels < 2) {  // no ramp or a single colour: the fetch would read one texel everywhere
        const eng::Color only = texels == 1 ? ramp->GetPixel(0, 0) : eng::Color(1, 1, 1, 1);
        material.SetColor("_RampNear", only);
        material.SetColor("_RampFar", only);
        material.SetVector("_RampTexels", {0, 0, 0, 0});
        return;
    }
    const float n = static_cast<float>(texels);
    material.SetColor("_RampNear", ramp->GetPixel(0, 0));
    material.SetColor("_RampFar", ramp->GetPixel(texels - 1, texels - 1));
    material.SetVector("_RampTexels", {n / (n - 1.0f), -0.5f / (n - 1.0f), 0, 0});
}
}  // namespace

void WeatherTimeWater::SetWeatherTime(WeatherTime weatherTime) {
    const std::string* path = WeatherTimeEntry(pWeatherTimeTexturePaths, weatherTime);
    const std::shared_ptr<eng::Texture> ramp = path ? eng::Resources::Load<eng::Texture>(*path) : nullptr;
    const eng::Color* water = WeatherTimeEntry(pWeatherTimeWaterColors, weatherTime);
    const eng::Color* foam = WeatherTimeEntry(pWeatherTimeFoamColors, weatherTime);
    const Pallix* profile = Pallix::instance();
    const bool fixPinkSea = profile && profile->FixPinkSea();
    auto* renderer = GetGameObject().GetComponent<eng::RendererComponent>();
    if (!renderer) return;
    for (const std::shared_ptr<eng::Material>& material : renderer->GetMaterials()) {
        if (fixPinkSea && material->GetShader()->Name() == cDepthFadedSea) {
            material->SetShader(eng::Shader::Find(cOpaqueSea));
        } else if (foam && material->HasProperty("_FoamColor")) {
            material->SetColor("_FoamColor", *foam);
        }
        if (water && material->HasProperty("_WaterColor")) material->SetColor("_WaterColor", *water);
        if (path && material->HasProperty("_ReflectiveColor")) SetRamp(*material, ramp);
    }
}
