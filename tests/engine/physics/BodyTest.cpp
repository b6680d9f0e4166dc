// Rigid-body integration: order and values, kinematic switching, sleep, pose writes, bad data.
#include "engine/core/Log.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

constexpr float cTol = 1e-5f;

void ExpectNear(Vector3 a, Vector3 b, float tol, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, tol) << what;
    EXPECT_NEAR(a.y, b.y, tol) << what;
    EXPECT_NEAR(a.z, b.z, tol) << what;
}

using BodyTest = PhysicsFixture;

// Semi-implicit Euler with dt = 0.02: v += (g + F/m) dt + dv, then x += v dt (the new v).
struct IntegrationCase {
    const char* name;
    bool gravity;
    Vector3 force;           // N, added before the first step only
    Vector3 velocityChange;  // m/s, added before the first step only
    float mass;              // kg
    Vector3 velocity[3];     // expected after steps 1..3
    Vector3 position[3];
};

const IntegrationCase cIntegration[] = {
    // g dt = -0.1962 per step; x1 = -0.1962*0.02, x2 = x1 - 0.3924*0.02, x3 = x2 - 0.5886*0.02.
    {"gravity from rest",
     true,
     {},
     {},
     1.0f,
     {{0, -0.1962f, 0}, {0, -0.3924f, 0}, {0, -0.5886f, 0}},
     {{0, -0.003924f, 0}, {0, -0.011772f, 0}, {0, -0.023544f, 0}}},
    // No gravity: nothing moves.
    {"gravity off", false, {}, {}, 1.0f, {{}, {}, {}}, {{}, {}, {}}},
    // F/m = 1 m/s^2 for one step only: v = 0.02 and stays; x grows by 0.0004 per step.
    {"one-step force",
     false,
     {2, 0, 0},
     {},
     2.0f,
     {{0.02f, 0, 0}, {0.02f, 0, 0}, {0.02f, 0, 0}},
     {{0.0004f, 0, 0}, {0.0008f, 0, 0}, {0.0012f, 0, 0}}},
    // dv = 5 up lands in the first step's position already: v1 = 5 - 0.1962, x1 = v1 dt = 0.096076.
    {"velocity change with gravity",
     true,
     {},
     {0, 5, 0},
     3.0f,
     {{0, 4.8038f, 0}, {0, 4.6076f, 0}, {0, 4.4114f, 0}},
     {{0, 0.096076f, 0}, {0, 0.188228f, 0}, {0, 0.276456f, 0}}},
};

TEST_F(BodyTest, IntegratesVelocityThenPositionEachStep) {
    for (const IntegrationCase& c : cIntegration) {
        GameObject* go = scene.CreateObject(c.name);
        Rigidbody* rb = Body(go, false, c.gravity);
        rb->SetMass(c.mass);
        rb->AddForce(c.force);
        rb->AddVelocityChange(c.velocityChange);
        for (int i = 0; i < 3; ++i) {
            Steps(1);
            ExpectNear(rb->Velocity(), c.velocity[i], cTol,
                       std::string(c.name) + " v" + std::to_string(i + 1));
            ExpectNear(go->GetTransform().Position(), c.position[i], cTol,
                       std::string(c.name) + " x" + std::to_string(i + 1));
        }
        scene.DestroyImmediate(go);
    }
}

TEST_F(BodyTest, VelocityChangeIsPendingUntilTheStepAndSurvivesAVelocitySet) {
    GameObject* go = scene.CreateObject("b");
    Rigidbody* rb = Body(go, false);
    rb->AddVelocityChange({0, 0, 3});
    EXPECT_EQ(rb->Velocity(), Vector3::Zero()) << "invisible before the integration";
    rb->SetVelocity({1, 0, 0});
    EXPECT_EQ(rb->Velocity(), Vector3(1, 0, 0));
    rb->AddForce({0, 4, 0});
    rb->AddForce({0, 6, 0});  // forces add up: 10 N on 1 kg for 0.02 s = 0.2 m/s
    Steps(1);
    ExpectNear(rb->Velocity(), {1, 0.2f, 3}, cTol, "after one step");
    Steps(1);
    ExpectNear(rb->Velocity(), {1, 0.2f, 3}, cTol, "nothing pending any more");
}

TEST_F(BodyTest, AngularVelocityTurnsTheBodyInDegreesPerSecond) {
    GameObject* go = scene.CreateObject("spinner");
    Rigidbody* rb = Body(go, false);
    rb->SetAngularDrag(0.0f);
    rb->AddAngularVelocityChange({0, 90, 0});
    Steps(50);  // one second at 90 deg/s about +y turns +z into +x
    ExpectNear(rb->AngularVelocity(), {0, 90, 0}, 1e-3f, "kept");
    ExpectNear(go->GetTransform().Forward(), {1, 0, 0}, 0.02f, "quarter turn");
}

TEST_F(BodyTest, KinematicBodyFollowsItsTransformAndStartsAtRestWhenLetGo) {
    GameObject* go = scene.CreateObject("k");
    Rigidbody* rb = Body(go, true, true);
    rb->AddForce({100, 0, 0});
    rb->AddVelocityChange({5, 0, 0});
    rb->SetVelocity({3, 0, 0});
    for (int i = 1; i <= 5; ++i) {
        go->GetTransform().SetPosition({static_cast<float>(i), 0, 0});  // the game moves it 50 m/s
        Steps(1);
        EXPECT_EQ(go->GetTransform().Position(), Vector3(static_cast<float>(i), 0, 0)) << "not integrated";
        EXPECT_EQ(rb->Position(), Vector3(static_cast<float>(i), 0, 0));
        EXPECT_EQ(rb->Velocity(), Vector3::Zero());
    }
    rb->SetKinematic(false);
    EXPECT_EQ(rb->Velocity(), Vector3::Zero()) << "at rest, not at the speed it was moved with";
    rb->AddVelocityChange({0, 0, 2});  // as a crash does right after the switch
    Steps(1);
    ExpectNear(rb->Velocity(), {0, -0.1962f, 2}, cTol, "only gravity and the later change");
    ExpectNear(go->GetTransform().Position(), {5, -0.003924f, 0.04f}, cTol, "moves from where it was");
}

TEST_F(BodyTest, PauseAndResumeRestoreSettingsAndMotion) {
    // What the kite and board do on pause: remember, go kinematic; on resume give the motion back.
    GameObject* go = scene.CreateObject("kite");
    Rigidbody* rb = Body(go, false, false);
    rb->SetVelocity({1, 2, 3});
    Steps(1);
    const bool wasKinematic = rb->IsKinematic();
    const bool usedGravity = rb->UseGravity();
    const Vector3 velocity = rb->Velocity();
    rb->SetKinematic(true);
    const Vector3 pausedAt = go->GetTransform().Position();
    Steps(10);
    EXPECT_EQ(go->GetTransform().Position(), pausedAt);
    EXPECT_EQ(rb->Velocity(), Vector3::Zero());
    rb->SetUseGravity(usedGravity);
    rb->SetKinematic(wasKinematic);
    rb->AddVelocityChange(velocity);
    Steps(1);
    ExpectNear(rb->Velocity(), {1, 2, 3}, cTol, "motion given back");
}

TEST_F(BodyTest, SleepingBodyStaysUntilWokenAndTakesPoseWrites) {
    GameObject* go = scene.CreateObject("sleeper");
    Rigidbody* rb = Body(go, false, true);
    rb->SetVelocity({0, 0, 4});
    rb->Sleep();
    EXPECT_TRUE(rb->IsSleeping());
    EXPECT_EQ(rb->Velocity(), Vector3::Zero());
    Steps(10);
    EXPECT_EQ(go->GetTransform().Position(), Vector3::Zero()) << "no gravity while asleep";
    go->GetTransform().SetPosition({0, 3, 0});
    Steps(1);
    EXPECT_EQ(rb->Position(), Vector3(0, 3, 0));
    EXPECT_TRUE(rb->IsSleeping()) << "a pose write does not wake";
    rb->AddForce({0, 1, 0});
    EXPECT_FALSE(rb->IsSleeping());
    Steps(1);
    EXPECT_LT(go->GetTransform().Position().y, 3.0f);
}

TEST_F(BodyTest, PoseWrittenThroughAParentIsTakenAtTheNextStepKeepingVelocity) {
    GameObject* parent = scene.CreateObject("rig");
    GameObject* child = scene.CreateObject("body", &parent->GetTransform());
    Rigidbody* rb = Body(child, false);
    rb->SetVelocity({1, 0, 0});
    Steps(1);
    ExpectNear(child->GetTransform().Position(), {0.02f, 0, 0}, cTol, "moved by velocity");
    parent->GetTransform().SetPosition({0, 10, 0});  // carries the child's pose to (0.02, 10, 0)
    Steps(1);
    ExpectNear(rb->Position(), {0.04f, 10, 0}, cTol, "teleported, then integrated");
    ExpectNear(rb->Velocity(), {1, 0, 0}, cTol, "velocity kept");
}

TEST_F(BodyTest, DragSlowsTheBodyByItsFactorPerStep) {
    GameObject* go = scene.CreateObject("dragged");
    Rigidbody* rb = Body(go, false);
    rb->SetDrag(5.0f);  // factor 1 - 5 * 0.02 = 0.9 per step
    rb->SetVelocity({10, 0, 0});
    Steps(2);
    ExpectNear(rb->Velocity(), {8.1f, 0, 0}, 1e-4f, "two steps of 0.9");
}

TEST_F(BodyTest, BadValuesAreLoggedAndRefused) {
    GameObject* go = scene.CreateObject("b");
    Rigidbody* rb = Body(go, false);
    LogCapture capture;
    rb->SetMass(-2.0f);
    rb->SetDrag(-1.0f);
    rb->AddForce({NAN, 0, 0});
    EXPECT_FLOAT_EQ(rb->Mass(), 1.0f);
    EXPECT_FLOAT_EQ(rb->Drag(), 0.0f);
    EXPECT_TRUE(capture.Contains("Rigidbody mass must be positive", LogLevel::Error));
    EXPECT_TRUE(capture.Contains("Rigidbody refused a value", LogLevel::Error));
    Steps(1);
    EXPECT_EQ(go->GetTransform().Position(), Vector3::Zero());
}

}  // namespace
}  // namespace physics_test
