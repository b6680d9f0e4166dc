#pragma once
// Engine-internal: the OpenGL backend's class, shared by its topic files.
#include <epoxy/gl.h>

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/render/RenderBackend.h"
#include "engine/scene/Object.h"

namespace eng {

class Shader;
class Window;

class GlBackend final : public RenderBackend {
public:
    explicit GlBackend(Window& window);
    ~GlBackend() override;
    bool Init();

    bool IsNull() const override { return false; }
    void BeginFrame(int& screenWidth, int& screenHeight) override;
    int RenderPass(const PassDesc& pass, const std::vector<DrawItem>& items) override;
    void DrawOverlay(const DrawList2D& list, int screenWidth, int screenHeight) override;
    bool ReadPixels(const RenderTexture* source, Texture& out) override;
    void Present() override;
    void Finish() override { glFinish(); }
    bool SetGpuCounting(bool on) override;
    GpuFrameCounts EndFrameCounts() override;
    long long PixelsCleared() const override { return mPixelsCleared; }
    std::vector<std::string> CompileAllShaders() override;
    std::string Describe() const override;

private:
    // --- programs (GlPrograms.cpp) ---
    struct Program {
        GLuint id = 0;
        bool ok = false;
        std::string error;
        GLint uModel = -1, uView = -1, uProj = -1, uNormalMatrix = -1, uCameraPos = -1;
        GLint uSunDir = -1, uSunColor = -1, uAmbientSky = -1, uAmbientEquator = -1, uAmbientGround = -1;
        GLint uFogColor = -1, uFogParams = -1, uPixelLights = -1, uViewport = -1, uZParams = -1;
        GLint uInvViewProj = -1, uScreenSize = -1, uAlphaMask = -1, uDepthTexture = -1;
        std::vector<GLint> propLocations;  // parallel to the shader's properties
        std::vector<int> textureUnits;     // parallel to the shader's properties; -1 for non-textures
        std::vector<int> propComponents;   // parallel: floats the shader declares (1 to 4; 0 otherwise)
        unsigned passSerial = 0;           // pass whose uniforms it holds
    };
    // A variant's program, with fog when the pass has fog.
    Program* GetProgram(const Shader& shader, int variant, bool fog = false);
    Program* ProgramFor(const Material& material);
    bool Build(Program& p, const Shader& shader, int variant, bool fog);
    void SetPassUniforms(Program& p, const PassDesc& pass);
    void SetMaterialUniforms(Program& p, const Shader& shader, const Material& material,
                             const PassDesc* pass);

    // --- resources (GlResources.cpp) ---
    struct GpuTexture {
        Ref<Texture> owner;
        GLuint id = 0;
        unsigned version = 0;
        int width = 0, height = 0;
        bool mips = false;
        // render targets
        GLuint fbo = 0;
        GLuint depth = 0;
        int depthBits = 0;
    };
    struct GpuMesh {
        Ref<Mesh> owner;
        GLuint vao = 0, vbo = 0, ibo = 0;
        unsigned version = 0;
        bool valid = false;
    };
    struct DepthTarget {
        Ref<Camera> owner;
        GLuint fbo = 0, texture = 0;
        int width = 0, height = 0;
    };
    GLuint TextureFor(const Texture* t, bool mips);
    GLuint DefaultTexture(const std::string& name) const;
    GpuTexture* TargetFor(const RenderTexture& rt);
    GpuMesh* MeshFor(const Mesh& m);
    DepthTarget* DepthTargetFor(const Camera& camera, int width, int height);
    void ReleaseTexture(GpuTexture& t);
    void ReleaseMesh(GpuMesh& m);
    void ReleaseDepthTarget(DepthTarget& d);
    void SweepDeadResources();

    // --- drawing (GlRenderBackend.cpp) ---
    void ApplyShaderState(const Shader& s, bool invertCulling);
    // The pass clears to its sky box and the sky's program is good.
    bool SkyDraws(const PassDesc& pass);
    // The sky, first in the pass or behind the geometry already drawn.
    void DrawSky(const PassDesc& pass, bool behindGeometry);
    // The sky and the draws behind everything, first in the pass or after its opaque geometry. After
    // it, on a target with stencil, the opaque draws behind everything go first and mark their
    // pixels, so the sky is shaded only where they leave a gap: the same picture as the sky painted
    // first and covered, without shading it twice.
    void DrawBackground(const PassDesc& pass, const std::vector<DrawItem>& items, bool afterGeometry,
                        bool stencil, int& calls);
    // One mesh draw; `last` is the draw before it when its program and material are still bound.
    bool DrawMesh(const PassDesc& pass, const DrawItem& d, const DrawItem* last, bool behindGeometry);
    // Depth range pinned to the far plane, or back to the whole range.
    void SetFarDepth(bool far);
    // The state for a draw behind the geometry already drawn, over the shader's own.
    void PutBehindGeometry();
    void DepthPrepass(const PassDesc& pass, const std::vector<DrawItem>& items, DepthTarget& target);
    void BindTarget(const RenderTexture* target);
    // Clears the whole screen if the frame's clear is still pending.
    void ClearScreenIfPending();
    // glClear of `bits` over `pixels` pixels of the bound target, counted.
    void Clear(GLbitfield bits, long long pixels);

    // --- particle billboards (GlBillboards.cpp) ---
    struct BillboardVertex {
        float x, y, z;  // world space, metres
        float u, v;
        uint8_t r, g, b, a;
    };
    void InitBillboards();
    void ReleaseBillboards();
    // Lays out every billboard of the pass as a quad facing its camera.
    void UploadBillboards(const PassDesc& pass);
    bool DrawBillboards(const PassDesc& pass, const DrawItem& d);

    Window* mWindow;
    bool mGles = false;
    Program* mLastProgram = nullptr;                          // of the last mesh draw
    unsigned mLastVersion = 0;                                // its material's version then
    std::map<std::tuple<int, int, bool>, Program> mPrograms;  // (shader index, variant, fog)
    std::unordered_map<const Texture*, GpuTexture> mTextures;
    std::unordered_map<const Mesh*, GpuMesh> mMeshes;
    std::unordered_map<const Camera*, DepthTarget> mDepthTargets;
    GLuint mWhite = 0, mBlack = 0, mGrey = 0;
    GLuint mSkyVao = 0, mSkyVbo = 0;
    GLuint mOverlayVao = 0, mOverlayVbo = 0;
    size_t mOverlayCapacity = 0;  // bytes
    std::vector<float> mOverlayScratch;
    const Shader* mBillboardShader = nullptr;
    GLuint mParticleSprite = 0;  // the soft round sprite of particle systems without a texture
    GLuint mBillboardVao = 0, mBillboardVbo = 0, mBillboardIbo = 0;
    size_t mBillboardVboCapacity = 0;   // bytes
    size_t mBillboardQuadCapacity = 0;  // quads the index buffer covers
    std::vector<BillboardVertex> mBillboardScratch;
    unsigned mPassSerial = 0;
    GLuint mDepthTextureForPass = 0;  // bound as _CameraDepthTexture during the current pass
    int mScreenWidth = 1, mScreenHeight = 1;
    bool mScreenStencil = false;  // the window's framebuffer has stencil bits
    // The frame's clear of the whole screen, not yet done: the first pass that covers all of the
    // screen clears it instead, as its flags say, so the screen is not cleared twice.
    bool mScreenClearPending = false;
    long long mPixelsCleared = 0;      // this frame, each buffer counted
    bool mCounting = false;            // GPU counts asked for
    bool mCountingFrame = false;       // this frame's queries are running
    GLuint mCountQueries[2] = {0, 0};  // fragment-shader invocations, samples passed
};

}  // namespace eng
