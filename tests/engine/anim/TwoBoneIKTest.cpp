// The solver on bare world poses: reach, pointing, hints, look-at clamp.
#include <gtest/gtest.h>

#include "engine/anim/TwoBoneIK.h"

using namespace eng;

namespace {

// An arm along +x from the origin: 0.3 m upper bone, 0.25 m lower bone, slightly bent in the
// horizontal plane so that the bend plane is defined.
TwoBoneChain Arm() {
    return {{0, 0, 0}, {0.3f, 0, 0}, {0.5f, 0, -0.15f}, Quaternion::Identity(), Quaternion::Identity()};
}

// Where the solved chain puts its joint and end: bones are rigid, so offsets turn with their bone.
void Solved(const TwoBoneChain& c, const TwoBoneSolution& s, Vector3& mid, Vector3& end) {
    mid = c.root + s.rootRotation * (Quaternion::Inverse(c.rootRotation) * (c.mid - c.root));
    end = mid + s.midRotation * (Quaternion::Inverse(c.midRotation) * (c.end - c.mid));
}

TEST(TwoBoneIK, ReachesEveryReachableGoalWithinAMillimetre) {
    const Vector3 targets[] = {
        {0.4f, 0.1f, 0.1f}, {0, 0.45f, 0}, {-0.2f, -0.2f, 0.3f}, {0.1f, 0, 0}, {0, 0, 0.549f}};
    for (Vector3 t : targets) {
        const TwoBoneChain c = Arm();
        Vector3 mid, end;
        Solved(c, SolveTwoBoneIK(c, t, {}, 0.0f), mid, end);
        EXPECT_LT(Vector3::Distance(end, t), 0.001f) << t.x << "," << t.y << "," << t.z;
        EXPECT_NEAR(Vector3::Distance(mid, c.root), 0.3f, 1e-4f) << "upper bone keeps its length";
        EXPECT_NEAR(Vector3::Distance(end, mid), Vector3::Distance(c.end, c.mid), 1e-4f);
    }
}

TEST(TwoBoneIK, PointsStraightAtAnUnreachableGoal) {
    const Vector3 targets[] = {{2, 1, 0}, {0, -3, 0}, {-1, 0, -1}};
    for (Vector3 t : targets) {
        const TwoBoneChain c = Arm();
        Vector3 mid, end;
        Solved(c, SolveTwoBoneIK(c, t, {}, 0.0f), mid, end);
        const float full = 0.3f + Vector3::Distance(c.end, c.mid);
        EXPECT_NEAR(Vector3::Distance(end, c.root), full, 1e-3f) << "stretched out";
        EXPECT_LT(Vector3::Angle(end - c.root, t - c.root), 0.1f) << "toward the goal";
        EXPECT_LT(Vector3::Angle(mid - c.root, t - c.root), 0.5f) << "joint on the line";
    }
}

TEST(TwoBoneIK, HintBendsTheJointTowardItsSide) {
    const Vector3 target{0.35f, 0, 0};
    struct Case {
        Vector3 hint;
        Vector3 side;  // where the joint should end up, seen across the root-target line
    };
    const Case cases[] = {{{0.2f, 1, 0}, {0, 1, 0}}, {{0.2f, -1, 0}, {0, -1, 0}}, {{0.2f, 0, 1}, {0, 0, 1}}};
    for (const Case& k : cases) {
        const TwoBoneChain c = Arm();
        Vector3 mid, end;
        Solved(c, SolveTwoBoneIK(c, target, k.hint, 1.0f), mid, end);
        EXPECT_LT(Vector3::Distance(end, target), 0.001f) << "the hint never costs the reach";
        const Vector3 across = Vector3::ProjectOnPlane(mid - c.root, Vector3::Right());
        EXPECT_LT(Vector3::Angle(across, k.side), 1.0f) << k.side.y << "," << k.side.z;
    }
    // Half weight: half way round from the unhinted bend (toward +z) to the hint (+y).
    const TwoBoneChain c = Arm();
    Vector3 mid, end;
    Solved(c, SolveTwoBoneIK(c, target, {0.2f, 1, 0}, 0.5f), mid, end);
    const Vector3 across = Vector3::ProjectOnPlane(mid - c.root, Vector3::Right());
    EXPECT_NEAR(Vector3::Angle(across, {0, 1, 0}), 45.0f, 1.0f);
}

TEST(TwoBoneIK, StraightChainBendsTowardTheHint) {
    const TwoBoneChain straight{
        {0, 0, 0}, {0.3f, 0, 0}, {0.55f, 0, 0}, Quaternion::Identity(), Quaternion::Identity()};
    Vector3 mid, end;
    Solved(straight, SolveTwoBoneIK(straight, {0.3f, 0, 0}, {0.2f, 0, 1}, 1.0f), mid, end);
    EXPECT_LT(Vector3::Distance(end, {0.3f, 0, 0}), 0.001f);
    EXPECT_GT(mid.z, 0.1f);
}

TEST(TwoBoneIK, ZeroLengthBoneLeavesTheChainAlone) {
    const TwoBoneChain broken{
        {0, 0, 0}, {0, 0, 0}, {0.5f, 0, 0}, Quaternion::Euler(0, 30, 0), Quaternion::Identity()};
    const TwoBoneSolution s = SolveTwoBoneIK(broken, {0, 1, 0}, {}, 0.0f);
    EXPECT_EQ(s.rootRotation, broken.rootRotation);
    EXPECT_EQ(s.midRotation, broken.midRotation);
}

TEST(ClampedLookAt, TurnsFullyWithinTheClampAndStopsAtIt) {
    struct Case {
        Vector3 target;
        float clamp, weight, expectedTurn;  // degrees
    };
    const Case cases[] = {
        {{1, 0, 1}, 70, 1, 45},                                     // inside the clamp: all the way
        {{1, 0, -1}, 70, 1, 70},                                    // 135 degrees away: stops at the clamp
        {{-1, 0, -0.2f}, 30, 1, 30}, {{1, 0, 1}, 70, 0.5f, 22.5f},  // half weight: half the turn
        {{1, 0, -1}, 70, 0, 0},
    };
    for (const Case& c : cases) {
        const Quaternion q = ClampedLookAt({0, 0, 0}, Vector3::Forward(), c.target, c.clamp, c.weight);
        const Vector3 f = q * Vector3::Forward();
        EXPECT_NEAR(Vector3::Angle(Vector3::Forward(), f), c.expectedTurn, 0.05f)
            << c.target.x << "," << c.target.z;
        if (c.weight > 0) {
            EXPECT_NEAR(Vector3::Angle(Vector3::Forward(), f) + Vector3::Angle(f, c.target),
                        Vector3::Angle(Vector3::Forward(), c.target), 0.05f)
                << "turns in the plane toward the target";
        }
    }
}

}  // namespace
