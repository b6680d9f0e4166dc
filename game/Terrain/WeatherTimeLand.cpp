/*
 * Gives each of the four channels its texture for one weather by looking the path up in that
 * channel's own table and loading it into the materials of this object's renderer; without a
 * renderer nothing happens.
 */
#include "game/Terrain/WeatherTimeLand.h"

#include "engine/render/Material.h"
#include "engine/render/RendererComponent.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "game/Terrain/WeatherTimeEntry.h"

void WeatherTimeLand::SetWeatherTime(WeatherTime weatherTime) {
    auto* renderer = GetGameObject().GetComponent<eng::RendererComponent>();
    if (!renderer) return;
    const std::pair<const char*, const std::vector<std::string>*> channels[] = {
        {"_Red", &pWeatherTimeRedTexturePaths},
        {"_Green", &pWeatherTimeGreenTexturePaths},
        {"_Blue", &pWeatherTimeBlueTexturePaths},
        {"_Alpha", &pWeatherTimeAlphaTexturePaths},
    };
    for (const std::shared_ptr<eng::Material>& material : renderer->GetMaterials())
        for (const auto& [property, paths] : channels) {
            // Each table is checked by itself, so one that is too short leaves only its own
            // channel unchanged.
            const std::string* path = WeatherTimeEntry(*paths, weatherTime);
            if (!path || !material->HasProperty(property)) continue;
            material->SetTexture(property, eng::Resources::Load<eng::Texture>(*path));
        }
}
