#pragma once
// Procedural meshes for the game's generated models. Every builder gives normals, UVs and one
// sub-mesh; out-of-range counts are clamped to the nearest sensible value (logged).
#include <memory>
#include <vector>

#include "engine/render/Mesh.h"

namespace eng::MeshBuilder {

// Centred box of the given size (metres); 24 vertices so each face shades flat and maps 0..1.
std::shared_ptr<Mesh> Box(Vector3 size = Vector3::One());
// Centred sphere; `longitude` segments around y (at least 3), `latitude` bands pole to pole (at least 2).
std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int longitude = 24, int latitude = 16);
// Capsule along y of total `height` (metres, at least 2 × radius) with rounded ends.
std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.0f, int segments = 24, int capRings = 8);
// Cylinder along y, centred, with flat caps unless `caps` is false.
std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 24, bool caps = true);
// Flat grid in the xz plane facing +y, centred; `width` along x, `depth` along z (metres).
std::shared_ptr<Mesh> Plane(float width = 10.0f, float depth = 10.0f, int xSegments = 10, int zSegments = 10);
// Grid facing +y from (0, 0, 0) to (size.x, 0, size.y): heights (metres) row by row, a row running
// along x, rows stepping along z; `columns` × `rows` samples (at least 2 × 2). UVs span 0..1.
std::shared_ptr<Mesh> HeightField(const std::vector<float>& heights, int columns, int rows, Vector2 size);
// A cross-section `profile` (x along the path's side, y along its up) swept along `path`; the side is
// Cross(up, tangent). Front faces are on the profile's left-hand normal: (−dy, dx) for a step (dx, dy),
// so a profile running along +x faces up. `scales` (optional, one per path point) sizes the section.
// With doubleSided the back gets its own faces. u runs along the profile, v along the path (0..1).
std::shared_ptr<Mesh> SweptStrip(const std::vector<Vector3>& path, const std::vector<Vector2>& profile,
                                 Vector3 up = Vector3::Up(), const std::vector<float>& scales = {},
                                 bool doubleSided = false);

}  // namespace eng::MeshBuilder
