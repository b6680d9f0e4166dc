/*
 * Builds meshes from formulas: the public functions fill a local Builder with vertices, join them
 * into triangles and hand the result over as one mesh. QuadFacing settles most windings by
 * comparing a quad's own normal with a rough outward direction, so callers need not work out the
 * corner order. Segment counts go through AtLeast first, because the loops divide by them. Round
 * shapes repeat their first column at the end, at the same position, so u can run from 0 to 1
 * without wrapping back. Height fields and swept strips take their normals from the finished
 * triangles instead of a formula.
 */
#include "engine/render/MeshBuilder.h"

#include "engine/core/Log.h"

namespace eng::MeshBuilder {
namespace {

// The three vertex arrays grow together, one entry each per Add, so an index in `tri` names the
// same vertex in all of them. Mesh drops attributes whose length differs from the vertex count, so
// nothing should be pushed to one array alone.
struct Builder {
    std::vector<Vector3> v;
    std::vector<Vector3> n;
    std::vector<Vector2> uv;
    std::vector<int> tri;

    int Add(Vector3 p, Vector3 normal, Vector2 t) {
        v.push_back(p);
        n.push_back(normal);
        uv.push_back(t);
        return static_cast<int>(v.size()) - 1;
    }
    // Quad a, b, c, d (around its edge) wound so its front faces `outward`; degenerate halves are
    // still emitted so grids stay regular.
    void QuadFacing(int a, int b, int c, int d, Vector3 outward) {
        // Sums the normals of both halves, a-b-c and a-c-d. When one half has collapsed to a line,
        // as at a sphere's pole, it adds about nothing and the other half decides the direction.
        const Vector3 f = Vector3::Cross(v[static_cast<size_t>(b)] - v[static_cast<size_t>(a)],
                                         v[static_cast<size_t>(c)] - v[static_cast<size_t>(a)]) +
                          Vector3::Cross(v[static_cast<size_t>(c)] - v[static_cast<size_t>(a)],
                                         v[static_cast<size_t>(d)] - v[static_cast<size_t>(a)]);
        // Only the sign matters, so `outward` need not be unit length or exact. A quad with no
        // area gives 0 and keeps the given order.
        if (Vector3::Dot(f, outward) >= 0.0f)
            tri.insert(tri.end(), {a, b, c, a, c, d});
        else
            tri.insert(tri.end(), {a, c, b, a, d, c});
    }
    // Moves the arrays out, so the builder is spent afterwards. Vertices must go in first:
    // SetTriangles refuses indices without a vertex, and the other attributes are checked against
    // the vertex count. With recalcNormals the normals given to Add are thrown away, and the
    // triangles must already be set for the new ones to be summed from.
    std::shared_ptr<Mesh> Finish(bool recalcNormals = false) {
        auto m = std::make_shared<Mesh>();
        m->SetVertices(std::move(v));
        m->SetTriangles(std::move(tri), 0);
        if (recalcNormals) {
            m->RecalculateNormals();
        } else {
            m->SetNormals(std::move(n));
        }
        m->SetUVs(std::move(uv));
        return m;
    }
};

// Returns the value, or logs `what` and returns the minimum, so a bad count still gives a usable
// mesh.
int AtLeast(int value, int minimum, const char* what) {
    if (value >= minimum) return value;
    log::Warning("render", what);
    return minimum;
}

// Unit direction in the xz plane: angle 0 is +x and a quarter turn is +z.
Vector3 Ring(float angleRad) {
    return {mathf::Cos(angleRad), 0.0f, mathf::Sin(angleRad)};
}

}  // namespace

std::shared_ptr<Mesh> Box(Vector3 size) {
    Builder b;
    const Vector3 h = size * 0.5f;
    struct Face {
        Vector3 n, up;
    };
    // Each face's `up` is perpendicular to its normal, so Cross gives a unit `right` along an
    // axis.
    static constexpr Face cFaces[6] = {{{1, 0, 0}, {0, 1, 0}}, {{-1, 0, 0}, {0, 1, 0}},
                                       {{0, 1, 0}, {0, 0, 1}}, {{0, -1, 0}, {0, 0, -1}},
                                       {{0, 0, 1}, {0, 1, 0}}, {{0, 0, -1}, {0, 1, 0}}};
    for (const Face& f : cFaces) {
        // Seen from outside: up on screen is f.up, right is Cross(n, up).
        const Vector3 right = Vector3::Cross(f.n, f.up);
        // Scaling by the half size picks out the one axis each vector lies on. For size (2, 4, 6)
        // the +x face has c = (1, 0, 0), r = (0, 0, 3) and u = (0, 2, 0), so bl is (1, -2, -3) and
        // tr is (1, 2, 3).
        const Vector3 c = Vector3::Scale(f.n, h);
        const Vector3 r = Vector3::Scale(right, h), u = Vector3::Scale(f.up, h);
        const int bl = b.Add(c - r - u, f.n, {0, 0});
        const int tl = b.Add(c - r + u, f.n, {0, 1});
        const int tr = b.Add(c + r + u, f.n, {1, 1});
        const int br = b.Add(c + r - u, f.n, {1, 0});
        b.QuadFacing(bl, tl, tr, br, f.n);
    }
    return b.Finish();
}

std::shared_ptr<Mesh> Sphere(float radius, int longitude, int latitude) {
    longitude = AtLeast(longitude, 3, "Sphere needs at least 3 segments");
    latitude = AtLeast(latitude, 2, "Sphere needs at least 2 bands");
    Builder b;
    for (int i = 0; i <= latitude; ++i) {
        // The angle from the top pole, 0 to pi. Sine shrinks the ring and cosine sets its height,
        // so each pole is a whole row of vertices at one point, each with its own u.
        const float theta = mathf::cPi * static_cast<float>(i) / static_cast<float>(latitude);
        for (int j = 0; j <= longitude; ++j) {
            const float phi = 2.0f * mathf::cPi * static_cast<float>(j) / static_cast<float>(longitude);
            const Vector3 d = Ring(phi) * mathf::Sin(theta) + Vector3(0, mathf::Cos(theta), 0);
            b.Add(d * radius, d,
                  {static_cast<float>(j) / static_cast<float>(longitude),
                   1.0f - static_cast<float>(i) / static_cast<float>(latitude)});
        }
    }
    // A row holds longitude + 1 vertices because of the repeated seam column. With 24 segments,
    // band 1 and segment 2 give a = 27 and c = 52, so the quad is 27, 28, 53, 52.
    const int row = longitude + 1;
    for (int i = 0; i < latitude; ++i)
        for (int j = 0; j < longitude; ++j) {
            const int a = i * row + j, c = (i + 1) * row + j;
            // The normals at two opposite corners add up to a direction out through the middle of
            // the quad.
            const Vector3 out = b.n[static_cast<size_t>(a)] + b.n[static_cast<size_t>(c + 1)];
            b.QuadFacing(a, a + 1, c + 1, c, out);
        }
    return b.Finish();
}

std::shared_ptr<Mesh> Capsule(float radius, float height, int segments, int capRings) {
    segments = AtLeast(segments, 3, "Capsule needs at least 3 segments");
    capRings = AtLeast(capRings, 1, "Capsule needs at least 1 cap ring");
    if (height < 2.0f * radius) {
        log::Warning("render", "Capsule shorter than its diameter; made a sphere");
        height = 2.0f * radius;
    }
    // Half the length of the straight part: height 2 and radius 0.5 give 0.5. After the check
    // above it is not negative.
    const float halfBody = height * 0.5f - radius;
    Builder b;
    // Rows from the top pole to the bottom pole; the equator appears twice, once per hemisphere.
    int rows = 0;
    // The first hemisphere sweeps theta from 0 to a quarter turn and is raised by halfBody, the
    // second goes on to a half turn and is lowered by it. The quads between the two equator rows
    // therefore form the straight wall, with no code of its own; for a sphere that strip has no
    // height.
    for (int hemi = 0; hemi < 2; ++hemi)
        for (int i = 0; i <= capRings; ++i, ++rows) {
            const float theta =
                mathf::cPi * 0.5f *
                (static_cast<float>(i) / static_cast<float>(capRings) + static_cast<float>(hemi));
            const float yOff = hemi == 0 ? halfBody : -halfBody;
            for (int j = 0; j <= segments; ++j) {
                const float phi = 2.0f * mathf::cPi * static_cast<float>(j) / static_cast<float>(segments);
                const Vector3 d = Ring(phi) * mathf::Sin(theta) + Vector3(0, mathf::Cos(theta), 0);
                const Vector3 p = d * radius + Vector3(0, yOff, 0);
                // v follows the height, not the angle, so the texture is not stretched along the
                // wall. With radius 0.5 and height 2 the upper equator, at y = 0.5, gets v = 0.75.
                b.Add(p, d, {static_cast<float>(j) / static_cast<float>(segments), 0.5f + p.y / height});
            }
        }
    const int row = segments + 1;
    for (int i = 0; i + 1 < rows; ++i)
        for (int j = 0; j < segments; ++j) {
            const int a = i * row + j, c = (i + 1) * row + j;
            const Vector3 out = b.n[static_cast<size_t>(a)] + b.n[static_cast<size_t>(c + 1)];
            b.QuadFacing(a, a + 1, c + 1, c, out);
        }
    return b.Finish();
}

std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments, bool caps) {
    segments = AtLeast(segments, 3, "Cylinder needs at least 3 segments");
    Builder b;
    const float h = height * 0.5f;
    // Vertices go in as pairs, top at even indices and bottom at odd ones, which the wall loop
    // below relies on.
    for (int j = 0; j <= segments; ++j) {
        const float u = static_cast<float>(j) / static_cast<float>(segments);
        const Vector3 d = Ring(2.0f * mathf::cPi * u);
        b.Add(d * radius + Vector3(0, h, 0), d, {u, 1});
        b.Add(d * radius + Vector3(0, -h, 0), d, {u, 0});
    }
    for (int j = 0; j < segments; ++j) {
        const int t0 = 2 * j, b0 = 2 * j + 1, t1 = 2 * j + 2, b1 = 2 * j + 3;
        // The two radial normals add up to the middle of the segment. With only 2 segments they
        // would be opposite and cancel out, leaving no outward direction.
        b.QuadFacing(b0, t0, t1, b1, b.n[static_cast<size_t>(t0)] + b.n[static_cast<size_t>(t1)]);
    }
    if (caps) {
        // Caps have their own rim vertices, since the wall's point sideways and would shade the
        // edge as if it were round.
        for (float side : {1.0f, -1.0f}) {
            const Vector3 n(0, side, 0);
            const int centre = b.Add({0, h * side, 0}, n, {0.5f, 0.5f});
            const int first = static_cast<int>(b.v.size());
            for (int j = 0; j <= segments; ++j) {
                const Vector3 d =
                    Ring(2.0f * mathf::cPi * static_cast<float>(j) / static_cast<float>(segments));
                b.Add(d * radius + Vector3(0, h * side, 0), n, {0.5f + d.x * 0.5f, 0.5f + d.z * 0.5f});
            }
            for (int j = 0; j < segments; ++j) {
                const int a = first + j, c = first + j + 1;
                // The rim runs from +x towards +z on both caps, and that order faces down. The
                // test therefore swaps it for the top cap and keeps it for the bottom one.
                const Vector3 f =
                    Vector3::Cross(b.v[static_cast<size_t>(a)] - b.v[static_cast<size_t>(centre)],
                                   b.v[static_cast<size_t>(c)] - b.v[static_cast<size_t>(centre)]);
                if (Vector3::Dot(f, n) >= 0.0f)
                    b.tri.insert(b.tri.end(), {centre, a, c});
                else
                    b.tri.insert(b.tri.end(), {centre, c, a});
            }
        }
    }
    return b.Finish();
}

std::shared_ptr<Mesh> Plane(float width, float depth, int xSegments, int zSegments) {
    xSegments = AtLeast(xSegments, 1, "Plane needs at least 1 segment per side");
    zSegments = AtLeast(zSegments, 1, "Plane needs at least 1 segment per side");
    Builder b;
    for (int iz = 0; iz <= zSegments; ++iz)
        for (int ix = 0; ix <= xSegments; ++ix) {
            const float u = static_cast<float>(ix) / static_cast<float>(xSegments);
            const float v = static_cast<float>(iz) / static_cast<float>(zSegments);
            b.Add({(u - 0.5f) * width, 0, (v - 0.5f) * depth}, Vector3::Up(), {u, v});
        }
    const int row = xSegments + 1;
    for (int iz = 0; iz < zSegments; ++iz)
        for (int ix = 0; ix < xSegments; ++ix) {
            const int a = iz * row + ix;
            // This order already faces +y for positive sizes; a negative width or depth mirrors
            // the grid, and QuadFacing then flips it.
            b.QuadFacing(a, a + row, a + row + 1, a + 1, Vector3::Up());
        }
    return b.Finish();
}

std::shared_ptr<Mesh> HeightField(const std::vector<float>& heights, int columns, int rows, Vector2 size) {
    // The product is taken in size_t so large counts do not overflow int. The fallback call passes
    // this test with 4 samples for 2 x 2, so it recurses only once.
    if (columns < 2 || rows < 2 ||
        heights.size() != static_cast<size_t>(columns) * static_cast<size_t>(rows)) {
        log::Error("render", "Height field samples do not match its size; made a flat 2 x 2 field");
        return HeightField({0, 0, 0, 0}, 2, 2, size);
    }
    Builder b;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            // Dividing by columns - 1 puts the last sample right on the far edge: 5 columns over
            // size.x = 8 lie 2 apart.
            const float u = static_cast<float>(c) / static_cast<float>(columns - 1);
            const float v = static_cast<float>(r) / static_cast<float>(rows - 1);
            b.Add({u * size.x, heights[static_cast<size_t>(r * columns + c)], v * size.y}, Vector3::Up(),
                  {u, v});
        }
    for (int r = 0; r + 1 < rows; ++r)
        for (int c = 0; c + 1 < columns; ++c) {
            const int a = r * columns + c;
            // The y part of a face normal depends only on x and z, so steep heights cannot flip
            // the winding.
            b.QuadFacing(a, a + columns, a + columns + 1, a + 1, Vector3::Up());
        }
    // The up normals given to Add were placeholders; the real ones come from the slopes.
    return b.Finish(true);
}

std::shared_ptr<Mesh> SweptStrip(const std::vector<Vector3>& path, const std::vector<Vector2>& profile,
                                 Vector3 up, const std::vector<float>& scales, bool doubleSided) {
    if (path.size() < 2 || profile.size() < 2) {
        log::Error("render", "Swept strip needs two path points and two profile points; made an empty mesh");
        return std::make_shared<Mesh>();
    }
    const bool scaled = scales.size() == path.size();
    if (!scales.empty() && !scaled)
        log::Warning("render", "Swept strip scales do not match the path; ignored");
    const size_t np = path.size(), nq = profile.size();
    // Total lengths turn the running distances into 0..1 UVs, so texture spacing follows distance
    // and not point count. Scales do not enter into them.
    float pathLength = 0.0f, profileLength = 0.0f;
    for (size_t i = 1; i < np; ++i) pathLength += Vector3::Distance(path[i], path[i - 1]);
    for (size_t k = 1; k < nq; ++k) profileLength += Vector2::Distance(profile[k], profile[k - 1]);
    Builder b;
    std::vector<Vector3> sides(np), ups(np);
    for (int pass = 0; pass < (doubleSided ? 2 : 1); ++pass) {
        // The second pass adds a full new set of vertices, so its indices start at np * nq.
        const int first = static_cast<int>(b.v.size());
        float v = 0.0f;
        for (size_t i = 0; i < np; ++i) {
            if (i > 0) v += Vector3::Distance(path[i], path[i - 1]);
            // The tangent runs from the previous point to the next, which splits a bend evenly;
            // the end points use their single neighbour. The index is cast to int so that i - 1 at
            // the start becomes -1 and is clamped, where size_t would wrap.
            const Vector3 t = (path[mathf::Min(static_cast<int>(i) + 1, static_cast<int>(np) - 1)] -
                               path[static_cast<size_t>(mathf::Max(static_cast<int>(i) - 1, 0))])
                                  .Normalized();
            Vector3 side = Vector3::Cross(up, t).Normalized();
            if (side == Vector3::Zero()) side = Vector3::Right();  // path along up: any side will do
            // For up = +y and a path along +z, side is +x and localUp is +y, so the profile's x
            // and y land on world x and y.
            const Vector3 localUp = Vector3::Cross(t, side);
            sides[i] = side;
            ups[i] = localUp;
            const float s = scaled ? scales[i] : 1.0f;
            float u = 0.0f;
            for (size_t k = 0; k < nq; ++k) {
                if (k > 0) u += Vector2::Distance(profile[k], profile[k - 1]);
                const Vector3 p = path[i] + side * (profile[k].x * s) + localUp * (profile[k].y * s);
                b.Add(p, Vector3::Up(),
                      {profileLength > 0 ? u / profileLength : 0, pathLength > 0 ? v / pathLength : 0});
            }
        }
        const float facing = pass == 0 ? 1.0f : -1.0f;
        for (size_t i = 0; i + 1 < np; ++i)
            for (size_t k = 0; k + 1 < nq; ++k) {
                const Vector2 d = profile[k + 1] - profile[k];
                // The profile step turned a quarter to the left and placed in the path's frame: a
                // step (1, 0) gives localUp. The second pass negates it, so the same quads wind
                // the other way.
                const Vector3 out = (sides[i] * -d.y + ups[i] * d.x) * facing;
                // Each path point owns nq consecutive vertices. With nq = 3, i = 1 and k = 1, a is
                // first + 4 and c, one path point on, is first + 7.
                const int a = first + static_cast<int>(i * nq + k);
                const int c = first + static_cast<int>((i + 1) * nq + k);
                b.QuadFacing(a, a + 1, c + 1, c, out);
            }
    }
    auto m = std::make_shared<Mesh>();
    m->SetVertices(std::move(b.v));
    m->SetTriangles(std::move(b.tri), 0);
    m->SetUVs(std::move(b.uv));
    // With two sides each smooths only over its own faces: the halves share no vertices.
    m->RecalculateNormals();
    return m;
}

}  // namespace eng::MeshBuilder
