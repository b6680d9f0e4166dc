#pragma once
// The look of the world shared by every camera: hemisphere ambient light, fog, the default sky,
// the sun, and the quality setting for per-pixel lights.
#include <memory>

#include "engine/math/Color.h"
#include "engine/scene/Object.h"

namespace eng {

class Light;
class Material;

class RenderSettings {
public:
    // Ambient light from above, at the horizon and from below (blended by the surface's facing).
    static Color AmbientSkyColor() { return sAmbientSky; }
    static Color AmbientEquatorColor() { return sAmbientEquator; }
    static Color AmbientGroundColor() { return sAmbientGround; }
    static void SetAmbientSkyColor(Color c) { sAmbientSky = c; }
    static void SetAmbientEquatorColor(Color c) { sAmbientEquator = c; }
    static void SetAmbientGroundColor(Color c) { sAmbientGround = c; }
    // One colour for all three.
    static void SetAmbientLight(Color c) { sAmbientSky = sAmbientEquator = sAmbientGround = c; }

    // Linear fog by distance from the camera (metres).
    static bool Fog() { return sFog; }
    static void SetFog(bool on) { sFog = on; }
    static Color FogColor() { return sFogColor; }
    static void SetFogColor(Color c) { sFogColor = c; }
    static float FogStartDistance() { return sFogStart; }
    static float FogEndDistance() { return sFogEnd; }
    static void SetFogDistances(float startMetres, float endMetres) {
        sFogStart = startMetres;
        sFogEnd = endMetres;
    }

    // Sky drawn by cameras that clear to the sky box and carry no sky box of their own; none: they
    // clear to their background colour.
    static std::shared_ptr<Material> Skybox() { return sSkybox; }
    static void SetSkybox(std::shared_ptr<Material> m) { sSkybox = std::move(m); }

    // The sun: this light when set and alive, else the first active, enabled light.
    static Light* Sun();
    static void SetSun(Light* light);

    // Back to the defaults (tests and a fresh boot).
    static void Reset();

private:
    static inline Color sAmbientSky{0.36f, 0.42f, 0.5f, 1};
    static inline Color sAmbientEquator{0.3f, 0.32f, 0.34f, 1};
    static inline Color sAmbientGround{0.2f, 0.2f, 0.2f, 1};
    static inline bool sFog = false;
    static inline Color sFogColor{0.5f, 0.5f, 0.5f, 1};
    static inline float sFogStart = 0.0f;  // metres
    static inline float sFogEnd = 300.0f;  // metres
    static inline std::shared_ptr<Material> sSkybox;
    static inline Ref<Light> sSun;
};

class QualitySettings {
public:
    // Lights evaluated per pixel; 0 lights per vertex instead (the cheap path for reflections).
    static int PixelLightCount() { return sPixelLightCount; }
    static void SetPixelLightCount(int n) { sPixelLightCount = n < 0 ? 0 : n; }

private:
    static inline int sPixelLightCount = 4;
};

}  // namespace eng
