#if KS_HAVE_EPOXY
// Particle billboards on OpenGL: each pass's squares are laid out as camera-facing quads in one
// streamed vertex buffer, then each particle system draws its range with the billboard shader.
#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/core/Log.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/render/gl/GlBackend.h"

namespace eng {
namespace {

// Texels across the default sprite: enough for a smooth edge on a square that fills the screen,
// mipmapped for the usual small ones.
constexpr int cSpriteSize = 64;
constexpr size_t cMinQuadCapacity = 256;  // quads the index buffer starts with

uint8_t ToByte(float v) {
    if (!(v > 0.0f)) return 0;  // NaN too
    return v >= 1.0f ? 255 : static_cast<uint8_t>(v * 255.0f + 0.5f);
}

}  // namespace

void GlBackend::InitBillboards() {
    mBillboardShader = Shader::Find(cBillboardShaderName);

    // White, with alpha falling smoothly from 1 at the centre to 0 at the rim: (1 - r^2)^2.
    std::vector<uint8_t> px(static_cast<size_t>(cSpriteSize * cSpriteSize * 4));
    for (int y = 0; y < cSpriteSize; ++y)
        for (int x = 0; x < cSpriteSize; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f) * 2.0f / cSpriteSize - 1.0f;
            const float dy = (static_cast<float>(y) + 0.5f) * 2.0f / cSpriteSize - 1.0f;
            const float fall = std::max(0.0f, 1.0f - (dx * dx + dy * dy));
            uint8_t* p = &px[static_cast<size_t>((y * cSpriteSize + x) * 4)];
            p[0] = p[1] = p[2] = 255;
            p[3] = ToByte(fall * fall);
        }
    glGenTextures(1, &mParticleSprite);
    glBindTexture(GL_TEXTURE_2D, mParticleSprite);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, cSpriteSize, cSpriteSize, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 px.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    glGenVertexArrays(1, &mBillboardVao);
    glGenBuffers(1, &mBillboardVbo);
    glGenBuffers(1, &mBillboardIbo);
    glBindVertexArray(mBillboardVao);
    glBindBuffer(GL_ARRAY_BUFFER, mBillboardVbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mBillboardIbo);
    const GLsizei stride = sizeof(BillboardVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(BillboardVertex, x)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(BillboardVertex, u)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(BillboardVertex, r)));
    glBindVertexArray(0);
}

void GlBackend::ReleaseBillboards() {
    if (mParticleSprite) glDeleteTextures(1, &mParticleSprite);
    if (mBillboardVao) glDeleteVertexArrays(1, &mBillboardVao);
    const GLuint bufs[2] = {mBillboardVbo, mBillboardIbo};
    glDeleteBuffers(2, bufs);
    mParticleSprite = mBillboardVao = mBillboardVbo = mBillboardIbo = 0;
}

void GlBackend::UploadBillboards(const PassDesc& pass) {
    const size_t count = pass.billboards.size();
    if (count == 0) return;
    // The camera's right and up in world space: the first two rows of the view's rotation.
    const Matrix4x4& v = pass.view;
    const Vector3 right = Vector3(v(0, 0), v(0, 1), v(0, 2)).Normalized();
    const Vector3 up = Vector3(v(1, 0), v(1, 1), v(1, 2)).Normalized();
    mBillboardScratch.reserve(std::max(count, pass.billboardCapacity) * 4);
    mBillboardScratch.resize(count * 4);
    for (size_t i = 0; i < count; ++i) {
        const Billboard& b = pass.billboards[i];
        const Vector3 r = right * (b.size * 0.5f), u = up * (b.size * 0.5f);
        const Vector3 corners[4] = {b.position - r - u, b.position - r + u, b.position + r + u,
                                    b.position + r - u};
        const float uvs[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        const uint8_t cr = ToByte(b.color.r), cg = ToByte(b.color.g), cb = ToByte(b.color.b),
                      ca = ToByte(b.color.a);
        for (int k = 0; k < 4; ++k)
            mBillboardScratch[i * 4 + static_cast<size_t>(k)] = {
                corners[k].x, corners[k].y, corners[k].z, uvs[k][0], uvs[k][1], cr, cg, cb, ca};
    }

    glBindVertexArray(mBillboardVao);
    if (count > mBillboardQuadCapacity) {
        // Two triangles per quad, the same every frame: written again only when more quads come.
        mBillboardQuadCapacity = std::max({cMinQuadCapacity, count * 2, pass.billboardCapacity});
        std::vector<GLuint> indices(mBillboardQuadCapacity * 6);
        for (size_t q = 0; q < mBillboardQuadCapacity; ++q) {
            const auto base = static_cast<GLuint>(q * 4);
            const GLuint quad[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
            std::copy(quad, quad + 6, indices.begin() + static_cast<std::ptrdiff_t>(q * 6));
        }
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mBillboardIbo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)),
                     indices.data(), GL_STATIC_DRAW);
    }
    const size_t bytes = mBillboardScratch.size() * sizeof(BillboardVertex);
    glBindBuffer(GL_ARRAY_BUFFER, mBillboardVbo);
    // A fresh store for each pass, so the driver never waits for the last one's draws.
    if (bytes > mBillboardVboCapacity) mBillboardVboCapacity = bytes * 2;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mBillboardVboCapacity), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), mBillboardScratch.data());
}

bool GlBackend::DrawBillboards(const PassDesc& pass, const DrawItem& d) {
    if (d.billboardFirst < 0 ||
        static_cast<size_t>(d.billboardFirst) + static_cast<size_t>(d.billboardCount) >
            pass.billboards.size())
        return false;
    Program* p = mBillboardShader ? GetProgram(*mBillboardShader, 0, pass.lighting.fog) : nullptr;
    if (!p || !p->ok) return false;
    glUseProgram(p->id);
    ApplyShaderState(*mBillboardShader, pass.invertCulling);
    SetPassUniforms(*p, pass);
    const Texture* t = d.billboardTexture;
    // A target cannot be read while it is drawn into.
    if (t && t == static_cast<const Texture*>(pass.target)) t = nullptr;
    const GLuint tex = t ? TextureFor(t, true) : 0;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, tex ? tex : mParticleSprite);
    glBindVertexArray(mBillboardVao);
    glDrawElements(
        GL_TRIANGLES, d.billboardCount * 6, GL_UNSIGNED_INT,
        reinterpret_cast<const void*>(static_cast<uintptr_t>(d.billboardFirst) * 6 * sizeof(GLuint)));
    return true;
}

}  // namespace eng
#endif
