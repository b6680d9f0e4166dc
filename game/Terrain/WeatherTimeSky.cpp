/*
 * Looks up texture and roll in separate tables, so either can be missing for a weather and the
 * other still applies.
 */
#include "game/Terrain/WeatherTimeSky.h"

#include "engine/math/Quaternion.h"
#include "engine/render/Material.h"
#include "engine/render/RendererComponent.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "game/Terrain/WeatherTimeEntry.h"

void WeatherTimeSky::SetWeatherTime(WeatherTime weatherTime) {
    if (const std::string* path = WeatherTimeEntry(pWeatherTimeTexturePaths, weatherTime)) {
        if (auto* renderer = GetGameObject().GetComponent<eng::RendererComponent>())
            if (std::shared_ptr<eng::Material> material = renderer->GetMaterial())
                material->SetMainTexture(eng::Resources::Load<eng::Texture>(*path));
    }
    if (const float* roll = WeatherTimeEntry(pWeatherTimeRotAngles, weatherTime)) {
        eng::Transform& t = GetTransform();
        // The right-hand factor acts in the dome's own axes; on the left it would roll about the
        // parent's z. Two calls with 30 degrees add up to 60.
        t.SetLocalRotation(t.LocalRotation() * eng::Quaternion::AngleAxis(*roll, eng::Vector3::Forward()));
    }
}
