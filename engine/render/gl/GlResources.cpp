/*
 * Keeps GPU copies of textures, render targets, camera depth textures and meshes, and reads
 * finished pixels back. Each lookup finds an entry keyed by the object's address, checks that its
 * owner handle still names that object, and rebuilds or re-uploads only when the size, version or
 * another recorded property differs. Plain textures and render textures share one map, so
 * TextureFor passes render textures on to TargetFor. SweepDeadResources later frees entries whose
 * owner has died. All of it needs the GL context current, and the lookups change the bound
 * texture, framebuffer or vertex array as they work.
 */
#if KS_HAVE_EPOXY
#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/gl/GlBackend.h"

namespace eng {
namespace {

// Interleaved vertex: position, normal, uv (floats) and colour (bytes).
struct PackedVertex {
    float px, py, pz;
    float nx, ny, nz;
    float u, v;
    uint8_t r, g, b, a;
};
// Eight 4-byte floats and four colour bytes make 32 + 4 = 36. The same size is the stride given to
// GL in MeshFor, so padding or a new field must be matched there.
static_assert(sizeof(PackedVertex) == 36);

// Clamping first keeps the cast within a byte, and adding 0.5 rounds to nearest: 0.5 gives 127.5 +
// 0.5 = 128, and 1.0 gives 255.5, cut to 255.
uint8_t ToByte(float v) {
    return static_cast<uint8_t>(mathf::Clamp01(v) * 255.0f + 0.5f);
}

// Sets state on whichever texture is bound to GL_TEXTURE_2D, so bind first. Pass mips only when
// the levels exist: a mipmap filter on a texture without them makes it incomplete and it won't
// sample properly. Magnification has no mipmap modes, so it uses the plain filter.
void ApplySampler(const Texture& t, bool mips) {
    const bool point = t.Filter() == TextureFilter::Point;
    const GLint mag = point ? GL_NEAREST : GL_LINEAR;
    const GLint min = mips ? (point ? GL_NEAREST_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_NEAREST) : mag;
    const GLint wrap = t.Wrap() == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

}  // namespace

// Any name not matched here, including an empty one, gets white.
GLuint GlBackend::DefaultTexture(const std::string& name) const {
    if (name == "black") return mBlack;
    if (name == "grey" || name == "gray") return mGrey;
    return mWhite;
}

// The reset clears the owner as well as the GL names, so a caller that goes on using the entry
// must set the owner again.
void GlBackend::ReleaseTexture(GpuTexture& t) {
    if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
    if (t.depth) glDeleteRenderbuffers(1, &t.depth);
    if (t.id) glDeleteTextures(1, &t.id);
    t = GpuTexture{};
}

void GlBackend::ReleaseMesh(GpuMesh& m) {
    if (m.vao) glDeleteVertexArrays(1, &m.vao);
    if (m.vbo) glDeleteBuffers(1, &m.vbo);
    if (m.ibo) glDeleteBuffers(1, &m.ibo);
    m = GpuMesh{};
}

void GlBackend::ReleaseDepthTarget(DepthTarget& d) {
    if (d.fbo) glDeleteFramebuffers(1, &d.fbo);
    if (d.texture) glDeleteTextures(1, &d.texture);
    d = DepthTarget{};
}

// TargetFor, DepthTargetFor and MeshFor return pointers into these maps, so a pointer kept across
// this call dangles if its entry is erased.
void GlBackend::SweepDeadResources() {
    // Scene objects free their GPU copies here, once their handles read null.
    for (auto it = mTextures.begin(); it != mTextures.end();)
        if (!it->second.owner) {
            ReleaseTexture(it->second);
            // erase returns the next entry; the erased iterator can't be advanced.
            it = mTextures.erase(it);
        } else {
            ++it;
        }
    for (auto it = mMeshes.begin(); it != mMeshes.end();)
        if (!it->second.owner) {
            ReleaseMesh(it->second);
            it = mMeshes.erase(it);
        } else {
            ++it;
        }
    for (auto it = mDepthTargets.begin(); it != mDepthTargets.end();)
        if (!it->second.owner) {
            ReleaseDepthTarget(it->second);
            it = mDepthTargets.erase(it);
        } else {
            ++it;
        }
}

// Returns 0, GL's name for no texture, when there is nothing usable to bind. The mips request is
// ignored for render textures, which keep a single level.
GLuint GlBackend::TextureFor(const Texture* t, bool mips) {
    if (!t || t->Width() <= 0 || t->Height() <= 0) return 0;
    if (const auto* rt = dynamic_cast<const RenderTexture*>(t)) {
        GpuTexture* g = TargetFor(*rt);
        return g ? g->id : 0;
    }
    GpuTexture& g = mTextures[t];
    // The address may belong to a new texture since the old one died: start afresh.
    if (g.owner.Get() != t) {
        ReleaseTexture(g);
        g.owner = Ref<Texture>(const_cast<Texture*>(t));
    }
    // Mips are sticky: once requested, they stay and also serve callers that don't ask for them. A
    // texture first uploaded without them falls through here on the first request with mips and is
    // uploaded again, even at the same version.
    if (g.id && g.version == t->Version() && (g.mips || !mips)) return g.id;
    const bool resized = !g.id || g.width != t->Width() || g.height != t->Height();
    if (!g.id) glGenTextures(1, &g.id);
    glBindTexture(GL_TEXTURE_2D, g.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Storage is allocated only for a new texture or a changed size; otherwise the pixels are
    // overwritten in place under the same GL name.
    if (resized) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->Width(), t->Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     t->Pixels().data());
    } else {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, t->Width(), t->Height(), GL_RGBA, GL_UNSIGNED_BYTE,
                        t->Pixels().data());
    }
    g.mips = g.mips || mips;
    // Level 0 has just been replaced, so the smaller levels must be rebuilt from it or they would
    // show the old image.
    if (g.mips) glGenerateMipmap(GL_TEXTURE_2D);
    ApplySampler(*t, g.mips);
    g.width = t->Width();
    g.height = t->Height();
    g.version = t->Version();
    return g.id;
}

// Returns null for an empty size or an incomplete framebuffer. A rebuild or a failure leaves
// framebuffer 0 bound, so bind the target after calling this, not before.
GlBackend::GpuTexture* GlBackend::TargetFor(const RenderTexture& rt) {
    if (rt.Width() <= 0 || rt.Height() <= 0) return nullptr;
    GpuTexture& g = mTextures[&rt];
    if (g.owner.Get() != &rt) {
        ReleaseTexture(g);
        g.owner = Ref<Texture>(const_cast<RenderTexture*>(&rt));
    }
    if (g.fbo && g.width == rt.Width() && g.height == rt.Height() && g.depthBits == rt.DepthBits()) {
        // The image lives on the GPU, so a new version at the same size only refreshes the sampler
        // and keeps what was drawn.
        if (g.version != rt.Version()) {
            glBindTexture(GL_TEXTURE_2D, g.id);
            ApplySampler(rt, false);
            g.version = rt.Version();
        }
        return &g;
    }
    ReleaseTexture(g);
    // ReleaseTexture cleared the owner; left null, the next sweep would delete this live target.
    g.owner = Ref<Texture>(const_cast<RenderTexture*>(&rt));
    glGenTextures(1, &g.id);
    glBindTexture(GL_TEXTURE_2D, g.id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rt.Width(), rt.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    ApplySampler(rt, false);
    glGenFramebuffers(1, &g.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, g.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, g.id, 0);
    if (rt.DepthBits() > 0) {
        glGenRenderbuffers(1, &g.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, g.depth);
        // A request for 16 gets 16 bits and any other positive one gets 24. The requested number
        // is what is stored in depthBits, so asking for 32 again still matches and doesn't
        // rebuild.
        glRenderbufferStorage(GL_RENDERBUFFER,
                              rt.DepthBits() == 16 ? GL_DEPTH_COMPONENT16 : GL_DEPTH_COMPONENT24, rt.Width(),
                              rt.Height());
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, g.depth);
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        log::Error("render", "Render texture could not be made; nothing drawn into it");
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        ReleaseTexture(g);
        // Dropping the entry means the next call tries again from scratch, and g must not be
        // touched after this.
        mTextures.erase(&rt);
        return nullptr;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    g.width = rt.Width();
    g.height = rt.Height();
    g.depthBits = rt.DepthBits();
    g.version = rt.Version();
    return &g;
}

// One depth-only target per camera, rebuilt when the asked size differs from the stored one. Null
// means it could not be made.
GlBackend::DepthTarget* GlBackend::DepthTargetFor(const Camera& camera, int width, int height) {
    DepthTarget& d = mDepthTargets[&camera];
    if (d.owner.Get() != &camera) {
        ReleaseDepthTarget(d);
        d.owner = Ref<Camera>(const_cast<Camera*>(&camera));
    }
    if (d.fbo && d.width == width && d.height == height) return &d;
    ReleaseDepthTarget(d);
    d.owner = Ref<Camera>(const_cast<Camera*>(&camera));
    glGenTextures(1, &d.texture);
    glBindTexture(GL_TEXTURE_2D, d.texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, width, height, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    // Depth textures filter by nearest only on ES 3.0.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &d.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, d.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, d.texture, 0);
    // There is no colour attachment, and desktop GL 3.3 calls a framebuffer incomplete if its draw
    // or read buffer names a missing one. Both settings belong to the bound framebuffer, so they
    // are made before the status check. ES 3.0 has only the plural glDrawBuffers.
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        log::Error("render", "Camera depth texture could not be made; the sea shows opaque");
        ReleaseDepthTarget(d);
        mDepthTargets.erase(&camera);
        return nullptr;
    }
    d.width = width;
    d.height = height;
    return &d;
}

// Returns null when the indices don't fit the vertices. That result is cached with the version, so
// a bad mesh is checked and logged once per version, not on every call.
GlBackend::GpuMesh* GlBackend::MeshFor(const Mesh& m) {
    GpuMesh& g = mMeshes[&m];
    if (g.owner.Get() != &m) {
        ReleaseMesh(g);
        g.owner = Ref<Mesh>(const_cast<Mesh*>(&m));
    }
    if (g.vao && g.version == m.Version()) return g.valid ? &g : nullptr;
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        // The vertex array remembers this index buffer binding, so it must be bound first. It
        // doesn't remember the GL_ARRAY_BUFFER binding, which is why the update branch below binds
        // vbo again.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
        const GLsizei stride = sizeof(PackedVertex);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(PackedVertex, px)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(PackedVertex, nx)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(PackedVertex, u)));
        glEnableVertexAttribArray(3);
        // GL_TRUE scales the bytes to 0..1, so 255 reaches the shader as 1.0.
        glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<const void*>(offsetof(PackedVertex, r)));
    } else {
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    }
    g.version = m.Version();
    // Missing attributes read neutral values: normal up, uv zero, colour white.
    const auto& pos = m.Vertices();
    const auto& nor = m.Normals();
    const auto& uv = m.UVs();
    const auto& col = m.Colors();
    std::vector<PackedVertex> verts(pos.size());
    for (size_t i = 0; i < pos.size(); ++i) {
        PackedVertex& v = verts[i];
        v.px = pos[i].x, v.py = pos[i].y, v.pz = pos[i].z;
        // An attribute array counts only if it matches the position count exactly: with 24
        // positions and 20 normals, all 24 vertices get the up normal.
        const Vector3 n = nor.size() == pos.size() ? nor[i] : Vector3::Up();
        v.nx = n.x, v.ny = n.y, v.nz = n.z;
        const Vector2 t = uv.size() == pos.size() ? uv[i] : Vector2();
        v.u = t.x, v.v = t.y;
        const Color c = col.size() == pos.size() ? col[i] : Color::White();
        v.r = ToByte(c.r), v.g = ToByte(c.g), v.b = ToByte(c.b), v.a = ToByte(c.a);
    }
    const std::vector<int> indices = m.GetAllTriangles();
    // The mesh refuses bad indices, but its vertices may have shrunk since: check before the GPU does.
    g.valid = true;
    for (int i : indices)
        if (i < 0 || i >= static_cast<int>(pos.size())) {
            log::Error("render", "Mesh indices name missing vertices; not drawn");
            g.valid = false;
            break;
        }
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(PackedVertex)), verts.data(),
                 GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(int)),
                 indices.data(), GL_STATIC_DRAW);
    // Unbinding stops a later index buffer bind from replacing the one stored in this vertex
    // array.
    glBindVertexArray(0);
    return g.valid ? &g : nullptr;
}

// Reads source, or the screen's back buffer when source is null, into out. If the target can't be
// had, out is left untouched; if GL reports an error at the end, out may already have been resized
// and written.
bool GlBackend::ReadPixels(const RenderTexture* source, Texture& out) {
    // Drains errors left by earlier calls, so the check at the end reports only those raised from
    // here on.
    while (glGetError() != GL_NO_ERROR) {
    }
    int w = mScreenWidth, h = mScreenHeight;
    if (source) {
        GpuTexture* g = TargetFor(*source);
        if (!g) return false;
        glBindFramebuffer(GL_FRAMEBUFFER, g->fbo);
        w = g->width;
        h = g->height;
    } else {
        ClearScreenIfPending();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glReadBuffer(GL_BACK);
    }
    if (out.Width() != w || out.Height() != h || !out.HasPixels()) out.Resize(w, h);
    // RGBA rows are always a multiple of 4 bytes (a width of 3 gives 12), so this alignment adds
    // no padding and the rows pack tightly into out.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    // GL's first row is the bottom one, as in Texture.
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, out.MutablePixels().data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    out.Apply();
    return glGetError() == GL_NO_ERROR;
}

}  // namespace eng
#endif
