// Ray casts, bounds, the transform-sync switch, and determinism of whole runs.
#include <cstring>
#include <memory>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

// Rays come down from y = 10 in most cases, so an expected distance is 10 minus the height of the
// face they meet: 7.5 for the crate, 8.5 for the zone, 10 for the ground. Moving or resizing an
// object in SetUp() changes those numbers in the tests below.
class QueryTest : public PhysicsFixture {
protected:
    // Runs before each test on a fresh fixture, so a test may move or disable the crate without
    // putting it back.
    void SetUp() override {
        ground = Object("ground", {0, 0, 0});
        ground->SetLayer(cGroundLayer);
        // Spans -20 to 20 in x and z, so the ground also lies under the rays at x = 3 and x = 5.
        groundMesh = Ground(ground, 20.0f);
        crate = Object("crate", {0, 2, 0});  // top face at y = 2.5
        crate->SetLayer(3);
        crateBox = Box(crate, {1, 1, 1});
        zone = Object("zone", {5, 1, 0});  // trigger, top face at y = 1.5
        zone->SetLayer(4);
        Box(zone, {1, 1, 1}, true);
    }
    // The ray table outside the class can't name this protected constant and spells it 1u << 11,
    // so the two must change together.
    static constexpr int cGroundLayer = 11;
    GameObject* ground = nullptr;
    GameObject* crate = nullptr;
    GameObject* zone = nullptr;
    MeshCollider* groundMesh = nullptr;
    BoxCollider* crateBox = nullptr;
};

// One ray and the result it must give. When `expect` is null, `distance` and `normal` are not
// read.
struct RayCase {
    const char* name;
    Vector3 origin;
    Vector3 direction;
    float maxDistance;
    uint32_t mask;
    bool triggers;
    const char* expect;  // object hit, or nullptr for a miss
    float distance;
    Vector3 normal;
};

// The sideways ray starts at x = -4 and meets the crate's face at x = -0.5, hence 3.5. At x = 3
// only the ground is below, 10 m down, so a limit of 5 misses it.
const RayCase cRays[] = {
    {"down onto the crate",
     {0, 10, 0},
     {0, -1, 0},
     50,
     PhysicsWorld::cAllLayers,
     true,
     "crate",
     7.5f,
     {0, 1, 0}},
    {"crate masked out", {0, 10, 0}, {0, -1, 0}, 50, ~(1u << 3), true, "ground", 10.0f, {0, 1, 0}},
    {"ground layer only", {0, 10, 0}, {0, -1, 0}, 50, 1u << 11, true, "ground", 10.0f, {0, 1, 0}},
    {"too short", {3, 10, 0}, {0, -1, 0}, 5, PhysicsWorld::cAllLayers, true, nullptr, 0, {}},
    {"pointing away", {3, 10, 0}, {0, 1, 0}, 50, PhysicsWorld::cAllLayers, true, nullptr, 0, {}},
    {"sideways into the crate",
     {-4, 2, 0},
     {1, 0, 0},
     50,
     PhysicsWorld::cAllLayers,
     true,
     "crate",
     3.5f,
     {-1, 0, 0}},
    {"trigger hit", {5, 10, 0}, {0, -1, 0}, 50, PhysicsWorld::cAllLayers, true, "zone", 8.5f, {0, 1, 0}},
    {"triggers skipped",
     {5, 10, 0},
     {0, -1, 0},
     50,
     PhysicsWorld::cAllLayers,
     false,
     "ground",
     10.0f,
     {0, 1, 0}},
    {"zero direction", {0, 10, 0}, {0, 0, 0}, 50, PhysicsWorld::cAllLayers, true, nullptr, 0, {}},
};

TEST_F(QueryTest, WorldRaycastFindsTheClosestHitOnMaskedLayers) {
    for (const RayCase& c : cRays) {
        // Declared inside the loop so that a miss is not judged by the collider an earlier row
        // left behind.
        RaycastHit hit;
        const bool found = world.Raycast(Ray(c.origin, c.direction), hit, c.maxDistance, c.mask, c.triggers);
        if (!c.expect) {
            EXPECT_FALSE(found) << c.name;
            EXPECT_EQ(hit.collider, nullptr) << c.name;
            continue;
        }
        // A failed ASSERT ends the whole test, later rows included; it is needed here because the
        // checks below dereference the collider.
        ASSERT_TRUE(found) << c.name;
        ASSERT_NE(hit.collider, nullptr) << c.name;
        EXPECT_EQ(hit.collider->GetGameObject().Name(), c.expect) << c.name;
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << c.name;
        // The hit point must agree with the distance: (-4, 2, 0) plus 3.5 along +x gives (-0.5, 2,
        // 0).
        const Vector3 expectedPoint = c.origin + c.direction.Normalized() * c.distance;
        EXPECT_NEAR(Vector3::Distance(hit.point, expectedPoint), 0.0f, 1e-3f) << c.name;
        EXPECT_NEAR(Vector3::Distance(hit.normal, c.normal), 0.0f, 1e-3f) << c.name;
    }
}

TEST_F(QueryTest, ColliderRaycastSeesOnlyThatCollider) {
    RaycastHit hit;
    EXPECT_TRUE(crateBox->Raycast(Ray({0, 10, 0}, {0, -1, 0}), hit, 50));
    EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);
    EXPECT_EQ(hit.collider, crateBox);
    // The crate covers x from -0.5 to 0.5, so a ray at x = 3 passes beside it.
    EXPECT_FALSE(crateBox->Raycast(Ray({3, 10, 0}, {0, -1, 0}), hit, 50))
        << "the ground lies there, not the crate";
    EXPECT_FALSE(crateBox->Raycast(Ray({0, 10, 0}, {0, -1, 0}), hit, 7)) << "beyond the maximum distance";
    EXPECT_TRUE(groundMesh->Raycast(Ray({0, 10, 0}, {0, -1, 0}), hit, 50)) << "through the crate";
    EXPECT_NEAR(hit.distance, 10.0f, 1e-3f);
    crateBox->SetEnabled(false);
    EXPECT_FALSE(crateBox->Raycast(Ray({0, 10, 0}, {0, -1, 0}), hit, 50)) << "a disabled collider is not hit";
}

TEST_F(QueryTest, SyncSwitchDecidesWhetherQueriesSeePendingPoseWrites) {
    RaycastHit hit;
    // Must come before the move: with the switch on, the query itself would push the new pose, as
    // the last part of this test shows.
    world.SetAutoSyncTransforms(false);
    crate->GetTransform().SetPosition({0, 4, 0});
    ASSERT_TRUE(world.Raycast(Ray({0, 10, 0}, {0, -1, 0}), hit, 50));
    EXPECT_NEAR(hit.distance, 7.5f, 1e-3f) << "old pose until pushed";
    // The crate has no rigidbody, so the step doesn't make it fall. Its top is then at 4.5, and 10
    // - 4.5 = 5.5.
    Steps(1);
    ASSERT_TRUE(world.Raycast(Ray({0, 10, 0}, {0, -1, 0}), hit, 50));
    EXPECT_NEAR(hit.distance, 5.5f, 1e-3f) << "every step pushes, whatever the switch";
    world.SetAutoSyncTransforms(true);
    crate->GetTransform().SetPosition({0, 6, 0});
    ASSERT_TRUE(world.Raycast(Ray({0, 10, 0}, {0, -1, 0}), hit, 50));
    EXPECT_NEAR(hit.distance, 3.5f, 1e-3f) << "pushed before the query";
}

TEST_F(QueryTest, BoundsFollowShapeAndWorldScale) {
    GameObject* parent = scene.CreateObject("scaled");
    parent->GetTransform().SetLocalScale({2, 2, 2});
    parent->GetTransform().SetPosition({0, 0, 10});
    GameObject* box = scene.CreateObject("box", &parent->GetTransform());
    auto* b = box->AddComponent<BoxCollider>();
    b->SetSize({1, 2, 3});
    b->SetCenter({0, 1, 0});  // local, so 2 m up in the world
    GameObject* ball = scene.CreateObject("ball", &parent->GetTransform());
    // With the parent's 2 the world scale is (2, 6, 2). The ball stays a sphere sized by the
    // largest axis, so its bounds are a cube of 6 m.
    ball->GetTransform().SetLocalScale({1, 3, 1});
    auto* s = ball->AddComponent<SphereCollider>();
    s->SetRadius(0.5f);  // 0.5 * max scale 6 = 3 m
    GameObject* pill = scene.CreateObject("pill");
    auto* p = pill->AddComponent<CapsuleCollider>();
    p->SetRadius(0.25f);
    // The height includes the round caps: the bounds are 2 m long on x, not 2.5, and twice the
    // radius, 0.5 m, across.
    p->SetHeight(2.0f);
    p->SetDirection(CapsuleCollider::Axis::X);

    const Bounds bb = b->WorldBounds();
    // The local center (0, 1, 0) is doubled by the parent and then moved by its position, giving
    // (0, 2, 10).
    EXPECT_NEAR(Vector3::Distance(bb.center, {0, 2, 10}), 0.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Distance(bb.Size(), {2, 4, 6}), 0.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Distance(s->WorldBounds().Size(), {6, 6, 6}), 0.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Distance(p->WorldBounds().Size(), {2, 0.5f, 0.5f}), 0.0f, 1e-4f);
    // A scale written later is taken at the next push.
    parent->GetTransform().SetLocalScale({1, 1, 1});
    // Only the parent was written, so this also checks that its scale reaches the child's
    // collider.
    EXPECT_NEAR(Vector3::Distance(b->WorldBounds().Size(), {1, 2, 3}), 0.0f, 1e-4f);
}

TEST_F(QueryTest, BadMeshIsRefusedAndLeavesNoShape) {
    GameObject* go = scene.CreateObject("broken");
    go->GetTransform().SetPosition({0, 0, 30});
    LogCapture capture;
    auto* mesh = go->AddComponent<MeshCollider>();
    // Three vertices allow indices 0 to 2, so the 7 is out of range.
    mesh->SetMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 7});
    EXPECT_TRUE(capture.Contains("MeshCollider mesh refused", LogLevel::Error));
    EXPECT_EQ(mesh->TriangleCount(), 0);
    RaycastHit hit;
    // In local terms the ray falls at x = 0.2, z = 0.2, within the outline of the three vertices.
    EXPECT_FALSE(mesh->Raycast(Ray({0.2f, 5, 30.2f}, {0, -1, 0}), hit, 50));
    // No expectation follows: the step just has to get through with a collider that has no shape.
    Steps(1);
}

// A few boxes and balls tumbling onto a bumpy mesh; the whole state hashed bit for bit.
unsigned long long RunTumble() {
    // Time is shared by both runs, so it is reset for each to start from the same state; the
    // scene, loop and world are local.
    Time::Reset();
    Scene scene;
    Loop loop(scene);
    PhysicsWorld world;
    world.Attach(loop);
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    constexpr int cGrid = 16;
    // Row by row, 17 by 17 points, so the vertex at (x, z) has index z * 17 + x. Heights stay
    // within 0.3 of zero.
    for (int z = 0; z <= cGrid; ++z)
        for (int x = 0; x <= cGrid; ++x)
            vertices.push_back(
                {static_cast<float>(x - cGrid / 2),
                 0.3f * mathf::Sin(static_cast<float>(x) * 0.9f) * mathf::Cos(static_cast<float>(z) * 0.7f),
                 static_cast<float>(z - cGrid / 2)});
    for (int z = 0; z < cGrid; ++z)
        for (int x = 0; x < cGrid; ++x) {
            const int i = z * (cGrid + 1) + x;
            // The first cell gives 0, 17, 1 and 1, 17, 18, wound to face up like the triangles of
            // Ground().
            triangles.insert(triangles.end(), {i, i + cGrid + 1, i + 1, i + 1, i + cGrid + 1, i + cGrid + 2});
        }
    scene.CreateObject("ground")->AddComponent<MeshCollider>()->SetMesh(vertices, triangles);
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 4; ++i) {
        GameObject* go = scene.CreateObject(std::string("b").append(std::to_string(i)));
        go->GetTransform().SetPosition(
            {static_cast<float>(i) - 1.5f, 1.5f + 0.7f * static_cast<float>(i), 0.3f});
        go->GetTransform().SetRotation(Quaternion::Euler(10.0f * static_cast<float>(i), 20, 5));
        // b1 and b3 are balls, b0 and b2 boxes.
        if (i % 2)
            go->AddComponent<SphereCollider>()->SetRadius(0.3f);
        else
            go->AddComponent<BoxCollider>()->SetSize({0.6f, 0.4f, 0.8f});
        auto* rb = go->AddComponent<Rigidbody>();
        rb->SetMass(2.0f + static_cast<float>(i));
        rb->AddVelocityChange({1.0f - static_cast<float>(i), 0, 0.5f});
        rb->AddAngularVelocityChange({90, 45.0f * static_cast<float>(i), 0});
        bodies.push_back(rb);
    }
    for (int i = 0; i < 200; ++i) loop.RunFrame(Time::cFixedDeltaTime);
    unsigned long long h = 1469598103934665603ull;
    // Works on the bits, so even 0.0 and -0.0 count as different. The multiplication after each
    // xor makes the order of the values matter, and unsigned overflow simply wraps.
    auto mix = [&h](float f) {
        unsigned int bits;
        std::memcpy(&bits, &f, sizeof bits);
        h = (h ^ bits) * 1099511628211ull;
    };
    for (Rigidbody* rb : bodies) {
        const Vector3 p = rb->GetTransform().Position();
        const Quaternion q = rb->GetTransform().Rotation();
        const Vector3 v = rb->Velocity();
        for (float f : {p.x, p.y, p.z, q.x, q.y, q.z, q.w, v.x, v.y, v.z}) mix(f);
        // Bodies start at 1.5 or higher and the mesh never dips below -0.3. Without these bounds,
        // two runs in which nothing moved would also hash alike.
        EXPECT_LT(p.y, 1.0f) << "fell";
        EXPECT_GT(p.y, -0.5f) << "did not fall through the mesh";
    }
    return h;
}

// A plain TEST, since RunTumble() builds its own world. The first one is destroyed before the
// second is built.
TEST(PhysicsDeterminism, TwoIdenticalRunsEndInTheSameBits) {
    const unsigned long long first = RunTumble();
    const unsigned long long second = RunTumble();
    EXPECT_EQ(first, second);
    Time::Reset();
}

}  // namespace
}  // namespace physics_test
