// The recorded records: what a frame keeps of the live jump, the shared trick description and the
// stored names of the input record.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "game/Types/JumpData.h"
#include "game/Types/ReplayFrameData.h"

namespace {

std::shared_ptr<const AirTrickDescriptor> Descriptor(int rotation) {
    auto d = std::make_shared<AirTrickDescriptor>();
    d->pTrickType = AirTrickType::BACK_360;
    d->pRotationRequired = rotation;
    return d;
}

void Capture(CharacterData_Replay& record, const JumpData* jump) {
    record.UpdateCharacterData_Replay({1, 2, 3}, eng::Quaternion::Identity(), CharacterState::InAir,
                                      {4, 0, 0}, 7.5f, 0.6f, 0.2f, -30.0f, 0.1f, false,
                                      TrickSelectionType::Grab, 0.4f, jump);
}

TEST(ReplayRecords, EmptyFrameHoldsAnInvalidJumpWithDefaults) {
    const ReplayFrameData frame;
    const JumpData_Replay& jump = frame.CharacterData().JumpData();
    EXPECT_FALSE(jump.DataValid());
    EXPECT_EQ(jump.TrickDescription(), nullptr);
    EXPECT_EQ(jump.TimeInAir(), 0.0f);
    EXPECT_EQ(frame.GameTime(), 0.0f);
    // Recorded rotations start all zero, as a recording of an untouched record stores them.
    EXPECT_EQ(frame.KiteData().KiteRotation(), eng::Quaternion(0, 0, 0, 0));
    EXPECT_EQ(frame.CharacterData().Rotation(), eng::Quaternion(0, 0, 0, 0));
}

TEST(ReplayRecords, CaptureWithoutJumpDropsOnlyTheValidFlag) {
    JumpData live(Descriptor(360), {1, 0, 0}, 9.0f, 0.8f, true);
    live.mTimeInAir = 1.25f;
    live.mTimeLanded = 42.0f;
    CharacterData_Replay record;
    Capture(record, &live);
    ASSERT_TRUE(record.JumpData().DataValid());
    EXPECT_EQ(record.JumpData().TimeInAir(), 1.25f);
    EXPECT_EQ(record.JumpData().TakeoffSpeed(), 9.0f);
    EXPECT_TRUE(record.JumpData().ToesideTakeoff());

    // After a rider reset the live record is gone: the frame says so and keeps the last jump's values.
    Capture(record, nullptr);
    EXPECT_FALSE(record.JumpData().DataValid());
    EXPECT_EQ(record.JumpData().TimeInAir(), 1.25f);
    EXPECT_EQ(record.JumpData().TimeLanded(), 42.0f);
    EXPECT_EQ(record.JumpData().TrickDescription()->RotationRequired(), 360);
    EXPECT_EQ(record.PopScoreDuringLoad(), 0.4f);
    EXPECT_EQ(record.CharacterState(), CharacterState::InAir);
    EXPECT_EQ(record.TricksAvailable(), TrickSelectionType::Grab);
}

TEST(ReplayRecords, FramesOfOneJumpShareOneDescriptor) {
    auto authored = Descriptor(180);
    JumpData live(authored, {0, 0, 1}, 5.0f, 0.5f, false);
    ReplayFrameData first, second;
    Capture(first.CharacterData(), &live);
    live.mTimeInAir = 0.5f;
    Capture(second.CharacterData(), &live);

    EXPECT_NE(&first.CharacterData().JumpData(), &second.CharacterData().JumpData());
    EXPECT_EQ(first.CharacterData().JumpData().TrickDescription().get(), authored.get());
    EXPECT_EQ(second.CharacterData().JumpData().TrickDescription().get(), authored.get());
    EXPECT_EQ(first.CharacterData().JumpData().TimeInAir(), 0.0f);
    EXPECT_EQ(second.CharacterData().JumpData().TimeInAir(), 0.5f);
    // A shallow copy shares it too.
    EXPECT_EQ(first.CharacterData().JumpData().ShallowCopy_JumpData_Replay().TrickDescription().get(),
              authored.get());
}

TEST(ReplayRecords, BoardEdgeForceIsTheAccelerometerMember) {
    InputData_Replay input;
    input.SetBoardEdgeForce(0.4f);
    EXPECT_EQ(input.BoardEdgeForce(), 0.4f);
    // The stored member keeps its old name and sits second, after the bar angle.
    struct Layout {
        float mBarAngle;
        float mAccelerometerY;
    };
    static_assert(sizeof(InputData_Replay) == sizeof(Layout));
    Layout raw;
    std::memcpy(&raw, &input, sizeof raw);
    EXPECT_EQ(raw.mAccelerometerY, 0.4f);
    EXPECT_EQ(raw.mBarAngle, 0.0f);
}

TEST(ReplayRecords, NewJumpRecordStartsInPop) {
    const JumpData jump(Descriptor(0), {3, 0, 4}, 0.0f, 0.3f, false);
    EXPECT_EQ(jump.TimeToLand(), 999.0f);
    EXPECT_EQ(jump.JumpStatus(), JumpState::Pop);
    EXPECT_TRUE(jump.AnimTakingOff());
    EXPECT_EQ(jump.CurrentGrab(), BoardGrabType::NONE);
    EXPECT_EQ(jump.Wipeout(), WipeoutType::None);
    EXPECT_TRUE(jump.DataValid());
    EXPECT_EQ(jump.Velocity(), eng::Vector3::Zero());  // take-off speed 0
    EXPECT_EQ(jump.PopScore(), 0.3f);
}

}  // namespace
