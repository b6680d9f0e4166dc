#pragma once
// The rendering service: each frame it draws every enabled camera in depth order (culling by layer
// and frustum, calling OnWillRender on the objects about to be drawn, sorting), then the 2D overlay,
// then presents. The live particles of active, enabled particle systems draw with the transparent
// objects, as camera-facing squares. The backend is OpenGL or the null backend, in which everything
// but the pixels still runs (culling, callbacks, nested renders, statistics).
#include <memory>
#include <string>
#include <vector>

#include "engine/render/DrawList2D.h"
#include "engine/render/RenderBackend.h"

namespace eng {

class Camera;
class Loop;
class RenderTexture;
class Texture;
class Window;

struct RenderStats {
    int cameras = 0;    // camera renders, nested ones included
    int drawCalls = 0;  // after static-batch neighbours were joined
    int triangles = 0;
    int culled = 0;               // renderers left out by the frustum test
    int billboards = 0;           // particle squares drawn (also counted in triangles, two each)
    long long pixelsCleared = 0;  // each buffer counted: colour, and depth with its stencil
    // With GPU counting on, where the GPU offers it (-1 otherwise): fragment-shader invocations and
    // samples that passed the depth and stencil tests, over the frame.
    long long fragments = -1;
    long long samplesPassed = -1;
};

// What one camera render drew, when recording is on (tests read it).
struct RenderRecord {
    std::string camera;  // the camera object's name
    std::string target;  // "screen" or the render texture's name
    bool invertCulling = false;
    int pixelLights = 0;
    bool depthTexture = false;
    std::vector<std::string> objects;  // names of the objects drawn, in draw order (before batches join)
    int billboards = 0;                // particle squares drawn, over every particle system
};

class Renderer {
public:
    // Headless: every conversion and callback works, nothing is drawn.
    static std::unique_ptr<Renderer> CreateNull(int screenWidth = 1280, int screenHeight = 720);
    // OpenGL on the window's context (3.3 core or ES 3.0); null (logged) when it cannot start.
    // Destroy it before its window: it frees its GPU objects on that context.
    static std::unique_ptr<Renderer> CreateOpenGL(Window& window);
    explicit Renderer(std::unique_ptr<RenderBackend> backend, int screenWidth = 1280, int screenHeight = 720);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The most recently made renderer that still lives.
    static Renderer* Current();
    // Size of the screen in pixels (of the current renderer; 1280 x 720 when there is none).
    static int ScreenWidth();
    static int ScreenHeight();
    // The null backend's screen; a window's renderer follows its window instead.
    void SetScreenSize(int width, int height);
    bool IsNull() const { return mBackend->IsNull(); }
    RenderBackend& Backend() { return *mBackend; }

    // Draws each frame in the loop's render phase (hook order `order`; submit overlays from a
    // render-phase hook with a lower order, or earlier in the frame).
    void Attach(Loop& loop, int order = 0);
    void Detach();

    // One frame: static batching of new static objects, the cameras, the overlay, a requested
    // screenshot, then present (unless `present` is false, which keeps the frame readable).
    void RenderFrame(bool present = true);
    // Renders one camera now (Camera::Render lands here).
    void RenderCamera(Camera& camera);

    // Screen-space triangles drawn over the cameras in this frame; lists draw in submission order.
    void SubmitOverlay(const DrawList2D& list);

    // Saves the next frame to a PNG when it is drawn (logged when it cannot be).
    void RequestScreenshot(std::string path);
    // Copies the next frame's pixels into `into` (y up) when it is drawn, with no file between: for
    // runs that read many frames. `into` keeps its size when there is no GPU renderer.
    void RequestScreenRead(std::shared_ptr<Texture> into) { mScreenRead = std::move(into); }
    // The last requested screenshot is on disk, whole (false while one is pending).
    bool ScreenshotSaved() const { return mScreenshotSaved; }
    // Pixels of the screen as last drawn (call before presenting) or of a render texture.
    bool ReadScreenPixels(Texture& out);
    bool ReadPixels(const RenderTexture& source, Texture& out);

    // Front and back faces swap while set (a mirrored view); read at the start of each camera render.
    void SetInvertCulling(bool invert) { mInvertCulling = invert; }
    bool InvertCulling() const { return mInvertCulling; }

    void SetStaticBatching(bool on) { mStaticBatching = on; }
    // While set, a frame with no screenshot requested runs all but the drawing (culling, callbacks,
    // nested renders, statistics) and presents nothing: for runs that read only some frames, as the
    // windowed tests do, so the frames between cost no rasterising.
    void SetDrawOnlyScreenshots(bool on) { mDrawOnlyScreenshots = on; }

    // The null backend skips the sorted draw lists that nothing reads (culling and the objects'
    // OnWillRender calls still run): ask for them to read the draw and triangle counts and the null
    // backend's billboards. Recording asks for them too.
    void SetDrawLists(bool on) { mDrawLists = on; }
    bool DrawLists() const { return !mBackend->IsNull() || mRecording || mDrawLists; }

    // Draw calls, triangles and billboards count only where draw lists are built.
    const RenderStats& LastFrameStats() const { return mLastStats; }
    const RenderStats& FrameStats() const { return mStats; }
    // Recording builds the draw lists even on the null backend.
    void SetRecording(bool on) { mRecording = on; }
    // Camera renders of the last frame (or the current one while it runs), when recording.
    const std::vector<RenderRecord>& Records() const { return mRecords; }

    std::vector<std::string> CompileAllShaders() { return mBackend->CompileAllShaders(); }
    // "null", or the GL version and renderer strings.
    std::string Describe() const { return mBackend->Describe(); }
    void Finish() { mBackend->Finish(); }
    // The frames' fragment counts from the next frame on (benchmarks: each frame then waits for the
    // GPU); false when the GPU offers none.
    bool SetGpuCounting(bool on) { return mBackend->SetGpuCounting(on); }

private:
    struct Scratch;
    // The most one camera's lists can hold, from the live renderers and particle systems.
    struct ListSizes {
        size_t renderers = 0, perObject = 0, draws = 0, perSystem = 0, particles = 0;
    };
    static ListSizes CountListSizes();
    PassLighting CurrentLighting() const;
    const Material* SkyFor(const Camera& camera) const;
    // One transparent draw per particle system the camera sees, its squares sorted far to near.
    void AppendBillboardDraws(const Camera& camera, const Matrix4x4& view, const FrustumPlanes& planes,
                              Scratch& s);
    // RenderCamera's steps.
    void CullToVisible(const Camera& camera, const FrustumPlanes& planes, Scratch& s);
    static void TellWillRender(Camera& camera, const Ref<Camera>& self, Scratch& s);
    static void SortAndMerge(Scratch& s);
    PassDesc PassFor(Camera& camera, const Matrix4x4& view, const Matrix4x4& proj, const Scratch& s) const;
    void RecordPass(const Camera& camera, const PassDesc& pass, int billboards, const Scratch& s);

    std::unique_ptr<RenderBackend> mBackend;
    Window* mWindow = nullptr;
    int mResizeListener = 0;
    int mScreenWidth;
    int mScreenHeight;
    Loop* mLoop = nullptr;
    int mHook = 0;
    bool mInvertCulling = false;
    bool mStaticBatching = true;
    bool mDrawOnlyScreenshots = false;
    bool mDrawing = true;  // this frame reaches the backend
    bool mRecording = false;
    bool mDrawLists = false;
    bool mInFrame = false;
    int mNesting = 0;
    ListSizes mListSizes;
    std::vector<std::unique_ptr<Scratch>> mScratch;  // one per nesting level, reused
    // The frame's cameras with their place in the camera list, reused from frame to frame.
    struct FrameCamera;
    std::vector<FrameCamera> mFrameCameras;
    std::vector<DrawList2D> mOverlays;
    size_t mOverlayCount = 0;
    OverlayCover mCover;
    PixelBox mShown;  // of the screen, this frame
    std::string mScreenshotPath;
    std::shared_ptr<Texture> mScreenRead;
    bool mScreenshotSaved = false;
    RenderStats mStats;
    RenderStats mLastStats;
    std::vector<RenderRecord> mRecords;
    Renderer* mPrevious = nullptr;
};

}  // namespace eng
