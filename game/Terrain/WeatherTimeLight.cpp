/*
 * Applies one table entry to the light and to the object's rotation; without an entry neither
 * changes, and without a light the rotation is still set.
 */
#include "game/Terrain/WeatherTimeLight.h"

#include "engine/math/Quaternion.h"
#include "engine/render/Light.h"
#include "engine/scene/GameObject.h"
#include "game/Terrain/WeatherTimeEntry.h"

eng::Light* WeatherTimeLight::GetLight() {
    // The flag, not a null mLight, marks the search as done, so an object without a light is
    // searched once.
    if (!mLooked) {
        mLight = GetGameObject().GetComponent<eng::Light>();
        mLooked = true;
    }
    return mLight.Get();
}

void WeatherTimeLight::SetWeatherTime(WeatherTime weatherTime) {
    const WeatherTimeLightSettings* settings = WeatherTimeEntry(pWeatherTimeLightSettings, weatherTime);
    if (!settings) return;
    if (eng::Light* light = GetLight()) {
        light->SetColor(settings->color);
        light->SetIntensity(settings->intensity);
    }
    if (settings->isRotationLocal)
        GetTransform().SetLocalEulerAngles(settings->rotation);
    else
        GetTransform().SetRotation(eng::Quaternion::Euler(settings->rotation));
}
