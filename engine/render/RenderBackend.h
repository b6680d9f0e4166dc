#pragma once
// The flat interface between the renderer (culling, callbacks, sorting) and a backend that turns
// sorted draws into pixels: OpenGL, or the null backend of headless runs.
#include <span>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/particles/Particle.h"
#include "engine/render/Camera.h"
#include "engine/render/OverlayCover.h"

namespace eng {

class GameObject;
class Material;
class Mesh;
class RenderTexture;
class Texture;
struct DrawList2D;

// One indexed draw: a range of a mesh's indices (all sub-meshes laid end to end) with a material;
// or, with no mesh and material, one particle system's billboards.
struct DrawItem {
    const Mesh* mesh = nullptr;
    int firstIndex = 0;
    int indexCount = 0;
    const Material* material = nullptr;
    Matrix4x4 model;
    const GameObject* object = nullptr;
    int queue = 0;
    float depth = 0.0f;      // camera-space depth of the bounds centre, metres (sorting)
    bool mergeable = false;  // a static-batch range: neighbours on the same mesh may join
    // Billboards: the pass's billboards [billboardFirst, billboardFirst + billboardCount), far to near,
    // alpha-blended, depth-tested and not depth-written.
    int billboardFirst = 0;
    int billboardCount = 0;
    const Texture* billboardTexture = nullptr;  // null: the backend's soft round sprite
};

struct PassLighting {
    Vector3 sunDirection = Vector3::Up();  // towards the sun, unit
    Color sunColor = Color::Black();       // colour times intensity; black without a sun
    Color ambientSky, ambientEquator, ambientGround;
    bool fog = false;
    Color fogColor;
    float fogStart = 0.0f;  // metres
    float fogEnd = 300.0f;  // metres
    int pixelLights = 4;
};

struct PassDesc {
    const Camera* camera = nullptr;
    const RenderTexture* target = nullptr;    // null: the screen
    int x = 0, y = 0, width = 0, height = 0;  // viewport in target pixels
    // The part of the viewport that can show, the rest lying under opaque interface: only it is
    // cleared and shaded. The whole viewport when drawing into a texture.
    PixelBox shown;
    CameraClearFlags clear = CameraClearFlags::SolidColor;
    Color clearColor;
    const Material* sky = nullptr;  // drawn when clearing to the sky box
    Matrix4x4 view;
    Matrix4x4 projection;
    Vector3 cameraPosition;
    float nearPlane = 0.3f, farPlane = 1000.0f;  // metres
    bool orthographic = false;
    bool invertCulling = false;
    bool depthTexture = false;  // make _CameraDepthTexture from the opaque draws first
    PassLighting lighting;
    std::span<const Billboard> billboards;  // world space; the billboard draws index into it
    size_t billboardCapacity = 0;           // the most any pass of the scene can carry: copies are sized once
};

// What the GPU did in one frame, where it can tell: -1 when it was not asked or cannot.
struct GpuFrameCounts {
    long long fragments = -1;      // fragment-shader invocations
    long long samplesPassed = -1;  // samples that passed the depth and stencil tests
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual bool IsNull() const = 0;
    // Starts a frame; returns the drawable size of the screen in pixels through w and h.
    virtual void BeginFrame(int& screenWidth, int& screenHeight) = 0;
    // One camera: clear, sky, then the draws in the order given. Returns the draw calls made.
    virtual int RenderPass(const PassDesc& pass, const std::vector<DrawItem>& items) = 0;
    virtual void DrawOverlay(const DrawList2D& list, int screenWidth, int screenHeight) = 0;
    // Copies the pixels of a render texture (or the screen when null) into `out`, resized to fit.
    virtual bool ReadPixels(const RenderTexture* source, Texture& out) = 0;
    virtual void Present() = 0;
    // Waits until the GPU has finished (benchmarks).
    virtual void Finish() {}
    // Counts each frame's fragment work from the next BeginFrame on (benchmarks: reading the counts
    // waits for the GPU); false when the GPU offers no such counts.
    virtual bool SetGpuCounting(bool /*on*/) { return false; }
    // Ends the frame's counts and reads them.
    virtual GpuFrameCounts EndFrameCounts() { return {}; }
    // Pixels cleared since BeginFrame, each buffer counted (colour, and depth with its stencil).
    virtual long long PixelsCleared() const { return 0; }
    // Builds every variant of every registered shader; returns one line per failure.
    virtual std::vector<std::string> CompileAllShaders() = 0;
    virtual std::string Describe() const = 0;
};

}  // namespace eng
