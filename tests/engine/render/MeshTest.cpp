// Mesh data rules, combining and the procedural builders.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"

using namespace eng;

namespace {

// Every face winds so that its geometric normal agrees with its corners' normals (front faces out),
// indices are in range, and the attribute arrays match.
void ExpectWellFormed(const Mesh& m, const std::string& what) {
    // A failed ASSERT leaves only this helper, not the test that called it, so the caller's own
    // checks still run afterwards.
    ASSERT_GT(m.VertexCount(), 0) << what;
    ASSERT_EQ(m.Normals().size(), m.Vertices().size()) << what;
    ASSERT_EQ(m.UVs().size(), m.Vertices().size()) << what;
    const std::vector<int> tri = m.GetAllTriangles();
    ASSERT_EQ(tri.size() % 3, 0u) << what;
    int faces = 0;
    for (size_t i = 0; i < tri.size(); i += 3) {
        // The range check precedes the lookups below, which would read beyond the vertex array if
        // an index were too large.
        for (int k = 0; k < 3; ++k) ASSERT_LT(tri[i + static_cast<size_t>(k)], m.VertexCount()) << what;
        const Vector3 a = m.Vertices()[static_cast<size_t>(tri[i])],
                      b = m.Vertices()[static_cast<size_t>(tri[i + 1])],
                      c = m.Vertices()[static_cast<size_t>(tri[i + 2])];
        // The cross product follows the winding order a, b, c, and its length is twice the
        // triangle's area. Swapping two corners flips its sign, which is how a face wound the
        // wrong way is caught.
        const Vector3 f = Vector3::Cross(b - a, c - a);
        // Triangles with no area have no direction to compare, so they are skipped and not
        // counted.
        if (f.Magnitude() < 1e-7f) continue;  // pole triangles of a sphere
        // The sum is not normalised because only the sign of the dot product is used. Summing all
        // three corners lets smooth shading tilt single normals away from the face.
        const Vector3 n = m.Normals()[static_cast<size_t>(tri[i])] +
                          m.Normals()[static_cast<size_t>(tri[i + 1])] +
                          m.Normals()[static_cast<size_t>(tri[i + 2])];
        EXPECT_GT(Vector3::Dot(f, n), 0.0f) << what << " face " << i / 3;
        ++faces;
    }
    // This stops a mesh made up entirely of skipped triangles from passing without a single
    // comparison.
    EXPECT_GT(faces, 0) << what;
    // Only u is held to the range 0 to 1, with a little slack for rounding; v is left free.
    for (Vector2 uv : m.UVs()) {
        EXPECT_GE(uv.x, -1e-5f) << what;
        EXPECT_LE(uv.x, 1.0f + 1e-5f) << what;
    }
}

TEST(MeshBuilderTest, BuildersMakeOutwardFacingMeshesOfTheRightSize) {
    std::vector<float> heights(5 * 4);
    // The 5 by 4 samples cycle through 0, 0.5 and 1, which gives the height field its expected
    // bounds height of 1.
    for (size_t i = 0; i < heights.size(); ++i) heights[i] = static_cast<float>(i % 3) * 0.5f;
    struct Case {
        const char* name;
        std::function<std::shared_ptr<Mesh>()> make;
        Vector3 size;  // expected bounds size
    } cases[] = {
        {"box",
         [] {
             return MeshBuilder::Box({2, 3, 4});
         },
         {2, 3, 4}},
        {"sphere", [] { return MeshBuilder::Sphere(1.5f, 16, 8); }, {3, 3, 3}},
        {"capsule", [] { return MeshBuilder::Capsule(0.5f, 3, 12, 4); }, {1, 3, 1}},
        {"cylinder", [] { return MeshBuilder::Cylinder(1, 2, 12); }, {2, 2, 2}},
        {"plane", [] { return MeshBuilder::Plane(10, 6, 4, 3); }, {10, 0, 6}},
        {"height field",
         [&] {
             return MeshBuilder::HeightField(heights, 5, 4, {8, 6});
         },
         {8, 1, 6}},
    };
    // The expected sizes show how the parameters are read. Sphere radius 1.5 gives 3 on each axis,
    // the capsule's height of 3 already includes its caps, and the plane has no thickness.
    for (const Case& c : cases) {
        const auto m = c.make();
        ExpectWellFormed(*m, c.name);
        const Vector3 s = m->GetBounds().Size();
        EXPECT_NEAR(s.x, c.size.x, 0.02f) << c.name;
        EXPECT_NEAR(s.y, c.size.y, 0.02f) << c.name;
        EXPECT_NEAR(s.z, c.size.z, 0.02f) << c.name;
    }
}

TEST(MeshBuilderTest, CountsAndPlacementFollowTheParameters) {
    // Six faces with four corners each make 24 vertices: corners are not shared between faces, so
    // each face can have its own flat normals. Two triangles per face make 12.
    EXPECT_EQ(MeshBuilder::Box()->VertexCount(), 24);
    EXPECT_EQ(MeshBuilder::Box()->TriangleCount(), 12);
    // The last two arguments count cells, not vertices. 4 by 3 cells need 5 by 4 vertices, and
    // each cell is split into two triangles.
    EXPECT_EQ(MeshBuilder::Plane(1, 1, 4, 3)->VertexCount(), 5 * 4);
    EXPECT_EQ(MeshBuilder::Plane(1, 1, 4, 3)->TriangleCount(), 4 * 3 * 2);
    const auto sphere = MeshBuilder::Sphere(2, 10, 6);
    for (Vector3 v : sphere->Vertices()) EXPECT_NEAR(v.Magnitude(), 2.0f, 1e-4f);
    // Height field: sample (column 2, row 1) sits at x = 2/4 × 8, z = 1/3 × 6 with its height.
    std::vector<float> h(5 * 4, 0.0f);
    // Samples are stored row by row, so row 1, column 2 of a field five wide is index 1 × 5 + 2 =
    // 7. The vertices keep the same order, which is why the same index is read back below.
    h[1 * 5 + 2] = 7.0f;
    const auto field = MeshBuilder::HeightField(h, 5, 4, {8, 6});
    const Vector3 v = field->Vertices()[1 * 5 + 2];
    EXPECT_NEAR(v.x, 4.0f, 1e-5f);
    EXPECT_NEAR(v.y, 7.0f, 1e-5f);
    EXPECT_NEAR(v.z, 2.0f, 1e-5f);
}

TEST(MeshBuilderTest, SweptStripFollowsThePathAndFacesUp) {
    const std::vector<Vector3> path = {{0, 0, 0}, {0, 0, 5}, {0, 0, 10}};
    const std::vector<Vector2> profile = {{-1, 0}, {0, 0.2f}, {1, 0}};
    const auto m = MeshBuilder::SweptStrip(path, profile);
    // Each of the three path points gets a copy of the three profile points, 9 vertices in all.
    // Between them lie 2 × 2 quads of two triangles each.
    EXPECT_EQ(m->VertexCount(), 9);
    EXPECT_EQ(m->TriangleCount(), 2 * 2 * 2);
    ExpectWellFormed(*m, "strip");
    for (Vector3 n : m->Normals()) EXPECT_GT(n.y, 0.5f);
    // The side runs along +x for a path along +z with +y up.
    EXPECT_NEAR(m->Vertices()[0].x, -1.0f, 1e-5f);
    // Vertices 0 to 2 are the first section in profile order, so index 0 is the profile's left end
    // and index 2 its right end.
    EXPECT_NEAR(m->Vertices()[2].x, 1.0f, 1e-5f);
    // Scaled sections and a second side.
    const auto scaled = MeshBuilder::SweptStrip(path, profile, Vector3::Up(), {1, 2, 3}, true);
    // The second side has its own vertices, doubling 9 to 18, because its normals must point the
    // opposite way.
    EXPECT_EQ(scaled->VertexCount(), 18);
    // The scales 1, 2 and 3 apply to the path points in turn. The profile is 2 wide, so the last
    // section is the widest at 2 × 3 = 6.
    EXPECT_NEAR(scaled->GetBounds().Size().x, 6.0f, 1e-4f);
    int down = 0;
    // The comparison adds 1 for each normal pointing down; exactly half of the 18 should.
    for (Vector3 n : scaled->Normals()) down += n.y < -0.5f;
    EXPECT_EQ(down, 9);
}

TEST(MeshBuilderTest, BadParametersFallBackAndLog) {
    LogCapture log;
    // A 2 by 2 field needs four samples and gets three. The result is still a full grid of four
    // vertices, with an error logged.
    EXPECT_EQ(MeshBuilder::HeightField({1, 2, 3}, 2, 2, {1, 1})->VertexCount(), 4);
    EXPECT_TRUE(log.Contains("Height field samples", LogLevel::Error));
    // One path point leaves nothing to sweep between, so the result is an empty mesh and not a
    // null pointer.
    EXPECT_EQ(MeshBuilder::SweptStrip({{0, 0, 0}}, {{0, 0}, {1, 0}})->VertexCount(), 0);
    // One segment and one ring are raised to 3 and 2, and the grid has one more vertex than that
    // in each direction, giving 4 × 3 = 12.
    EXPECT_EQ(MeshBuilder::Sphere(1, 1, 1)->VertexCount(), (3 + 1) * (2 + 1));
    EXPECT_TRUE(log.Contains("at least 3 segments"));
}

TEST(MeshTest, TrianglesAndAttributesAreCheckedAgainstTheVertices) {
    LogCapture log;
    Mesh m;
    m.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    m.SetTriangles({0, 1, 2});
    // The version is taken after the valid call, so the check below shows that the two refused
    // calls neither changed the triangles nor marked the mesh as modified.
    const unsigned v = m.Version();
    m.SetTriangles({0, 1, 3});  // no vertex 3
    m.SetTriangles({0, 1});     // not a whole triangle
    EXPECT_EQ(m.GetTriangles(0), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(m.Version(), v);
    EXPECT_EQ(log.Count("triangles ignored"), 2);
    // An attribute array of the wrong length is dropped whole, leaving the normals empty instead
    // of partly filled.
    m.SetNormals({{0, 0, 1}});  // one for three vertices
    EXPECT_TRUE(m.Normals().empty());
    m.SetTriangles({2, 1, 0}, 2);  // sub-mesh 2 makes sub-mesh 1 too
    EXPECT_EQ(m.SubMeshCount(), 3);
    // Sub-mesh 0 holds three indices and the newly made sub-mesh 1 holds none, so sub-mesh 2
    // starts at 3.
    EXPECT_EQ(m.SubMeshIndexStart(2), 3);
    EXPECT_EQ(m.IndexCount(), 6);
    EXPECT_TRUE(m.GetTriangles(7).empty());
    // Both triangles use the same three vertices with opposite winding. The zero sum must stay a
    // zero vector and not turn into NaN when normalised.
    m.RecalculateNormals();
    // Sub-mesh 0 faces −z, sub-mesh 2 +z: they cancel on the shared corners.
    EXPECT_EQ(m.Normals()[0], Vector3::Zero());
}

TEST(MeshTest, CombiningPlacesPartsAndKeepsFacesFrontFacing) {
    const auto box = MeshBuilder::Box();
    const auto plane = MeshBuilder::Plane(2, 2, 1, 1);
    Mesh merged;
    merged.CombineMeshes({{box.get(), -1, Matrix4x4::Translate({10, 0, 0})},
                          {plane.get(), 0, Matrix4x4::TRS({0, 5, 0}, Quaternion::Identity(), {1, 1, -1})}});
    EXPECT_EQ(merged.VertexCount(), 24 + 4);
    EXPECT_EQ(merged.SubMeshCount(), 1);
    EXPECT_EQ(merged.IndexCount(), 36 + 6);
    const Bounds b = merged.GetBounds();
    // The plane spans -1 to 1 in x and sets the minimum. The unit box moved to x = 10 reaches from
    // 9.5 to 10.5 and sets the maximum.
    EXPECT_NEAR(b.Min().x, -1.0f, 1e-5f);
    EXPECT_NEAR(b.Max().x, 10.5f, 1e-5f);
    EXPECT_NEAR(b.Max().y, 5.0f, 1e-5f);
    // The mirrored plane still faces up: its winding was turned round.
    ExpectWellFormed(merged, "merged");
    // Vertex 24 is the plane's first, because the parts are appended in list order after the box's
    // 24 vertices.
    EXPECT_NEAR(merged.Normals()[24].y, 1.0f, 1e-5f);

    Mesh separate;
    // Passing false keeps each part in its own sub-mesh. The vertices still go into one array, so
    // the plane's indices are shifted by the box's 24 vertices.
    separate.CombineMeshes({{box.get(), -1, Matrix4x4::Identity()}, {plane.get(), -1, Matrix4x4::Identity()}},
                           false);
    EXPECT_EQ(separate.SubMeshCount(), 2);
    EXPECT_EQ(separate.GetTriangles(1).size(), 6u);
    EXPECT_EQ(separate.GetTriangles(1)[0], 24 + plane->GetTriangles(0)[0]);

    // Non-uniform scale keeps normals perpendicular to their faces.
    Mesh squashed;
    // The raw pointer to the temporary sphere stays valid because the temporary lives until the
    // end of the whole statement, after CombineMeshes has returned.
    squashed.CombineMeshes({{MeshBuilder::Sphere(1, 12, 8).get(), -1, Matrix4x4::Scale({4, 1, 1})}});
    // Stretching x by 4 turns a face that pointed along (1, 1, 0) towards (0.25, 1, 0), so normals
    // cannot simply be scaled like positions.
    ExpectWellFormed(squashed, "squashed");

    Mesh none;
    // An empty list leaves no vertices but still one sub-mesh, so the count does not drop to zero.
    none.CombineMeshes({});
    EXPECT_EQ(none.VertexCount(), 0);
    EXPECT_EQ(none.SubMeshCount(), 1);
}

TEST(MeshTest, TransformedBoundsEncloseTheTurnedBox) {
    // The arguments are centre and full size, so the box reaches 1 from its centre on each axis.
    const Bounds local({0, 0, 0}, {2, 2, 2});
    const Bounds turned =
        TransformBounds(local, Matrix4x4::TRS({5, 0, 0}, Quaternion::Euler(0, 45, 0), {1, 1, 1}));
    EXPECT_NEAR(turned.center.x, 5.0f, 1e-5f);
    // Turned 45 degrees about y, the half-width in x becomes cos 45° + sin 45°, about 1.414. The
    // height along the turning axis stays at 1.
    EXPECT_NEAR(turned.extents.x, std::sqrt(2.0f), 1e-4f);
    EXPECT_NEAR(turned.extents.y, 1.0f, 1e-5f);
}

}  // namespace
