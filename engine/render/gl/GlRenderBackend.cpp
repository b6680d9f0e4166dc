/*
 * Draws the frame with OpenGL: passes of meshes, sky and billboards, then a 2D overlay, then the
 * buffer swap. BeginFrame leaves a screen clear pending, and the first step that needs it either
 * performs it or, for a pass over the whole screen, replaces it with its own clear. Within a pass,
 * the depth picture comes first, then the target's clear, then the items in their given order,
 * with the background moved behind the opaque geometry where that cannot change the result. GL
 * state carries over between draws, so each step sets what it relies on. Without epoxy, only a
 * factory that returns null is built.
 */
#include "engine/render/gl/GlRenderBackend.h"

#include <algorithm>

#include "engine/core/Log.h"

#if KS_HAVE_EPOXY
#include "engine/render/DrawList2D.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/render/gl/GlBackend.h"
#include "engine/window/Window.h"

namespace eng {
namespace {

// The nearest filters are needed as well as cheap: GL's default minifying filter expects mipmaps,
// and a texture with only its base level would be incomplete under it.
GLuint MakeSolidTexture(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    const uint8_t px[4] = {r, g, b, a};
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return id;
}

// With a model scaled by 2 along x alone, a normal's x is multiplied by 0.5 and its y and z by 1,
// which keeps it at right angles to the stretched surface.
void NormalMatrix(const Matrix4x4& model, float out[9]) {
    // Inverse transpose of the upper 3x3, column-major, so non-uniform scale keeps normals right.
    const Matrix4x4 it = model.Inverse().Transposed();
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) out[c * 3 + r] = it(r, c);
}

constexpr int cOverlayFloatsPerVertex = 8;  // x, y, u, v, r, g, b, a

// Drawn behind everything: an opaque-range draw that neither tests nor writes depth (the sky dome).
bool Behind(const DrawItem& d) {
    // Items without a mesh or material and billboards are ruled out first, so callers may use the
    // material of an item that passes.
    if (!d.mesh || !d.material || d.billboardCount > 0 || d.queue > RenderQueue::Background) return false;
    const ShaderDesc& s = d.material->GetShader()->Desc();
    return !s.zTest && !s.zWrite;
}

// The sky and what lies behind everything may wait until the opaque geometry is down, to be shaded
// only where it shows, when that geometry hides what it covers whatever the order: it tests and
// writes depth and does not blend.
bool BackgroundCanWait(const std::vector<DrawItem>& items) {
    // Stopping at the first later queue relies on the items being sorted by queue. One opaque draw
    // that skips depth writes is enough to refuse: a sky drawn afterwards would find the far depth
    // there and paint over it.
    for (const DrawItem& d : items) {
        if (d.queue > RenderQueue::LastOpaque) break;
        if (Behind(d) || !d.mesh || !d.material) continue;
        const ShaderDesc& s = d.material->GetShader()->Desc();
        if (!s.zTest || !s.zWrite || s.blend != BlendMode::Opaque) return false;
    }
    return true;
}

// Opaque draws behind everything, none of them blending: each pixel they cover shows only them.
bool BehindIsOpaque(const std::vector<DrawItem>& items) {
    // False when there are no such draws at all, since marking pixels in the stencil would then
    // gain nothing.
    bool any = false;
    for (const DrawItem& d : items) {
        if (d.queue > RenderQueue::LastOpaque) break;
        if (!Behind(d)) continue;
        if (d.material->GetShader()->Desc().blend != BlendMode::Opaque) return false;
        any = true;
    }
    return any;
}

bool ReadsDepthTexture(const std::vector<DrawItem>& items) {
    for (const DrawItem& d : items)
        if (d.material && d.material->GetShader()->Desc().readsDepthTexture) return true;
    return false;
}

}  // namespace

GlBackend::GlBackend(Window& window) : mWindow(&window) {}

GlBackend::~GlBackend() {
    // The glDelete calls act on the current context, so this must come first, and the window has
    // to outlive the backend. Names that are still 0 are ignored by the array deletes.
    mWindow->MakeCurrent();
    for (auto& [k, t] : mTextures) ReleaseTexture(t);
    for (auto& [k, m] : mMeshes) ReleaseMesh(m);
    for (auto& [k, d] : mDepthTargets) ReleaseDepthTarget(d);
    for (auto& [k, p] : mPrograms)
        if (p.id) glDeleteProgram(p.id);
    ReleaseBillboards();
    const GLuint tex[3] = {mWhite, mBlack, mGrey};
    glDeleteTextures(3, tex);
    const GLuint vaos[2] = {mSkyVao, mOverlayVao};
    glDeleteVertexArrays(2, vaos);
    const GLuint bufs[2] = {mSkyVbo, mOverlayVbo};
    glDeleteBuffers(2, bufs);
    if (mCountQueries[0]) glDeleteQueries(2, mCountQueries);
}

// Must succeed before any drawing. The version is ten times the major number plus the minor, so
// the floor is OpenGL ES 3.0 or desktop OpenGL 3.3.
bool GlBackend::Init() {
    mWindow->MakeCurrent();
    mGles = !epoxy_is_desktop_gl();
    const int version = epoxy_gl_version();
    if ((mGles && version < 30) || (!mGles && version < 33)) {
        log::Error("render", "OpenGL context too old for the renderer");
        return false;
    }
    mWhite = MakeSolidTexture(255, 255, 255, 255);
    mBlack = MakeSolidTexture(0, 0, 0, 255);
    mGrey = MakeSolidTexture(128, 128, 128, 128);

    // One triangle covering the screen for the sky.
    const float sky[9] = {-1, -1, 0, 3, -1, 0, -1, 3, 0};
    // The corners (-1,-1), (3,-1) and (-1,3) reach past the clip square: the long edge runs
    // through (1,1), so the whole square is covered without a diagonal seam.
    glGenVertexArrays(1, &mSkyVao);
    glGenBuffers(1, &mSkyVbo);
    glBindVertexArray(mSkyVao);
    glBindBuffer(GL_ARRAY_BUFFER, mSkyVbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof sky, sky, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), nullptr);

    glGenVertexArrays(1, &mOverlayVao);
    glGenBuffers(1, &mOverlayVbo);
    glBindVertexArray(mOverlayVao);
    glBindBuffer(GL_ARRAY_BUFFER, mOverlayVbo);
    // Eight floats make 32 bytes a vertex: position at byte 0, uv at 8, colour at 16. Attribute
    // numbers 0, 2 and 3 are the ones Build binds to aPosition, aUV and aColor.
    const GLsizei stride = cOverlayFloatsPerVertex * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(2 * sizeof(float)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(4 * sizeof(float)));
    glBindVertexArray(0);
    InitBillboards();
    // Less-or-equal is what lets the background work: pinned to depth 1, it still passes against a
    // cleared depth of 1. A strict less would reject it everywhere.
    glDepthFunc(GL_LEQUAL);
    GLint stencilBits = 0;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_STENCIL, GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE,
                                          &stencilBits);
    // A GL error here counts as a window without stencil, which only costs the shortcut in
    // DrawBackground.
    mScreenStencil = glGetError() == GL_NO_ERROR && stencilBits > 0;
    return true;
}

void GlBackend::BeginFrame(int& screenWidth, int& screenHeight) {
    mWindow->NotifyResized();
    // A window with no drawable area is treated as one pixel, so the sizes handed to the caller
    // are never 0.
    mScreenWidth = std::max(1, mWindow->DrawableWidth());
    mScreenHeight = std::max(1, mWindow->DrawableHeight());
    screenWidth = mScreenWidth;
    screenHeight = mScreenHeight;
    SweepDeadResources();
    // Nothing left from the last frame shows where no camera draws.
    mScreenClearPending = true;
    mPixelsCleared = 0;
    // Copied once per frame, so that switching the counting halfway through cannot leave a query
    // begun but not ended, or ended but not begun.
    mCountingFrame = mCounting;
    if (mCountingFrame) {
        glBeginQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB, mCountQueries[0]);
        glBeginQuery(GL_SAMPLES_PASSED, mCountQueries[1]);
    }
}

// Returns whether the request was met: switching off always is, switching on only where desktop
// OpenGL offers pipeline statistics. The change takes hold at the next BeginFrame.
bool GlBackend::SetGpuCounting(bool on) {
    const bool offered =
        !mGles && (epoxy_gl_version() >= 46 || epoxy_has_gl_extension("GL_ARB_pipeline_statistics_query"));
    mCounting = on && offered;
    if (mCounting && !mCountQueries[0]) glGenQueries(2, mCountQueries);
    return mCounting || !on;
}

// Ends the queries BeginFrame started, so a counted frame needs this call before the next one
// begins. Asking for the result makes the CPU wait until the GPU has finished the counted work.
GpuFrameCounts GlBackend::EndFrameCounts() {
    if (!mCountingFrame) return {};
    mCountingFrame = false;
    glEndQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB);
    glEndQuery(GL_SAMPLES_PASSED);
    GLuint64 fragments = 0, samples = 0;
    glGetQueryObjectui64v(mCountQueries[0], GL_QUERY_RESULT, &fragments);
    glGetQueryObjectui64v(mCountQueries[1], GL_QUERY_RESULT, &samples);
    return {static_cast<long long>(fragments), static_cast<long long>(samples)};
}

void GlBackend::Clear(GLbitfield bits, long long pixels) {
    glClear(bits);
    // Depth and stencil count as one buffer. Clearing colour, depth and stencil over 100 by 50
    // pixels adds 5000 * 2 = 10000.
    const int buffers = ((bits & GL_COLOR_BUFFER_BIT) ? 1 : 0) +
                        ((bits & (GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT)) ? 1 : 0);
    mPixelsCleared += pixels * buffers;
}

void GlBackend::ClearScreenIfPending() {
    if (!mScreenClearPending) return;
    // glClear obeys the scissor box and the write masks, so whatever the last draw left must be
    // undone first or part of the screen would keep its old contents. The window's framebuffer
    // stays bound, so a pass has to bind its own target after this.
    mScreenClearPending = false;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, mScreenWidth, mScreenHeight);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glStencilMask(0xFF);
    Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | (mScreenStencil ? GL_STENCIL_BUFFER_BIT : 0),
          static_cast<long long>(mScreenWidth) * mScreenHeight);
}

void GlBackend::Present() {
    // Covers a frame in which neither a pass nor the overlay touched the screen.
    ClearScreenIfPending();
    mWindow->SwapBuffers();
}

std::string GlBackend::Describe() const {
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return std::string(version ? version : "?") + " / " + (renderer ? renderer : "?");
}

// Framebuffer 0 is the window. A target that could not be made would end up there too, which is
// why RenderPass gives up on such a pass before it gets here.
void GlBackend::BindTarget(const RenderTexture* target) {
    GLuint fbo = 0;
    if (target)
        if (GpuTexture* g = TargetFor(*target)) fbo = g->fbo;
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
}

void GlBackend::ApplyShaderState(const Shader& s, bool invertCulling) {
    const ShaderDesc& d = s.Desc();
    switch (d.blend) {
        case BlendMode::Opaque:
            glDisable(GL_BLEND);
            break;
        case BlendMode::Alpha:
            glEnable(GL_BLEND);
            // Alpha gets its own factors so that coverage builds up in the target: 0.5 drawn over
            // 0.5 gives 0.5 + 0.5 * 0.5 = 0.75. With the colour factors it would be 0.25 + 0.25 =
            // 0.5.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::Additive:
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
            break;
    }
    if (d.zTest) {
        glEnable(GL_DEPTH_TEST);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    glDepthMask(d.zWrite ? GL_TRUE : GL_FALSE);
    if (d.cull == CullMode::Off) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
        glCullFace(d.cull == CullMode::Back ? GL_BACK : GL_FRONT);
    }
    // Front faces wind clockwise on screen; a mirrored view turns them round.
    glFrontFace(invertCulling ? GL_CCW : GL_CW);
}

// Asking compiles the sky's program if need be, so RenderPass knows before clearing whether the
// sky will really fill in the colour.
bool GlBackend::SkyDraws(const PassDesc& pass) {
    return pass.clear == CameraClearFlags::Skybox && pass.sky &&
           GetProgram(*pass.sky->GetShader(), pass.sky->Variant(), pass.lighting.fog)->ok;
}

void GlBackend::DrawSky(const PassDesc& pass, bool behindGeometry) {
    const Shader& shader = *pass.sky->GetShader();
    Program* p = GetProgram(shader, pass.sky->Variant(), pass.lighting.fog);
    if (!p->ok) return;
    glUseProgram(p->id);
    ApplyShaderState(shader, false);
    // Has to follow ApplyShaderState, which would otherwise put back the sky shader's own depth
    // settings.
    if (behindGeometry) PutBehindGeometry();
    Matrix4x4 rotationOnly = pass.view;
    // Dropping the view's translation keeps the sky infinitely far: moving the camera leaves it
    // still and only turning it shows another part. The inverse then takes a point on the screen
    // back to a direction in the world.
    rotationOnly(0, 3) = rotationOnly(1, 3) = rotationOnly(2, 3) = 0.0f;
    const Matrix4x4 inv = (pass.projection * rotationOnly).Inverse();
    if (p->uInvViewProj >= 0) glUniformMatrix4fv(p->uInvViewProj, 1, GL_FALSE, inv.m);
    SetPassUniforms(*p, pass);
    SetMaterialUniforms(*p, shader, *pass.sky, &pass);
    glBindVertexArray(mSkyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

// Fills `target` with the depth of the opaque draws that write depth, using one depth program for
// all of them. It binds its own framebuffer and viewport, so it runs before the pass binds its
// target.
void GlBackend::DepthPrepass(const PassDesc& pass, const std::vector<DrawItem>& items, DepthTarget& target) {
    const Shader* depthShader = Shader::Find(cDepthShaderName);
    Program* p = depthShader ? GetProgram(*depthShader, 0) : nullptr;
    glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
    glViewport(0, 0, target.width, target.height);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    Clear(GL_DEPTH_BUFFER_BIT, static_cast<long long>(target.width) * target.height);
    // The clear is already done, so without a depth program the texture holds the far plane
    // instead of an older picture.
    if (!p || !p->ok) return;
    glUseProgram(p->id);
    if (p->uView >= 0) glUniformMatrix4fv(p->uView, 1, GL_FALSE, pass.view.m);
    if (p->uProj >= 0) glUniformMatrix4fv(p->uProj, 1, GL_FALSE, pass.projection.m);
    for (const DrawItem& d : items) {
        if (!d.mesh || !d.material || d.queue > RenderQueue::LastOpaque ||
            !d.material->GetShader()->Desc().zWrite)
            continue;
        GpuMesh* gm = MeshFor(*d.mesh);
        if (!gm || d.firstIndex + d.indexCount > d.mesh->IndexCount()) continue;
        // Each draw keeps its own shader's culling and depth state, so the same faces land here as
        // in the real pass; only blending is forced off.
        ApplyShaderState(*d.material->GetShader(), pass.invertCulling);
        glDisable(GL_BLEND);
        if (p->uModel >= 0) glUniformMatrix4fv(p->uModel, 1, GL_FALSE, d.model.m);
        glBindVertexArray(gm->vao);
        glDrawElements(GL_TRIANGLES, d.indexCount, GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<uintptr_t>(d.firstIndex) * sizeof(int)));
    }
    glBindVertexArray(0);
}

void GlBackend::SetFarDepth(bool far) {
    const float nearValue = far ? 1.0f : 0.0f;
    if (mGles) {
        // ES takes these as floats, desktop OpenGL as doubles. With near and far both 1, each
        // fragment gets depth 1 whatever its position.
        glDepthRangef(nearValue, 1.0f);
    } else {
        glDepthRange(nearValue, 1.0);
    }
}

// With `afterGeometry` false only the sky is drawn, because RenderPass then draws the items behind
// everything in its own loop. With it true they are drawn here, and the depth range is put back
// before returning, or later draws would stay pinned to the far plane.
void GlBackend::DrawBackground(const PassDesc& pass, const std::vector<DrawItem>& items, bool afterGeometry,
                               bool stencil, int& calls) {
    const bool sky = pass.clear == CameraClearFlags::Skybox && pass.sky;
    const bool marked = afterGeometry && sky && stencil && BehindIsOpaque(items);
    if (marked) {
        glEnable(GL_STENCIL_TEST);
        glStencilMask(0xFF);
        // A Skybox pass has cleared the stencil to 0 along with the depth. Each fragment of a
        // behind draw that passes the depth test turns its pixel to 1, and the sky is then let
        // through only where 0 remains.
        glStencilFunc(GL_ALWAYS, 1, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
        for (const DrawItem& d : items)
            if (Behind(d) && DrawMesh(pass, d, nullptr, true)) ++calls;
        glStencilFunc(GL_EQUAL, 0, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        DrawSky(pass, true);
        ++calls;
        glDisable(GL_STENCIL_TEST);
        SetFarDepth(false);
        return;
    }
    if (sky) {
        DrawSky(pass, afterGeometry);
        ++calls;
    }
    if (afterGeometry) {
        for (const DrawItem& d : items)
            if (Behind(d) && DrawMesh(pass, d, nullptr, true)) ++calls;
        SetFarDepth(false);
    }
}

void GlBackend::PutBehindGeometry() {
    // At the far plane and depth-tested: only the pixels nothing covers are shaded, as if drawn
    // first and painted over.
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    SetFarDepth(true);
}

// Returns false, drawing nothing, for an empty or out-of-range index span, a mesh without GPU
// buffers, or when even the error shader fails. Pass `last` only if nothing else has changed the
// program or textures since that draw; null forces everything to be set again.
bool GlBackend::DrawMesh(const PassDesc& pass, const DrawItem& d, const DrawItem* last, bool behindGeometry) {
    if (!d.mesh || !d.material) return false;
    if (d.firstIndex < 0 || d.indexCount <= 0 || d.firstIndex + d.indexCount > d.mesh->IndexCount())
        return false;
    const Shader* shader = d.material->GetShader();
    Program* p = GetProgram(*shader, d.material->Variant(), pass.lighting.fog);
    if (!p->ok) {
        shader = Shader::ErrorShader();
        // The error shader is taken in variant 0 without fog, whatever the material or pass asked
        // for.
        p = GetProgram(*shader, 0);
        if (!p->ok) return false;
    }
    GpuMesh* gm = MeshFor(*d.mesh);
    if (!gm) return false;
    const bool sameProgram = last && p == mLastProgram;
    if (!sameProgram) glUseProgram(p->id);
    ApplyShaderState(*shader, pass.invertCulling);
    if (behindGeometry) PutBehindGeometry();
    SetPassUniforms(*p, pass);
    // The version check catches a material edited between two draws that share it. Another program
    // needs its uniforms sent even for the same material, as each program holds its own.
    if (!sameProgram || d.material != last->material || d.material->Version() != mLastVersion)
        SetMaterialUniforms(*p, *shader, *d.material, &pass);
    if (p->uModel >= 0) glUniformMatrix4fv(p->uModel, 1, GL_FALSE, d.model.m);
    if (p->uNormalMatrix >= 0) {
        float n[9];
        NormalMatrix(d.model, n);
        glUniformMatrix3fv(p->uNormalMatrix, 1, GL_FALSE, n);
    }
    glBindVertexArray(gm->vao);
    glDrawElements(GL_TRIANGLES, d.indexCount, GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<uintptr_t>(d.firstIndex) * sizeof(int)));
    mLastProgram = p;
    mLastVersion = d.material->Version();
    return true;
}

int GlBackend::RenderPass(const PassDesc& pass, const std::vector<DrawItem>& items) {
    // Makes SetPassUniforms send this pass's values again to each program it meets.
    ++mPassSerial;
    int calls = 0;
    mDepthTextureForPass = 0;
    // The depth picture is made only when a draw of this pass reads it.
    if (pass.depthTexture && pass.camera && ReadsDepthTexture(items))
        if (DepthTarget* d = DepthTargetFor(*pass.camera, pass.width, pass.height)) {
            DepthPrepass(pass, items, *d);
            mDepthTextureForPass = d->texture;
        }
    if (pass.target && !TargetFor(*pass.target)) return 0;
    if (!pass.target) {
        // A pass over the whole screen clears it for the frame as its own flags say: one that keeps
        // its colour (clearing depth only) keeps last frame's where it draws nothing.
        const bool whole = pass.x <= 0 && pass.y <= 0 && pass.x + pass.width >= mScreenWidth &&
                           pass.y + pass.height >= mScreenHeight;
        // Example on an 800 by 600 screen: a pass covering all of it takes over the pending clear,
        // while one of 400 by 600 has the whole screen cleared first. A full pass that clears
        // nothing goes that second way too, so it draws onto a cleared screen.
        if (whole && pass.clear != CameraClearFlags::Nothing) {
            mScreenClearPending = false;
        } else {
            ClearScreenIfPending();
        }
    }
    // Needed even for the window, because the depth prepass and the pending clear may have bound
    // another framebuffer.
    BindTarget(pass.target);
    glViewport(pass.x, pass.y, pass.width, pass.height);
    glEnable(GL_SCISSOR_TEST);
    glScissor(pass.shown.x0, pass.shown.y0, pass.shown.x1 - pass.shown.x0, pass.shown.y1 - pass.shown.y0);
    GLbitfield clear = 0;
    switch (pass.clear) {
        case CameraClearFlags::Skybox:
            // The sky covers every pixel the geometry leaves: its colour needs no clear under it.
            clear = SkyDraws(pass) ? GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT;
            break;
        case CameraClearFlags::SolidColor:
            clear = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT;
            break;
        case CameraClearFlags::Depth:
            clear = GL_DEPTH_BUFFER_BIT;
            break;
        case CameraClearFlags::Nothing:
            break;
    }
    const bool stencil = !pass.target && mScreenStencil;
    // Stencil is cleared whenever depth is, so DrawBackground finds the zeros its marking counts
    // on.
    if (stencil && (clear & GL_DEPTH_BUFFER_BIT)) clear |= GL_STENCIL_BUFFER_BIT;
    if (clear) {
        glClearColor(pass.clearColor.r, pass.clearColor.g, pass.clearColor.b, pass.clearColor.a);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glDepthMask(GL_TRUE);
        glStencilMask(0xFF);
        Clear(clear, static_cast<long long>(pass.shown.x1 - pass.shown.x0) * (pass.shown.y1 - pass.shown.y0));
    }
    // Full-screen sky under a full-screen sea and land is the costliest overdraw on a software
    // rasteriser: where the order allows, the background goes down after the opaque geometry.
    const bool backgroundWaits = BackgroundCanWait(items);
    bool backgroundDrawn = !backgroundWaits;
    if (!backgroundWaits) DrawBackground(pass, items, false, stencil, calls);

    const DrawItem* last = nullptr;  // the mesh draw before, whose program and material are still set
    bool billboardsUploaded = false;
    for (const DrawItem& d : items) {
        // The last moment for a background that waited: blended draws from here on need the sky
        // already beneath them. It also leaves other programs and textures bound, hence the reset
        // of `last`.
        if (!backgroundDrawn && d.queue > RenderQueue::LastOpaque) {
            DrawBackground(pass, items, true, stencil, calls);
            backgroundDrawn = true;
            last = nullptr;
        }
        if (d.billboardCount > 0) {
            // One upload serves the whole pass: it lays out all of the pass's billboards, and each
            // draw then picks its own range.
            if (!billboardsUploaded) {
                UploadBillboards(pass);
                billboardsUploaded = true;
            }
            if (DrawBillboards(pass, d)) ++calls;
            last = nullptr;  // another program and texture now: the next mesh sets its own again
            continue;
        }
        // These are drawn by DrawBackground, so drawing them here as well would do it twice.
        if (backgroundWaits && Behind(d)) continue;
        if (DrawMesh(pass, d, last, false)) {
            ++calls;
            last = &d;
        }
    }
    // Reached with the background still due when no item lies beyond the opaque queues, or when
    // the pass has no items.
    if (!backgroundDrawn) DrawBackground(pass, items, true, stencil, calls);
    glBindVertexArray(0);
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return calls;
}

void GlBackend::DrawOverlay(const DrawList2D& list, int screenWidth, int screenHeight) {
    size_t vertexCount = 0;
    for (const DrawBatch2D& b : list.batches) vertexCount += b.vertices.size();
    // Comes before the early returns, so an empty overlay still leaves a cleared screen.
    ClearScreenIfPending();
    if (vertexCount == 0) return;
    const Shader* shader = Shader::Find(cOverlayShaderName);
    Program* p = shader ? GetProgram(*shader, 0) : nullptr;
    if (!p || !p->ok) return;

    mOverlayScratch.clear();
    mOverlayScratch.reserve(vertexCount * cOverlayFloatsPerVertex);
    for (const DrawBatch2D& b : list.batches)
        for (const Vertex2D& v : b.vertices)
            mOverlayScratch.insert(mOverlayScratch.end(), {v.position.x, v.position.y, v.uv.x, v.uv.y,
                                                           v.color.r, v.color.g, v.color.b, v.color.a});
    const size_t bytes = mOverlayScratch.size() * sizeof(float);
    glBindVertexArray(mOverlayVao);
    glBindBuffer(GL_ARRAY_BUFFER, mOverlayVbo);
    // A fresh store each frame, so the driver never waits for last frame's draws.
    if (bytes > mOverlayCapacity) mOverlayCapacity = bytes * 2;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mOverlayCapacity), nullptr, GL_STREAM_DRAW);
    // The store grows to twice the need: 1000 bytes from empty makes it 2000, and a later frame of
    // 1500 fits without growing.
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), mOverlayScratch.data());

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, screenWidth, screenHeight);
    glUseProgram(p->id);
    ApplyShaderState(*shader, false);
    if (p->uScreenSize >= 0)
        glUniform2f(p->uScreenSize, static_cast<float>(screenWidth), static_cast<float>(screenHeight));
    glActiveTexture(GL_TEXTURE0);
    GLint first = 0;
    // The batches lie one after another in the buffer in list order, so `first` moves on by each
    // batch's count and later batches cover earlier ones.
    for (const DrawBatch2D& b : list.batches) {
        const auto count = static_cast<GLsizei>(b.vertices.size());
        if (count == 0) continue;
        if (b.clip) {
            // Rounded outwards, so partly covered pixels are kept: from 10.2 to 20.5 gives 10 to
            // 21, a width of 11. An inside-out rectangle becomes an empty one, since glScissor
            // rejects negative sizes.
            const int x0 = mathf::FloorToInt(b.clipRect.XMin()), y0 = mathf::FloorToInt(b.clipRect.YMin());
            const int x1 = mathf::CeilToInt(b.clipRect.XMax()), y1 = mathf::CeilToInt(b.clipRect.YMax());
            glEnable(GL_SCISSOR_TEST);
            glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        if (p->uAlphaMask >= 0) glUniform1i(p->uAlphaMask, b.mode == Draw2DMode::AlphaMask ? 1 : 0);
        const GLuint tex = b.texture ? TextureFor(b.texture, false) : 0;
        // A batch without a texture samples white, 1 in each channel.
        glBindTexture(GL_TEXTURE_2D, tex ? tex : mWhite);
        glDrawArrays(GL_TRIANGLES, first, count);
        first += count;
    }
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
}

// Null means OpenGL could not be set up, already logged, and the caller must cope without this
// backend. The backend keeps a pointer to `window`.
std::unique_ptr<RenderBackend> CreateGlRenderBackend(Window& window) {
    auto backend = std::make_unique<GlBackend>(window);
    if (!backend->Init()) return nullptr;
    return backend;
}

}  // namespace eng

#else  // built without libepoxy

namespace eng {
std::unique_ptr<RenderBackend> CreateGlRenderBackend(Window&) {
    log::Error("render", "Built without OpenGL; no GPU renderer");
    return nullptr;
}
}  // namespace eng

#endif
