/*
 * Builds the scenery of a location in code: meshes, materials, child objects and tables of looks
 * with one entry per weather. The public functions hang their objects under a parent, or dress a
 * given object, and enter the look components and batches in the LocationManager they are handed.
 * Island does most of the work: one height function shapes the land mesh and also sets the ground
 * height for palms and plants, so they stand on what is drawn. Placement comes from a hash of
 * index and seed, so the same ReefIsland gives the same island on each run. The merged vegetation
 * template must be registered before a batch copies it.
 */
#include "game/Terrain/TerrainScenery.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "game/Shared/Constants.h"
#include "game/Shared/PhysicsLayers.h"
#include "game/Terrain/BillboardBatchGroup.h"
#include "game/Terrain/BillboardShrub.h"
#include "game/Terrain/LocationManager.h"
#include "game/Terrain/PalmGroup.h"
#include "game/Terrain/TerrainTextures.h"
#include "game/Terrain/TreeBatchGroup.h"
#include "game/Terrain/WeatherTimeLand.h"
#include "game/Terrain/WeatherTimeLight.h"
#include "game/Terrain/WeatherTimeSky.h"
#include "game/Terrain/WeatherTimeWater.h"

namespace TerrainScenery {
namespace {

using eng::Color;
using eng::Quaternion;
using eng::Vector2;
using eng::Vector3;

// Last serves as the number of weathers, so it has to stay behind the real ones. Tables are
// indexed by the enum's value; a row missing at the end of a PerWeather table compiles and is
// filled with default values.
constexpr int cWeathers = static_cast<int>(WeatherTime::Last);
template <class T>
using PerWeather = std::array<T, cWeathers>;  // Sunny, Dawn, Dusk, Overcast, Patchy

// Turns a fixed table into the vector the look components hold, keeping the order so that the
// index is still the weather.
template <class T>
std::vector<T> Table(const PerWeather<T>& values) {
    return {values.begin(), values.end()};
}

constexpr float cSkyRadius = 900.0f;    // m: inside the cameras' 1500 m far plane from anywhere we ride
constexpr float cLagoonLift = 0.02f;    // m the lagoon's surface lies over the sea's, so it draws on top
constexpr float cSampleSpacing = 5.0f;  // m between the island's height samples

// Where the sun shines from per weather: its light travels at this pitch (elevation, degrees) and
// yaw (degrees from +z). The sky's glow is rolled to sit where the light comes from: yaw - 90.
struct SunPlace {
    float elevation, yaw;
};
// Sun and SkyDome both read this table, which keeps the light and the sky's glow together: Dawn's
// yaw of 140 turns the sky by 50 degrees, Dusk's 205 by 115.
constexpr PerWeather<SunPlace> cSun = {{
    {50.0f, 10.0f},   // high, behind a rider looking downwind
    {14.0f, 140.0f},  // low ahead to the left
    {7.0f, 205.0f},   // on the horizon ahead to the right: the island stands against it
    {62.0f, 0.0f},    // high and faint behind the cloud
    {40.0f, 30.0f},
}};

// The position is relative to the parent, so callers subtract the parent's own offset first where
// they have a point in the outer space.
eng::GameObject* Child(eng::Scene& scene, const std::string& name, eng::Transform* parent, Vector3 local) {
    eng::GameObject* obj = scene.CreateObject(name, parent);
    obj->GetTransform().SetLocalPosition(local);
    return obj;
}

eng::GameObject* Visual(eng::Scene& scene, const std::string& name, eng::Transform* parent, Vector3 local,
                        std::shared_ptr<eng::Mesh> mesh, std::shared_ptr<eng::Material> material) {
    eng::GameObject* obj = Child(scene, name, parent, local);
    obj->AddComponent<eng::MeshFilter>()->SetSharedMesh(std::move(mesh));
    obj->AddComponent<eng::MeshRenderer>()->SetSharedMaterial(std::move(material));
    return obj;
}

// Each call creates a new material, so a property set on the result, such as the trunks' cutoff,
// does not reach the fronds.
std::shared_ptr<eng::Material> Textured(const char* shader, const char* property, const std::string& path) {
    auto m = eng::Material::Create(shader);
    m->SetTexture(property, eng::Resources::Load<eng::Texture>(path));
    return m;
}

// Deterministic 0..1 values for placing things, apart from the engine's shared generator.
float Scatter(int i, int salt) {
    // The arithmetic is unsigned, so it wraps by definition, and negative indices, which Height
    // can pass, are fine. The salt gives the same index independent values for angle, distance,
    // size and so on.
    uint32_t h = static_cast<uint32_t>(i) * 2654435761u ^ static_cast<uint32_t>(salt) * 40503u;
    h ^= h >> 15;
    h *= 2246822519u;
    h ^= h >> 13;
    // 24 bits fit a float exactly, so the result can be exactly 1. Plant therefore scales by 7.99
    // rather than 8, which keeps its picture index within 0 to 7.
    return static_cast<float>(h & 0xffffffu) / static_cast<float>(0xffffff);
}

// The edges may be given in falling order, which makes the curve fall: SmoothStep(0.8, 0.2, 0.5)
// has t = 0.5 and gives 0.5, while x = 0.8 gives 0 and x = 0.2 gives 1. Equal edges would divide
// by zero.
float SmoothStep(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// The foam on the sea and on a lagoon alike, per weather.
const PerWeather<Color> cFoam = {{{1, 1, 1, 0.8f},
                                  {1, 0.9f, 0.88f, 0.7f},
                                  {1, 0.75f, 0.6f, 0.6f},
                                  {0.85f, 0.87f, 0.88f, 0.7f},
                                  {0.95f, 0.97f, 1, 0.8f}}};

// Sea and lagoon share foam and ramp textures and differ just in the water colours passed in. The
// look is appended to the location's list, so one location can hold several waters.
WeatherTimeWater* WaterLook(eng::GameObject* obj, const PerWeather<Color>& water, LocationManager& location) {
    auto* look = obj->AddComponent<WeatherTimeWater>();
    look->pWeatherTimeWaterColors = Table(water);
    look->pWeatherTimeFoamColors = Table(cFoam);
    for (int w = 0; w < cWeathers; ++w)
        look->pWeatherTimeTexturePaths.push_back(TerrainTextures::SeaRampPath(static_cast<WeatherTime>(w)));
    location.pTerrainWater.emplace_back(look);
    return look;
}

// --- Island shape ---------------------------------------------------------------------------------

// Height (m above the water line) of the island at a point relative to its centre.
struct IslandShape {
    // Held by reference: the ReefIsland must outlive the shape.
    const ReefIsland& island;

    // A ratio, not metres: with radii of 100 and 60, the points (80, 0) and (0, 48) both give 0.8.
    // Both radii must be above zero.
    float Shore(float x, float z) const {  // 1 on the shore line, < 1 inland
        return std::sqrt((x * x) / (island.radii.x * island.radii.x) +
                         (z * z) / (island.radii.y * island.radii.y));
    }
    float Reef(float x, float z) const {  // 1 on the reef's crest
        const Vector2 r{island.radii.x + island.lagoonWidth, island.radii.y + island.lagoonWidth};
        return std::sqrt((x * x) / (r.x * r.x) + (z * z) / (r.y * r.y));
    }
    // The band is 5 percent of the reef's semi-axis to either side, so its width grows with the
    // island: 14 m in all at a semi-axis of 140 m. Below 50 m it gets narrower than the 5 m sample
    // spacing, and mesh samples can step over it.
    bool IsReef(float x, float z) const { return std::abs(Reef(x, z) - 1.0f) < 0.05f; }
    // The rules run from general to special and later ones overwrite earlier ones: lagoon floor,
    // land, reef crest, deep sea. The result depends on the point and the island alone, so the
    // mesh, the palms and the plants agree on it.
    float Height(float x, float z) const {
        const float e = Shore(x, z);
        const float roll = 1.5f * std::sin(x * 0.07f + island.seed) * std::cos(z * 0.09f);
        float h = -1.6f;  // the lagoon's sandy floor
        // The beach falls from 1.5 m at e = 0.8 to -0.3 m at e = 1 and meets the water at about e
        // = 0.967. Both branches give 1.5 m at e = 0.8, because the hill and roll terms start from
        // zero there, so no step shows behind the beach.
        if (e < 1.0f) {
            // A beach that rises to 1.5 m over the outer fifth, then hills.
            h = e > 0.8f ? 1.5f - 1.8f * (e - 0.8f) / 0.2f
                         : 1.5f + 16.0f * SmoothStep(0.8f, 0.2f, e) + roll * SmoothStep(0.8f, 0.5f, e);
            // The mountain: a block with cliffs all round and a gently domed top, longer along x.
            const float dx = x - island.peakAt.x, dz = z - island.peakAt.y;
            // Dividing dx squared by 2.2 stretches the mountain about 1.48 times along x. With
            // radii.y = 60, r reaches 1 at 33 m along z and about 49 m along x.
            const float r = std::sqrt(dx * dx / 2.2f + dz * dz) / (0.55f * island.radii.y);
            // Seven ridges around the mountain. The factor must be a whole number, or the cliff
            // would have a seam where atan2 jumps from pi to -pi.
            const float ridges = 0.92f + 0.08f * std::sin(std::atan2(dz, dx) * 7.0f + island.seed);
            // The peak is added to the hills, so a 60 m peak at the island's centre tops out near
            // 77.5 m, give or take the roll. The three factors are the cliffs, the dome (85
            // percent at its rim, full in the middle) and a fade toward the shore: a peak at e =
            // 0.8 keeps half its height.
            h += island.peak * SmoothStep(1.0f, 0.55f, r * ridges) *
                 (0.85f + 0.15f * SmoothStep(0.55f, 0.0f, r)) * SmoothStep(1.0f, 0.6f, e);
        }
        // The reef's crest breaks the surface here and there; past it the sea is deep.
        if (IsReef(x, z)) h = -0.35f + 0.45f * Scatter(static_cast<int>(x * 3.0f + z * 7.0f), 5);
        // The limit is the outer edge of IsReef's band. Change both together, or a ring at lagoon
        // depth appears outside the reef.
        if (Reef(x, z) > 1.05f) h = -3.0f;
        return h;
    }
};

std::shared_ptr<eng::Mesh> IslandMesh(const IslandShape& shape, Vector2 size, int columns, int rows) {
    // Row by row, x running within a row and z from row to row; the weight loop below takes the
    // index apart in the same way.
    std::vector<float> heights(static_cast<size_t>(columns * rows));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            // Dividing by columns - 1 puts the first and last samples exactly on the edges. It
            // needs at least two columns and two rows; Island's 40 m margin gives nine or more for
            // radii and lagoon widths that are not negative.
            const float x = -size.x / 2 + size.x * static_cast<float>(c) / static_cast<float>(columns - 1);
            const float z = -size.y / 2 + size.y * static_cast<float>(r) / static_cast<float>(rows - 1);
            heights[static_cast<size_t>(r * columns + c)] = shape.Height(x, z);
        }
    auto mesh = eng::MeshBuilder::HeightField(heights, columns, rows, size);
    // Layer weights in the vertex colour: sand on the beach, grass inland, rock where steep or high,
    // reef on the reef and under the water.
    std::vector<Color> weights;
    weights.reserve(heights.size());
    const std::vector<Vector3>& normals = mesh->Normals();
    for (size_t i = 0; i < heights.size(); ++i) {
        const float h = heights[i];
        const int c = static_cast<int>(i) % columns, r = static_cast<int>(i) / columns;
        const float x = -size.x / 2 + size.x * static_cast<float>(c) / static_cast<float>(columns - 1);
        const float z = -size.y / 2 + size.y * static_cast<float>(r) / static_cast<float>(rows - 1);
        // The reef is painted by place, not height: a crest at +0.1 m would otherwise come out as
        // about 0.96 sand.
        if (shape.IsReef(x, z)) {
            weights.push_back({0.15f, 0.0f, 0.1f, 1.0f});
            continue;
        }
        // 0 on flat ground, 1 on a vertical wall. If the mesh has no normal per sample, the slope
        // counts as flat and rock depends on height alone.
        const float steep = normals.size() == heights.size() ? 1.0f - normals[i].y : 0.0f;
        // By slope, rock begins at about 28 degrees and is full at about 49; by height it begins
        // at 45 m and is full at 70 m.
        const float rock =
            std::clamp(SmoothStep(0.12f, 0.35f, steep) + SmoothStep(45.0f, 70.0f, h), 0.0f, 1.0f);
        // Full sand lies between 0.2 and 1.2 m, fading out at 3 m above the water and 0.6 m below
        // it.
        const float sand = SmoothStep(3.0f, 1.2f, h) * SmoothStep(-0.6f, 0.2f, h);
        const float reef = SmoothStep(0.0f, -0.8f, h);
        // Grass takes what sand and reef leave. Flat ground at 2.1 m gets half sand and half
        // grass, with no rock or reef.
        const float grass = std::max(0.0f, 1.0f - sand - reef) * (1.0f - rock);
        // The channel order is a contract with the land look in Island: red sand, green grass,
        // blue rock, alpha reef.
        weights.push_back({sand * (1.0f - rock), grass, rock, reef});
    }
    mesh->SetColors(std::move(weights));
    return mesh;
}

// --- Palms ----------------------------------------------------------------------------------------

constexpr float cTrunkHeight = 7.0f;  // m

// A crown of `count` drooping fronds of `segments` sections each, 5 m long, on the trunk's top.
std::shared_ptr<eng::Mesh> Crown(int count, int segments) {
    auto frond = eng::MeshBuilder::Plane(1.3f, 4.2f, 1, segments);
    std::vector<Vector3> v = frond->Vertices();
    // z has to be shifted first, since droop and taper are measured from the trunk. At the tip, z
    // = 4.2, the frond hangs about 1.6 m and keeps 0.3 of its width. With one segment there are no
    // vertices between, so the far crowns have straight fronds.
    for (Vector3& p : v) {
        p.z += 2.1f;               // from the trunk outwards
        p.y -= 0.09f * p.z * p.z;  // the tip hangs
        p.x *= 1.0f - p.z / 6.0f;  // and narrows
    }
    frond->SetVertices(std::move(v));
    // The plane's normals are those of a flat sheet and no longer fit the bent one.
    frond->RecalculateNormals();
    std::vector<eng::CombineInstance> parts;
    for (int i = 0; i < count; ++i) {
        // Odd fronds are turned 17 degrees further to break the even spacing: four fronds stand at
        // 0, 107, 180 and 287 degrees. The pitch below cycles through -12, -22 and -32 degrees.
        const float yaw = 360.0f * static_cast<float>(i) / static_cast<float>(count) + 17.0f * (i % 2);
        // The parts hold a raw pointer to the one frond, so it must stay alive until CombineMeshes
        // has run.
        parts.push_back({.mesh = frond.get(),
                         .subMeshIndex = -1,
                         .transform = eng::Matrix4x4::TRS(
                             {0, cTrunkHeight, 0}, Quaternion::Euler(-12.0f - 10.0f * (i % 3), yaw, 0.0f),
                             Vector3::One())});
    }
    auto crown = std::make_shared<eng::Mesh>();
    crown->CombineMeshes(parts);
    return crown;
}

std::shared_ptr<eng::Mesh> TrunkMesh(int segments) {
    auto cylinder = eng::MeshBuilder::Cylinder(0.17f, cTrunkHeight, segments, false);
    auto trunk = std::make_shared<eng::Mesh>();
    // Raised by half its height, so the trunk's foot is at the palm's origin and its top meets the
    // crown at cTrunkHeight.
    trunk->CombineMeshes({{.mesh = cylinder.get(),
                           .subMeshIndex = -1,
                           .transform = eng::Matrix4x4::Translate({0, cTrunkHeight / 2, 0})}});
    return trunk;
}

// The index is the level of detail, 0 the finest; fronds and trunks of one level belong together.
struct PalmMeshes {
    std::array<std::shared_ptr<eng::Mesh>, 3> fronds, trunks;
};
const PalmMeshes& Palms() {
    // Built on first use and kept for the rest of the run. Palms of every island share these
    // meshes, so changing one in place would change them all.
    static const PalmMeshes meshes = [] {
        PalmMeshes m;
        m.fronds = {Crown(9, 4), Crown(6, 1), Crown(4, 1)};
        m.trunks = {TrunkMesh(8), TrunkMesh(5), TrunkMesh(3)};
        return m;
    }();
    return meshes;
}

// The renderer gets no material here; the batch holds the materials for fronds and trunks.
eng::Ref<eng::MeshFilter> Part(eng::Scene& scene, eng::Transform* palm, const char* name,
                               const std::shared_ptr<eng::Mesh>& mesh) {
    eng::GameObject* obj = scene.CreateObject(name, palm);
    auto* filter = obj->AddComponent<eng::MeshFilter>();
    filter->SetSharedMesh(mesh);
    obj->AddComponent<eng::MeshRenderer>();
    return filter;
}

void Palm(eng::Scene& scene, eng::Transform* group, Vector3 at, float yaw, float lean, float size) {
    eng::GameObject* obj = Child(scene, "Palm", group, at);
    // The right-hand rotation applies first: the palm tips toward its own +z, then the yaw turns
    // that lean to the wanted side. Swapped, palms would all tip toward the group's +z whatever
    // their yaw.
    obj->GetTransform().SetLocalRotation(Quaternion::Euler(0.0f, yaw, 0.0f) *
                                         Quaternion::Euler(lean, 0.0f, 0.0f));
    obj->GetTransform().SetLocalScale({size, size, size});
    auto* palm = obj->AddComponent<PalmGroup>();
    const PalmMeshes& m = Palms();
    eng::Transform* t = &obj->GetTransform();
    palm->frongs_lod0 = {Part(scene, t, "Fronds0", m.fronds[0])};
    palm->frongs_lod1 = {Part(scene, t, "Fronds1", m.fronds[1])};
    palm->frongs_lod2 = {Part(scene, t, "Fronds2", m.fronds[2])};
    palm->trunks_lod0 = {Part(scene, t, "Trunk0", m.trunks[0])};
    palm->trunks_lod1 = {Part(scene, t, "Trunk1", m.trunks[1])};
    palm->trunks_lod2 = {Part(scene, t, "Trunk2", m.trunks[2])};
}

TreeBatchGroup* PalmBatch(eng::Scene& scene, eng::Transform* parent, Vector3 at, LocationManager& location,
                          const std::shared_ptr<eng::Material>& fronds,
                          const std::shared_ptr<eng::Material>& trunks) {
    eng::GameObject* obj = Child(scene, "Palms", parent, at);
    auto* batch = obj->AddComponent<TreeBatchGroup>();
    batch->pCombindPrefab = cMergedVegetationTemplate;
    batch->pCombinedFrongsMaterial = fronds;
    batch->pCombinedTrunksMaterial = trunks;
    // Rows follow the WeatherTime order. These are plain lists, so the compiler does not check
    // that there is one for each weather.
    batch->pWeatherTimeFrondsColors = {{.baseLight = 0.3f, .color = {1.0f, 1.0f, 1.0f, 1}},
                                       {.baseLight = 0.22f, .color = {1.0f, 0.82f, 0.7f, 1}},
                                       {.baseLight = 0.15f, .color = {0.9f, 0.62f, 0.45f, 1}},
                                       {.baseLight = 0.4f, .color = {0.72f, 0.8f, 0.74f, 1}},
                                       {.baseLight = 0.3f, .color = {0.92f, 0.96f, 0.92f, 1}}};
    batch->pWeatherTimeTrunksColors = {{.baseLight = 0.25f, .color = {1.0f, 1.0f, 1.0f, 1}},
                                       {.baseLight = 0.2f, .color = {1.0f, 0.85f, 0.75f, 1}},
                                       {.baseLight = 0.12f, .color = {0.85f, 0.6f, 0.45f, 1}},
                                       {.baseLight = 0.35f, .color = {0.8f, 0.8f, 0.8f, 1}},
                                       {.baseLight = 0.25f, .color = {0.95f, 0.95f, 0.95f, 1}}};
    location.pTreeBatches.emplace_back(batch);
    return batch;
}

// --- Billboard plants -----------------------------------------------------------------------------

// An upright unit quad standing on its base, its corners in the order SetUV gives them texture
// coordinates: bottom left, top right, bottom right, top left.
std::shared_ptr<eng::Mesh> PlantQuad() {
    auto q = std::make_shared<eng::Mesh>();
    q->SetVertices({{-0.5f, 0, 0}, {0.5f, 1, 0}, {0.5f, 0, 0}, {-0.5f, 1, 0}});
    q->SetNormals({{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}});
    q->SetUVs({{0, 0}, {1, 1}, {1, 0}, {0, 1}});
    // Both triangles share the diagonal from bottom left to top right and have the same winding.
    // The indices depend on the corner order above, so change them together.
    q->SetTriangles({0, 1, 2, 0, 3, 1});
    q->RecalculateBounds();
    return q;
}

void Plant(eng::Scene& scene, eng::Transform* group, Vector3 at, int i, float size) {
    eng::GameObject* obj = Child(scene, "Plant", group, at);
    obj->GetTransform().SetLocalScale({size, size, size});
    auto* plant = obj->AddComponent<BillboardShrub>();
    // Trees are every third plant, while the height steps every three within nine: i = 14 gives 14
    // % 9 = 5 and 5 / 3 = 1. Trees and bushes thus both get all three heights.
    plant->pIsTree = i % 3 == 0;
    plant->pHeight = static_cast<BillboardShrubHeight>(i % 9 / 3);
    // Two quads crossed at right angles, so the plant has width from any side; 37 degrees per
    // index keeps neighbours from standing parallel.
    for (float yaw : {0.0f, 90.0f}) {
        eng::GameObject* quad = Child(scene, "Quad", &obj->GetTransform(), Vector3::Zero());
        quad->GetTransform().SetLocalRotation(
            Quaternion::Euler(0.0f, yaw + 37.0f * static_cast<float>(i), 0.0f));
        // Each quad has a mesh of its own, since SetUV chooses the picture per plant. The quads
        // must be in pShrubQuads before that call at the end.
        quad->AddComponent<eng::MeshFilter>()->SetSharedMesh(PlantQuad());
        quad->AddComponent<eng::MeshRenderer>();
        plant->pShrubQuads.emplace_back(quad);
    }
    // Bushes in the atlas's lower two rows, trees in the upper two.
    plant->SetUV((plant->pIsTree ? 8 : 0) + static_cast<int>(Scatter(i, 31) * 7.99f));
}

}  // namespace

// The name must be the one the palm and plant batches carry in pCombindPrefab. The object is an
// empty shell: a filter without a mesh and a renderer without a material.
void RegisterTemplates() {
    eng::Templates::Register(cMergedVegetationTemplate, [](eng::Scene& scene, eng::Transform* parent) {
        eng::GameObject* obj = scene.CreateObject("Combined", parent);
        obj->AddComponent<eng::MeshFilter>();
        obj->AddComponent<eng::MeshRenderer>();
        return obj;
    });
}

void SeaLook(eng::GameObject& sea, LocationManager& location) {
    WaterLook(&sea,
              {{{0.04f, 0.36f, 0.56f, 1},
                {0.2f, 0.28f, 0.45f, 1},
                {0.16f, 0.16f, 0.26f, 1},
                {0.2f, 0.28f, 0.3f, 1},
                {0.07f, 0.32f, 0.48f, 1}}},
              location);
}

// The location holds one light: a second call would replace the entry, whereas waters and batches
// are appended.
void Sun(eng::Scene& scene, eng::Transform* parent, LocationManager& location) {
    eng::GameObject* sun = Child(scene, "Sun", parent, Vector3::Zero());
    sun->AddComponent<eng::Light>();
    auto* look = sun->AddComponent<WeatherTimeLight>();
    const PerWeather<Color> colours = {{{1.0f, 0.96f, 0.88f, 1},
                                        {1.0f, 0.74f, 0.58f, 1},
                                        {1.0f, 0.52f, 0.26f, 1},
                                        {0.8f, 0.84f, 0.9f, 1},
                                        {1.0f, 0.97f, 0.92f, 1}}};
    const PerWeather<float> intensities = {1.0f, 0.8f, 0.72f, 0.5f, 0.85f};
    for (int w = 0; w < cWeathers; ++w) {
        const SunPlace& p = cSun[static_cast<size_t>(w)];
        // The rotation is marked as not local, so cSun's angles are not meant relative to the
        // parent.
        look->pWeatherTimeLightSettings.push_back({.intensity = intensities[static_cast<size_t>(w)],
                                                   .rotation = {p.elevation, p.yaw, 0.0f},
                                                   .isRotationLocal = false,
                                                   .color = colours[static_cast<size_t>(w)]});
    }
    location.pTerrainLight = look;
}

void SkyDome(eng::Scene& scene, eng::Transform* parent, LocationManager& location) {
    // Rings from a little below the horizon to the zenith about the dome's own z; the picture's u
    // goes around, v from the horizon up. The sky shader reads the picture per vertex: a vertex every
    // 5.6 degrees around and 2.5 up keeps its clouds and its steep gradient near the horizon.
    constexpr int around = 64, rings = 40;
    auto dome = std::make_shared<eng::Mesh>();
    std::vector<Vector3> v;
    std::vector<Vector2> uv;
    std::vector<int> tris;
    // Both loops include their end value. The last column repeats the first one's positions with u
    // = 1; sharing the first column instead would squeeze the whole picture backwards into the
    // last strip.
    for (int r = 0; r <= rings; ++r) {
        const float elevation = -10.0f + 100.0f * static_cast<float>(r) / rings;  // degrees
        const float e = elevation * eng::mathf::cDeg2Rad;
        for (int a = 0; a <= around; ++a) {
            const float u = static_cast<float>(a) / around;
            const float phi = u * 2.0f * eng::mathf::cPi;
            v.push_back({std::cos(phi) * std::cos(e), std::sin(phi) * std::cos(e), std::sin(e)});
            // Rings are 2.5 degrees apart from -10, so rings 0 to 4 lie at or below the horizon
            // and all take v = 0, drawing the picture's lowest row downwards.
            uv.push_back({u, std::clamp(elevation / 90.0f, 0.0f, 1.0f)});
        }
    }
    for (int r = 0; r < rings; ++r)
        for (int a = 0; a < around; ++a) {
            // A ring has around + 1 vertices, so j is the vertex straight above i: r = 1, a = 2
            // gives i = 67 and j = 132.
            const int i = r * (around + 1) + a, j = i + around + 1;
            tris.insert(tris.end(), {i, j, i + 1, i + 1, j, j + 1});
        }
    dome->SetVertices(std::move(v));
    dome->SetUVs(std::move(uv));
    dome->SetTriangles(std::move(tris));
    dome->RecalculateBounds();
    eng::GameObject* sky =
        Visual(scene, "Sky", parent, Vector3::Zero(), dome, eng::Material::Create("QVA Shaders/QVASkyDome"));
    // The dome's z points up, so its weather roll turns the sky's glow around the horizon.
    sky->GetTransform().SetLocalRotation(Quaternion::Euler(-90.0f, 0.0f, 0.0f));
    sky->GetTransform().SetLocalScale({cSkyRadius, cSkyRadius, cSkyRadius});
    auto* look = sky->AddComponent<WeatherTimeSky>();
    for (int w = 0; w < cWeathers; ++w) {
        look->pWeatherTimeTexturePaths.push_back(TerrainTextures::SkyPath(static_cast<WeatherTime>(w)));
        look->pWeatherTimeRotAngles.push_back(cSun[static_cast<size_t>(w)].yaw - 90.0f);
    }
    location.pTerrainSky = look;
}

void Island(eng::Scene& scene, eng::Transform* parent, LocationManager& location, const ReefIsland& island) {
    const IslandShape shape{island};
    // The 40 m leave 20 m beyond the reef's crest line on each side, so the deep floor surrounds
    // the reef.
    const Vector2 size{2.0f * (island.radii.x + island.lagoonWidth) + 40.0f,
                       2.0f * (island.radii.y + island.lagoonWidth) + 40.0f};
    // Rounded down, so the real spacing is a little over 5 m when the size does not divide evenly:
    // 322 m gives 65 columns, 5.03 m apart.
    const int columns = static_cast<int>(size.x / cSampleSpacing) + 1;
    const int rows = static_cast<int>(size.y / cSampleSpacing) + 1;
    // The land mesh's first sample is its corner: place it so the island's centre is at `centre`.
    const Vector3 corner{island.centre.x - size.x / 2, island.centre.y + Constants::WATER_POS_Y,
                         island.centre.z - size.y / 2};
    auto land = eng::Material::Create("QVA Shaders/QVALand");
    eng::GameObject* ground =
        Visual(scene, "Land", parent, corner, IslandMesh(shape, size, columns, rows), land);
    auto* landLook = ground->AddComponent<WeatherTimeLand>();
    using TerrainTextures::LandLayer;
    // The four lists grow in step, one path per weather, and match the channels IslandMesh writes.
    for (int w = 0; w < cWeathers; ++w) {
        const auto weather = static_cast<WeatherTime>(w);
        landLook->pWeatherTimeRedTexturePaths.push_back(TerrainTextures::LandPath(LandLayer::Sand, weather));
        landLook->pWeatherTimeGreenTexturePaths.push_back(
            TerrainTextures::LandPath(LandLayer::Grass, weather));
        landLook->pWeatherTimeBlueTexturePaths.push_back(TerrainTextures::LandPath(LandLayer::Rock, weather));
        landLook->pWeatherTimeAlphaTexturePaths.push_back(
            TerrainTextures::LandPath(LandLayer::Reef, weather));
    }
    // With several islands the first one stays the location's land look; later ones keep theirs on
    // their own ground object.
    if (!location.pTerrainLand) location.pTerrainLand = landLook;

    // The lagoon: brighter, shallower water from the shore out to the reef.
    const float lagoonRadius = 1.0f;
    // A flat disc of radius 1, so the scale below is directly the ellipse's semi-axes and the rim
    // lies on the reef's crest. It also runs under the island, where the higher land covers it.
    auto lagoonMesh = eng::MeshBuilder::Cylinder(lagoonRadius, 0.0f, 48, true);
    eng::GameObject* lagoon =
        Visual(scene, "Lagoon", parent, island.centre + Vector3{0, Constants::WATER_POS_Y + cLagoonLift, 0},
               lagoonMesh, eng::Material::Create("QVA Shaders/QVAWaterOpaque"));
    lagoon->GetTransform().SetLocalScale(
        {island.radii.x + island.lagoonWidth, 1.0f, island.radii.y + island.lagoonWidth});
    lagoon->SetLayer(PhysicsLayers::Water);
    WaterLook(lagoon,
              {{{0.2f, 0.8f, 0.78f, 1},
                {0.42f, 0.55f, 0.6f, 1},
                {0.32f, 0.34f, 0.38f, 1},
                {0.36f, 0.5f, 0.48f, 1},
                {0.22f, 0.66f, 0.66f, 1}}},
              location);

    // Palms along the beach, three batches across it so the near ones can show more detail.
    auto fronds = Textured("QVA Shaders/QVAPalm", "_MainTex", TerrainTextures::cPalmFrondsPath);
    auto trunks = Textured("QVA Shaders/QVAPalm", "_MainTex", TerrainTextures::cPalmTrunkPath);
    trunks->SetFloat("_Cutoff", 0.0f);
    std::array<TreeBatchGroup*, 3> batches{};
    for (int b = 0; b < 3; ++b) {
        // With radii.x = 100 the batches stand at x = -60, 0 and 60.
        const float side = static_cast<float>(b - 1) * island.radii.x * 0.6f;
        batches[static_cast<size_t>(b)] =
            PalmBatch(scene, parent, island.centre + Vector3{side, 0.0f, -island.radii.y * 0.7f}, location,
                      fronds, trunks);
    }
    // Each palm has its own slot of the arc from 1.1 to 1.9 pi and is scattered inside it, so
    // palms keep their order and leave no large gaps: 36 palms get 4 degrees each. The sine is
    // negative there, so seaward means -z. With no palms the loop, and its division, never runs.
    for (int i = 0; i < island.palms; ++i) {
        // Around the seaward half of the beach, a little inside the shore line.
        const float angle =
            eng::mathf::cPi * (1.1f + 0.8f * (static_cast<float>(i) + Scatter(i, island.seed)) /
                                          static_cast<float>(island.palms));
        // This is the Shore value of the spot. Between 0.84 and 0.92 the beach is about 1.14 to
        // 0.42 m high, so the palms stand above the water line.
        const float e = 0.84f + 0.08f * Scatter(i, island.seed + 1);
        const float x = std::cos(angle) * island.radii.x * e, z = std::sin(angle) * island.radii.y * e;
        const Vector3 world =
            island.centre + Vector3{x, Constants::WATER_POS_Y + shape.Height(x, z) - 0.1f, z};
        // The limits lie halfway between the batch centres, so a palm joins the nearest batch;
        // they must move along with the 0.6 used for the centres.
        const int b = x < -island.radii.x * 0.3f ? 0 : x > island.radii.x * 0.3f ? 2 : 1;
        eng::Transform& group = batches[static_cast<size_t>(b)]->GetTransform();
        // Palms lean out over the sand toward the sea.
        const float toSea = std::atan2(x / island.radii.x, z / island.radii.y) * eng::mathf::cRad2Deg;
        // Despite its name, world is in the parent's space. Subtracting the batch's position is
        // enough to make it local because the batches are neither turned nor scaled.
        Palm(scene, &group, world - group.LocalPosition(), toSea + 20.0f * (Scatter(i, 7) - 0.5f),
             6.0f + 14.0f * Scatter(i, 8), 0.8f + 0.45f * Scatter(i, 9));
    }

    // Bushes and small trees on the slopes behind the beach.
    eng::GameObject* plants = Child(scene, "Plants", parent, island.centre);
    auto* batch = plants->AddComponent<BillboardBatchGroup>();
    batch->pCombindPrefab = cMergedVegetationTemplate;
    batch->pCombinedShrubsMaterial =
        Textured("QVA Shaders/QVABillboardShrub", "_MainTex", TerrainTextures::cShrubAtlasPath);
    batch->pWeatherTimeLightColors = {{1.0f, 1.0f, 0.95f, 1},
                                      {0.95f, 0.78f, 0.7f, 1},
                                      {0.78f, 0.5f, 0.38f, 1},
                                      {0.66f, 0.7f, 0.68f, 1},
                                      {0.88f, 0.9f, 0.88f, 1}};
    location.pBillboardBatches.emplace_back(batch);
    // The count is an upper limit, as skipped plants are not replaced. Values hang on i alone, so
    // adding a clearing removes plants without moving the others.
    for (int i = 0; i < island.plants; ++i) {
        const float angle = 2.0f * eng::mathf::cPi * Scatter(i, island.seed + 20);
        // The square root shifts plants outward, where the ring is longer, so they do not crowd
        // the middle: a scatter of 0.25 gives e = 0.55.
        const float e = 0.3f + 0.5f * std::sqrt(Scatter(i, island.seed + 21));  // up to the beach's back
        const float x = std::cos(angle) * island.radii.x * e, z = std::sin(angle) * island.radii.y * e;
        const float h = shape.Height(x, z);
        // h includes the hills, so a low peak bars more ground: with a peak of 20 m the limit is
        // 10 m, which the hills alone can pass.
        if (h > island.peak * 0.5f) continue;  // bare rock up there
        // Clearings are not relative to the island, so its centre is added before measuring. The
        // height plays no part in the distance.
        const Vector2 at{island.centre.x + x, island.centre.z + z};
        const bool cleared =
            std::any_of(island.clearings.begin(), island.clearings.end(),
                        [&](const Clearing& c) { return (at - c.centre).Magnitude() < c.radius; });
        if (cleared) continue;
        // The position is relative to the plants' object, which already stands at the island's
        // centre. Sinking it 0.2 m hides the quads' straight lower edge on a slope.
        Plant(scene, &plants->GetTransform(), {x, Constants::WATER_POS_Y + h - 0.2f, z}, i,
              3.0f + 3.0f * Scatter(i, island.seed + 22));
    }
}

}  // namespace TerrainScenery
