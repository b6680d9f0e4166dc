/*
 * Builds recordings whose contents follow from the frame index alone, and compares two recordings
 * down to single floats. MakeRecording fills the ring's live character, kite, animation and input
 * records for one frame, then saves them as that frame, so a test can rebuild the same recording
 * at will. The comparison runs from recording to frame to descriptor, vector and quaternion, and
 * asks for exact equality throughout. It reports through gtest expectations and returns nothing,
 * so it has to be called from within a running test.
 */
#pragma once
// Recordings with distinct values in every member, and a member-by-member comparison, for the file
// store's tests.
#include <gtest/gtest.h>

#include <memory>

#include "game/Replay/ReplayData.h"

namespace replay_test {

// Quarter steps are exact in float, so a value survives any round trip bit for bit.
inline float F(int i, int k) {
    // For the small non-negative arguments used here the remainder is 0..2000, so results run from
    // -250 to 250. F(0, 1) is (977 - 1000) x 0.25 = -5.75. As 977 shares no factor with 2001,
    // different `k` below 2001 never give one frame the same value, so two swapped members show up
    // as a difference.
    return static_cast<float>((i * 131 + k * 977) % 2001 - 1000) * 0.25f;
}
// Uses up `k` to `k + 2`, so a caller's next free number is `k + 3`. An overlap would give two
// members equal values and hide a mix-up between them.
inline eng::Vector3 V(int i, int k) {
    return {F(i, k), F(i, k + 1), F(i, k + 2)};
}
// Uses up `k` to `k + 3`. The result is far from unit length, so it is no valid rotation, and a
// step that normalised it on the way would fail the comparison.
inline eng::Quaternion Q(int i, int k) {
    return {F(i, k), F(i, k + 1), F(i, k + 2), F(i, k + 3)};
}

// Each `d` gives a different trick. Descriptor(1) has trick type 2, a rotation of 180 and one
// grab; Descriptor(2) has type 3, a rotation of 360 and two grabs.
inline std::shared_ptr<const AirTrickDescriptor> Descriptor(int d) {
    auto a = std::make_shared<AirTrickDescriptor>();
    a->pTrickType = static_cast<AirTrickType>(d + 1);
    a->pIsJumpRotation = d % 2 == 0;
    a->pLandOnLeadingFoot = d % 3 == 0;
    a->pRotationRequired = 180 * d;
    a->pIdealTimeForLanding = F(d, 1);
    a->pPopRotationSpeed = F(d, 2);
    a->pRotateToAxisSpeed = F(d, 3);
    a->pRotateToAxisPerc = F(d, 4);
    a->pPopPerc = F(d, 5);
    a->pBoostPerc = F(d, 6);
    // The list holds the grabs 1 to `d`, so its length differs between descriptors too, and it
    // stays empty for `d` = 0.
    for (int g = 0; g < d; ++g) a->pGrabs.push_back(static_cast<BoardGrabType>(g + 1));
    return a;
}

// `captures` frames at game times 10 + i/60 into a fresh ring; frame i's jump refers to one of two
// shared descriptors (none for every third frame, which holds no jump).
inline std::unique_ptr<ReplayData> MakeRecording(int captures) {
    auto data = std::make_unique<ReplayData>();
    // Made once outside the loop so that frames share the objects themselves and not just equal
    // contents: frames 0 and 4 cite the first, frames 1 and 3 the second, frames 2 and 5 neither.
    const std::shared_ptr<const AirTrickDescriptor> tricks[2] = {Descriptor(1), Descriptor(2)};
    for (int i = 0; i < captures; ++i) {
        JumpData_Replay live;
        live.mTrickDescription = tricks[i % 2];
        live.mCurrentGrab = static_cast<BoardGrabType>(i % 4);
        live.mTakeoffSpeed = F(i, 20);
        live.mLandingSpeed = F(i, 21);
        live.mTimeInAir = F(i, 22);
        live.mAnimInAirPerc = F(i, 23);
        live.mTimeLanded = F(i, 24);
        live.mRotAchievedPerc = F(i, 25);
        live.mAnimTakingOff = i % 2 == 0;
        live.mHasLanded = i % 5 == 0;
        // The numbers given to F, V and Q in this loop never overlap: a vector at 1 takes 1..3, so
        // the quaternion after it starts at 4. A new member needs numbers of its own, from 66 on
        // or from a gap such as 17..19.
        data->CharacterDataFrameReference().UpdateCharacterData_Replay(
            V(i, 1), Q(i, 4), static_cast<CharacterState>(i % 6), V(i, 8), F(i, 11), F(i, 12), F(i, 13),
            F(i, 14), F(i, 15), i % 2 == 1, static_cast<TrickSelectionType>(i % 4), F(i, 16),
            i % 3 == 2 ? nullptr : &live);
        data->KiteDataFrameReference().UpdateKiteData_Replay(V(i, 30), Q(i, 33), Q(i, 37));
        data->AnimDataFrameReference().UpdateAnimData_Replay(V(i, 41), F(i, 44), F(i, 45), i % 7, F(i, 46),
                                                             F(i, 47), Q(i, 48), V(i, 52), F(i, 55), Q(i, 56),
                                                             V(i, 60), F(i, 63));
        data->InputDataFrameReference().SetBarAngle(F(i, 64));
        data->InputDataFrameReference().SetBoardEdgeForce(F(i, 65));
        // Has to come after all the updates above, since it stores what the live records hold at
        // this moment. Frame 0 gets time 10, frame 60 time 11.
        data->SaveFrame(10.0f + static_cast<float>(i) / 60.0f);
    }
    return data;
}

// Compares contents, not addresses, so it doesn't tell whether frames still share one descriptor
// after loading. If just one side is null, the assertion leaves this function before anything is
// dereferenced, while the caller goes on with its other members.
inline void ExpectSameDescriptor(const AirTrickDescriptor* a, const AirTrickDescriptor* b) {
    ASSERT_EQ(a == nullptr, b == nullptr);
    if (!a) return;
    EXPECT_EQ(a->pTrickType, b->pTrickType);
    EXPECT_EQ(a->pIsJumpRotation, b->pIsJumpRotation);
    EXPECT_EQ(a->pLandOnLeadingFoot, b->pLandOnLeadingFoot);
    EXPECT_EQ(a->pRotationRequired, b->pRotationRequired);
    EXPECT_EQ(a->pIdealTimeForLanding, b->pIdealTimeForLanding);
    EXPECT_EQ(a->pPopRotationSpeed, b->pPopRotationSpeed);
    EXPECT_EQ(a->pRotateToAxisSpeed, b->pRotateToAxisSpeed);
    EXPECT_EQ(a->pRotateToAxisPerc, b->pRotateToAxisPerc);
    EXPECT_EQ(a->pPopPerc, b->pPopPerc);
    EXPECT_EQ(a->pBoostPerc, b->pBoostPerc);
    // Vector equality covers length and order as well as the values.
    EXPECT_EQ(a->pGrabs, b->pGrabs);
}

// Exact equality, with no tolerance: a value that lost even its last bit fails.
inline void ExpectSameVector(const eng::Vector3& a, const eng::Vector3& b) {
    EXPECT_EQ(a.x, b.x);
    EXPECT_EQ(a.y, b.y);
    EXPECT_EQ(a.z, b.z);
}
// Compares components, not rotations: q and -q turn a body alike but count as different here.
inline void ExpectSameQuaternion(const eng::Quaternion& a, const eng::Quaternion& b) {
    EXPECT_EQ(a.x, b.x);
    EXPECT_EQ(a.y, b.y);
    EXPECT_EQ(a.z, b.z);
    EXPECT_EQ(a.w, b.w);
}

// Uses expectations and not assertions, so one run lists every differing member of the frame. A
// member added to the frame's records has to be added here as well, or its loss goes unnoticed.
inline void ExpectSameFrame(const ReplayFrameData& a, const ReplayFrameData& b) {
    EXPECT_EQ(a.GameTime(), b.GameTime());
    EXPECT_EQ(a.InputData().BarAngle(), b.InputData().BarAngle());
    EXPECT_EQ(a.InputData().BoardEdgeForce(), b.InputData().BoardEdgeForce());
    const CharacterData_Replay &c = a.CharacterData(), &d = b.CharacterData();
    ExpectSameQuaternion(c.Rotation(), d.Rotation());
    ExpectSameVector(c.Position(), d.Position());
    ExpectSameVector(c.BoardVelocity(), d.BoardVelocity());
    EXPECT_EQ(c.PopScoreDuringLoad(), d.PopScoreDuringLoad());
    EXPECT_EQ(c.BoardSpeed(), d.BoardSpeed());
    EXPECT_EQ(c.BoardSpeedNormalised(), d.BoardSpeedNormalised());
    EXPECT_EQ(c.BoardCarveSpeedNormalised(), d.BoardCarveSpeedNormalised());
    EXPECT_EQ(c.BoardLeanAngle(), d.BoardLeanAngle());
    EXPECT_EQ(c.AbsorbtionPerc(), d.AbsorbtionPerc());
    EXPECT_EQ(c.RiderInWater(), d.RiderInWater());
    EXPECT_EQ(c.CharacterState(), d.CharacterState());
    EXPECT_EQ(c.TricksAvailable(), d.TricksAvailable());
    const JumpData_Replay &j = c.JumpData(), &k = d.JumpData();
    ExpectSameDescriptor(j.mTrickDescription.get(), k.mTrickDescription.get());
    EXPECT_EQ(j.mCurrentGrab, k.mCurrentGrab);
    EXPECT_EQ(j.mTakeoffSpeed, k.mTakeoffSpeed);
    EXPECT_EQ(j.mLandingSpeed, k.mLandingSpeed);
    EXPECT_EQ(j.mTimeInAir, k.mTimeInAir);
    EXPECT_EQ(j.mAnimInAirPerc, k.mAnimInAirPerc);
    EXPECT_EQ(j.mTimeLanded, k.mTimeLanded);
    EXPECT_EQ(j.mRotAchievedPerc, k.mRotAchievedPerc);
    EXPECT_EQ(j.mAnimTakingOff, k.mAnimTakingOff);
    EXPECT_EQ(j.mAnimLanding, k.mAnimLanding);
    EXPECT_EQ(j.mHasLanded, k.mHasLanded);
    EXPECT_EQ(j.mToesideTakeoff, k.mToesideTakeoff);
    EXPECT_EQ(j.mDataValid, k.mDataValid);
    ExpectSameVector(a.KiteData().Position(), b.KiteData().Position());
    ExpectSameQuaternion(a.KiteData().KiteRotation(), b.KiteData().KiteRotation());
    ExpectSameQuaternion(a.KiteData().LinesRotation(), b.KiteData().LinesRotation());
    const AnimData_Replay &m = a.AnimData(), &n = b.AnimData();
    ExpectSameVector(m.LookAtPosition(), n.LookAtPosition());
    EXPECT_EQ(m.LookAtWeight(), n.LookAtWeight());
    EXPECT_EQ(m.KiteAngle(), n.KiteAngle());
    EXPECT_EQ(m.HandednessPerc(), n.HandednessPerc());
    EXPECT_EQ(m.ControlBarOffset(), n.ControlBarOffset());
    ExpectSameQuaternion(m.LeftHandRotation(), n.LeftHandRotation());
    ExpectSameVector(m.LeftHandPosition(), n.LeftHandPosition());
    EXPECT_EQ(m.LeftHandWeight(), n.LeftHandWeight());
    ExpectSameQuaternion(m.RightHandRotation(), n.RightHandRotation());
    ExpectSameVector(m.RightHandPosition(), n.RightHandPosition());
    EXPECT_EQ(m.RightHandWeight(), n.RightHandWeight());
    EXPECT_EQ(m.GrabID(), n.GrabID());
}

inline void ExpectSameRecording(const ReplayData& a, const ReplayData& b) {
    // Has to be fatal: the loop below is bounded by `a` alone and would ask a shorter `b` for
    // frames it doesn't have.
    ASSERT_EQ(a.FrameCount(), b.FrameCount());
    EXPECT_EQ(a.CurrentSaveFrame(), b.CurrentSaveFrame());
    EXPECT_EQ(a.StartGameTime(), b.StartGameTime());
    EXPECT_EQ(a.EndGameTime(), b.EndGameTime());
    for (int i = 0; i < a.FrameCount(); ++i) {
        // Adds the frame's index to each failure message, which otherwise names just the member.
        SCOPED_TRACE(i);
        ExpectSameFrame(a.FrameAt(i), b.FrameAt(i));
        // HasFailure looks at the whole test so far, so a mismatch in the times above, or an
        // earlier failure in the same test, also ends the loop after its first frame.
        if (::testing::Test::HasFailure()) return;  // one frame's differences are enough to read
    }
}

}  // namespace replay_test
