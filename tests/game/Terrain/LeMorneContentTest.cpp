// The riding locations as authored: every look table covers the five weathers with textures that
// exist, the vegetation is merged into its batches, the riding locations have templates of their
// own and a flat sea under the rider, and following the camera each frame allocates nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/Terrain/BillboardBatchGroup.h"
#include "game/Terrain/LocationManager.h"
#include "game/Terrain/TerrainManager.h"
#include "game/Terrain/TerrainTemplates.h"
#include "game/Terrain/TreeBatchGroup.h"
#include "game/Terrain/WeatherTimeLand.h"
#include "game/Terrain/WeatherTimeSky.h"
#include "game/Terrain/WeatherTimeWater.h"
#include "tests/support/AllocationCounter.h"

namespace {

constexpr size_t cWeathers = static_cast<size_t>(WeatherTime::Last);

class LeMorneContentTest : public ::testing::Test {
protected:
    LeMorneContentTest() {
        RegisterTerrainTemplates();
        terrain = scene.CreateObject("TerrainManager")->AddComponent<TerrainManager>();
        terrain->pLocations = AuthoredLocations();
    }
    LocationManager* Load(::Location where) {
        terrain->LoadLocation(where, WindDirection::SE, GameMode::Freeride, WeatherTime::Dusk, false,
                              ChallengeID::ChallengeNone);
        return terrain->GetLocationManager();
    }
    static void ExpectTextures(const std::vector<std::string>& paths, const char* what) {
        ASSERT_EQ(paths.size(), cWeathers) << what;
        for (const std::string& p : paths) EXPECT_NE(eng::Resources::Load<eng::Texture>(p), nullptr) << p;
    }

    eng::Scene scene;
    TerrainManager* terrain = nullptr;
};

TEST_F(LeMorneContentTest, EveryLookTableCoversTheFiveWeathersWithTexturesThatExist) {
    LocationManager* location = Load(::Location::LeMorne);
    ASSERT_NE(location, nullptr);
    ASSERT_TRUE(location->pTerrainLand && location->pTerrainSky && location->pTerrainLight);
    EXPECT_FALSE(location->pRiderLight);  // the rider is lit by the location's sun
    const WeatherTimeLand& land = *location->pTerrainLand;
    ExpectTextures(land.pWeatherTimeRedTexturePaths, "sand");
    ExpectTextures(land.pWeatherTimeGreenTexturePaths, "grass");
    ExpectTextures(land.pWeatherTimeBlueTexturePaths, "rock");
    ExpectTextures(land.pWeatherTimeAlphaTexturePaths, "reef");
    ExpectTextures(location->pTerrainSky->pWeatherTimeTexturePaths, "sky");
    EXPECT_EQ(location->pTerrainSky->pWeatherTimeRotAngles.size(), cWeathers);
    ASSERT_GE(location->pTerrainWater.size(), 2u);  // the open sea and the lagoon
    for (const auto& water : location->pTerrainWater) {
        ExpectTextures(water->pWeatherTimeTexturePaths, "sea");
        EXPECT_EQ(water->pWeatherTimeWaterColors.size(), cWeathers);
    }
    ASSERT_EQ(location->pTreeBatches.size(), 3u);
    for (const auto& palms : location->pTreeBatches) {
        EXPECT_EQ(palms->pWeatherTimeFrondsColors.size(), cWeathers);
        EXPECT_EQ(palms->CurrentLOD(), 0);
        // Merged: fronds at every level, their palm sets gone from view.
        for (int level = 0; level < 3; ++level) ASSERT_NE(palms->Frongs(level), nullptr);
        EXPECT_GT(palms->Frongs(0)->GetComponent<eng::MeshFilter>()->SharedMesh()->VertexCount(), 0);
    }
    ASSERT_EQ(location->pBillboardBatches.size(), 1u);
    EXPECT_EQ(location->pBillboardBatches[0]->pWeatherTimeLightColors.size(), cWeathers);
}

TEST_F(LeMorneContentTest, EachRidingLocationHasItsOwnTemplate) {
    const std::vector<LocationSettings>& records = terrain->Locations();
    ASSERT_EQ(records.size(), 4u);
    EXPECT_NE(records[1].GetLocationPrefab(), records[2].GetLocationPrefab());
    EXPECT_NE(records[1].GetLocationPrefab(), records[3].GetLocationPrefab());
    EXPECT_NE(records[2].GetLocationPrefab(), records[3].GetLocationPrefab());
    for (::Location where : {::Location::Archipelago, ::Location::ShorelineA}) {
        LocationManager* location = Load(where);
        ASSERT_NE(location, nullptr);
        EXPECT_NE(terrain->Boundaries(), nullptr);
        EXPECT_FALSE(terrain->TerrainColliders().empty());
        EXPECT_FALSE(location->pFreerideDescriptors.empty());
        terrain->RemoveCurrentLocation();
    }
}

// The rider physics takes this as the sea under the board: the rider's own height coming back would
// touch a jump down on its first step.
TEST_F(LeMorneContentTest, EveryRidingLocationAnswersTheFlatSeaUnderARiderInTheAir) {
    for (::Location where : {::Location::LeMorne, ::Location::Archipelago, ::Location::ShorelineA}) {
        ASSERT_NE(Load(where), nullptr);
        eng::Vector3 normal;
        Kicker* ramp = nullptr;
        for (float y : {2.5f, 0.1f, -0.5f})
            EXPECT_EQ(terrain->PositionAndNormalOfSeaFloor({12.0f, y, 30.0f}, normal, ramp),
                      eng::Vector3(12.0f, 0.0f, 30.0f))
                << static_cast<int>(where) << " at " << y;
        EXPECT_EQ(normal, eng::Vector3::Up());
        EXPECT_EQ(ramp, nullptr);
        terrain->RemoveCurrentLocation();
    }
}

TEST_F(LeMorneContentTest, FollowingTheCameraEachFrameAllocatesNothing) {
    LocationManager* location = Load(::Location::LeMorne);
    ASSERT_NE(location, nullptr);
    const eng::Vector3 palms = location->pTreeBatches[1]->GetTransform().Position();
    terrain->UpdateTerrain(0.0f, palms);  // the first choice
    test::AllocationCounter allocations;
    // Across the detail distance and back, so the levels switch.
    for (int frame = 0; frame < 120; ++frame) {
        const float away = static_cast<float>(frame % 60);  // m
        terrain->UpdateTerrain(static_cast<float>(frame) / 60.0f, palms + eng::Vector3{away, 2.0f, 0.0f});
    }
    EXPECT_EQ(allocations.Count(), 0);
    EXPECT_EQ(location->pTreeBatches[1]->CurrentLOD(), 2);
}

}  // namespace
