// The kite's physical object: down on its first contact until the next reset, the contact relayed
// with the other object's tag, pause and resume of its body, and recorded frames shown back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "tests/game/KiteSurf/Kite/KiteFixture.h"

namespace kitetest {
namespace {

using eng::Vector3;

class KiteObject : public KiteFixture {
protected:
    KiteObject() {
        KiteManager::KiteCollidedWithTerrain.Add(this,
                                                 [this](const std::string& tag) { tags.push_back(tag); });
        // The sea: a wide static box whose top is the water surface at y = 0.
        eng::GameObject* sea = scene.CreateObject("Sea");
        sea->SetTag("Tag_Sea");
        sea->GetTransform().SetPosition({0, -5, 0});
        sea->AddComponent<eng::BoxCollider>()->SetSize({400, 10, 400});
        body =
            kite->GetGameObject().GetTransform().Find("Kite")->GetGameObject().GetComponent<eng::Rigidbody>();
    }
    ~KiteObject() override { KiteManager::KiteCollidedWithTerrain.Remove(this); }

    // Dips the kite into the sea and steps until the contact (at most 10 steps).
    void Crash() {
        PlaceKite(-3.0f, 40.0f);
        for (int i = 0; i < 10 && !kite->CollidingWithWater(); ++i) Step();
    }

    eng::Rigidbody* body = nullptr;
    std::vector<std::string> tags;
};

TEST_F(KiteObject, FlyingKiteSleepsWithoutGravityAndTouchesNothing) {
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->IsSleeping());
    EXPECT_FALSE(body->UseGravity());
    HoldBar(10.0f);
    Step(50);
    EXPECT_TRUE(tags.empty());
    EXPECT_FALSE(kite->GetKiteData(cStep).CollidingWithWater());
}

TEST_F(KiteObject, ContactDownsTheKiteUntilTheReset) {
    HoldBar(20.0f);
    Crash();
    ASSERT_TRUE(kite->CollidingWithWater());
    ASSERT_EQ(tags, std::vector<std::string>{"Tag_Sea"});
    EXPECT_TRUE(body->UseGravity());
    EXPECT_FALSE(body->IsSleeping());

    // Down: no drive, no power, the lines stay put and the offset is still followed.
    const eng::Quaternion lines = kite->pLinesRoot->GetTransform().LocalRotation();
    Step(20);
    EXPECT_EQ(kite->mDriveSpeed, 0.0f);
    EXPECT_EQ(kite->mKitePower, 0.0f);
    EXPECT_EQ(kite->pLinesRoot->GetTransform().LocalRotation(), lines);
    kite->FixedUpdateKiteDynamics(gameTime, controls, state, jump, boardVelocity, normalisedSpeed, cStep);
    EXPECT_EQ(kite->mLastKitePosition, kite->KiteOffset());
    const KiteData& data = kite->GetKiteData(cStep);
    EXPECT_TRUE(data.CollidingWithWater());
    EXPECT_EQ(data.Power(), 0.0f);

    // Only the reset brings it back up.
    kite->Reset();
    EXPECT_FALSE(kite->CollidingWithWater());
    EXPECT_FALSE(body->UseGravity());
    EXPECT_TRUE(body->IsSleeping());
    EXPECT_NEAR(Depth(), 2.984f, 1e-2f);
}

TEST_F(KiteObject, EveryContactIsRelayedWithItsTag) {
    eng::GameObject* island = scene.CreateObject("Island");
    island->SetTag("Tag_TerrainLand");
    island->GetTransform().SetPosition({0, 30, 60});
    island->AddComponent<eng::BoxCollider>()->SetSize({10, 10, 10});
    Crash();
    // Already down, the kite is carried into the island: a second contact, raised again.
    body->GetTransform().SetPosition({0, 30, 60});
    Step(2);
    EXPECT_EQ(tags, (std::vector<std::string>{"Tag_Sea", "Tag_TerrainLand"}));
}

TEST_F(KiteObject, ContactWhilePausedIsIgnored) {
    kite->OnPauseGame();
    PlaceKite(-3.0f, 40.0f);
    world.Step(cStep);
    EXPECT_FALSE(kite->CollidingWithWater());
    EXPECT_TRUE(tags.empty());
}

TEST_F(KiteObject, PauseTwiceResumeOnceGivesTheMotionBack) {
    Crash();
    Step(10);  // falling
    const Vector3 velocity = body->Velocity();
    ASSERT_GT(velocity.Magnitude(), 0.0f);
    kite->OnPauseGame();
    kite->OnPauseGame();
    EXPECT_TRUE(body->IsKinematic());
    kite->OnResumeGame();
    EXPECT_FALSE(body->IsKinematic());
    EXPECT_TRUE(body->UseGravity());
    // The remembered velocity comes back as a change applied at the next step.
    body->SetUseGravity(false);
    world.Step(cStep);
    EXPECT_NEAR((body->Velocity() - velocity).Magnitude(), 0.0f, 0.3f);
}

TEST_F(KiteObject, BodyKinematicBeforeThePauseStaysSo) {
    body->SetKinematic(true);
    kite->OnPauseGame();
    kite->OnResumeGame();
    EXPECT_TRUE(body->IsKinematic());
    EXPECT_EQ(body->Velocity(), Vector3::Zero());
}

TEST_F(KiteObject, RecordedFrameShowsBack) {
    HoldBar(25.0f);
    Step(40);
    KiteData_Replay frame;
    kite->PopulateReplayData(frame);
    EXPECT_EQ(frame.Position(), kite->Position());
    EXPECT_EQ(frame.LinesRotation(), kite->pLinesRoot->GetTransform().LocalRotation());

    kite->Reset();
    const Vector3 harnessNow{5, 1, -3};
    kite->Replay_UpdateKite(frame, harnessNow);
    EXPECT_EQ(kite->GetTransform().Position(), harnessNow);
    EXPECT_EQ(kite->pLinesRoot->GetTransform().LocalRotation(), frame.LinesRotation());
    EXPECT_NEAR((kite->Position() - frame.Position()).Magnitude(), 0.0f, 1e-4f);
}

}  // namespace
}  // namespace kitetest
