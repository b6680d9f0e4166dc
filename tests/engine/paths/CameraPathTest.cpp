/*
 * Sends a camera object along a path of control points and checks its position, rotation, play
 * state and finish notices. The fixture gives the path its animated object and a listener that
 * counts finishes in ends. Tests either ask the path for its pose at a given time or play it and
 * let the loop's frames move the object. Control points are kept in the path object's own frame,
 * so world positions depend on that object's transform.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/loop/Loop.h"
#include "engine/loop/Time.h"
#include "engine/paths/CameraPath.h"
#include "engine/scene/Scene.h"

using namespace eng;

namespace {

constexpr float cFrame = 0.02f;  // s: whole frames land on round times

void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

class CameraPathTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        path = scene.CreateObject("flyin")->AddComponent<CameraPath>();
        camera = &scene.CreateObject("camera")->GetTransform();
        path->SetAnimatedObject(camera);
        path->AddFinishedListener([this](CameraPath&) { ++ends; });
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) loop.RunFrame(cFrame);
    }

    Scene scene;
    Loop loop{scene};
    CameraPath* path = nullptr;
    Transform* camera = nullptr;
    int ends = 0;
};

TEST_F(CameraPathTest, CurvePassesThroughEachPointAtItsShareOfTheTime) {
    path->AddControlPoint({0, 0, 0});
    path->AddControlPoint({10, 0, 0});
    path->AddControlPoint({10, 5, 10});
    path->SetDuration(4.0f);
    struct Case {
        float time;
        Vector3 expected;
    };
    // Three points split 4 s into two spans of 2 s, so the middle point falls at 2 s although the
    // second span is longer (about 11.2 against 10). Times outside 0 to 4 s give the end points.
    const Case cases[] = {
        {-1.0f, {0, 0, 0}}, {0.0f, {0, 0, 0}}, {2.0f, {10, 0, 0}}, {4.0f, {10, 5, 10}}, {9.0f, {10, 5, 10}}};
    for (const Case& c : cases) ExpectNear(path->PositionAt(c.time), c.expected);
    // Evenly spaced points on a line give a steady walk along it.
    path->ClearControlPoints();
    for (int i = 0; i < 3; ++i) path->AddControlPoint({10.0f * i, 0, 0});
    // 20 m in 4 s is 5 m/s, so t = 1.3 must give x = 6.5.
    for (float t : {0.25f, 0.5f, 1.3f, 3.9f}) ExpectNear(path->PositionAt(t), {5.0f * t, 0, 0});
}

TEST_F(CameraPathTest, PlayingMovesTheObjectByFrameTimeAndEndsOnce) {
    path->AddControlPoint({0, 0, 0});
    path->AddControlPoint({0, 0, 20});
    path->SetDuration(1.0f);
    path->Initialise();
    EXPECT_FALSE(path->IsPlaying());
    path->Play();
    EXPECT_TRUE(path->IsPlaying());
    Frames(10);
    EXPECT_NEAR(path->Time(), 0.2f, 1e-5f);
    ExpectNear(camera->Position(), path->PositionAt(0.2f));
    EXPECT_EQ(ends, 0);
    Frames(40);  // exactly 1 s
    EXPECT_FALSE(path->IsPlaying());
    EXPECT_TRUE(path->IsFinished());
    EXPECT_EQ(ends, 1);
    ExpectNear(camera->Position(), {0, 0, 20});
    Frames(20);
    EXPECT_EQ(ends, 1) << "the end is told once";
    // Playing a finished path starts it again.
    path->Play();
    EXPECT_EQ(path->Time(), 0.0f);
    // Play itself puts the object back at the start; no frame has run since the call.
    ExpectNear(camera->Position(), {0, 0, 0});
    Frames(50);
    EXPECT_EQ(ends, 2);
}

TEST_F(CameraPathTest, PauseHoldsPlayResumesStopRewinds) {
    path->AddControlPoint({0, 0, 0});
    path->AddControlPoint({0, 0, 10});
    path->SetDuration(2.0f);
    path->Play();
    Frames(25);  // 0.5 s
    path->Pause();
    EXPECT_FALSE(path->IsPlaying());
    EXPECT_TRUE(path->IsPaused());
    const Vector3 held = camera->Position();
    Frames(100);
    EXPECT_NEAR(path->Time(), 0.5f, 1e-5f);
    ExpectNear(camera->Position(), held);
    path->Play();
    EXPECT_NEAR(path->Time(), 0.5f, 1e-5f) << "play resumes a paused path";
    Frames(25);
    EXPECT_NEAR(path->Time(), 1.0f, 1e-5f);
    path->Stop();
    EXPECT_FALSE(path->IsPlaying());
    EXPECT_EQ(path->Time(), 0.0f);
    // 100 frames last the full 2 s, long enough for a path that was still running to reach its end
    // and raise the count.
    Frames(100);
    EXPECT_EQ(ends, 0) << "a stopped path never ends";
}

TEST_F(CameraPathTest, LooksAtItsTargetOrTakesThePointsTurn) {
    path->AddControlPoint({0, 0, 0}, Quaternion::Identity());
    path->AddControlPoint({10, 0, 0}, Quaternion::Euler(0, 90, 0));
    path->SetDuration(1.0f);
    path->Initialise();
    EXPECT_NEAR(Quaternion::Angle(camera->Rotation(), Quaternion::Identity()), 0.0f, 1e-3f);
    // Halfway between turns of 0 and 90 degrees about y the blend is 45.
    EXPECT_NEAR(Quaternion::Angle(path->RotationAt(0.5f), Quaternion::Euler(0, 45, 0)), 0.0f, 1e-2f);

    Transform* rider = &scene.CreateObject("rider")->GetTransform();
    rider->SetPosition({5, 0, 30});
    path->SetLookTarget(rider);
    path->Play();
    Frames(25);
    // The wanted direction is taken from where the camera really is, so this check does not depend
    // on the curve's shape. The target replaces the turns stored with the points.
    const Vector3 want = (rider->Position() - camera->Position()).Normalized();
    ExpectNear(camera->Forward(), want, 1e-4f);
    path->SetLookTarget(nullptr);
    EXPECT_EQ(path->LookTarget(), nullptr);
}

TEST_F(CameraPathTest, ControlPointsLiveInThePathsFrame) {
    path->AddControlPoint({0, 0, 0});
    path->AddControlPoint({0, 0, 10});
    path->GetTransform().SetPosition({100, 0, 0});
    path->GetTransform().SetEulerAngles({0, 90, 0});  // +z turns into +x
    // The local point (0, 0, 10) turns into (10, 0, 0), and the path's position adds 100 to x.
    ExpectNear(path->ControlPointPosition(1), {110, 0, 0});
    ExpectNear(path->PositionAt(path->Duration()), {110, 0, 0});
    // Written in world space, kept in the path's frame.
    path->SetControlPointPosition(1, {100, 0, -5});
    // Taking off the path's position leaves (0, 0, -5). The turn carries local +x to world -z, so
    // the stored point is (5, 0, 0).
    ExpectNear(path->ControlPointLocalPosition(1), {5, 0, 0});
    ExpectNear(path->ControlPointPosition(1), {100, 0, -5});

    LogCapture log;
    // Two points make 0 and 1 the valid indices. A bad read logs and returns zero, a bad write
    // logs too, hence the two messages below.
    EXPECT_EQ(path->ControlPointPosition(2), Vector3::Zero());
    path->SetControlPointPosition(-1, {1, 2, 3});
    EXPECT_EQ(log.Count("Camera path control point index out of range"), 2);
    path->SetDuration(0.0f);
    EXPECT_EQ(path->Duration(), CameraPath::cMinDuration);
}

TEST_F(CameraPathTest, EndListenersAreTakenFromASnapshot) {
    path->AddControlPoint({0, 0, 0});
    path->AddControlPoint({0, 0, 1});
    path->SetDuration(0.1f);
    std::vector<int> order;
    int second = 0;
    // The lambda captures second by reference because its id is not known yet; it is assigned
    // below, before Play can lead to a call.
    const int first = path->AddFinishedListener([&](CameraPath& p) {
        order.push_back(1);
        p.RemoveFinishedListener(second);  // still called this time: the snapshot was taken
    });
    second = path->AddFinishedListener([&](CameraPath&) { order.push_back(2); });
    path->Play();
    Frames(5);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    path->RemoveFinishedListener(first);
    path->Play();
    Frames(5);
    EXPECT_EQ(order, (std::vector<int>{1, 2})) << "both removed";
    // The fixture's own listener was never removed, so it has counted both runs.
    EXPECT_EQ(ends, 2);
    // The animated object may go away mid-path.
    scene.DestroyImmediate(&camera->GetGameObject());
    // From here the camera pointer dangles and must not be used. The path reports a null object,
    // yet still plays to its end and notifies its listeners.
    path->Play();
    Frames(10);
    EXPECT_EQ(path->AnimatedObject(), nullptr);
    EXPECT_EQ(ends, 3);
}

}  // namespace
