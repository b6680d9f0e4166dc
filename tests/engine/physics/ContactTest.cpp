// Trigger and collision notifications: who gets them, when, in which order, and which pairs meet.
#include <algorithm>

#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

using ContactTest = PhysicsFixture;

// A 1 m mover crosses a 1 m static trigger at the origin, from x = -3 to x = +3 over 60 steps.
struct CrossingCase {
    const char* name;
    bool kinematic;      // moved by pose writes; else by its velocity
    bool moverTrigger;   // the mover's own collider is a trigger too
    bool targetTrigger;  // the static box is a trigger
    bool expectEvents;
    bool targetMesh = false;  // the target is a flat 1 m square of mesh instead of a box
};

const CrossingCase cCrossings[] = {
    {"dynamic through trigger", false, false, true, true},
    {"kinematic through trigger", true, false, true, true},
    {"trigger through trigger", true, true, true, true},
    {"dynamic trigger through static solid", false, true, false, true},
    // A kinematic solid never meets a static solid: no trigger, and nothing dynamic.
    {"kinematic solid through static solid", true, false, false, false},
    // The board's trigger sliding across the terrain.
    {"kinematic trigger across a mesh", true, true, false, true, true},
};

TEST_F(ContactTest, CrossingATriggerReportsEnterStaysAndExitOnBothSides) {
    for (const CrossingCase& c : cCrossings) {
        log.clear();
        GameObject* target = Object("target", {0, 0, 0});
        if (c.targetMesh)
            Ground(target, 0.5f);
        else
            Box(target, {1, 1, 1}, c.targetTrigger);
        GameObject* mover = Object("mover", {-3, 0, 0});
        Box(mover, {1, 1, 1}, c.moverTrigger);
        Rigidbody* rb = Body(mover, c.kinematic);
        rb->SetVelocity({5, 0, 0});  // 0.1 m per step; ignored while kinematic
        for (int i = 1; i <= 60; ++i) {
            if (c.kinematic) mover->GetTransform().SetPosition({-3.0f + 0.1f * static_cast<float>(i), 0, 0});
            Steps(1);
        }
        EXPECT_NEAR(mover->GetTransform().Position().x, 3.0f, 1e-3f) << c.name;
        for (const char* side : {"mover", "target"}) {
            const std::string other = std::string(side) == "mover" ? "target" : "mover";
            const auto lines = LinesOf(side);
            if (!c.expectEvents) {
                EXPECT_TRUE(lines.empty()) << c.name;
                continue;
            }
            ASSERT_GE(lines.size(), 3u) << c.name << " " << side;
            EXPECT_EQ(lines.front(), std::string(side) + ":enter:" + other) << c.name;
            EXPECT_EQ(lines.back(), std::string(side) + ":exit:" + other) << c.name;
            // Overlap while centres are within 1 m (about 20 steps of 0.1 m): stays every step between.
            const auto stays = std::count(lines.begin(), lines.end(), std::string(side) + ":stay:" + other);
            EXPECT_EQ(stays, static_cast<long>(lines.size()) - 2) << c.name;
            EXPECT_GE(stays, 17) << c.name;
            EXPECT_LE(stays, 21) << c.name;
        }
        scene.DestroyImmediate(target);
        scene.DestroyImmediate(mover);
    }
}

TEST_F(ContactTest, WithinAStepExitsComeFirstThenEntersThenStaysEachByColliderId) {
    // Triggers created in the order a, b, c, d (so ids ascend) but laid out so that position order
    // differs: the body sits in a and c, then jumps to sit in c, b and d.
    GameObject* a = Object("a", {0, 0, 0});
    Box(a, {1, 1, 1}, true);
    GameObject* d = Object("d", {10, 0, 0});
    Box(d, {1, 1, 1}, true);
    GameObject* c = Object("c", {5, 0, 0});
    Box(c, {20, 1, 1}, true);  // spans everything
    GameObject* b = Object("b", {10, 0, 0});
    Box(b, {1, 1, 1}, true);
    GameObject* body = Object("body", {0, 0, 0});
    Box(body, {0.5f, 0.5f, 0.5f});
    Body(body, true);
    Steps(1);
    EXPECT_EQ(LinesOf("body"), (std::vector<std::string>{"body:enter:a", "body:enter:c"}));
    log.clear();
    body->GetTransform().SetPosition({10, 0, 0});
    Steps(1);
    // Pairs ordered by the smaller id: (a,body) < (d,body) < (c,body) < (b,body) by creation.
    EXPECT_EQ(LinesOf("body"),
              (std::vector<std::string>{"body:exit:a", "body:enter:d", "body:enter:b", "body:stay:c"}));
    // Each event goes to the lower id side first, then to the other side.
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[0], "a:exit:body");
    EXPECT_EQ(log[1], "body:exit:a");
}

TEST_F(ContactTest, ChildColliderReportsToItsObjectAndToTheBodysObject) {
    GameObject* area = Object("area", {0, 0, 0});
    Box(area, {2, 2, 2}, true);
    GameObject* rider = Object("rider", {-5, 0, 0});
    Rigidbody* rb = Body(rider, false);
    GameObject* hull = Object("hull", {-5, 0, 0}, &rider->GetTransform());
    BoxCollider* box = Box(hull, {1, 1, 1});
    rb->SetVelocity({50, 0, 0});  // 1 m per step
    Steps(1);
    EXPECT_EQ(box->AttachedRigidbody(), rb);
    Steps(4);  // the body is at x = 0 now, the hull with it
    EXPECT_EQ(Count("hull:enter:area"), 1);
    EXPECT_EQ(Count("rider:enter:area"), 1);
    EXPECT_EQ(Count("area:enter:hull"), 1) << "the other side names the collider's own object";
    EXPECT_EQ(Count("area:enter:rider"), 0);
}

TEST_F(ContactTest, ReparentedColliderMovesWithTheBodyOverItNow) {
    GameObject* first = Object("first", {0, 0, 0});
    Rigidbody* firstBody = Body(first, true);
    GameObject* second = Object("second", {10, 0, 0});
    Rigidbody* secondBody = Body(second, true);
    GameObject* plain = Object("plain", {20, 0, 0});
    GameObject* hull = Object("hull", {0, 0, 0}, &first->GetTransform());
    BoxCollider* box = Box(hull, {1, 1, 1});
    Steps(1);
    ASSERT_EQ(box->AttachedRigidbody(), firstBody);
    // No body comes or goes: only the hierarchy says which one the collider belongs to now.
    hull->GetTransform().SetParent(&second->GetTransform(), false);
    Steps(1);
    EXPECT_EQ(box->AttachedRigidbody(), secondBody);
    first->GetTransform().SetParent(&plain->GetTransform(), false);  // elsewhere in the scene
    Steps(1);
    EXPECT_EQ(box->AttachedRigidbody(), secondBody);
    second->GetTransform().SetParent(&plain->GetTransform());  // the body's own object, hull and all
    Steps(1);
    EXPECT_EQ(box->AttachedRigidbody(), secondBody);
    hull->GetTransform().SetParent(&plain->GetTransform());
    Steps(1);
    EXPECT_EQ(box->AttachedRigidbody(), nullptr) << "static once no body is above it";
}

TEST_F(ContactTest, LayerMatrixDecidesWhichLayersMeet) {
    constexpr int cRiderLayer = 8, cAreaLayer = 9, cOtherLayer = 10;
    GameObject* area = Object("area", {0, 0, 0});
    area->SetLayer(cAreaLayer);
    Box(area, {4, 4, 4}, true);
    GameObject* rider = Object("rider", {0, 0, 0});
    rider->SetLayer(cRiderLayer);
    Box(rider, {1, 1, 1});
    Body(rider, true);
    GameObject* board = Object("board", {0, 0, 0});
    board->SetLayer(cOtherLayer);
    Box(board, {1, 1, 1}, true);
    Body(board, true);
    for (int layer = 0; layer < PhysicsWorld::cLayerCount; ++layer)
        if (layer != cRiderLayer) world.SetLayersCollide(cAreaLayer, layer, false);
    EXPECT_FALSE(world.LayersCollide(cOtherLayer, cAreaLayer)) << "the matrix is symmetric";
    EXPECT_TRUE(world.LayersCollide(cRiderLayer, cAreaLayer));
    Steps(2);
    EXPECT_EQ(Count("area:enter:rider"), 1);
    EXPECT_EQ(Count("area:enter:board"), 0);
    EXPECT_EQ(Count("board:enter:rider"), 1) << "other layers still meet each other";
    world.SetLayersCollide(cAreaLayer, cOtherLayer, true);
    Steps(1);
    EXPECT_EQ(Count("area:enter:board"), 1);
}

TEST_F(ContactTest, DisablingOrDestroyingAColliderEndsItsContactsWithoutExit) {
    GameObject* area = Object("area", {0, 0, 0});
    Box(area, {4, 4, 4}, true);
    GameObject* rider = Object("rider", {0, 0, 0});
    BoxCollider* box = Box(rider, {1, 1, 1});
    Body(rider, true);
    Steps(2);
    EXPECT_EQ(Count("area:enter:rider"), 1);
    box->SetEnabled(false);
    Steps(3);
    EXPECT_EQ(Count("area:exit:rider"), 0);
    EXPECT_EQ(Count("area:stay:rider"), 1) << "only the stay before it was disabled";
    box->SetEnabled(true);
    Steps(1);
    EXPECT_EQ(Count("area:enter:rider"), 2) << "a fresh contact";
    rider->SetActive(false);
    Steps(1);
    scene.Destroy(area);
    Steps(2);
    EXPECT_EQ(Count("area:exit:rider") + Count("rider:exit:area"), 0);
}

TEST_F(ContactTest, SleepingDynamicBodyStillMeetsStaticTriggers) {
    GameObject* area = Object("area", {0, 0, 0});
    Box(area, {2, 2, 2}, true);
    GameObject* board = Object("board", {5, 0, 0});
    Box(board, {1, 0.2f, 0.3f}, true);
    Rigidbody* rb = Body(board, false);
    rb->Sleep();
    Steps(1);
    board->GetTransform().SetPosition({0, 0, 0});
    Steps(1);
    EXPECT_EQ(Count("board:enter:area"), 1);
    EXPECT_TRUE(rb->IsSleeping());
}

TEST_F(ContactTest, BoxDroppedOnATriangleMeshStartsOneCollisionAndComesToRest) {
    GameObject* ground = Object("ground", {0, 0, 0});
    Ground(ground, 10.0f);
    GameObject* crate = Object("crate", {0.3f, 2, -0.2f});
    Box(crate, {1, 1, 1});
    Rigidbody* rb = Body(crate, false, true);
    rb->SetMass(80.0f);
    Steps(150);  // falls for about 0.6 s, then rests
    EXPECT_EQ(LinesOf("crate"), (std::vector<std::string>{"crate:start:ground"}));
    EXPECT_EQ(LinesOf("ground"), (std::vector<std::string>{"ground:start:crate"}));
    EXPECT_NEAR(crate->GetTransform().Position().y, 0.5f, 0.02f) << "resting on its face";
    EXPECT_LT(rb->Velocity().Magnitude(), 0.05f);
    EXPECT_GT(Vector3::Dot(crate->GetTransform().Up(), Vector3::Up()), 0.99f) << "did not tip over";
}

TEST_F(ContactTest, KinematicSolidOnTheMeshStartsNoCollision) {
    GameObject* ground = Object("ground", {0, 0, 0});
    Ground(ground, 10.0f);
    GameObject* rider = Object("rider", {0, 0.2f, 0});
    Box(rider, {1, 1, 1});
    Body(rider, true);
    Steps(5);
    EXPECT_TRUE(log.empty());
}

TEST_F(ContactTest, TwoDynamicBodiesStartOneCollisionEach) {
    GameObject* left = Object("left", {-2, 0, 0});
    Box(left, {1, 1, 1});
    Body(left, false)->SetVelocity({5, 0, 0});
    GameObject* right = Object("right", {2, 0, 0});
    Box(right, {1, 1, 1});
    Body(right, false)->SetVelocity({-5, 0, 0});
    Steps(40);
    EXPECT_EQ(Count("left:start:right"), 1);
    EXPECT_EQ(Count("right:start:left"), 1);
    EXPECT_GT(right->GetTransform().Position().x - left->GetTransform().Position().x, 0.95f) << "kept apart";
}

}  // namespace
}  // namespace physics_test
