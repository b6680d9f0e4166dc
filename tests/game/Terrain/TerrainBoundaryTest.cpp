// The riding-area boundary: box sizes from a middle size and two spacings, placement, and the three
// records as a probe rides through the boxes; the kite and the board never reach them.
#include <gtest/gtest.h>

#include "engine/loop/Loop.h"
#include "engine/loop/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/Shared/Constants.h"
#include "game/Terrain/TerrainBoundary.h"
#include "game/Terrain/TerrainManager.h"
#include "game/Terrain/TerrainTemplates.h"

namespace {

using eng::Vector3;

class TerrainBoundaryTest : public ::testing::Test {
protected:
    TerrainBoundaryTest() {
        eng::Time::Reset();
        world.Attach(loop);
    }
    ~TerrainBoundaryTest() override { eng::Time::Reset(); }

    void Steps(int n) {
        for (int i = 0; i < n; ++i) loop.RunFrame(eng::Time::cFixedDeltaTime);
    }
    // A small kinematic sphere on `layer`, as the rider's, kite's or board's trigger would be.
    eng::GameObject* Probe(int layer, Vector3 at) {
        eng::GameObject* obj = scene.CreateObject("Probe");
        obj->SetLayer(layer);
        obj->GetTransform().SetPosition(at);
        obj->AddComponent<eng::SphereCollider>()->SetRadius(0.5f);
        obj->AddComponent<eng::Rigidbody>()->SetKinematic(true);
        return obj;
    }
    static std::array<bool, 3> Status(TerrainBoundary& b) { return b.GetBoundaryStatus(); }

    // The world detaches from the loop when it goes, so it is declared after (destroyed before) it.
    eng::Scene scene;
    eng::Loop loop{scene};
    eng::PhysicsWorld world;
};

TEST_F(TerrainBoundaryTest, SizesTheBoxesFromTheMiddleSizeAndSpacings) {
    struct Case {
        Vector3 size;
        float innerToMiddle, middleToOuter;
        Vector3 inner, middle, outer;
    } cases[] = {
        // The height of the given size is ignored; every box is 60 m tall.
        {{100, 7, 200}, 5, 10, {95, 60, 195}, {100, 60, 200}, {110, 60, 210}},
        {{400, 0, 600}, 20, 60, {380, 60, 580}, {400, 60, 600}, {460, 60, 660}},
    };
    TerrainBoundary* b = TerrainBoundary::Create(scene, nullptr);
    for (const Case& c : cases) {
        b->SetOriginSizeAndSpacing(c.size, c.innerToMiddle, c.middleToOuter);
        EXPECT_EQ(b->pInnerCollider->GetTransform().LocalScale(), c.inner);
        EXPECT_EQ(b->pMiddleCollider->GetTransform().LocalScale(), c.middle);
        EXPECT_EQ(b->pOuterCollider->GetTransform().LocalScale(), c.outer);
        // 10 m below to 50 m above the origin.
        for (auto* box : {b->pInnerCollider.Get(), b->pMiddleCollider.Get(), b->pOuterCollider.Get()})
            EXPECT_EQ(box->GetTransform().LocalPosition(), Vector3(0, 20, 0));
    }
    EXPECT_TRUE(b->GetGameObject().CompareTag(Constants::TAG_TERRAIN_BOUNDARY_ROOT));
    EXPECT_TRUE(b->pInnerCollider->GetGameObject().CompareTag(Constants::TAG_TERRAIN_BOUNDARY_INNER));
    EXPECT_TRUE(b->pOuterCollider->GetGameObject().CompareTag(Constants::TAG_TERRAIN_BOUNDARY_OUTER));
}

TEST_F(TerrainBoundaryTest, PlacedAtAPositionKeepsItsRotationAtATransformTakesIt) {
    TerrainBoundary* b = TerrainBoundary::Create(scene, nullptr);
    const eng::Quaternion authored = eng::Quaternion::Euler(0, 30, 0);
    b->GetTransform().SetRotation(authored);
    b->InitialiseAtPositionWithSizeAndSpacing({5, 0, 7}, {100, 0, 200}, 5, 10);
    EXPECT_EQ(b->Origin().Position(), Vector3(5, 0, 7));
    EXPECT_TRUE(b->Origin().Rotation() == authored);

    eng::GameObject* centre = scene.CreateObject("Centre");
    centre->GetTransform().SetPositionAndRotation({-3, 1, 2}, eng::Quaternion::Euler(0, -45, 0));
    b->InitialiseAtTransformWithSizeAndSpacing(centre->GetTransform(), {100, 0, 200}, 5, 100);
    EXPECT_EQ(b->Origin().Position(), Vector3(-3, 1, 2));
    EXPECT_TRUE(b->Origin().Rotation() == centre->GetTransform().Rotation());
    EXPECT_EQ(b->pOuterCollider->GetTransform().LocalScale(), Vector3(200, 60, 300));
}

TEST_F(TerrainBoundaryTest, RecordsFollowTheRiderThroughTheBoxes) {
    TerrainBoundary* b = TerrainBoundary::Create(scene, nullptr);
    b->SetOriginSizeAndSpacing({100, 0, 200}, 5, 10);  // half widths 47.5, 50, 55 m along x
    // Nothing has touched the boxes yet; the array is the one object, refilled.
    const std::array<bool, 3>& kept = b->GetBoundaryStatus();
    EXPECT_EQ(kept, (std::array<bool, 3>{false, false, false}));
    EXPECT_EQ(&kept, &b->GetBoundaryStatus());
    EXPECT_FALSE(b->HasReported());

    eng::GameObject* rider = Probe(Constants::LAYER_RIDER, {0, 0, 0});
    struct Case {
        float x;  // m; the probe is 0.5 m in radius
        std::array<bool, 3> status;
    } ride[] = {
        {0, {true, true, true}},     {49, {false, true, true}},  {53, {false, false, true}},
        {60, {false, false, false}}, {53, {false, false, true}}, {0, {true, true, true}},
    };
    for (const Case& c : ride) {
        rider->GetTransform().SetPosition({c.x, 0, 0});
        Steps(2);
        EXPECT_EQ(Status(*b), c.status) << c.x;
    }
    EXPECT_EQ(kept, (std::array<bool, 3>{true, true, true}));  // a kept reference sees the change
    EXPECT_TRUE(b->HasReported());
}

TEST_F(TerrainBoundaryTest, KiteAndBoardNeverReachTheBoxes) {
    // The rider is out past the outer box while the kite or the board sits in the middle of the area:
    // the records must stay the rider's.
    for (int layer : {Constants::LAYER_KITE, Constants::LAYER_BOARD}) {
        TerrainBoundary* b = TerrainBoundary::Create(scene, nullptr);
        b->SetOriginSizeAndSpacing({100, 0, 200}, 5, 10);
        eng::GameObject* probe = Probe(layer, {0, 0, 0});
        Steps(3);
        EXPECT_EQ(Status(*b), (std::array<bool, 3>{false, false, false})) << layer;
        EXPECT_FALSE(b->HasReported()) << layer;
        scene.DestroyImmediate(probe);
        scene.DestroyImmediate(&b->GetGameObject());
    }
}

TEST_F(TerrainBoundaryTest, LoadingALocationSizesItsBoundary) {
    RegisterTerrainTemplates();
    eng::GameObject* obj = scene.CreateObject("TerrainManager");
    auto* terrain = obj->AddComponent<TerrainManager>();
    terrain->pLocations = AuthoredLocations();
    terrain->LoadLocation(::Location::LeMorne, WindDirection::SE, GameMode::Freeride, WeatherTime::Sunny,
                          false, ChallengeID::ChallengeNone);
    TerrainBoundary* b = terrain->Boundaries();
    ASSERT_NE(b, nullptr);
    const Vector3 size = b->pBoundarySize;
    EXPECT_GT(size.x, 0.0f);
    EXPECT_EQ(b->pMiddleCollider->GetTransform().LocalScale(), Vector3(size.x, 60, size.z));
    EXPECT_EQ(b->pInnerCollider->GetTransform().LocalScale(),
              Vector3(size.x - b->pInnerBoundarySpacing, 60, size.z - b->pInnerBoundarySpacing));
    EXPECT_EQ(b->pOuterCollider->GetTransform().LocalScale(),
              Vector3(size.x + b->pOuterBoundarySpacing, 60, size.z + b->pOuterBoundarySpacing));
}

}  // namespace
