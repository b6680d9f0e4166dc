// The held bar on a real bar model: grips between their poses, the aim and its bend, the handle's
// offset, degenerate aims and a second load; and one hand's weight blending between targets.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/KiteSurf/Character/CharacterControlBarManager.h"
#include "game/KiteSurf/Character/EquipmentModels.h"
#include "game/KiteSurf/Character/HandController.h"
#include "game/Types/BarTransforms.h"

namespace {

using eng::Quaternion;
using eng::Vector3;

class HeldBar : public ::testing::Test {
protected:
    HeldBar() {
        RegisterEquipmentModels();
        locator = scene.CreateObject("BarLocator");
        locator->GetTransform().SetPosition({0.0f, 1.0f, 0.0f});
        bar = scene.CreateObject("Bar")->AddComponent<CharacterControlBarManager>();
        bar->LoadBar(BarModelPathForLines(22.0f), &locator->GetTransform());
        bar->Reset();
        parts = bar->ModelRoot()->GetComponent<BarTransforms>();
    }
    eng::Transform& Pose(const eng::Ref<eng::GameObject>& o) { return o.Get()->GetTransform(); }
    static void ExpectNear(Vector3 a, Vector3 b) {
        EXPECT_LT((a - b).Magnitude(), 1e-4f) << a.x << "," << a.y << "," << a.z;
    }

    eng::Scene scene;
    eng::GameObject* locator = nullptr;
    CharacterControlBarManager* bar = nullptr;
    BarTransforms* parts = nullptr;
    const Vector3 kiteAhead{0.0f, 15.0f, 15.0f};
};

TEST_F(HeldBar, GripsFollowTheBarAngleBetweenTheirPoses) {
    struct Case {
        float angle;
        float t;  // share of the way from neutral to the end pose
        bool positive;
    };
    const Case cases[] = {{55.0f, 1.0f, true},
                          {-55.0f, 1.0f, false},
                          {-27.5f, 0.5f, false},
                          {0.0f, 0.0f, true},
                          {80.0f, 1.0f, true}};
    for (const Case& c : cases) {
        bar->UpdateControlBar(0.4f, c.angle, kiteAhead);
        const auto& leftEnd =
            c.positive ? parts->leftHandTransform_Positive : parts->leftHandTransform_Negative;
        const auto& rightEnd =
            c.positive ? parts->rightHandTransform_Positive : parts->rightHandTransform_Negative;
        ExpectNear(
            bar->LeftHandLocator()->Position(),
            Vector3::Lerp(Pose(parts->leftHandTransform_Neutral).Position(), Pose(leftEnd).Position(), c.t));
        ExpectNear(bar->RightHandLocator()->Position(),
                   Vector3::Lerp(Pose(parts->rightHandTransform_Neutral).Position(),
                                 Pose(rightEnd).Position(), c.t));
        EXPECT_LT(Quaternion::Angle(bar->LeftHandLocator()->Rotation(),
                                    Quaternion::Slerp(Pose(parts->leftHandTransform_Neutral).Rotation(),
                                                      Pose(leftEnd).Rotation(), c.t)),
                  0.05f)
            << c.angle;
        // The handle turns against the angle about its own axis; its offset is along -z.
        EXPECT_LT(
            Quaternion::Angle(bar->ControlBar()->LocalRotation(), Quaternion::Euler(0.0f, -c.angle, 0.0f)),
            0.01f)
            << c.angle;
        EXPECT_FLOAT_EQ(bar->ControlBar()->LocalPosition().z, -0.4f);
    }
}

TEST_F(HeldBar, AimsAtTheKiteAndBendsTo75DegreesWhenItIsBehind) {
    bar->UpdateControlBar(0.0f, 0.0f, kiteAhead);
    const Vector3 toKite = (kiteAhead - locator->GetTransform().Position()).Normalized();
    EXPECT_NEAR(Vector3::Angle(bar->GetTransform().Forward(), toKite), 0.0f, 0.05f);
    // Behind the locator (which faces +z), a little to its side: the aim point is D cos 75 ahead and D
    // to the side, atan(1 / cos 75) = 75.49 degrees off the forward, instead of 178.6 at the kite.
    bar->UpdateControlBar(0.0f, 0.0f, {0.5f, 1.0f, -20.0f});
    EXPECT_NEAR(Vector3::Angle(bar->GetTransform().Forward(), Vector3::Forward()), 75.49f, 0.05f);
    EXPECT_GT(bar->GetTransform().Forward().x, 0.0f);  // on the kite's side
    // The smoothed rotation moves a fifth of the way per pass.
    EXPECT_GT(Quaternion::Angle(bar->Rotation(), bar->GetTransform().Rotation()), 1.0f);
}

TEST_F(HeldBar, DegenerateAimsKeepTheLastRotation) {
    bar->UpdateControlBar(0.4f, 10.0f, kiteAhead);
    const Quaternion last = bar->GetTransform().Rotation();
    const Vector3 at = locator->GetTransform().Position();
    for (Vector3 kite : {at, at + Vector3::Up() * 20.0f, Vector3{NAN, 0.0f, 0.0f}}) {
        const Quaternion lines = bar->LeftLine()->Rotation();
        bar->UpdateControlBar(0.4f, 10.0f, kite);
        const Quaternion q = bar->GetTransform().Rotation();
        EXPECT_TRUE(std::isfinite(q.x) && std::isfinite(q.w));
        EXPECT_LT(Quaternion::Angle(q, last), 0.01f);
        // Straight above, the lines still point at the kite; the other two give them no direction.
        if (kite.y < 15.0f || !std::isfinite(kite.x)) {
            EXPECT_LT(Quaternion::Angle(bar->LeftLine()->Rotation(), lines), 0.01f);
        }
        EXPECT_TRUE(std::isfinite(bar->LeftHandLocator()->Position().x));
    }
}

TEST_F(HeldBar, LinesPointAtTheKiteAndSecondLoadLeavesNoStrayModel) {
    bar->UpdateControlBar(0.0f, 0.0f, kiteAhead);
    const Vector3 fromKite = locator->GetTransform().Position() - kiteAhead;
    EXPECT_NEAR(Vector3::Angle(bar->LeftLine()->Forward(), fromKite), 0.0f, 0.05f);
    eng::LogCapture log;
    bar->LoadBar(cBarModelPath, &locator->GetTransform());
    EXPECT_TRUE(log.Contains("A character control bar is already loaded"));
    EXPECT_EQ(scene.FindObjectsOfType<BarTransforms>().size(), 1u);
    bar->RemoveCurrentBar();
    EXPECT_EQ(bar->LeftHandLocator(), nullptr);
    EXPECT_EQ(scene.FindObjectsOfType<BarTransforms>().size(), 0u);
}

TEST(HandController, SwitchingGripsLetsGoAt4ThenReachesAt2point5) {
    eng::Scene scene;
    eng::Transform& left = scene.CreateObject("Left")->GetTransform();
    eng::Transform& right = scene.CreateObject("Right")->GetTransform();
    HandController hand;
    constexpr float dt = 0.02f;
    hand.UpdateHand(&left, dt);  // takes the target at once from nothing
    for (int i = 0; i < 50; ++i) hand.UpdateHand(&left, dt);
    ASSERT_FLOAT_EQ(hand.IKWeight(), 1.0f);
    EXPECT_TRUE(hand.HandAtTarget());
    hand.UpdateHand(&right, dt);
    EXPECT_NEAR(hand.IKWeight(), 1.0f - 4.0f * dt, 1e-5f);
    EXPECT_EQ(hand.CurrentTarget(), &left);
    int steps = 1;
    while (hand.CurrentTarget() != &right && steps < 100) {
        hand.UpdateHand(&right, dt);
        ++steps;
    }
    EXPECT_EQ(steps, 13);  // 1 / (4 x 0.02) = 12.5 steps to fall below 0
    EXPECT_FLOAT_EQ(hand.IKWeight(), 0.0f);
    hand.UpdateHand(&right, dt);
    EXPECT_NEAR(hand.IKWeight(), 2.5f * dt, 1e-5f);
}

TEST(HandController, NoTargetFrom0point3ReachesZeroIn0point3s) {
    eng::Scene scene;
    eng::Transform& grip = scene.CreateObject("Grip")->GetTransform();
    HandController hand;
    hand.UpdateHand(&grip, 0.02f);
    hand.SetIKWeight(0.3f);
    for (int i = 0; i < 14; ++i) hand.UpdateHand(nullptr, 0.02f);
    EXPECT_EQ(hand.CurrentTarget(), &grip);  // 0.28 s: not yet
    hand.UpdateHand(nullptr, 0.02f);
    hand.UpdateHand(nullptr, 0.02f);
    EXPECT_EQ(hand.CurrentTarget(), nullptr);
    EXPECT_FLOAT_EQ(hand.IKWeight(), 0.0f);
    EXPECT_TRUE(hand.HandAtTarget());
    EXPECT_EQ(hand.TargetPosition(), Vector3::Zero());
}

}  // namespace
