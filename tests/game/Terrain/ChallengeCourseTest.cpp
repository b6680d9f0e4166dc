// The location's challenge queries (end point, zone, gates and their faults) and LeMorne's courses as
// authored: every course point on open water inside the riding area as the location stands for the
// challenge's wind, the blitz finish downwind of its start, the wind rising through the table.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/loop/Loop.h"
#include "engine/math/Geometry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/Terrain/LocationManager.h"
#include "game/Terrain/TerrainBoundary.h"
#include "game/Terrain/TerrainManager.h"
#include "game/Terrain/TerrainTemplates.h"

namespace {

using eng::Vector3;

// A location of its own: the list holds ids 0 and 1, challenge 1 with two gates and a zone.
class ChallengeQueries : public ::testing::Test {
protected:
    ChallengeQueries() {
        location = scene.CreateObject("Location")->AddComponent<LocationManager>();
        location->pRotationForNorth = 0.0f;
        eng::Transform* t = &location->GetTransform();
        auto at = [&](const char* name, Vector3 p) {
            eng::GameObject* obj = scene.CreateObject(name, t);
            obj->GetTransform().SetLocalPosition(p);
            return obj;
        };
        location->pChallengeDesciptors.push_back({ChallengeID::ChallengeNone, nullptr, nullptr, {}, {}});
        LocationChallengeDescriptor d{
            ChallengeID::Challenge1, at("Start", {0, 0, -10}), at("End", {4, 0, 30}), {}, {}};
        d.gates = {at("Gate A", {10, 0, 0}), at("Gate B", {0, 0, 20})};
        auto* zone = at("Zone", {5, 0, 5})->AddComponent<eng::BoxCollider>();
        zone->SetSize({20, 0, 10});
        d.compZoneBoundary = zone;
        location->pChallengeDesciptors.push_back(d);
    }

    eng::Scene scene;
    LocationManager* location = nullptr;
};

TEST_F(ChallengeQueries, GatesEndPointAndZoneFollowTheWindTurning) {
    // An east wind turns the location by -90 degrees: its +x becomes world +z.
    location->InitialiseLocationForWind(WindDirection::E);
    const std::vector<Vector3> gates = location->GetTimeTrialGatePositions(ChallengeID::Challenge1);
    ASSERT_EQ(gates.size(), 2u);
    const Vector3 a = location->pChallengeDesciptors[1].gates[0]->GetTransform().Position();
    const Vector3 b = location->pChallengeDesciptors[1].gates[1]->GetTransform().Position();
    EXPECT_LT(Vector3::Distance(gates[0], a), 1e-4f);
    EXPECT_LT(Vector3::Distance(gates[1], b), 1e-4f);
    EXPECT_NEAR(Vector3::Distance(gates[0], Vector3::Zero()), 10.0f, 1e-4f);
    EXPECT_GT(Vector3::Distance(gates[0], Vector3{10, 0, 0}), 1.0f);  // turned, not the local point

    const Vector3 end = location->GetKitesurferChallengeEndPoint(ChallengeID::Challenge1);
    EXPECT_LT(Vector3::Distance(end, location->GetTransform().TransformPoint({4, 0, 30})), 1e-4f);
    EXPECT_EQ(location->GetCompZoneChallengeBoundary(ChallengeID::Challenge1),
              location->pChallengeDesciptors[1].compZoneBoundary.Get());
}

TEST_F(ChallengeQueries, GateQueryErrors) {
    eng::LogCapture log;
    EXPECT_TRUE(location->GetTimeTrialGatePositions(ChallengeID::ChallengeNone).empty());
    EXPECT_TRUE(
        log.Contains("No gates found in location for challengeID ChallengeNone", eng::LogLevel::Error));
    // Challenge 2 is the first id past the list's end.
    EXPECT_TRUE(location->GetTimeTrialGatePositions(ChallengeID::Challenge2).empty());
    EXPECT_TRUE(log.Contains("No LocationChallengeDescriptor founfd for challengeID Challenge2",
                             eng::LogLevel::Error));
}

// Ids with no descriptor: past a short list, or negative. No zone and the zero vector, each logged.
TEST_F(ChallengeQueries, AnIdWithoutADescriptorGivesNoZoneAndTheZeroEndPoint) {
    location->pChallengeDesciptors.resize(12);  // ids 0 to 11: challenge 12 has none
    location->pChallengeDesciptors[11] = location->pChallengeDesciptors[1];
    for (const ChallengeID id : {ChallengeID::Challenge12, static_cast<ChallengeID>(-1)}) {
        eng::LogCapture log;
        EXPECT_EQ(location->GetCompZoneChallengeBoundary(id), nullptr);
        EXPECT_EQ(location->GetKitesurferChallengeEndPoint(id), Vector3::Zero());
        EXPECT_EQ(log.Count("No LocationChallengeDescriptor found for challengeID " + ChallengeIDName(id)),
                  2);
    }
    eng::LogCapture log;
    EXPECT_NE(location->GetCompZoneChallengeBoundary(ChallengeID::Challenge11), nullptr);
    EXPECT_TRUE(log.Lines().empty());
}

TEST(ChallengeQueriesWithoutLocation, GiveTheFallbacks) {
    eng::Scene scene;
    auto* terrain = scene.CreateObject("TerrainManager")->AddComponent<TerrainManager>();
    EXPECT_EQ(terrain->GetCompZoneChallengeBoundary(ChallengeID::Challenge2), nullptr);
    EXPECT_EQ(terrain->GetKitesurferChallengeEndPoint(ChallengeID::Challenge1), Vector3::Zero());
    EXPECT_TRUE(terrain->GetTimeTrialGatePositions(ChallengeID::Challenge3).empty());
}

// ---------------------------------------------------------------- LeMorne's courses

class LeMorneCourses : public ::testing::Test {
protected:
    LeMorneCourses() {
        world.Attach(loop);
        RegisterTerrainTemplates();
        terrain = scene.CreateObject("TerrainManager")->AddComponent<TerrainManager>();
        terrain->pLocations = AuthoredLocations();
    }
    const WeatherConditions& Conditions(int id) const {
        return terrain->Locations()[static_cast<size_t>(::Location::LeMorne)]
            .ChallengeConditions()[static_cast<size_t>(id)];
    }
    LocationManager* Load(int id) {
        terrain->LoadLocation(::Location::LeMorne, Conditions(id).windDirection, GameMode::ChallengeMode,
                              Conditions(id).weatherTime, false, ChallengeID::ChallengeNone);
        return terrain->GetLocationManager();
    }
    // Land under a point, cast from well above the highest land.
    bool OverLand(Vector3 p) const {
        for (const eng::Collider* land : terrain->TerrainColliders()) {
            eng::RaycastHit hit;
            if (land->Raycast(eng::Ray({p.x, 200.0f, p.z}, Vector3::Down()), hit, 201.0f)) return true;
        }
        return false;
    }
    // On open water: no land under it and well off the reef that rings the island, inside the
    // location's inner riding box.
    void ExpectOpenWater(const LocationManager& location, Vector3 p, const std::string& what) const {
        EXPECT_FALSE(OverLand(p)) << what;
        const Vector3 local = location.GetTransform().InverseTransformPoint(p);
        const float rx = local.x / 175.0f, rz = (local.z - 220.0f) / 105.0f;  // the reef's ellipse
        EXPECT_GT(std::sqrt(rx * rx + rz * rz), 1.15f) << what << " is by the reef";
        const TerrainBoundary& area = *location.Boundaries();
        const Vector3 inArea = area.GetTransform().InverseTransformPoint(p);
        EXPECT_LT(std::fabs(inArea.x), area.pBoundarySize.x / 2.0f - area.pInnerBoundarySpacing) << what;
        EXPECT_LT(std::fabs(inArea.z), area.pBoundarySize.z / 2.0f - area.pInnerBoundarySpacing) << what;
    }

    // The land's ray casts need a world; it detaches from the loop when it goes, so it is declared after.
    eng::Scene scene;
    eng::Loop loop{scene};
    eng::PhysicsWorld world;
    TerrainManager* terrain = nullptr;
};

TEST_F(LeMorneCourses, TheWindRisesFrom16To32KnotsThroughTheTable) {
    const auto& list = terrain->Locations()[static_cast<size_t>(::Location::LeMorne)].ChallengeConditions();
    ASSERT_EQ(list.size(), 13u);
    EXPECT_EQ(list[1].windSpeed, WindSpeed::kt16);
    EXPECT_EQ(list[12].windSpeed, WindSpeed::kt32);
    for (size_t i = 2; i < list.size(); ++i)
        EXPECT_GE(static_cast<int>(list[i].windSpeed), static_cast<int>(list[i - 1].windSpeed)) << i;
}

TEST_F(LeMorneCourses, EveryCourseLiesOnOpenWaterAsTheLocationStandsForItsWind) {
    for (int id = 1; id <= 12; ++id) {
        LocationManager* location = Load(id);
        ASSERT_NE(location, nullptr);
        ASSERT_EQ(location->pChallengeDesciptors.size(), 13u);
        // The land test itself finds the island.
        const Vector3 island = location->GetTransform().TransformPoint({0.0f, 0.0f, 220.0f});
        ASSERT_TRUE(OverLand(island));
        const auto cid = static_cast<ChallengeID>(id);
        const std::string n = "challenge " + std::to_string(id);
        const LocationChallengeDescriptor& d = location->pChallengeDesciptors[static_cast<size_t>(id)];
        const Vector3 start = d.riderStartLocator->GetTransform().Position();
        const Vector3 end = location->GetKitesurferChallengeEndPoint(cid);
        ExpectOpenWater(*location, start, n + " start");
        ExpectOpenWater(*location, end, n + " end");
        for (const Vector3& g : location->GetTimeTrialGatePositions(cid))
            ExpectOpenWater(*location, g, n + " gate");
        const int kind = (id - 1) % 4;  // blitz, zone, time trial, on demand
        if (kind == 0) {
            EXPECT_GT(end.z - start.z, 30.0f) << n << ": the finish lies downwind";
            EXPECT_GT(end.x - start.x, 60.0f) << n << ": across the rider's first reach";
        }
        if (kind == 2) {
            EXPECT_EQ(d.gates.size(), 3u) << n;
        }
        const eng::BoxCollider* zone = location->GetCompZoneChallengeBoundary(cid);
        ASSERT_EQ(zone != nullptr, kind == 1) << n;
        if (!zone) continue;
        EXPECT_FALSE(zone->IsEnabled()) << n << ": nothing meets the zone's box";
        for (const float sx : {-0.5f, 0.5f})
            for (const float sz : {-0.5f, 0.5f}) {
                const Vector3 corner = zone->GetTransform().TransformPoint(
                    zone->Center() + Vector3{sx * zone->Size().x, 0.0f, sz * zone->Size().z});
                ExpectOpenWater(*location, corner, n + " zone corner");
            }
        const Vector3 inZone = zone->GetTransform().InverseTransformPoint(start);
        EXPECT_LT(std::fabs(inZone.x), zone->Size().x / 2.0f) << n << ": the rider starts in the zone";
        EXPECT_LT(std::fabs(inZone.z), zone->Size().z / 2.0f) << n;
    }
}

}  // namespace
