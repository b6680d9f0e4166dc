#include "game/Terrain/WeatherTimeWater.h"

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
        if (path && material->HasProperty("_ReflectiveColor")) material->SetTexture("_ReflectiveColor", ramp);
    }
}
