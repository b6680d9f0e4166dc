// The animator on the standard skeleton in a running loop: parameters, pose function, freezing, the
// IK callback and the goals it sets.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/loop/Loop.h"
#include "engine/loop/Time.h"
#include "engine/scene/Scene.h"

using namespace eng;

namespace {

// Shared by every IKDriver. The fixture clears it for each test, and a test that runs warm-up
// frames first has to clear it again before it compares the recorded order.
std::vector<std::string> gCalls;

// Sets goals from a test's lambda in the IK callback and records the pass order.
class IKDriver : public Component {
public:
    // The lambdas capture test locals by reference, loop variables among them, so set a new one or
    // null before running a frame in which those locals are gone.
    std::function<void(Animator&)> onIK;

protected:
    void OnFrame() override { gCalls.push_back("frame"); }
    void OnLateFrame() override { gCalls.push_back("late"); }
    void OnAnimatorIK() override {
        // Recorded before onIK is looked at, so a frame without goals still counts as an IK pass.
        gCalls.push_back("ik");
        if (onIK) onIK(*GetGameObject().GetComponent<Animator>());
    }
};

class AnimatorTest : public ::testing::Test {
protected:
    // Time is static, so it is reset before and after each test to keep one test's clock out of
    // the next. The rider stands away from the origin, so world and root space positions differ
    // and a mix-up of the two shows in the checks.
    AnimatorTest() {
        Time::Reset();
        gCalls.clear();
        Animator::Attach(loop);
        rider = scene.CreateObject("rider");
        rider->GetTransform().SetPosition({2, 0, 5});
        HumanRig::BuildSkeleton(*rider);
        animator = rider->AddComponent<Animator>();
        driver = rider->AddComponent<IKDriver>();
    }
    ~AnimatorTest() override { Time::Reset(); }

    void Frame() { loop.RunFrame(1.0f / 60.0f); }
    // Dereferenced without a check: this relies on the full skeleton that the constructor builds.
    Transform& Bone(HumanBone b) { return *animator->GetBoneTransform(b); }
    // Where a bone is with the pose alone: a frame without any goal.
    Vector3 PosedPosition(HumanBone b) {
        // The callback stays empty afterwards, so a test has to call this before it sets its own
        // onIK, not after.
        driver->onIK = nullptr;
        Frame();
        return Bone(b).Position();
    }

    // The loop holds a reference to the scene, so the scene is declared first: it is built before
    // the loop and destroyed after it.
    Scene scene;
    Loop loop{scene};
    GameObject* rider = nullptr;
    Animator* animator = nullptr;
    IKDriver* driver = nullptr;
};

TEST_F(AnimatorTest, PoseFunctionReadsParametersThatKeepTheirValue) {
    animator->SetPoseFunction([](const Animator& a, HumanPose& pose) {
        pose[HumanBone::Spine] = Quaternion::Euler(a.GetFloat("LeanAngle"), 0, 0);
        pose.hipsOffset = {0, -a.GetFloat("AbsorbtionPerc") * 0.2f, 0};
    });
    animator->SetFloat("LeanAngle", 30);
    animator->SetFloat("AbsorbtionPerc", 0.5f);
    // One frame would not show that values last. Parameters are set once, yet each frame must give
    // the same pose; a hips offset that added up would reach 0.75 in the second frame.
    for (int i = 0; i < 3; ++i) {
        Frame();
        EXPECT_LT(Quaternion::Angle(Bone(HumanBone::Spine).LocalRotation(), Quaternion::Euler(30, 0, 0)),
                  0.01f);
        // The hips rest at a height of 0.95, and half of the 0.2 m absorption takes off 0.1.
        EXPECT_NEAR(Bone(HumanBone::Hips).LocalPosition().y, 0.95f - 0.1f, 1e-5f);
    }
    EXPECT_FLOAT_EQ(animator->GetFloat("LeanAngle"), 30);
    // Reading an unknown name gives 0 and does not create the parameter, unlike ParameterIndex in
    // the next test.
    EXPECT_FLOAT_EQ(animator->GetFloat("NeverSet"), 0);
    EXPECT_FALSE(animator->HasParameter("NeverSet"));
    LogCapture capture;
    // A value that is not a number is refused with an error, and the 30 set before stays.
    animator->SetFloat("LeanAngle", NAN);
    EXPECT_FLOAT_EQ(animator->GetFloat("LeanAngle"), 30);
    EXPECT_TRUE(capture.Contains("Animator parameter set to a value that is not a number", LogLevel::Error));
}

TEST_F(AnimatorTest, ParameterIndexNamesTheSameValueAsItsName) {
    animator->SetFloat("LeanAngle", 30);
    const int lean = animator->ParameterIndex("LeanAngle");
    const int turn = animator->ParameterIndex("Turn");  // made at 0
    EXPECT_NE(lean, turn);
    EXPECT_EQ(animator->ParameterIndex("LeanAngle"), lean);
    EXPECT_FLOAT_EQ(animator->GetFloat(lean), 30);
    EXPECT_TRUE(animator->HasParameter("Turn"));
    EXPECT_FLOAT_EQ(animator->GetFloat("Turn"), 0);
    // Written by index and read by name, then the other way round: both ways must reach one stored
    // value, and setting one parameter must leave the other alone.
    animator->SetFloat(turn, 40);
    animator->SetFloat("LeanAngle", 10);
    EXPECT_FLOAT_EQ(animator->GetFloat("Turn"), 40);
    EXPECT_FLOAT_EQ(animator->GetFloat(lean), 10);
    LogCapture capture;
    animator->SetFloat(turn, NAN);
    EXPECT_FLOAT_EQ(animator->GetFloat(turn), 40);
    EXPECT_TRUE(capture.Contains("Animator parameter set to a value that is not a number", LogLevel::Error));
}

TEST_F(AnimatorTest, IKCallbackRunsAfterFrameCallsAndSeesThePoseWithoutIK) {
    const Vector3 posedFoot = PosedPosition(HumanBone::LeftFoot);
    // About 0.31 m from the posed foot and still within the leg's reach, so the foot can land on
    // it to the millimetre.
    const Vector3 goal = posedFoot + Vector3(0.1f, 0.25f, 0.15f);
    Vector3 seenInCallback;
    driver->onIK = [&](Animator& a) {
        seenInCallback = a.GetBoneTransform(HumanBone::LeftFoot)->Position();
        a.SetIKPosition(AvatarIKGoal::LeftFoot, goal);
        a.SetIKPositionWeight(AvatarIKGoal::LeftFoot, 1);
    };
    // Drops the calls recorded by the frame that PosedPosition ran; otherwise the list would begin
    // with a third set.
    gCalls.clear();
    // The second frame is the one that matters: only then is there an earlier IK result to undo.
    // Without that, the callback would see the foot at the goal instead of at its posed place.
    for (int i = 0; i < 2; ++i) {
        Frame();
        EXPECT_LT(Vector3::Distance(seenInCallback, posedFoot), 1e-5f) << "last frame's IK was undone first";
        EXPECT_LT(Vector3::Distance(Bone(HumanBone::LeftFoot).Position(), goal), 0.001f);
    }
    EXPECT_EQ(gCalls, (std::vector<std::string>{"frame", "ik", "late", "frame", "ik", "late"}));
    // At rest the right foot is 0.2 m from the left along x, so its place follows from the left
    // one's.
    EXPECT_LT(Vector3::Distance(Bone(HumanBone::RightFoot).Position(), posedFoot + Vector3(0.2f, 0, 0)),
              1e-4f)
        << "the other foot has no goal";
}

TEST_F(AnimatorTest, FrozenAnimatorKeepsItsPoseButStillRunsIK) {
    int poses = 0;
    animator->SetPoseFunction([&poses](const Animator& a, HumanPose& pose) {
        ++poses;
        // The chest turns 90 degrees a second, or 1.5 degrees in a frame of 1/60 s, so even one
        // frame of playback too many would break the 1e-3 degree check below.
        pose[HumanBone::Chest] = Quaternion::Euler(0, a.PlaybackTime() * 90.0f + a.GetFloat("Turn"), 0);
    });
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(poses, 3);
    // Set before the fourth frame, which therefore calls the pose function no more: the count is
    // still 3 at the end.
    animator->SetSpeed(0);
    Frame();
    const Quaternion frozenChest = Bone(HumanBone::Chest).Rotation();
    const Vector3 frozenHand = Bone(HumanBone::RightHand).Position();
    const float frozenTime = animator->PlaybackTime();
    animator->SetFloat("Turn", 40);  // heard only once playing again
    // Taken from the frozen hand once and kept the same for all five frames, so any drift in the
    // held pose or the IK on top of it shows up.
    const Vector3 goal = frozenHand + Vector3(-0.2f, -0.1f, 0.2f);
    driver->onIK = [&](Animator& a) {
        a.SetIKPosition(AvatarIKGoal::RightHand, goal);
        a.SetIKPositionWeight(AvatarIKGoal::RightHand, 1);
    };
    gCalls.clear();
    for (int i = 0; i < 5; ++i) {
        Frame();
        EXPECT_LT(Quaternion::Angle(Bone(HumanBone::Chest).Rotation(), frozenChest), 1e-3f);
        EXPECT_LT(Vector3::Distance(Bone(HumanBone::RightHand).Position(), goal), 0.001f);
    }
    EXPECT_EQ(poses, 3) << "no new pose while frozen";
    EXPECT_FLOAT_EQ(animator->PlaybackTime(), frozenTime);
    EXPECT_EQ(std::count(gCalls.begin(), gCalls.end(), "ik"), 5) << "IK every frame at speed 0";
    // Without a goal the hand must return to where the pose alone had it. IK is laid over the held
    // pose and never stored in it, even after five frames with no new pose.
    driver->onIK = nullptr;
    Frame();
    EXPECT_LT(Vector3::Distance(Bone(HumanBone::RightHand).Position(), frozenHand), 1e-5f)
        << "IK never piles up";
}

TEST_F(AnimatorTest, GoalWeightsBlendPositionAndRotation) {
    // This has to come before the rotation is read, since it runs the frame that poses the hand.
    const Vector3 posed = PosedPosition(HumanBone::LeftHand);
    const Quaternion posedRotation = Bone(HumanBone::LeftHand).Rotation();
    const Vector3 goal = posed + Vector3(0.25f, -0.3f, 0.2f);
    const Quaternion goalRotation = Quaternion::Euler(0, 0, 80);
    // The hand must move on a straight line with the weight: at 0.25 it goes a quarter of the
    // offset, (0.0625, -0.075, 0.05), and turns 80 * 0.25 = 20 degrees. The goal rotation is 80
    // degrees from the posed one, which is why the angle can be checked as 80 * w.
    for (float w : {0.0f, 0.25f, 0.5f, 1.0f}) {
        driver->onIK = [&](Animator& a) {
            a.SetIKPosition(AvatarIKGoal::LeftHand, goal);
            a.SetIKRotation(AvatarIKGoal::LeftHand, goalRotation);
            a.SetIKPositionWeight(AvatarIKGoal::LeftHand, w);
            a.SetIKRotationWeight(AvatarIKGoal::LeftHand, w);
        };
        Frame();
        EXPECT_LT(Vector3::Distance(Bone(HumanBone::LeftHand).Position(), Vector3::Lerp(posed, goal, w)),
                  0.001f)
            << w;
        EXPECT_NEAR(Quaternion::Angle(Bone(HumanBone::LeftHand).Rotation(), posedRotation), 80.0f * w, 0.1f)
            << w;
    }
}

TEST_F(AnimatorTest, ElbowHintDecidesWhichWayTheElbowBends) {
    // No pose function is set, so the shoulder stays here through both frames and the goal and
    // hints can be worked out once.
    const Vector3 shoulder = Bone(HumanBone::RightUpperArm).Position();
    // The goal is about 0.37 m away, less than the arm's full length. The elbow therefore has to
    // bend, and the hint has a direction to choose.
    const Vector3 goal = shoulder + Vector3(0.2f, -0.1f, 0.3f);  // a hand on the bar in front
    for (float side : {1.0f, -1.0f}) {
        driver->onIK = [&](Animator& a) {
            a.SetIKPosition(AvatarIKGoal::RightHand, goal);
            a.SetIKPositionWeight(AvatarIKGoal::RightHand, 1);
            a.SetIKHintPosition(AvatarIKHint::RightElbow, shoulder + Vector3(0.3f, side, 0));
            a.SetIKHintPositionWeight(AvatarIKHint::RightElbow, 1);
        };
        Frame();
        EXPECT_LT(Vector3::Distance(Bone(HumanBone::RightHand).Position(), goal), 0.001f);
        // Only the elbow's offset across the line from shoulder to goal tells which way it bends.
        // Multiplying its y by the side lets one check serve for both hints.
        const Vector3 line = (goal - shoulder).Normalized();
        const Vector3 elbow =
            Vector3::ProjectOnPlane(Bone(HumanBone::RightLowerArm).Position() - shoulder, line);
        EXPECT_GT(elbow.y * side, 0.05f) << "elbow toward the hint at " << side;
    }
}

TEST_F(AnimatorTest, LookAtTurnsTheHeadNoFurtherThanTheClamp) {
    const Vector3 head = PosedPosition(HumanBone::Head);
    struct Case {
        Vector3 target;
        float expectedTurn;  // degrees from the posed forward (+z)
    };
    // The first target lies 45 degrees to the side and is reached in full. The second lies 135
    // degrees round, so the head stops at the default clamp.
    const Case cases[] = {{head + Vector3(10, 0, 10), 45},
                          {head + Vector3(10, 0, -10), Animator::cDefaultLookAtClamp}};
    for (const Case& c : cases) {
        driver->onIK = [&](Animator& a) {
            a.SetLookAtPosition(c.target);
            a.SetLookAtWeight(1);
        };
        Frame();
        EXPECT_NEAR(Vector3::Angle(Bone(HumanBone::Head).Forward(), Vector3::Forward()), c.expectedTurn,
                    0.05f);
    }
}

TEST_F(AnimatorTest, SkinningMatricesCarryBindPoseVerticesWithTheirBone) {
    std::array<Matrix4x4, cHumanBoneCount> skin;
    Frame();
    animator->Rig().SkinningMatrices(skin);
    // A vertex 5 cm past the hand in the bind pose (root space) follows the hand when the arm turns.
    const Vector3 bindVertex =
        rider->GetTransform().InverseTransformPoint(Bone(HumanBone::LeftHand).Position()) +
        Vector3(-0.05f, 0, 0);
    // A reference into skin, which the second SkinningMatrices call overwrites: use it for the
    // rest pose only before that call.
    const Matrix4x4& rest = skin[static_cast<size_t>(HumanBone::LeftHand)];
    EXPECT_LT(Vector3::Distance(rest.MultiplyPoint3x4(bindVertex), bindVertex), 1e-5f)
        << "the rest pose moves nothing";
    animator->SetPoseFunction([](const Animator&, HumanPose& pose) {
        pose[HumanBone::LeftUpperArm] = Quaternion::Euler(0, 0, -90);
    });
    Frame();
    animator->Rig().SkinningMatrices(skin);
    const Vector3 moved = skin[static_cast<size_t>(HumanBone::LeftHand)].MultiplyPoint3x4(bindVertex);
    // The same vertex by another way, through the bone's transform instead of the matrix. The
    // offset can be given in the hand's own space because the hand is not turned in the bind pose.
    const Vector3 expected =
        rider->GetTransform().InverseTransformPoint(Bone(HumanBone::LeftHand).TransformPoint({-0.05f, 0, 0}));
    EXPECT_LT(Vector3::Distance(moved, expected), 1e-4f);
    EXPECT_GT(Vector3::Distance(moved, bindVertex), 0.5f) << "the arm really turned";
}

// Built without the fixture, which would make a complete skeleton. Here a single child named Hips
// is the whole rig, so one bone is found and the others are null.
TEST(AnimatorRig, MissingBonesAreLoggedAndTheCallbackStillRuns) {
    Time::Reset();
    Scene scene;
    Loop loop(scene);
    Animator::Attach(loop);
    GameObject* go = scene.CreateObject("statue");
    scene.CreateObject("Hips", &go->GetTransform());
    Animator* a = go->AddComponent<Animator>();
    auto* d = go->AddComponent<IKDriver>();
    int calls = 0;
    d->onIK = [&calls](Animator& an) {
        ++calls;
        // Weights for a hand and a head that this rig lacks: they must neither stop the callback
        // nor break the second frame.
        an.SetIKPositionWeight(AvatarIKGoal::LeftHand, 1);
        an.SetLookAtWeight(1);
    };
    // Opened after the component is added, so the error has to come from running the frames.
    LogCapture capture;
    loop.RunFrame(1.0f / 60.0f);
    loop.RunFrame(1.0f / 60.0f);
    EXPECT_TRUE(capture.Contains("Animator rig is missing bones", LogLevel::Error));
    EXPECT_EQ(calls, 2);
    EXPECT_NE(a->GetBoneTransform(HumanBone::Hips), nullptr);
    EXPECT_EQ(a->GetBoneTransform(HumanBone::Head), nullptr);
    Time::Reset();
}

}  // namespace
