#pragma once
// The sea surface of a location: drifts the waves through the sea materials each frame and, in its
// reflective mode, renders a planar reflection of the scene into a texture just before a camera
// draws the sea, cut at the water line by an oblique near plane. A camera drawing into a picture
// (the action camera's) renders no mirror: its sea mirrors that camera's background colour.
#include <memory>
#include <utility>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class KickerManager;
namespace eng {
class Camera;
class Material;
class RenderTexture;
class Texture;
class RendererComponent;
}  // namespace eng

class QVAWater : public eng::Component {
public:
    enum class WaterMode : int { Simple = 0, Reflective = 1 };

    static constexpr int cWaterLayerBit = 1 << 4;  // the sea's own layer never shows in its reflection

    WaterMode waterMode = WaterMode::Reflective;  // wanted mode
    bool disablePixelLights = true;               // reflect with the cheap per-vertex sun
    int textureSize = 256;                        // pixels, width and height of the reflection
    float clipPlaneOffset = 0.07f;                // metres the cut sits above the water line
    int reflectLayers = -1;                       // layers the reflection shows (layer 4 never)

    // The reflection matrix of the plane a x + b y + c z + d = 0 with unit normal (a, b, c).
    static eng::Matrix4x4 CalculateReflectionMatrix(eng::Vector4 plane);

    // For the look and for tests.
    WaterMode ModeInForce() const { return mWaterMode; }
    WaterMode HardwareWaterSupport() const { return m_HardwareWaterSupport; }
    bool IsInitialised() const { return mInitialised; }
    const std::shared_ptr<eng::RenderTexture>& ReflectionTexture() const { return m_ReflectionTexture; }
    eng::Camera* ReflectionCamera() const { return mReflectionCamera.Get(); }
    size_t ReflectionCameraCount() const { return m_ReflectionCameras.size(); }
    static bool InsideWater() { return sInsideWater; }
    // Pins the ripples at `seconds` of scene time (negative: they follow the clock again), so
    // pictures taken by two builds of the same moment compare pixel by pixel. Tests and captures only.
    static void PinWaveTime(double seconds) { sPinnedWaveSeconds = seconds; }

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnWillRender(eng::Camera& camera) override;
    void OnDisable() override;

private:
    void UpdateWaves();
    void RenderReflection(eng::Camera& camera);
    void CreateWaterObjects(eng::Camera& camera);
    void CopyCameraModes(const eng::Camera& source, eng::Camera* destination) const;
    WaterMode FindHardwareWaterSupport() const;
    void SetGlobalKeywords() const;
    void MirrorPlainColour(eng::Color colour);

    eng::Ref<KickerManager> mKickerManager;
    // Reflection camera made for a rendering camera.
    std::vector<std::pair<eng::Ref<eng::Camera>, eng::Ref<eng::Camera>>> m_ReflectionCameras;
    std::shared_ptr<eng::RenderTexture> m_ReflectionTexture;
    std::shared_ptr<eng::Texture> m_PlainMirror;  // 1 x 1, for cameras that render no mirror
    static constexpr eng::Color cNoColour{-1.0f, -1.0f, -1.0f, -1.0f};
    eng::Color mPlainMirrorColour = cNoColour;  // what m_PlainMirror holds
    WaterMode m_HardwareWaterSupport = WaterMode::Reflective;
    int m_OldReflectionTextureSize = 0;
    static inline bool sInsideWater = false;  // a reflection render is under way
    static inline double sPinnedWaveSeconds = -1.0;
    eng::Ref<eng::RendererComponent> mRenderer;
    std::vector<std::shared_ptr<eng::Material>> mMaterials;  // the renderer's own instances
    eng::Ref<eng::Camera> mReflectionCamera;
    WaterMode mWaterMode = WaterMode::Reflective;
    bool mInitialised = false;
};
