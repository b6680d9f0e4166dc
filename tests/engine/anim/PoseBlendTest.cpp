// Blending poses: the weighted mix the rider's pose function builds on, and additive layers.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/anim/PoseBlend.h"

using namespace eng;

namespace {

HumanPose Turned(HumanBone bone, float degreesAboutY, Vector3 hips = Vector3::Zero()) {
    HumanPose p;
    p.Reset();
    p[bone] = Quaternion::AngleAxis(degreesAboutY, Vector3::Up());
    p.hipsOffset = hips;
    return p;
}

// Degrees a bone's turn sends +z round the up axis (+90 about y turns +z into +x).
float YawOf(const HumanPose& p, HumanBone bone) {
    const Vector3 f = p[bone] * Vector3::Forward();
    return std::atan2(f.x, f.z) * 180.0f / 3.14159265f;
}

TEST(PoseBlendTest, BlendSlerpsEachBoneAndInterpolatesTheHipsWithTheParameterClamped) {
    const HumanPose a = Turned(HumanBone::Spine, 0.0f, {0, 0, 0});
    const HumanPose b = Turned(HumanBone::Spine, 90.0f, {0, -0.4f, 0.2f});
    struct Case {
        float t, yaw, hipsY;
    };
    for (const Case c : {Case{0.5f, 45.0f, -0.2f}, Case{0.25f, 22.5f, -0.1f}, Case{-1.0f, 0.0f, 0.0f},
                         Case{2.0f, 90.0f, -0.4f}}) {
        HumanPose out;
        BlendPoses(a, b, c.t, out);
        EXPECT_NEAR(YawOf(out, HumanBone::Spine), c.yaw, 1e-3f) << c.t;
        EXPECT_NEAR(out.hipsOffset.y, c.hipsY, 1e-6f) << c.t;
        // Bones that neither pose turns stay at rest.
        EXPECT_EQ(out[HumanBone::Head], Quaternion::Identity());
    }
}

TEST(PoseBlendTest, MixerWeighsPosesByShareInAnyOrder) {
    const HumanPose a = Turned(HumanBone::Chest, 0.0f, {0, 0, 0});
    const HumanPose b = Turned(HumanBone::Chest, 80.0f, {0.4f, 0, 0});
    PoseMixer ab, ba;
    ab.Clear();
    ab.Add(a, 1.0f);
    ab.Add(b, 3.0f);
    ba.Clear();
    ba.Add(b, 3.0f);
    ba.Add(a, 1.0f);
    // 3 of 4 parts toward b: 60 degrees, hips 0.3 m.
    for (const PoseMixer* m : {&ab, &ba}) {
        EXPECT_NEAR(YawOf(m->Result(), HumanBone::Chest), 60.0f, 1e-3f);
        EXPECT_NEAR(m->Result().hipsOffset.x, 0.3f, 1e-6f);
        EXPECT_FLOAT_EQ(m->TotalWeight(), 4.0f);
    }
    // Three equal shares of one axis meet at their mean.
    PoseMixer three;
    three.Clear();
    for (float yaw : {0.0f, 60.0f, 120.0f}) three.Add(Turned(HumanBone::Chest, yaw), 1.0f);
    EXPECT_NEAR(YawOf(three.Result(), HumanBone::Chest), 60.0f, 1e-3f);
}

TEST(PoseBlendTest, MixerIgnoresWeightsThatAreNotPositiveAndStartsAtRest) {
    PoseMixer m;
    m.Clear();
    EXPECT_EQ(m.Result()[HumanBone::Hips], Quaternion::Identity());
    const HumanPose b = Turned(HumanBone::Hips, 50.0f, {0, 1, 0});
    for (float w :
         {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
        m.Add(b, w);
    EXPECT_EQ(m.TotalWeight(), 0.0f);
    EXPECT_EQ(m.Result()[HumanBone::Hips], Quaternion::Identity());
    // A lone pose of any positive weight is taken whole.
    m.Add(b, 0.2f);
    EXPECT_NEAR(YawOf(m.Result(), HumanBone::Hips), 50.0f, 1e-3f);
    EXPECT_NEAR(m.Result().hipsOffset.y, 1.0f, 1e-6f);
}

TEST(PoseBlendTest, LayerTurnsAfterTheBaseAndShiftsTheHipsByItsWeight) {
    HumanPose base;
    base.Reset();
    base[HumanBone::Spine] = Quaternion::AngleAxis(90.0f, Vector3::Right());  // +y to +z
    base.hipsOffset = {0, -0.5f, 0};
    HumanPose layer = Turned(HumanBone::Spine, 40.0f, {0.2f, 0, 0});
    AddPoseLayer(base, layer, 0.5f);
    // The layer's half turn (20 degrees about the bone's own y) comes first, then the base's.
    const Quaternion expected =
        Quaternion::AngleAxis(90.0f, Vector3::Right()) * Quaternion::AngleAxis(20.0f, Vector3::Up());
    EXPECT_NEAR(Quaternion::Angle(base[HumanBone::Spine], expected), 0.0f, 0.05f);
    EXPECT_NEAR(base.hipsOffset.x, 0.1f, 1e-6f);
    EXPECT_NEAR(base.hipsOffset.y, -0.5f, 1e-6f);
    // Weight 0 and a weight that is not a number leave the base alone.
    const HumanPose before = base;
    AddPoseLayer(base, layer, 0.0f);
    AddPoseLayer(base, layer, std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(base[HumanBone::Spine], before[HumanBone::Spine]);
}

}  // namespace
