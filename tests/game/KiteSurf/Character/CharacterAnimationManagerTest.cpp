// The rider animation: the kite's side and smoothing, the parameters it hands the animator, the
// hands and the bar offset, the replay path, against small stand-ins for bar, board and hands.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/loop/Loop.h"
#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/KiteSurf/Character/CharacterAnimationManager.h"
#include "game/Types/AirTrickDescriptor.h"
#include "game/Types/AnimData_Replay.h"
#include "game/Types/JumpData.h"
#include "tests/support/AllocationCounter.h"

using eng::Transform;
using eng::Vector3;

namespace {

// Drives the rider's animation manager step by step and checks what it reports, what the animator
// receives and where the board and feet end up. Step runs one fixed update, which settles the kite
// angle, grab and hands; loop.RunFrame runs a frame, after which board pose and foot placement can
// be read. Tests that need hands, bar or board call WithEquipment before their first Step, and the
// others run without any. Jump records carry grab, landing and air progress into a step, while the
// replay tests feed recorded values through a separate pair of calls.
constexpr float cNaN = std::numeric_limits<float>::quiet_NaN();

// The hand blender's rules: let go at 4/s before a switch, reach at 2.5/s, drop at 1/s to nothing.
class StandInHand : public RiderHand {
public:
    // One weight serves both letting go and reaching, so a hand must fall to 0 on its old target
    // before it takes the new one. At 0.02 s a step, a hand at weight 1 loses 0.08 a step and
    // switches on the 13th, then gains 0.05 a step. A hand at rest with weight 0 takes a new
    // target in a single step.
    void UpdateHand(Transform* desired) override {
        const float dt = eng::Time::FixedDeltaTime();
        if (!desired) {
            weight -= dt;
            // The target is kept while the weight fades and cleared only once the weight would go
            // below 0, so a dropping hand still reports where it was.
            if (weight < 0.0f) weight = 0.0f, target = nullptr;
            atTarget = weight == 0.0f;
        } else if (desired == target) {
            // Judged on the unclamped sum before the weight is stored. A hand at 0.96 arrives in
            // this step, as 0.96 + 0.05 is above 1; a sum of exactly 1 counts only in the next
            // step, at 1.05.
            atTarget = weight + 2.5f * dt > 1.0f;
            weight = std::fmin(1.0f, weight + 2.5f * dt);
        } else {
            weight -= 4.0f * dt;
            if (weight < 0.0f) weight = 0.0f, target = desired;
            atTarget = false;
        }
    }
    Transform* CurrentTarget() const override { return target; }
    float IKWeight() const override { return weight; }
    bool HandAtTarget() const override { return atTarget; }
    Vector3 TargetPosition() const override { return target ? target->Position() : Vector3::Zero(); }
    eng::Quaternion TargetRotation() const override { return eng::Quaternion::Identity(); }

    Transform* target = nullptr;
    float weight = 0.0f;
    // A hand with no target and no weight counts as being where it should be, the same state that
    // a finished drop leaves behind.
    bool atTarget = true;
};

class StandInBar : public RiderBar {
public:
    Transform* LeftHandLocator() const override { return left; }
    Transform* RightHandLocator() const override { return right; }
    void UpdateControlBar(float, float, Vector3) override {}
    void Reset() override {}
    Transform* left = nullptr;
    Transform* right = nullptr;
};

class StandInBoard : public RiderBoard {
public:
    Transform* LeftFootLocator() const override { return leftFoot; }
    Transform* RightFootLocator() const override { return rightFoot; }
    // Only one grab has a locator, a different one for each riding direction, so a test can tell
    // from the pointer which direction was asked for. Other ids, the one for no grab included,
    // give null.
    Transform* GetGrabLocator(bool positiveSpeed, int grabID) const override {
        return grabID == static_cast<int>(BoardGrabType::BACK_INDY) ? (positiveSpeed ? positive : negative)
                                                                    : nullptr;
    }
    // Keeps just the position, which the board tests compare; the rotation is dropped.
    void SetBoardPose(Vector3 p, eng::Quaternion) override { position = p; }
    void Reset() override {}
    void OnPauseGame() override {}
    void OnResumeGame() override {}
    Transform* positive = nullptr;
    Transform* negative = nullptr;
    Transform* leftFoot = nullptr;
    Transform* rightFoot = nullptr;
    Vector3 position;
};

// The kite `degrees` round from the rider's front as the on-board angle reads it (right foot +x):
// heading = angle - 90, heading h is the direction (cos h, 0, -sin h).
Vector3 KiteAt(float degrees) {
    // At 0 degrees the heading is -90 and the kite is at (0, 10, 20), straight ahead; at 90 the
    // heading is 0 and it is at (20, 10, 0), to the right; at 180 it is behind, at z = -20.
    const float h = (degrees - 90.0f) * 3.14159265f / 180.0f;
    return {std::cos(h) * 20.0f, 10.0f, -std::sin(h) * 20.0f};
}

class CharacterAnimationManagerTest : public ::testing::Test {
protected:
    CharacterAnimationManagerTest() {
        // The clock is static and shared by the tests in this program, so it is reset here and
        // again in the destructor to keep one test's time out of the next.
        eng::Time::Reset();
        eng::Animator::Attach(loop);
        rider = scene.CreateObject("RiderModel");
        eng::HumanRig::BuildSkeleton(*rider);
        animator = rider->AddComponent<eng::Animator>();
        anim = rider->AddComponent<CharacterAnimationManager>();
        anim->Initialise("Bars/Models/Bar", 0);
        anim->Reset();
        loop.RunFrame(1.0f / 50.0f);  // a frame time for the frame calls
        trick.pTrickType = AirTrickType::JUMP;
    }
    ~CharacterAnimationManagerTest() override { eng::Time::Reset(); }

    // Gives the rider grips, grab points and hands. The foot locators stay null, so the feet have
    // nothing to reach for until a test sets them.
    void WithEquipment() {
        bar.left = &scene.CreateObject("GripL")->GetTransform();
        bar.right = &scene.CreateObject("GripR")->GetTransform();
        board.positive = &scene.CreateObject("GrabPos")->GetTransform();
        board.negative = &scene.CreateObject("GrabNeg")->GetTransform();
        auto l = std::make_unique<StandInHand>();
        auto r = std::make_unique<StandInHand>();
        // The raw pointers are read before the moves below, because a moved-from unique_ptr is
        // null. They only observe: the hands no longer belong to the fixture after SetParts.
        left = l.get();
        right = r.get();
        anim->SetParts(&board, &bar, std::move(l), std::move(r));
    }
    // Runs the fixed update alone, with no frame. The sign of speed is the riding direction, which
    // decides the grabbing hand and the grab locator; the default rides forward.
    void Step(CharacterState state, float kiteDegrees, bool inWater = false, const JumpData* jump = nullptr,
              float speed = 0.5f) {
        anim->FixedUpdateAnimation(state, Vector3::Right(), speed, -10.0f, 0.0f, KiteAt(kiteDegrees), inWater,
                                   jump);
    }
    std::shared_ptr<AirTrickDescriptor> Trick(AirTrickType t) {
        auto d = std::make_shared<AirTrickDescriptor>();
        d->pTrickType = t;
        return d;
    }

    eng::Scene scene;
    // Built from the scene, so it has to be declared after it.
    eng::Loop loop{scene};
    eng::GameObject* rider = nullptr;
    eng::Animator* animator = nullptr;
    CharacterAnimationManager* anim = nullptr;
    AirTrickDescriptor trick;
    StandInBar bar;
    StandInBoard board;
    StandInHand* left = nullptr;
    StandInHand* right = nullptr;
};

TEST(CharacterAnimationTables, JumpFamiliesGrabHandsAndAirBarOffsets) {
    using A = AirTrickType;
    using J = JumpAnimType;
    // The half back turn has a family of its own, while 360 and 540 share one; the front turns
    // share one from 180 up. ALL, NONE and 77, which stands for a value outside the known tricks,
    // must all fall back to STANDARD.
    const std::pair<A, J> families[] = {
        {A::JUMP, J::STANDARD},   {A::BACK_180, J::BACK180},        {A::BACK_360, J::BACK},
        {A::BACK_540, J::BACK},   {A::FRONT_180, J::FRONT},         {A::FRONT_360, J::FRONT},
        {A::FRONT_540, J::FRONT}, {A::HOOKED_RALEY, J::RALEY},      {A::ALL, J::STANDARD},
        {A::NONE, J::STANDARD},   {static_cast<A>(77), J::STANDARD}};
    for (auto [trick, family] : families)
        EXPECT_EQ(CharacterAnimationManager::GetJumpAnimType(trick), family) << static_cast<int>(trick);

    using G = BoardGrabType;
    struct HandCase {
        G grab;
        Hands positive, negative;
    };
    // The hand named is the one that stays on the bar. For a real grab it swaps with the riding
    // direction; for NONE and ALL it is the right hand both ways.
    for (const HandCase c :
         {HandCase{G::BACK_TAIL, Hands::RIGHT, Hands::LEFT},
          HandCase{G::BACK_STALLFISH, Hands::RIGHT, Hands::LEFT},
          HandCase{G::FRONT_SEATBELT, Hands::LEFT, Hands::RIGHT},
          HandCase{G::FRONT_MELON, Hands::LEFT, Hands::RIGHT}, HandCase{G::NONE, Hands::RIGHT, Hands::RIGHT},
          HandCase{G::ALL, Hands::RIGHT, Hands::RIGHT}}) {
        // A speed of exactly 0 belongs to the positive direction, so the boundary itself is tested
        // here and -0.1 just below it.
        EXPECT_EQ(CharacterAnimationManager::BarHandForGrab(c.grab, 0.0f), c.positive)
            << static_cast<int>(c.grab);
        EXPECT_EQ(CharacterAnimationManager::BarHandForGrab(c.grab, -0.1f), c.negative)
            << static_cast<int>(c.grab);
    }

    struct OffsetCase {
        A trick;
        G grab;
        float offset;  // m
    };
    // Trick and grab both count: the same BACK_180 gives 0.45 with FRONT_MUTE and 0.25 with no
    // grab, and the same JUMP gives 0.4 or 0.3 depending on the grab.
    for (const OffsetCase c :
         {OffsetCase{A::JUMP, G::BACK_TAIL, 0.4f}, OffsetCase{A::BACK_180, G::FRONT_MUTE, 0.45f},
          OffsetCase{A::BACK_180, G::NONE, 0.25f}, OffsetCase{A::FRONT_360, G::BACK_NUCLEAR, 0.25f},
          OffsetCase{A::HOOKED_RALEY, G::FRONT_MELON, 0.45f}, OffsetCase{A::JUMP, G::BACK_CRAIL, 0.3f},
          OffsetCase{A::NONE, G::NONE, 0.25f}})
        EXPECT_FLOAT_EQ(CharacterAnimationManager::AirBarOffset(c.trick, c.grab), c.offset)
            << static_cast<int>(c.trick) << " " << static_cast<int>(c.grab);
}

TEST_F(CharacterAnimationManagerTest, InTheWaterTheKiteChangesSideOnlyAfterHolding) {
    Step(CharacterState::Standing, 10.0f, true);
    EXPECT_NEAR(anim->AnimKiteAngle(), 10.0f, 1e-3f);
    // 0.02 s steps: the negative side has held more than 0.08 s from the sixth step on (0.1 s).
    for (int i = 1; i <= 5; ++i) {
        Step(CharacterState::Standing, -10.0f, true);
        // The side is still positive while the kite is at -10, so the angle stops at exactly 0
        // instead of showing a value from the other side.
        EXPECT_EQ(anim->AnimKiteAngle(), 0.0f) << i;
        EXPECT_TRUE(anim->AnimationKiteAnglePositive());
    }
    Step(CharacterState::Standing, -10.0f, true);
    EXPECT_NEAR(anim->AnimKiteAngle(), -10.0f, 1e-3f);
    EXPECT_FALSE(anim->AnimationKiteAnglePositive());
    // Out of the water the side follows at once.
    Step(CharacterState::Standing, 10.0f, false);
    EXPECT_NEAR(anim->AnimKiteAngle(), 10.0f, 1e-3f);
}

TEST_F(CharacterAnimationManagerTest, OnTheBoardTheSideHoldsAcrossTheBackAndBigChangesEaseIn) {
    // Unsmoothed first, to see the angle the side gives.
    anim->pMinKiteAngleInterpolate = 1.0f;
    Step(CharacterState::OnBoard, 170.0f);
    Step(CharacterState::OnBoard, -170.0f);
    // The kite crossed behind the rider, so the held positive side continues past 180: -170 + 360
    // = 190. Without the hold the angle would jump by 340 degrees.
    EXPECT_NEAR(anim->AnimKiteAngle(), 190.0f, 1e-3f);
    EXPECT_TRUE(anim->AnimationKiteAnglePositive());

    anim->pMinKiteAngleInterpolate = 0.1f;
    // Settle at 170 (a tenth per step, then the last 2 degrees at once).
    for (int i = 0; i < 100; ++i) Step(CharacterState::OnBoard, 170.0f);
    ASSERT_EQ(anim->AnimKiteAngle(), 170.0f);
    // 170 toward 190: a change of 15 or more moves a tenth.
    Step(CharacterState::OnBoard, -170.0f);
    // The target is 190 again, 20 degrees away, and a tenth of that is 2, hence 172.
    EXPECT_NEAR(anim->AnimKiteAngle(), 172.0f, 1e-3f);
    // Within 2 degrees the angle passes unchanged; at 8.5 degrees the share is 1 - 6.5 * 0.9 / 13 = 0.55.
    for (int i = 0; i < 200; ++i) Step(CharacterState::OnBoard, 20.0f);
    Step(CharacterState::OnBoard, 22.0f);
    EXPECT_NEAR(anim->AnimKiteAngle(), 22.0f, 1e-2f);
    Step(CharacterState::OnBoard, 30.5f);
    // The share falls in a line from 1 at 2 degrees to 0.1 at 15, so this step moves 8.5 * 0.55 =
    // 4.675 degrees, to 26.675.
    EXPECT_NEAR(anim->AnimKiteAngle(), 22.0f + 8.5f * 0.55f, 1e-2f);
}

TEST_F(CharacterAnimationManagerTest, AFarOffLandingLocksTheSideToTheLandingSign) {
    JumpData jump;
    jump.SetAnimLanding(true);
    // The negative landing speed has to win over the kite, whose angle of 90 would by itself give
    // the positive side.
    jump.SetLandingSpeed(-1.0f);
    jump.SetLandingRotation(eng::Quaternion::Identity());  // landing forward +z: heading -90
    // A kite at heading 0 (+x) is 90 degrees off the landing direction.
    Step(CharacterState::InAir, 90.0f, false, &jump);
    EXPECT_FALSE(anim->AnimationKiteAnglePositive());
    jump.SetAnimLandingLast(true);
    // All three angles are positive, so any step that chose the side afresh from the kite would
    // turn it positive and fail here.
    for (float kite : {100.0f, 80.0f, 95.0f}) {
        Step(CharacterState::InAir, kite, false, &jump);
        EXPECT_FALSE(anim->AnimationKiteAnglePositive()) << kite;
    }
    // Back on the board the lock is gone and a kite in front sets the side again.
    Step(CharacterState::OnBoard, 10.0f);
    EXPECT_TRUE(anim->AnimationKiteAnglePositive());
}

TEST_F(CharacterAnimationManagerTest, InAirPercReadsMinusOneWhileBodyDraggingWithoutARecord) {
    struct Case {
        CharacterState state;
        float expected;
    };
    // The -1 marks body dragging with no jump record, on water or beach; the other states read 0
    // without one.
    for (const Case c :
         {Case{CharacterState::BodyDragging, -1.0f}, Case{CharacterState::BodyDraggingOnBeach, -1.0f},
          Case{CharacterState::OnBoard, 0.0f}, Case{CharacterState::Standing, 0.0f}}) {
        Step(c.state, 10.0f);
        EXPECT_EQ(animator->GetFloat("InAirPerc"), c.expected) << static_cast<int>(c.state);
    }
    JumpData jump;
    // A valid record takes precedence over the -1 even though the state is still body dragging.
    jump.SetDataValid(true);
    jump.SetAnimInAirPerc(0.6f);
    Step(CharacterState::BodyDragging, 10.0f, false, &jump);
    EXPECT_FLOAT_EQ(animator->GetFloat("InAirPerc"), 0.6f);
}

TEST_F(CharacterAnimationManagerTest, ResetLetsAPausedAnimationMoveAgain) {
    anim->OnPauseGame();
    EXPECT_EQ(animator->Speed(), 0.0f);
    anim->Reset();
    EXPECT_EQ(animator->Speed(), 1.0f);
    anim->PauseUntilCalled();
    // No resume is called after PauseUntilCalled: the replay update by itself has to bring the
    // speed back to 1.
    anim->Replay_UpdateAnimation(CharacterState::OnBoard, 0.0f, 0.0f, 0.0f, AnimData_Replay(), nullptr);
    EXPECT_EQ(animator->Speed(), 1.0f);
}

TEST_F(CharacterAnimationManagerTest, RecordedValuesAreCheckedBeforeTheAnimatorSeesThem) {
    AnimData_Replay bad;
    // Mixes NaN with values out of range. The left hand's weight of 0.5 is sound but its position
    // is not, so the weight has to drop to 0 too, or the hand would reach for a NaN point.
    bad.UpdateAnimData_Replay({cNaN, 0, 0}, 7.0f, cNaN, -3, 2.5f, cNaN, {cNaN, 0, 0, 1}, {0, cNaN, 0}, 0.5f,
                              {0, 0, 0, 1}, {1, 2, 3}, -0.5f);
    JumpData_Replay jump;  // a jump without a trick
    jump.SetDataValid(true);
    anim->Replay_UpdateAnimation(CharacterState::InAir, 0.5f, 0.0f, 0.0f, bad, &jump);
    EXPECT_EQ(anim->AnimKiteAngle(), 0.0f);
    EXPECT_EQ(anim->AnimGrabID(), 0);
    EXPECT_EQ(anim->AnimHandednessPerc(), 0.0f);
    // Weights out of range are rejected, not clamped to the nearest bound: the look weight of 7
    // becomes 0, and so does the one-handedness of 2.5 above.
    EXPECT_EQ(anim->LookAtWeight(), 0.0f);
    EXPECT_TRUE(std::isfinite(anim->LookAtPosition().x));
    EXPECT_EQ(anim->LeftHandWeight(), 0.0f);  // no place to reach for
    EXPECT_EQ(anim->LeftHandTargetRotation(), eng::Quaternion::Identity());
    EXPECT_EQ(anim->RightHandWeight(), 0.0f);
    EXPECT_EQ(animator->GetFloat("JumpID"), static_cast<float>(JumpAnimType::STANDARD));
    anim->Replay_UpdateControlBar(CharacterState::OnBoard, 0.0f, Vector3::Zero(), bad);
    EXPECT_EQ(anim->AnimBarOffset(), CharacterAnimationManager::cDefaultBarOffset);

    // Sound values pass as recorded.
    AnimData_Replay good;
    // An angle of -200 is sound, because a side held across the back runs past 180 degrees, so it
    // must not be wrapped or rejected.
    good.UpdateAnimData_Replay({1, 2, 3}, 0.5f, -200.0f, 7, 1.0f, 0.45f, {0, 0, 0, 1}, {4, 5, 6}, 0.25f,
                               {0, 0, 0, 1}, {7, 8, 9}, 1.0f);
    anim->Replay_UpdateAnimation(CharacterState::OnBoard, 0.5f, 0.0f, 0.0f, good, nullptr);
    anim->Replay_UpdateControlBar(CharacterState::OnBoard, 0.0f, Vector3::Zero(), good);
    EXPECT_EQ(anim->AnimKiteAngle(), -200.0f);
    EXPECT_EQ(anim->AnimGrabID(), 7);
    EXPECT_EQ(anim->LeftHandTargetPosition(), (Vector3{4, 5, 6}));
    EXPECT_EQ(anim->RightHandWeight(), 1.0f);
    EXPECT_FLOAT_EQ(anim->AnimBarOffset(), 0.45f);
}

TEST_F(CharacterAnimationManagerTest, AGrabSendsOneHandToTheBoardAndTheGrabCountsOnlyOnceItIsThere) {
    WithEquipment();
    // Both hands reach the bar first: 0.4 s at 2.5/s.
    for (int i = 0; i < 25; ++i) Step(CharacterState::OnBoard, 10.0f);
    EXPECT_TRUE(anim->RiderHasBothHandsOnTheBar());
    EXPECT_EQ(anim->AnimHandednessPerc(), 0.0f);

    // The second round rides the other way and swaps the hands. It relies on the first round
    // ending with both hands back on the bar and no grab left.
    for (float speed : {0.5f, -0.5f}) {
        JumpData jump;
        jump.SetCurrentGrab(BoardGrabType::BACK_INDY);
        StandInHand* grabbing = speed >= 0.0f ? left : right;
        StandInHand* holding = speed >= 0.0f ? right : left;
        // The grab's first step looks up the locator of the grab id before it (none).
        Step(CharacterState::InAir, 10.0f, false, &jump, speed);
        EXPECT_EQ(anim->AnimGrabID(), static_cast<int>(BoardGrabType::BACK_INDY));
        // Letting go of the bar takes 0.25 s at 4/s: the one-handedness is 0 meanwhile.
        int steps = 1;
        while (grabbing->CurrentTarget() == (speed >= 0.0f ? bar.left : bar.right)) {
            EXPECT_EQ(anim->AnimHandednessPerc(), 0.0f);
            Step(CharacterState::InAir, 10.0f, false, &jump, speed);
            // Letting go takes about 13 steps, so the limit of 30 only ends a loop that would
            // otherwise never finish.
            ASSERT_LT(++steps, 30);
        }
        EXPECT_EQ(grabbing->CurrentTarget(), speed >= 0.0f ? board.positive : board.negative);
        EXPECT_EQ(holding->CurrentTarget(), speed >= 0.0f ? bar.right : bar.left);
        EXPECT_EQ(anim->CurrentHandedness(), speed >= 0.0f ? Hands::RIGHT : Hands::LEFT);
        float last = anim->AnimHandednessPerc();
        while (!anim->RiderIsGrabbing()) {
            Step(CharacterState::InAir, 10.0f, false, &jump, speed);
            // Once the hand has changed target the one-handedness may only rise, so the pose does
            // not flicker on the way to the board.
            EXPECT_GE(anim->AnimHandednessPerc(), last);
            last = anim->AnimHandednessPerc();
            // The count carries on from the loop above: letting go plus some 20 steps of reaching
            // stays well below 60.
            ASSERT_LT(++steps, 60);
        }
        // Released: the grab pose stays until the hand is back and the one-handedness is exactly 0.
        jump.SetCurrentGrab(BoardGrabType::NONE);
        Step(CharacterState::InAir, 10.0f, false, &jump, speed);
        EXPECT_EQ(anim->AnimGrabID(), static_cast<int>(BoardGrabType::BACK_INDY));
        // The hand needs about 13 steps to leave the board and 21 to reach the bar again, so 60
        // leave room to spare.
        for (int i = 0; i < 60; ++i) Step(CharacterState::InAir, 10.0f, false, &jump, speed);
        EXPECT_TRUE(anim->RiderHasBothHandsOnTheBar());
        EXPECT_EQ(anim->AnimHandednessPerc(), 0.0f);
        EXPECT_EQ(anim->AnimGrabID(), 0);
    }
}

TEST_F(CharacterAnimationManagerTest, TheHandleSlidesAtItsRateAndBodyDragStartsItFarOut) {
    const float dt = eng::Time::DeltaTime();
    ASSERT_GT(dt, 0.0f);
    // The first call places the handle at 0.625 and also slides it one frame toward its goal,
    // which is why one frame's travel is subtracted below.
    anim->UpdateControlBar(CharacterState::BodyDragging, 0.0f, Vector3::Zero(), nullptr);
    EXPECT_NEAR(anim->AnimBarOffset(), 0.625f - 0.35f * dt, 1e-6f);
    // On the board it comes back to 0.25 at 0.35 m/s and stops there.
    for (int i = 0; i < 100; ++i) {
        const float before = anim->AnimBarOffset();
        anim->UpdateControlBar(CharacterState::OnBoard, 0.0f, Vector3::Zero(), nullptr);
        EXPECT_GE(anim->AnimBarOffset(), 0.25f);
        EXPECT_LE(before - anim->AnimBarOffset(), 0.35f * dt + 1e-6f);
    }
    EXPECT_FLOAT_EQ(anim->AnimBarOffset(), 0.25f);
    JumpData jump;
    // The record needs both a trick and a grab here, since this pair gives the 0.45 m of the
    // offset table; without the grab the goal would stay at 0.25.
    jump.Reinitialise(Trick(AirTrickType::BACK_180), Vector3::Right(), 1.0f, 0.5f, false);
    jump.SetCurrentGrab(BoardGrabType::FRONT_MUTE);
    for (int i = 0; i < 100; ++i) anim->UpdateControlBar(CharacterState::InAir, 0.0f, Vector3::Zero(), &jump);
    EXPECT_FLOAT_EQ(anim->AnimBarOffset(), 0.45f);
}

TEST_F(CharacterAnimationManagerTest, TheBoardFollowsTheFeetOnlyInTheAir) {
    WithEquipment();
    rider->GetTransform().SetPosition({3, 0, 0});
    Step(CharacterState::OnBoard, 10.0f);
    // The board gets its pose during the frame, so the step alone would leave the recorded
    // position unchanged.
    loop.RunFrame(1.0f / 50.0f);
    EXPECT_EQ(board.position, (Vector3{3, 0, 0}));
    JumpData jump;
    jump.SetDataValid(true);
    jump.SetAnimInAirPerc(1.0f);
    Step(CharacterState::InAir, 10.0f, false, &jump);
    // Full air progress is needed for the comparison below: at 1 the board sits at the midpoint of
    // the two feet, not at the rider's own position.
    EXPECT_EQ(anim->IKAirPerc(), 1.0f);
    loop.RunFrame(1.0f / 50.0f);
    const Vector3 feet = (animator->GetBoneTransform(eng::HumanBone::LeftFoot)->Position() +
                          animator->GetBoneTransform(eng::HumanBone::RightFoot)->Position()) *
                         0.5f;
    EXPECT_LT(Vector3::Distance(board.position, feet), 1e-3f);
}

TEST_F(CharacterAnimationManagerTest, FeetGoToTheBoardsLocatorsOnlyWhenItHasBoth) {
    WithEquipment();
    Step(CharacterState::OnBoard, 10.0f);
    loop.RunFrame(1.0f / 50.0f);
    Transform* leftBone = animator->GetBoneTransform(eng::HumanBone::LeftFoot);
    Transform* rightBone = animator->GetBoneTransform(eng::HumanBone::RightFoot);
    // Locators 12 cm above and 5 cm ahead of the posed feet: the legs bend to reach them.
    const Vector3 lift{0.0f, 0.12f, 0.05f};
    Transform& leftLocator = scene.CreateObject("LeftFootLocator")->GetTransform();
    Transform& rightLocator = scene.CreateObject("RightFootLocator")->GetTransform();
    // Taken once from the feet as posed without locators and then left in place, so each case is
    // measured against the same two points.
    leftLocator.SetPosition(leftBone->Position() + lift);
    rightLocator.SetPosition(rightBone->Position() + lift);

    struct Case {
        const char* name;
        Transform* left;
        Transform* right;
        bool feetOnLocators;
    };
    // With one locator missing, even the foot that has one must stay in its animated pose, so each
    // of the first three cases checks both feet.
    const Case cases[] = {
        {"no locators", nullptr, nullptr, false},
        {"left only", &leftLocator, nullptr, false},
        {"right only", nullptr, &rightLocator, false},
        {"both", &leftLocator, &rightLocator, true},
    };
    for (const Case& c : cases) {
        board.leftFoot = c.left;
        board.rightFoot = c.right;
        loop.RunFrame(1.0f / 50.0f);
        const float left = Vector3::Distance(leftBone->Position(), leftLocator.Position());
        const float right = Vector3::Distance(rightBone->Position(), rightLocator.Position());
        if (c.feetOnLocators) {
            EXPECT_LT(left, 0.01f) << c.name;
            EXPECT_LT(right, 0.01f) << c.name;
        } else {
            // The offset is 0.13 m long, so a foot left alone stays about that far away, clear of
            // both this 0.08 limit and the 0.01 for a foot that has arrived.
            EXPECT_GT(left, 0.08f) << c.name;
            EXPECT_GT(right, 0.08f) << c.name;
        }
    }
}

}  // namespace

namespace {

TEST_F(CharacterAnimationManagerTest, StepsAndFramesAllocateNothingOnceRunning) {
    WithEquipment();
    JumpData jump;
    jump.SetDataValid(true);
    jump.SetAnimInAirPerc(0.5f);
    jump.SetCurrentGrab(BoardGrabType::BACK_INDY);
    auto ride = [&](int steps) {
        for (int i = 0; i < steps; ++i) {
            // Switches every 20 steps: steps 0 to 19 drag, 20 to 39 are in the air with a grab,
            // and so on. The warm-up of 80 therefore goes through both states twice, and the
            // measured 200 go through five full rounds.
            const bool air = (i / 20) % 2 == 1;
            // The kite moves 13 degrees a step and wraps from 351 to 4 at the 28th step, so side
            // changes and smoothing run in the measured part too.
            Step(air ? CharacterState::InAir : CharacterState::BodyDragging, static_cast<float>(i * 13 % 360),
                 false, air ? &jump : nullptr);
            anim->UpdateControlBar(CharacterState::OnBoard, 5.0f, KiteAt(30.0f), air ? &jump : nullptr);
            loop.RunFrame(1.0f / 50.0f);
        }
    };
    ride(80);  // every parameter has been set once
    test::AllocationCounter counter;
    ride(200);
    EXPECT_EQ(counter.Count(), 0);
}

}  // namespace
