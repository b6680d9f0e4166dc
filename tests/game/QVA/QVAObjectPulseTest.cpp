#include "game/QVA/QVAObjectPulse.h"

#include <algorithm>

#include "QVAFrames.h"

using eng::Vector3;

namespace {

class QVAObjectPulseTest : public QVAFrames {
protected:
    QVAObjectPulse* MakePulse(Vector3 scale) {
        eng::GameObject* obj = Make("Badge");
        obj->GetTransform().SetLocalScale(scale);
        return obj->AddComponent<QVAObjectPulse>();
    }
    Vector3 Scale(const QVAObjectPulse* p) const { return p->GetTransform().LocalScale(); }
};

TEST_F(QVAObjectPulseTest, SwingsBetweenTheMultiplesAndReturnsAfterThePulseTime) {
    QVAObjectPulse* pulse = MakePulse(Vector3::One());
    pulse->StartPulse();

    // First swing: own size to 1.5 over half the up time (0.075 s = 4.5 frames), so it lands in frame 5.
    Step(4);
    EXPECT_LT(Scale(pulse).x, 1.5f);
    Step(1);
    EXPECT_EQ(Scale(pulse), Vector3(1.5f, 1.5f, 1.0f));
    // Then down to 0.8 in 0.15 s (9 frames) and back up to 1.5 in 9 more.
    Step(8);
    EXPECT_GT(Scale(pulse).x, 0.8f);
    Step(1);
    EXPECT_EQ(Scale(pulse), Vector3(0.8f, 0.8f, 1.0f));
    Step(9);
    EXPECT_EQ(Scale(pulse), Vector3(1.5f, 1.5f, 1.0f));

    // Over the rest of the 3 s the scale never leaves 0.8..1.5.
    float lo = 10.0f, hi = 0.0f;
    while (pulse->IsPulsing() && eng::Time::FrameCount() < 200) {
        Step(1);
        lo = std::min(lo, Scale(pulse).x);
        hi = std::max(hi, Scale(pulse).x);
    }
    EXPECT_FLOAT_EQ(lo, 0.8f);
    EXPECT_FLOAT_EQ(hi, 1.5f);
    // 180 frames are 3 s; float sums of 1/60 may spill into the next frame.
    EXPECT_GE(eng::Time::FrameCount(), 180);
    EXPECT_LE(eng::Time::FrameCount(), 181);

    // The return to the own size takes 0.15 s whatever the distance, then rests.
    EXPECT_TRUE(pulse->InScaleTransition());
    Step(8);
    EXPECT_NE(Scale(pulse), Vector3::One());
    Step(1);
    EXPECT_EQ(Scale(pulse), Vector3::One());
    EXPECT_FALSE(pulse->InScaleTransition());
    Step(30);
    EXPECT_EQ(Scale(pulse), Vector3::One());
}

TEST_F(QVAObjectPulseTest, MultiplesAreOfTheOwnScaleAndZEndsAtOne) {
    QVAObjectPulse* pulse = MakePulse(Vector3(2.0f, 2.0f, 2.0f));
    pulse->StartPulse();
    float lo = 10.0f, hi = 0.0f;
    for (int i = 0; i < 200; ++i) {
        Step(1);
        lo = std::min(lo, Scale(pulse).x);
        hi = std::max(hi, Scale(pulse).x);
        if (pulse->IsPulsing()) {
            EXPECT_LE(Scale(pulse).z, 2.0f);
        }
    }
    EXPECT_FLOAT_EQ(hi, 3.0f);  // 2 x 1.5
    EXPECT_FLOAT_EQ(lo, 1.6f);  // 2 x 0.8
    EXPECT_EQ(Scale(pulse), Vector3(2.0f, 2.0f, 1.0f));
}

TEST_F(QVAObjectPulseTest, StartDuringAPulseAndStopWithoutOneChangeNothing) {
    QVAObjectPulse* pulse = MakePulse(Vector3::One());
    pulse->StopPulse();
    pulse->StopPulseImmediate();
    Step(3);
    EXPECT_EQ(Scale(pulse), Vector3::One());
    EXPECT_FALSE(pulse->InScaleTransition());

    pulse->StartPulse();
    Step(3);
    pulse->StartPulse();  // would take the swollen scale as the own one
    Step(240);
    EXPECT_EQ(Scale(pulse), Vector3::One());
}

TEST_F(QVAObjectPulseTest, IndefinitePulseRunsUntilStopped) {
    QVAObjectPulse* pulse = MakePulse(Vector3::One());
    pulse->pulseIndefinitely = true;
    pulse->StartPulse();
    Step(600);
    EXPECT_TRUE(pulse->IsPulsing());
    pulse->StopPulseImmediate();
    EXPECT_FALSE(pulse->IsPulsing());
    EXPECT_EQ(Scale(pulse), Vector3::One());
    Step(5);
    EXPECT_EQ(Scale(pulse), Vector3::One());
}

TEST_F(QVAObjectPulseTest, ZeroTimesJumpInsteadOfDividingByZero) {
    QVAObjectPulse* pulse = MakePulse(Vector3::One());
    pulse->pulseUpTime = 0.0f;
    pulse->pulseDnTime = 0.0f;
    pulse->pulseTime = 0.0f;
    pulse->StartPulse();
    Step(1);  // jumps to the large size, and a pulse with no time stops at once
    EXPECT_FALSE(pulse->IsPulsing());
    Step(1);
    EXPECT_EQ(Scale(pulse), Vector3::One());
}

}  // namespace
