/*
 * Turns a list of points into a flat strip that faces the camera. Each draw rebuilds the
 * renderer's own mesh, with two vertices per point and two triangles per segment, and appends one
 * draw item that points at it. Bounds are worked out from the points rather than from the mesh, so
 * they do not depend on an earlier draw.
 */
#include "engine/render/LineRenderer.h"

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/scene/GameObject.h"

namespace eng {

LineRenderer::LineRenderer() : mMesh(std::make_shared<Mesh>()) {
    // Made once and shared by all line renderers, so an edit to this material shows on each one
    // still using it.
    static const std::shared_ptr<Material> cDefault = [] {
        auto m = Material::Create(cUnlitTransparentShaderName);
        m->SetName("Default-Line");
        return m;
    }();
    SetSharedMaterial(cDefault);
}

void LineRenderer::SetPositionCount(int n) {
    mPositions.resize(static_cast<size_t>(n < 0 ? 0 : n));
}

Vector3 LineRenderer::GetPosition(int i) const {
    return i >= 0 && i < PositionCount() ? mPositions[static_cast<size_t>(i)] : Vector3::Zero();
}

void LineRenderer::SetPosition(int i, Vector3 p) {
    if (i >= 0 && i < PositionCount()) mPositions[static_cast<size_t>(i)] = p;
}

Bounds LineRenderer::WorldBounds() const {
    Bounds b;
    if (mPositions.empty()) return Bounds(GetTransform().Position(), Vector3::Zero());
    const Matrix4x4 m = mWorldSpace ? Matrix4x4::Identity() : GetTransform().LocalToWorld();
    const Vector3 first = m.MultiplyPoint3x4(mPositions[0]);
    // Seeding with the first point keeps the box from also covering whatever a default box holds.
    b.SetMinMax(first, first);
    for (const Vector3& p : mPositions) b.Encapsulate(m.MultiplyPoint3x4(p));
    const float pad = mathf::Max(mStartWidth, mEndWidth) * 0.5f;  // the strip reaches this far out
    b.extents += Vector3(pad, pad, pad);
    return b;
}

void LineRenderer::AppendDrawItems(const Camera& camera, const Matrix4x4& view, std::vector<DrawItem>& out) {
    const Material* material = MaterialFor(0);
    // Two points are the minimum for a segment, and this also keeps the division by n - 1 below
    // from being by zero.
    if (!material || mPositions.size() < 2) return;
    const Matrix4x4 toWorld = mWorldSpace ? Matrix4x4::Identity() : GetTransform().LocalToWorld();
    const Vector3 eye = camera.CameraToWorldMatrix().MultiplyPoint3x4(Vector3::Zero());
    const size_t n = mPositions.size();
    std::vector<Vector3> verts;
    std::vector<Color> colors;
    std::vector<Vector2> uvs;
    std::vector<int> tri;
    verts.reserve(n * 2);
    for (size_t i = 0; i < n; ++i) {
        const Vector3 p = toWorld.MultiplyPoint3x4(mPositions[i]);
        // Inner points take their direction from both neighbours, which smooths the corners; the
        // end points stand in for their missing neighbour and use the one segment they have.
        const Vector3 prev = toWorld.MultiplyPoint3x4(mPositions[i == 0 ? 0 : i - 1]);
        const Vector3 next = toWorld.MultiplyPoint3x4(mPositions[i + 1 < n ? i + 1 : n - 1]);
        const float t = static_cast<float>(i) / static_cast<float>(n - 1);
        // Sideways across the view, so the strip always shows its face to the camera.
        const Vector3 side = Vector3::Cross(next - prev, eye - p).Normalized();
        // With five points and widths 0.1 to 0.3, point 1 has t = 0.25, width 0.15 and half 0.075.
        const float half = mathf::LerpUnclamped(mStartWidth, mEndWidth, t) * 0.5f;
        const Color c = Color::Lerp(mStartColor, mEndColor, t);
        verts.push_back(p - side * half);
        verts.push_back(p + side * half);
        colors.push_back(c);
        colors.push_back(c);
        uvs.push_back({t, 0});
        uvs.push_back({t, 1});
    }
    for (int i = 0; i + 1 < static_cast<int>(n); ++i) {
        // Point i owns vertices 2i and 2i + 1, so segment 0 gives triangles 0, 1, 3 and 0, 3, 2.
        const int a = 2 * i, b = 2 * i + 1, c = 2 * i + 3, d = 2 * i + 2;
        tri.insert(tri.end(), {a, b, c, a, c, d});
    }
    mMesh->Clear();
    // Vertices go in first, because the mesh checks colours, UVs and triangle indices against the
    // vertex count.
    mMesh->SetVertices(std::move(verts));
    mMesh->SetColors(std::move(colors));
    mMesh->SetUVs(std::move(uvs));
    mMesh->SetTriangles(std::move(tri), 0);
    DrawItem d;
    d.mesh = mMesh.get();
    d.indexCount = mMesh->IndexCount();
    d.material = material;
    d.object = &GetGameObject();
    d.queue = material->RenderQueue();
    d.depth = view.MultiplyPoint3x4(WorldBounds().center).z;
    out.push_back(d);
}

}  // namespace eng
