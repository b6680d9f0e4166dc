#pragma once
// Pieces the location templates are built from: the sea with its weather tables, the sky dome, the
// location's sun, a reef island with its lagoon, palms and billboard plants.
#include <string>

#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace eng {
class GameObject;
class Scene;
class Transform;
}  // namespace eng
class LocationManager;

namespace TerrainScenery {

// The template each vegetation batch copies for a merged mesh.
inline constexpr const char* cMergedVegetationTemplate = "Locations/Shared/Prefabs/CombinedVegetation";
void RegisterTemplates();

// The weather look of the open sea; the location's light and the sky dome with theirs.
void SeaLook(eng::GameObject& sea, LocationManager& location);
void Sun(eng::Scene& scene, eng::Transform* parent, LocationManager& location);
void SkyDome(eng::Scene& scene, eng::Transform* parent, LocationManager& location);

// An island `radii` metres (semi-axes along x and z) about `centre`, ringed by a reef with a lagoon
// inside, a mountain of `peak` metres at `peakAt`, beaches with palms in three batches and billboard
// plants on its slopes, none in its clearings. The land becomes the location's land look.
struct Clearing {
    eng::Vector2 centre;  // m, world x and z
    float radius = 0.0f;  // m
};
struct ReefIsland {
    eng::Vector3 centre;
    eng::Vector2 radii;
    float lagoonWidth = 40.0f;  // m from the shore to the reef
    eng::Vector2 peakAt;        // m from the centre, x and z
    float peak = 60.0f;         // m
    int palms = 36;
    int plants = 90;
    int seed = 1;
    std::vector<Clearing> clearings;  // where a camera stands close to the slopes
};
void Island(eng::Scene& scene, eng::Transform* parent, LocationManager& location, const ReefIsland& island);

}  // namespace TerrainScenery
