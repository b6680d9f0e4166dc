// The rider's body in a free ride of the real game, headless, driven only by touches and the
// device's tilt: lying back in the water with both hands on the bar's grips, the feet on the board and
// the bar aimed at the kite; standing after the water start with the handle turning with the tilt;
// the same pose back after the kite goes into the sea and the rider is reset.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "game/Controls/GameControlsManager.h"
#include "game/KiteSurf/Board/BoardManager.h"
#include "game/KiteSurf/Character/CharacterAnimationManager.h"
#include "game/KiteSurf/Character/CharacterControlBarManager.h"
#include "game/KiteSurf/Character/CharacterManager.h"
#include "game/KiteSurf/Kite/KiteManager.h"
#include "game/Types/KiteData.h"
#include "tests/support/GameFlowFixture.h"
#include "tools/ridebot/RideBot.h"

namespace flowtest {
namespace {

using eng::HumanBone;
using eng::Transform;
using eng::Vector3;

constexpr float cGripReach = 0.02f;  // m: a hand on its grip, a foot on its locator

class RiderBody : public GameFlowFixture {
protected:
    CharacterManager* Rider() const { return Coordinator()->pCharacterManager.Get(); }
    CharacterAnimationManager* Anim() const { return Rider()->Animation(); }
    eng::Animator* Animator() const { return Anim()->GetGameObject().GetComponent<eng::Animator>(); }
    Transform* Bone(HumanBone bone) const { return Animator()->GetBoneTransform(bone); }
    bool Up() const { return Rider()->RiderIsUpOnBoard(); }

    // The device held still at 45 degrees, tipped sideways for a bar of `bar` degrees: full steering
    // needs 0.3 g at the default sensitivity, after a dead zone of 0.1 g; tipping right pulls left.
    void TiltFor(float bar) {
        const float r = -bar / 55.0f;
        const float x = std::fabs(r) < 1e-3f ? 0.0f : std::copysign(0.1f + 0.2f * std::fabs(r), r);
        harness->Input().SetAcceleration({x, -0.7f, -0.7f});
    }
    // One frame with the kite flown by tilt.
    void Fly() {
        KiteSurfManager* k = Coordinator();
        KiteManager* kite = harness->FindObjectOfType<KiteManager>();
        const Vector3 offset = k->GetKiteData().Position() - k->RiderTransform().Position();
        const Vector3 nose = kite->pLinesRoot->GetTransform().Rotation() * Vector3::Back();
        const ActionState a = k->CurrentActionState();
        const bool airborne = a == ActionState::Pop || a == ActionState::Jump;
        TiltFor(pilot.SteerKite(offset, nose, Up(), airborne, harness->FrameTime()));
        harness->Step();
    }
    template <class Done>
    bool FlyFor(float seconds, Done done) {
        const int frames = static_cast<int>(seconds / harness->FrameTime());
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            Fly();
        }
        return done();
    }

    // Lying back in the water, holding the bar: the pose at the start and after every reset.
    void ExpectInWaterPose(const char* when) {
        SCOPED_TRACE(when);
        CharacterAnimationManager* anim = Anim();
        EXPECT_NEAR(Animator()->GetFloat("LeanAngle"), -90.0f, 10.0f);
        EXPECT_FLOAT_EQ(anim->LeftHandWeight(), 1.0f);
        EXPECT_FLOAT_EQ(anim->RightHandWeight(), 1.0f);
        CharacterControlBarManager* bar = Rider()->Bar();
        ASSERT_TRUE(bar && bar->LeftHandLocator() && bar->RightHandLocator());
        EXPECT_LT(
            Vector3::Distance(Bone(HumanBone::LeftHand)->Position(), bar->LeftHandLocator()->Position()),
            cGripReach);
        EXPECT_LT(
            Vector3::Distance(Bone(HumanBone::RightHand)->Position(), bar->RightHandLocator()->Position()),
            cGripReach);
        ExpectFeetOnBoard();
        ExpectBarAimedAtKite();
    }
    void ExpectFeetOnBoard() {
        BoardManager* board = Rider()->Board();
        ASSERT_TRUE(board && board->LeftFootLocator() && board->RightFootLocator());
        EXPECT_LT(
            Vector3::Distance(Bone(HumanBone::LeftFoot)->Position(), board->LeftFootLocator()->Position()),
            cGripReach);
        EXPECT_LT(
            Vector3::Distance(Bone(HumanBone::RightFoot)->Position(), board->RightFootLocator()->Position()),
            cGripReach);
    }
    // The bar's forward points at the kite, or, with the kite far behind, 75 degrees off its locator.
    void ExpectBarAimedAtKite() {
        const Transform& bar = Rider()->Bar()->GetTransform();
        const Vector3 toKite = Coordinator()->GetKiteData().Position() - bar.Position();
        const float off = Vector3::Angle(bar.Forward(), toKite);
        const Transform& locator = Anim()->pBarLocator->GetTransform();
        const float bend = Vector3::Angle(locator.Forward(), bar.Forward());
        EXPECT_TRUE(off < 1.0f || std::fabs(bend - 75.0f) < 1.0f)
            << "off the kite " << off << ", bent " << bend;
    }
    // The handle's local yaw against the frame's bar angle, in -180..180.
    float HandleYawError() const {
        const float bar = Controls()->GameControllerData().BarAngle();
        const float yaw = Rider()->Bar()->ControlBar()->LocalEulerAngles().y;
        return eng::mathf::DeltaAngle(-bar, yaw);
    }

    ridebot::RideBot pilot;
};

TEST_F(RiderBody, LiesBackHoldingTheBarStandsToRideAndLiesBackAgainAfterAReset) {
    Boot();
    ToMenus();
    harness->StepSeconds(0.6f);  // the loading screen's halves slide away
    Press("FreerideButton");
    Press("ConditionsNextButton");
    Press("KiteContinueButton");
    Press("BoardContinueButton");
    ASSERT_TRUE(harness->StepUntil([&] { return LoadingScreen()->PlayButtonShowing(); }, 900));
    Press("LoadingPlayButton");
    harness->Step(3);
    Touch();
    ASSERT_TRUE(StepUntilState(GameState::InGame, 400));
    ASSERT_NE(Anim(), nullptr);

    // --- In the water before the start: the hands reach the grips within half a second. ---
    TiltFor(0.0f);
    harness->StepSeconds(0.5f);
    ASSERT_FALSE(Up());
    ExpectInWaterPose("before the water start");

    // --- Up and riding: standing, feet on the board, the handle turned by the tilt. ---
    ASSERT_TRUE(FlyFor(20.0f, [&] { return Up(); })) << "no water start";
    // The first seconds may end in a fall; riding on, the rider stands against the kite.
    ASSERT_TRUE(FlyFor(30.0f, [&] { return Up() && Animator()->GetFloat("LeanAngle") > -40.0f; }))
        << "never stood up";
    ExpectFeetOnBoard();
    float turned = 0.0f;  // degrees, the largest bar angle seen
    FlyFor(6.0f, [&] {
        turned = std::fmax(turned, std::fabs(Controls()->GameControllerData().BarAngle()));
        EXPECT_NEAR(HandleYawError(), 0.0f, 0.01f);
        return false;
    });
    EXPECT_GT(turned, 5.0f) << "the tilt never turned the bar";
    for (float bar : {-30.0f, 30.0f}) {
        TiltFor(bar);
        harness->Step(5);
        EXPECT_GT(std::fabs(Controls()->GameControllerData().BarAngle()), 10.0f) << bar;
        EXPECT_NEAR(HandleYawError(), 0.0f, 0.01f) << bar;
    }

    // --- The kite into the sea: after the reset the rider lies back holding the bar again. ---
    int resets = 0;
    KiteSurfManager::KitesurfManagerReset.Add(this, [&resets] { ++resets; });
    pilot.Plan().kiteElevation = -30.0f;
    pilot.Plan().kiteFloor = -90.0f;
    EXPECT_TRUE(FlyFor(40.0f, [&] { return resets > 0; })) << "the kite never went down";
    KiteSurfManager::KitesurfManagerReset.Remove(this);
    TiltFor(0.0f);
    harness->StepSeconds(0.5f);
    ASSERT_FALSE(Up());
    ExpectInWaterPose("after the reset");
}

}  // namespace
}  // namespace flowtest
