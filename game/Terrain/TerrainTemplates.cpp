#include "game/Terrain/TerrainTemplates.h"

#include <string>

#include <cmath>
#include <memory>

#include "engine/math/Quaternion.h"
#include "engine/paths/CameraPath.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "game/Shared/Constants.h"
#include "game/Shared/Pallix.h"
#include "game/Shared/PhysicsLayers.h"
#include "game/Terrain/KickerManager.h"
#include "game/Terrain/LocationManager.h"
#include "game/Terrain/QVAWater.h"
#include "game/Terrain/TerrainBoundary.h"
#include "game/Terrain/TerrainScenery.h"
#include "game/Terrain/TerrainTextures.h"
#include "game/Types/ChallengeType.h"
#include "game/Types/GameParameters.h"

namespace {
constexpr const char* cBackdropTemplate = "Locations/UITerrain/Prefabs/UITerrain";
constexpr const char* cLeMorneTemplate = "Locations/LeMorne/Prefabs/LeMorne";
constexpr const char* cArchipelagoTemplate = "Locations/Archipelago/Prefabs/Archipelago";
constexpr const char* cShorelineATemplate = "Locations/ShorelineA/Prefabs/ShorelineA";
constexpr int cNumFlyIns = 3;  // two wide views that follow the wind, then the shared swoop to the rider
constexpr int cNumTutorials = 12;
constexpr int cNumChallenges = 13;  // ids 0 (none) to 12

eng::GameObject* Child(eng::Scene& scene, const std::string& name, eng::Transform* parent,
                       eng::Vector3 local) {
    eng::GameObject* obj = scene.CreateObject(name, parent);
    obj->GetTransform().SetLocalPosition(local);
    return obj;
}

constexpr int cWaterLayer = PhysicsLayers::Water;  // the sea's own layer, as the reflecting sea expects
constexpr float cSeaSlab = 2.0f;                   // m, depth of the sea's collider
constexpr float cSeaSize = 3000.0f;                // m across: the horizon never shows its edge
constexpr int cHillSamples = 33;                   // height samples a side of an island's hill

eng::GameObject* Visual(eng::Scene& scene, const std::string& name, eng::Transform* parent,
                        eng::Vector3 local, std::shared_ptr<eng::Mesh> mesh, const char* shader,
                        const char* colourProperty, eng::Color colour) {
    eng::GameObject* obj = Child(scene, name, parent, local);
    obj->AddComponent<eng::MeshFilter>()->SetSharedMesh(std::move(mesh));
    auto material = eng::Material::Create(shader);
    material->SetColor(colourProperty, colour);
    obj->AddComponent<eng::MeshRenderer>()->SetSharedMaterial(std::move(material));
    return obj;
}

eng::GameObject* Sea(eng::Scene& scene, eng::Transform* parent) {
    eng::GameObject* sea = Visual(scene, "Sea", parent, {0.0f, Constants::WATER_POS_Y, 0.0f},
                                  eng::MeshBuilder::Plane(cSeaSize, cSeaSize, 30, 30),
                                  "QVA Shaders/QVAWaterOpaque", "_WaterColor", {0.1f, 0.42f, 0.55f, 1.0f});
    sea->SetLayer(cWaterLayer);
    // The thumb bar and tilt display (layer 8) belong to the screen, never to the mirror.
    constexpr int cThumbBarLayer = 8;
    auto* water = sea->AddComponent<QVAWater>();
    water->reflectLayers = ~(1 << cThumbBarLayer);
    // The ripples blur the mirror: half the default size a side shows the same sea.
    water->textureSize = 128;
    // The surface stops a dropped kite: a slab whose top is the water line. The rider and board ride on
    // it without a contact (their layers never meet the sea's).
    eng::GameObject* surface =
        Child(scene, "SeaSurface", &sea->GetTransform(), {0.0f, -cSeaSlab / 2.0f, 0.0f});
    surface->SetLayer(PhysicsLayers::Water);
    surface->AddComponent<eng::BoxCollider>()->SetSize({cSeaSize, cSeaSlab, cSeaSize});
    return sea;
}

// An island: a sandy rim with a green hill rising from it, `size` metres across (x, z), `height` high.
void Island(eng::Scene& scene, eng::Transform* parent, const std::string& name, eng::Vector3 centre,
            eng::Vector2 size, float height) {
    eng::GameObject* rim =
        Visual(scene, name + " Beach", parent, centre, eng::MeshBuilder::Cylinder(0.5f, 1.0f, 40),
               "QVA Shaders/QVADiffuse", "_Color", {0.93f, 0.85f, 0.66f, 1.0f});
    rim->GetTransform().SetLocalScale({size.x, 1.2f, size.y});
    std::vector<float> heights;
    for (int row = 0; row < cHillSamples; ++row)
        for (int column = 0; column < cHillSamples; ++column) {
            // A smooth dome that meets the beach below its top.
            const float u = 2.0f * static_cast<float>(column) / (cHillSamples - 1) - 1.0f;
            const float v = 2.0f * static_cast<float>(row) / (cHillSamples - 1) - 1.0f;
            heights.push_back(height * std::exp(-3.0f * (u * u + v * v)) - 1.0f);
        }
    const eng::Vector2 hill{size.x * 0.8f, size.y * 0.8f};
    Visual(scene, name + " Hill", parent, {centre.x - hill.x / 2.0f, centre.y, centre.z - hill.y / 2.0f},
           eng::MeshBuilder::HeightField(heights, cHillSamples, cHillSamples, hill), "QVA Shaders/QVADiffuse",
           "_Color", {0.27f, 0.5f, 0.27f, 1.0f});
}

// A block of land the rider must not ride into.
void Land(eng::Scene& scene, eng::Transform* parent, const std::string& name, eng::Vector3 centre,
          eng::Vector3 size) {
    eng::GameObject* land = Child(scene, name, parent, centre);
    land->SetTag(Constants::TAG_TERRAIN_LAND);
    land->AddComponent<eng::BoxCollider>()->SetSize(size);
}

// The start points of free rides, lessons and challenges, and the riding-area boundary: the bay
// between the start line and the island, whose beach lies past the middle box, so riding at it
// crashes before the area resets.
void RidingArea(eng::Scene& scene, eng::Transform* t, LocationManager& location, eng::Vector3 bay,
                eng::Vector3 size) {
    TerrainBoundary* boundary = TerrainBoundary::Create(scene, t);
    boundary->GetTransform().SetLocalPosition(bay);
    boundary->pBoundarySize = size;
    boundary->pInnerBoundarySpacing = 20.0f;
    boundary->pOuterBoundarySpacing = 60.0f;
    location.pTerrainBoundary = boundary;

    // Free riding starts upwind of the bay, a little further out for the cross-shore winds.
    for (int w = 0; w < static_cast<int>(WindDirection::Last); ++w) {
        const float side = static_cast<float>(w % 3 - 1) * 12.0f;
        eng::GameObject* start =
            Child(scene, "FreerideStart " + WindDirectionName(static_cast<WindDirection>(w)), t,
                  {side, 0.0f, -40.0f - 4.0f * static_cast<float>(w)});
        location.pFreerideDescriptors.push_back({static_cast<WindDirection>(w), start});
    }
    for (int i = 0; i < cNumTutorials; ++i) {
        // The trainer-kite lesson stands on the beach; the rest start in the shallows.
        const eng::Vector3 at = i == static_cast<int>(TutorialType::KiteControl)
                                    ? eng::Vector3{0.0f, 0.5f, 150.0f}
                                    : eng::Vector3{-20.0f + 3.0f * static_cast<float>(i), 0.0f, 60.0f};
        eng::GameObject* start = Child(scene, "TutorialStart " + std::to_string(i), t, at);
        location.pTutorialDescriptors.push_back({static_cast<TutorialType>(i), start});
    }
}

// Challenge start and end points without courses, for the locations that hold no challenges.
void PlainChallengePoints(eng::Scene& scene, eng::Transform* t, LocationManager& location) {
    for (int i = 0; i < cNumChallenges; ++i) {
        eng::GameObject* start = Child(scene, "ChallengeStart " + std::to_string(i), t,
                                       {-60.0f + 10.0f * static_cast<float>(i), 0.0f, -80.0f});
        eng::GameObject* end = Child(scene, "ChallengeEnd " + std::to_string(i), t,
                                     {-60.0f + 10.0f * static_cast<float>(i), 0.0f, 160.0f});
        location.pChallengeDesciptors.push_back({static_cast<ChallengeID>(i), start, end, {}, {}});
    }
}

// LeMorne's first lessons, in the trade wind (the location unturned: +z downwind). The trainer kite
// is flown from just off the sandbank's lee edge, its window over the open sea; the follow camera, up
// to some 60 m upwind of the rider on an upright screen, stands over the sandbank or the sea (from the
// island's far shore it stood inside the mountain's cliffs). Body dragging ends on that low
// sandbank at the bay's east side, 130 m downwind of its start and a little to the right (the
// demonstration drags some 95 m of it, drifting right), over which the kite flies on (the
// island's shore would take the kite well before the rider); the board starts ride across the bay's
// middle, 40 m each way. The sandbank's collider reaches down past a dragged rider, who lies some
// 2 m under the surface line, and stands a metre over the sea.
constexpr eng::Vector3 cSandbankCentre{165.0f, 0.0f, 120.0f};
constexpr eng::Vector3 cSandbankSize{40.0f, 8.0f, 30.0f};
constexpr float cSandbankDepth = 3.0f;  // m the collider's centre lies under the sandbank's
// In the shallows 2 m off the sandbank's lee edge: the trainer at the window's edge flies clear of the
// sandbank's collider, and the island's stands off to the left beyond the window.
constexpr eng::Vector3 cKiteControlStart{cSandbankCentre.x, 0.5f,
                                         cSandbankCentre.z + cSandbankSize.z / 2.0f + 2.0f};
constexpr eng::Vector3 cBodyDragStart{150.0f, 0.0f, -25.0f};
constexpr eng::Vector3 cBoardStartsStart{0.0f, 0.0f, 40.0f};
// The trick lessons jump in open water upwind of the bay: some 180 m of sea before the island and
// 100 m across to either side of the riding area, whichever way the rider takes off.
constexpr eng::Vector3 cAdvancedJumpingStart{-40.0f, 0.0f, -30.0f};
constexpr eng::Vector3 cGrabsStart{40.0f, 0.0f, -30.0f};
// The carving course runs some 100 m along +x and 40 m downwind from its start; the jumps want open
// water with room downwind before the island.
constexpr eng::Vector3 cCarvingTurnsStart{-60.0f, 0.0f, -40.0f};
constexpr eng::Vector3 cFirstJumpsStart{0.0f, 0.0f, -60.0f};

void LeMorneLessonStarts(LocationManager& location) {
    const struct {
        TutorialType lesson;
        eng::Vector3 at;
    } starts[] = {{TutorialType::KiteControl, cKiteControlStart},
                  {TutorialType::BodyDragging, cBodyDragStart},
                  {TutorialType::BoardStarts, cBoardStartsStart},
                  {TutorialType::CarvingTurns, cCarvingTurnsStart},
                  {TutorialType::FirstJumps, cFirstJumpsStart},
                  {TutorialType::AdvancedJumping, cAdvancedJumpingStart},
                  {TutorialType::Grabs, cGrabsStart}};
    for (const auto& start : starts) {
        const size_t index = static_cast<size_t>(start.lesson);  // the list position is the lesson
        if (index < location.pTutorialDescriptors.size())
            if (eng::GameObject* locator = location.pTutorialDescriptors[index].riderStartLocator.Get())
                locator->GetTransform().SetLocalPosition(start.at);
    }
}

std::vector<WeatherConditions> Conditions(int count, int seed);

// LeMorne's lesson conditions: the first lessons in a light trade wind under a clear sky, the trick
// lessons in a fresher one, the rest as every location has them.
std::vector<WeatherConditions> LeMorneTutorialConditions() {
    std::vector<WeatherConditions> list = Conditions(cNumTutorials, 0);
    for (TutorialType lesson :
         {TutorialType::KiteControl, TutorialType::BodyDragging, TutorialType::BoardStarts,
          TutorialType::ChangeDirection, TutorialType::CarvingTurns, TutorialType::FirstJumps}) {
        WeatherConditions& c = list[static_cast<size_t>(lesson)];
        c.windDirection = WindDirection::SE;
        c.windSpeed = WindSpeed::kt16;
        c.weatherTime = WeatherTime::Sunny;
    }
    // The trick lessons in a fresher trade wind: enough pop for rotations and time for a grab.
    for (TutorialType lesson : {TutorialType::AdvancedJumping, TutorialType::Grabs}) {
        WeatherConditions& c = list[static_cast<size_t>(lesson)];
        c.windDirection = WindDirection::SE;
        c.windSpeed = WindSpeed::kt24;
        c.weatherTime = WeatherTime::Sunny;
    }
    return list;
}

// LeMorne's fixed conditions per challenge (entry 0 unused): the wind rises through the table, four
// challenges at each strength, and turns between the trade wind's directions.
std::vector<WeatherConditions> LeMorneChallengeConditions() {
    constexpr WindDirection cWinds[] = {WindDirection::SE, WindDirection::E, WindDirection::S,
                                        WindDirection::SW};
    std::vector<WeatherConditions> list(cNumChallenges);
    for (int i = 1; i < cNumChallenges; ++i) {
        WeatherConditions& c = list[static_cast<size_t>(i)];
        c.windDirection = cWinds[(i - 1) % 4];
        c.windSpeed = static_cast<WindSpeed>((i - 1) / 4);  // 16, 24, then 32 knots
        c.weatherTime = static_cast<WeatherTime>(i % static_cast<int>(WeatherTime::Last));
    }
    return list;
}

// The course of each challenge, laid in the bay's open water around the location's origin, clear of
// the reef (which begins some 115 m downwind of it) and inside the riding area. Offsets are in the
// world as the location stands for the challenge's wind (+z downwind, +x the rider's first reach);
// each is turned back into the location's own frame.
struct Course {
    eng::Vector3 start;
    eng::Vector3 end;
    std::vector<eng::Vector3> gates;
    eng::Vector3 zoneSize;  // zero: no zone
};

Course CourseFor(ChallengeType type, int tier) {
    const float grow = 1.0f + 0.1f * static_cast<float>(tier);  // later challenges ride further
    Course c;
    switch (type) {
        case ChallengeType::DownwindBlitz:
            // The finish lies downwind of the start, its line along the wind across the rider's first
            // reach, long enough to meet a rider who holds a course across the wind.
            c.start = eng::Vector3{-55.0f, 0.0f, -35.0f} * grow;
            c.end = eng::Vector3{55.0f, 0.0f, 5.0f} * grow;
            break;
        case ChallengeType::CompZone:
            c.start = eng::Vector3{-30.0f, 0.0f, 0.0f} * grow;
            c.end = c.start;
            c.zoneSize = eng::Vector3{100.0f, 0.0f, 70.0f} * grow;
            break;
        case ChallengeType::TimeTrial:
            // Gates across the wind, each a little upwind of the last, as a rider holds a reach.
            c.start = eng::Vector3{-60.0f, 0.0f, -20.0f} * grow;
            for (int g = 0; g < 3; ++g)
                c.gates.push_back(eng::Vector3{-30.0f + 30.0f * static_cast<float>(g), 0.0f,
                                               -23.0f - 3.0f * static_cast<float>(g)} *
                                  grow);
            c.end = eng::Vector3{60.0f, 0.0f, -32.0f} * grow;
            break;
        default:
            // Tricks on demand: far back along the first reach, as far as the reef allows, so a run of
            // requests ridden on one reach (some 230 m to the riding area's end) has room.
            c.start = eng::Vector3{-95.0f, 0.0f, -20.0f};
            c.end = c.start;
            break;
    }
    return c;
}

void LeMorneCourses(eng::Scene& scene, eng::Transform* t, LocationManager& location) {
    // The kind of each challenge, as the challenge table orders them.
    constexpr ChallengeType cKinds[] = {ChallengeType::DownwindBlitz, ChallengeType::CompZone,
                                        ChallengeType::TimeTrial, ChallengeType::OnDemand};
    const std::vector<WeatherConditions> conditions = LeMorneChallengeConditions();
    location.pChallengeDesciptors.push_back({ChallengeID::ChallengeNone, nullptr, nullptr, {}, {}});
    for (int i = 1; i < cNumChallenges; ++i) {
        const std::string n = std::to_string(i);
        const float yaw = location.RotationForWindDirection(conditions[static_cast<size_t>(i)].windDirection);
        const eng::Quaternion toLocal = eng::Quaternion::Euler(0.0f, -yaw, 0.0f);
        const Course course = CourseFor(cKinds[(i - 1) % 4], (i - 1) / 4);
        LocationChallengeDescriptor d{static_cast<ChallengeID>(i), nullptr, nullptr, {}, {}};
        d.riderStartLocator = Child(scene, "ChallengeStart " + n, t, toLocal * course.start);
        d.riderEndLocator = Child(scene, "ChallengeEnd " + n, t, toLocal * course.end);
        for (size_t g = 0; g < course.gates.size(); ++g) {
            eng::GameObject* gate =
                Child(scene, "Challenge " + n + " Gate " + std::to_string(g), t, toLocal * course.gates[g]);
            gate->GetTransform().SetLocalRotation(toLocal);
            d.gates.push_back(gate);
        }
        if (course.zoneSize.x > 0.0f) {
            // Only its box is read: the collider stays off so nothing meets it.
            eng::GameObject* zone = Child(scene, "Challenge " + n + " CompZone", t, eng::Vector3::Zero());
            zone->GetTransform().SetLocalRotation(toLocal);
            auto* box = zone->AddComponent<eng::BoxCollider>();
            box->SetSize(course.zoneSize);
            box->SetEnabled(false);
            d.compZoneBoundary = box;
        }
        location.pChallengeDesciptors.push_back(std::move(d));
    }
}

// Sea, sun and sky, with their weather looks.
LocationManager* LocationRoot(eng::Scene& scene, eng::Transform* parent, const char* name,
                              eng::GameObject*& root) {
    TerrainTextures::Register();
    root = scene.CreateObject(name, parent);
    auto* location = root->AddComponent<LocationManager>();
    eng::GameObject* sea = Sea(scene, &root->GetTransform());
    TerrainScenery::SeaLook(*sea, *location);
    // The sea's kicker manager answers where the surface is (flat, at 0). Without it the location hands
    // back the rider's own position as the surface, so every jump touches down on its first step.
    location->pKickerManagers.emplace_back(sea->AddComponent<KickerManager>());
    TerrainScenery::Sun(scene, &root->GetTransform(), *location);
    TerrainScenery::SkyDome(scene, &root->GetTransform(), *location);
    return location;
}

// The peninsula with its mountain at the back, beaches and palms facing the bay, and the reef and
// lagoon between them and the riding area.
void LeMorneScenery(eng::Scene& scene, eng::Transform* t, LocationManager& location) {
    TerrainScenery::Island(scene, t, location,
                           {.centre = {0.0f, 0.0f, 220.0f},
                            .radii = {130.0f, 60.0f},
                            .lagoonWidth = 45.0f,
                            .peakAt = {40.0f, 30.0f},
                            .peak = 95.0f,
                            .palms = 48,
                            .plants = 160,
                            .seed = 3,
                            .clearings = {}});
}

eng::GameObject* BuildLeMorne(eng::Scene& scene, eng::Transform* parent) {
    eng::GameObject* root = nullptr;
    LocationManager* location = LocationRoot(scene, parent, "LeMorne", root);
    // A south-east wind, the usual trade wind here, leaves the location unturned.
    location->pRotationForNorth = 135.0f;
    eng::Transform* t = &root->GetTransform();
    LeMorneScenery(scene, t, *location);
    Land(scene, t, "Island", {0.0f, 0.0f, 220.0f}, {260.0f, 30.0f, 120.0f});
    Land(scene, t, "Reef Point", {-150.0f, 0.0f, 120.0f}, {40.0f, 6.0f, 40.0f});
    Island(scene, t, "Sandbank", cSandbankCentre, {cSandbankSize.x, cSandbankSize.z}, 1.5f);
    Land(scene, t, "Sandbank", cSandbankCentre - eng::Vector3{0.0f, cSandbankDepth, 0.0f}, cSandbankSize);
    RidingArea(scene, t, *location, {0.0f, 0.0f, 40.0f}, {400.0f, 0.0f, 300.0f});
    LeMorneLessonStarts(*location);
    LeMorneCourses(scene, t, *location);
    return root;
}

// A chain of small islands across the bay's far side.
eng::GameObject* BuildArchipelago(eng::Scene& scene, eng::Transform* parent) {
    eng::GameObject* root = nullptr;
    LocationManager* location = LocationRoot(scene, parent, "Archipelago", root);
    location->pRotationForNorth = 135.0f;
    eng::Transform* t = &root->GetTransform();
    TerrainScenery::Island(scene, t, *location,
                           {.centre = {-60.0f, 0.0f, 230.0f},
                            .radii = {70.0f, 40.0f},
                            .lagoonWidth = 30.0f,
                            .peakAt = {10.0f, 10.0f},
                            .peak = 35.0f,
                            .palms = 18,
                            .plants = 40,
                            .seed = 5,
                            .clearings = {}});
    Land(scene, t, "Island", {-60.0f, 0.0f, 230.0f}, {140.0f, 20.0f, 80.0f});
    Island(scene, t, "Cay", {110.0f, 0.0f, 240.0f}, {60.0f, 36.0f}, 8.0f);
    Land(scene, t, "Cay", {110.0f, 0.0f, 240.0f}, {60.0f, 10.0f, 36.0f});
    RidingArea(scene, t, *location, {0.0f, 0.0f, 40.0f}, {400.0f, 0.0f, 300.0f});
    PlainChallengePoints(scene, t, *location);
    return root;
}

// A long straight shore across the wind with a low headland.
eng::GameObject* BuildShorelineA(eng::Scene& scene, eng::Transform* parent) {
    eng::GameObject* root = nullptr;
    LocationManager* location = LocationRoot(scene, parent, "ShorelineA", root);
    location->pRotationForNorth = 90.0f;
    eng::Transform* t = &root->GetTransform();
    TerrainScenery::Island(scene, t, *location,
                           {.centre = {0.0f, 0.0f, 300.0f},
                            .radii = {320.0f, 90.0f},
                            .lagoonWidth = 35.0f,
                            .peakAt = {-120.0f, 20.0f},
                            .peak = 45.0f,
                            .palms = 40,
                            .plants = 80,
                            .seed = 9,
                            .clearings = {}});
    Land(scene, t, "Shore", {0.0f, 0.0f, 300.0f}, {640.0f, 20.0f, 180.0f});
    RidingArea(scene, t, *location, {0.0f, 0.0f, 40.0f}, {400.0f, 0.0f, 300.0f});
    PlainChallengePoints(scene, t, *location);
    return root;
}

// Behind the menus: LeMorne's sea, sky and peninsula in their look, with nothing to ride.
eng::GameObject* BuildBackdrop(eng::Scene& scene, eng::Transform* parent) {
    eng::GameObject* root = nullptr;
    LocationManager* location = LocationRoot(scene, parent, "UITerrain", root);
    LeMorneScenery(scene, &root->GetTransform(), *location);
    return root;
}

// One fly-in: a camera path of control points in the path object's frame, which the terrain manager
// places at the follow camera's starting pose.
struct FlyIn {
    float seconds;
    std::vector<eng::Vector3> points;  // metres, relative to the follow camera's start
};

const FlyIn& FlyInShape(int index) {
    static const FlyIn shapes[cNumFlyIns] = {
        {.seconds = 3.5f, .points = {{60.0f, 30.0f, -70.0f}, {30.0f, 24.0f, -50.0f}, {0.0f, 20.0f, -40.0f}}},
        {.seconds = 3.0f, .points = {{-40.0f, 4.0f, 30.0f}, {-25.0f, 3.0f, 5.0f}, {-10.0f, 3.0f, -15.0f}}},
        // The last one ends exactly on the follow camera, so the ride starts from that pose.
        {.seconds = 2.5f, .points = {{0.0f, 16.0f, -30.0f}, {0.0f, 6.0f, -12.0f}, {0.0f, 0.0f, 0.0f}}},
    };
    return shapes[index];
}

// Kite control's fly-ins come in from the sea ahead of the camera, and the last backs into the
// camera's pose looking at the rider.
const FlyIn& BeachFlyInShape(int index) {
    static const FlyIn shapes[cNumFlyIns] = {
        {.seconds = 3.5f, .points = {{90.0f, 20.0f, 60.0f}, {60.0f, 16.0f, 70.0f}, {30.0f, 14.0f, 75.0f}}},
        {.seconds = 3.0f, .points = {{-60.0f, 12.0f, 70.0f}, {-40.0f, 10.0f, 55.0f}, {-25.0f, 8.0f, 40.0f}}},
        {.seconds = 2.5f, .points = {{0.0f, 16.0f, 60.0f}, {0.0f, 8.0f, 35.0f}, {0.0f, 0.0f, 0.0f}}},
    };
    return shapes[index];
}

bool KiteControlSession() {
    Pallix* profile = Pallix::instance();
    const std::shared_ptr<GameParameters> settings = profile ? profile->GameSettings() : nullptr;
    return settings && settings->GameMode() == GameMode::Tutorial &&
           settings->Tutorial() == TutorialType::KiteControl;
}

void RegisterFlyIn(const std::string& path, int index) {
    eng::Templates::Register(path, [path, index](eng::Scene& scene, eng::Transform* parent) {
        eng::GameObject* root = scene.CreateObject(path.substr(path.rfind('/') + 1), parent);
        auto* animator = root->AddComponent<eng::CameraPath>();
        const FlyIn& shape = KiteControlSession() ? BeachFlyInShape(index) : FlyInShape(index);
        for (const eng::Vector3& p : shape.points) animator->AddControlPoint(p);
        animator->SetDuration(shape.seconds);
        return root;
    });
}

std::vector<WeatherConditions> Conditions(int count, int seed) {
    std::vector<WeatherConditions> list;
    for (int i = 0; i < count; ++i) {
        // Mostly the trade wind from the south-east; lighter winds for the early lessons.
        WeatherConditions c;
        c.windDirection = (i + seed) % 4 == 0 ? WindDirection::E : WindDirection::SE;
        c.windSpeed = i < 4 ? WindSpeed::kt16 : (i % 3 == 0 ? WindSpeed::kt32 : WindSpeed::kt24);
        c.weatherTime = static_cast<WeatherTime>((i + seed) % static_cast<int>(WeatherTime::Last));
        list.push_back(c);
    }
    return list;
}
}  // namespace

void RegisterTerrainTemplates() {
    eng::Templates::Register(cBackdropTemplate, BuildBackdrop);
    eng::Templates::Register(cLeMorneTemplate, BuildLeMorne);
    eng::Templates::Register(cArchipelagoTemplate, BuildArchipelago);
    eng::Templates::Register(cShorelineATemplate, BuildShorelineA);
    TerrainScenery::RegisterTemplates();
    const std::string stem = "Locations/LeMorne/Flyins/LeMorneFlyIn";
    for (int i = 0; i < cNumFlyIns; ++i) {
        RegisterFlyIn(stem + std::to_string(i), i);
        if (i == cNumFlyIns - 1) continue;  // the last path is shared by every wind
        for (int w = 0; w < static_cast<int>(WindDirection::Last); ++w)
            RegisterFlyIn(stem + WindDirectionName(static_cast<WindDirection>(w)) + std::to_string(i), i);
    }
}

std::vector<LocationSettings> AuthoredLocations() {
    std::vector<LocationSettings> list(4);
    list[0].pLocation = ::Location::UI;
    list[0].pLocationPrefab = cBackdropTemplate;
    const ::Location riding[] = {::Location::LeMorne, ::Location::Archipelago, ::Location::ShorelineA};
    const char* templates[] = {cLeMorneTemplate, cArchipelagoTemplate, cShorelineATemplate};
    for (int i = 0; i < 3; ++i) {
        LocationSettings& s = list[static_cast<size_t>(i) + 1];
        s.pLocation = riding[i];
        s.pLocationPrefab = templates[i];
        s.pTutorialConditions =
            riding[i] == ::Location::LeMorne ? LeMorneTutorialConditions() : Conditions(cNumTutorials, 0);
        s.pChallengeConditions =
            riding[i] == ::Location::LeMorne ? LeMorneChallengeConditions() : Conditions(cNumChallenges, 1);
        s.pValidFreerideWindDirections = {WindDirection::SE, WindDirection::E, WindDirection::S};
        s.pNumFlyIns = cNumFlyIns;
    }
    return list;
}
