// The sea-surface query and the dormant ramp code: growth over a ramp's life, the on-ramp test, the
// crest crossing and the sampled grid with its mended cell maths.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"
#include "game/Terrain/Kicker.h"
#include "game/Terrain/KickerLUT.h"
#include "game/Terrain/KickerManager.h"
#include "game/Terrain/LocationManager.h"
#include "game/Terrain/TerrainManager.h"

namespace {

using eng::Vector3;

class Sea : public ::testing::Test {
protected:
    eng::PhysicsWorld world;
    eng::Scene scene;
};

TEST_F(Sea, SurfaceIsFlatAtHeightZeroWithALocation) {
    eng::GameObject* t = scene.CreateObject("Terrain");
    auto* terrain = t->AddComponent<TerrainManager>();
    Vector3 normal;
    Kicker* ramp = reinterpret_cast<Kicker*>(1);
    // No location: the point comes back as it is.
    EXPECT_EQ(terrain->PositionAndNormalOfSeaFloor({1.0f, 4.0f, 2.0f}, normal, ramp),
              Vector3(1.0f, 4.0f, 2.0f));
    EXPECT_EQ(normal, Vector3::Up());
    EXPECT_EQ(ramp, nullptr);

    auto* location = t->AddComponent<LocationManager>();
    terrain->SetLocationManager(location);
    location->pKickerManagers.emplace_back(nullptr);  // an empty first entry
    EXPECT_EQ(terrain->PositionAndNormalOfSeaFloor({1.0f, 4.0f, 2.0f}, normal, ramp),
              Vector3(1.0f, 4.0f, 2.0f));
    location->pKickerManagers.front() = t->AddComponent<KickerManager>();
    for (float y : {4.0f, -3.0f}) {
        EXPECT_EQ(terrain->PositionAndNormalOfSeaFloor({1.0f, y, 2.0f}, normal, ramp),
                  Vector3(1.0f, 0.0f, 2.0f));
        EXPECT_EQ(normal, Vector3::Up());
        EXPECT_EQ(ramp, nullptr);
    }
}

class Ramp : public Sea {
protected:
    Ramp() {
        eng::GameObject* o = scene.CreateObject("Kicker");
        kicker = o->AddComponent<Kicker>();
        box = o->AddComponent<eng::BoxCollider>();
        box->SetTrigger(true);
        box->SetSize({6.0f, 4.0f, 4.0f});
        box->SetCenter({0.0f, 1.0f, 0.0f});
        kicker->pBoxCollider = box;
    }
    Kicker* kicker = nullptr;
    eng::BoxCollider* box = nullptr;
};

// With the defaults a 30 s ramp is half grown at 1.5 s, full from 3 s to 27 s and half at 28.5 s.
TEST_F(Ramp, GrowsHoldsAndShrinksOverItsLife) {
    kicker->Spawn(Vector3::Zero(), 30.0f, Vector3::Forward(), 5.0f);
    struct Case {
        float t, scale;
    } cases[] = {{0.0f, 0.0f}, {1.5f, 0.5f}, {3.0f, 1.0f}, {15.0f, 1.0f}, {27.0f, 1.0f}, {28.5f, 0.5f}};
    for (const Case& c : cases) {
        kicker->UpdateKickerForTime(c.t, 30.0f, Vector3::Zero(), Vector3::Zero(), 0.0f);
        EXPECT_NEAR(kicker->scaleFactor(), c.scale, 1e-5f) << c.t;
        EXPECT_NEAR(kicker->GetTransform().Position().z, 5.0f * c.t, 1e-3f);
    }
    eng::LogCapture log;
    kicker->Spawn(Vector3::Zero(), 5.0f, Vector3::Forward(), 5.0f);
    EXPECT_TRUE(log.Contains("Not enough time for kicker to live", eng::LogLevel::Error));
}

TEST_F(Ramp, PointOnTheRampIsStrictlyInsideItsBox) {
    EXPECT_TRUE(kicker->PointIsOnKicker({2.9f, 0.0f, 0.0f}));
    EXPECT_FALSE(kicker->PointIsOnKicker({3.0f, 0.0f, 0.0f}));  // on the face
    EXPECT_FALSE(kicker->PointIsOnKicker({0.0f, 3.5f, 0.0f}));
}

TEST_F(Ramp, SegmentsCrossingTheCrestLine) {
    for (Vector3 p : {Vector3(-2.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 1.0f), Vector3(2.0f, 0.0f, 0.0f)}) {
        eng::GameObject* c = scene.CreateObject("Crest");
        c->GetTransform().SetPosition(p);
        kicker->pCrestPoints.emplace_back(c);
    }
    EXPECT_TRUE(kicker->PointsOverlapCrest({-1.0f, 0.0f, -2.0f}, {-1.0f, 0.0f, 2.0f}));
    EXPECT_FALSE(kicker->PointsOverlapCrest({-1.0f, 0.0f, -2.0f}, {1.0f, 0.0f, -2.0f}));
}

// A ramp surface rising along x: the grid reads it back between its points, scaled by the growth,
// and the water below -0.08 m gives the flat sea. Points past the box read the edge cells.
TEST_F(Ramp, GridSamplesTheSurfaceUnderTheBox) {
    eng::GameObject* surface = scene.CreateObject("RampSurface");
    surface->SetLayer(11);
    auto* mesh = surface->AddComponent<eng::MeshCollider>();
    // A plane rising along x: y = 0.25 x + 1 (0.25 m at the box's -x face, 1.75 m at its +x face).
    mesh->SetMesh({{-4.0f, 0.0f, -3.0f}, {4.0f, 2.0f, -3.0f}, {4.0f, 2.0f, 3.0f}, {-4.0f, 0.0f, 3.0f}},
                  {0, 2, 1, 0, 3, 2});
    kicker->Spawn(Vector3::Zero(), 30.0f, Vector3::Forward(), 5.0f);
    kicker->UpdateKickerForTime(10.0f, 30.0f, Vector3::Zero(), Vector3::Zero(), 0.0f);  // full size
    const KickerLUT grid(*kicker);
    ASSERT_FALSE(grid.Empty());
    EXPECT_EQ(grid.CellsX(), 7);  // 6 m box: points every metre
    EXPECT_EQ(grid.CellsZ(), 5);
    auto surfaceAt = [](float x) { return 0.25f * x + 1.0f; };
    EXPECT_NEAR(grid.LutHeightForXZ(0, 0), surfaceAt(-3.0f), 1e-3f);
    EXPECT_NEAR(grid.LutHeightForXZ(6, 2), surfaceAt(3.0f), 1e-3f);
    EXPECT_NEAR(grid.LutHeightForXZ(99, -5), surfaceAt(3.0f), 1e-3f);  // indices clamped into the grid

    kicker->GetTransform().SetPosition(Vector3::Zero());
    Vector3 normal;
    // Between grid points the height is interpolated by the share of the cell, plus the 0.08 m rise.
    const Vector3 p = grid.GetPointFromLUT({0.5f, 5.0f, 0.25f}, normal, *kicker);
    EXPECT_NEAR(p.y, surfaceAt(0.5f) + 0.08f, 1e-3f);
    EXPECT_FLOAT_EQ(p.x, 0.5f);
    EXPECT_GT(normal.y, 0.9f);
    EXPECT_LT(normal.x, -0.1f);
    const Vector3 beyond = grid.GetPointFromLUT({9.0f, 5.0f, 0.0f}, normal, *kicker);
    EXPECT_NEAR(beyond.y, surfaceAt(3.0f) + 0.08f, 1e-3f);
    // Half grown the surface is half as high; below the water it is the sea.
    kicker->UpdateKickerForTime(1.5f, 30.0f, Vector3::Zero(), Vector3::Zero(), 0.0f);
    kicker->GetTransform().SetPosition(Vector3::Zero());
    EXPECT_NEAR(grid.GetPointFromLUT({0.0f, 5.0f, 0.0f}, normal, *kicker).y, 0.5f * surfaceAt(0.0f) + 0.08f,
                1e-3f);
    kicker->GetTransform().SetPosition({0.0f, -3.0f, 0.0f});
    EXPECT_FLOAT_EQ(grid.GetPointFromLUT({0.0f, 5.0f, 0.0f}, normal, *kicker).y, 0.0f);
    EXPECT_EQ(normal, Vector3::Up());
}

TEST_F(Ramp, BoxUnderAMetreGivesNoGrid) {
    box->SetSize({0.5f, 1.0f, 4.0f});
    eng::LogCapture log;
    const KickerLUT grid(*kicker);
    EXPECT_TRUE(grid.Empty());
    EXPECT_TRUE(log.Contains("Kicker box is under 1 m", eng::LogLevel::Error));
    Vector3 normal;
    EXPECT_EQ(grid.GetPointFromLUT({0.1f, 2.0f, 0.1f}, normal, *kicker), Vector3(0.1f, 0.0f, 0.1f));
}

}  // namespace
