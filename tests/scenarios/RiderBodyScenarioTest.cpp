// The rider's body in a free ride of the real game, headless, driven only by touches and the
// device's tilt: lying back in the water with both hands on the bar's grips, the feet on the board and
// the bar aimed at the kite; standing after the water start with the handle turning with the tilt;
// the same pose back after the kite goes into the sea and the rider is reset; and a jump popped from
// the trick fan with an indy grab held, one hand on the board and the other on the bar by the tack.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UISystem.h"
#include "game/Controls/BoardController_EdgingSlider.h"
#include "game/Controls/ControlsTemplates.h"
#include "game/Controls/GameControlsManager.h"
#include "game/Controls/Panel_TrickSelection.h"
#include "game/KiteSurf/Board/BoardManager.h"
#include "game/KiteSurf/Character/CharacterAnimationManager.h"
#include "game/KiteSurf/Character/CharacterControlBarManager.h"
#include "game/KiteSurf/Character/CharacterManager.h"
#include "game/KiteSurf/Character/CharacterPhysics.h"
#include "game/KiteSurf/Character/CommonPhysics.h"
#include "game/KiteSurf/Kite/KiteManager.h"
#include "game/Types/JumpData.h"
#include "game/Types/KiteData.h"
#include "tests/support/TiltRideFixture.h"

namespace flowtest {
namespace {

using eng::HumanBone;
using eng::Transform;
using eng::Vector3;

constexpr float cGripReach = 0.02f;  // m: a hand on its grip, a foot on its locator

class RiderBody : public TiltRideFixture {
protected:
    RiderBody() { edgeFinger = 4; }
    CharacterManager* Rider() const { return Coordinator()->pCharacterManager.Get(); }
    CharacterAnimationManager* Anim() const { return Rider()->Animation(); }
    eng::Animator* Animator() const { return Anim()->GetGameObject().GetComponent<eng::Animator>(); }
    Transform* Bone(HumanBone bone) const { return Animator()->GetBoneTransform(bone); }

    CharacterPhysics* Physics() const { return harness->FindObjectOfType<CharacterPhysics>(); }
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

    // From the home page into a free ride, the rider lying in the water; with `tricks` the player
    // has done the lessons that earn jumps and grabs.
    void StartFreeride(bool tricks = false) {
        Boot();
        ToMenus();
        if (tricks) Pallix::instance()->UnlockAllTutorials();
        harness->StepSeconds(0.6f);  // the loading screen's halves slide away
        ASSERT_TRUE(ToFreeRide());
        ASSERT_NE(Anim(), nullptr);
    }
};

TEST_F(RiderBody, LiesBackHoldingTheBarStandsToRideAndLiesBackAgainAfterAReset) {
    StartFreeride();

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

// A straight jump from the fan with the indy grab held: the back hand leaves the bar for the board's
// grab point and the front hand keeps the bar; which hand is which follows the board speed's sign.
struct GrabCase {
    const char* name;
    float travelSide;    // the side of the wind window the ride heads to
    bool positiveSpeed;  // the board speed's sign on that tack
};

class RiderGrab : public RiderBody, public ::testing::WithParamInterface<GrabCase> {
protected:
    void TearDown() override {
        Panel_TrickSelection::GrabRequestedForJump.Remove(this);
        RiderBody::TearDown();
    }
};

TEST_P(RiderGrab, AnIndyGrabTakesTheBackHandToTheBoardAndLeavesTheOtherOnTheBar) {
    const GrabCase& c = GetParam();
    pilot.Plan().travelSide = c.travelSide;
    StartFreeride(true);
    Panel_TrickSelection* fan = Controls()->TrickSelection();
    ASSERT_NE(fan, nullptr);
    BoardGrabType asked = BoardGrabType::NONE;
    Panel_TrickSelection::GrabRequestedForJump.Add(this, [&asked](BoardGrabType g) { asked = g; });

    // Up and riding the tack, the other thumb edging: the fan offers the heelside set.
    TiltFor(0.0f);
    ASSERT_TRUE(UpWithTheFanOffering());
    FlyFor(8.0f);
    eng::UISystem* ui = eng::UISystem::ForScene(harness->GetScene());
    ASSERT_TRUE(Up());
    ASSERT_EQ(Physics()->Speed() > 0.0f, c.positiveSpeed) << "speed " << Physics()->Speed();

    // The straight jump held to load and lifted to pop.
    eng::Vector2 jump;
    ASSERT_TRUE(ui->ElementScreenCentre(std::string(cTrickButtonName) + "1", jump));
    harness->Input().SetTouch(3, jump);
    ASSERT_TRUE(FlyFor(0.5f, [&] { return Coordinator()->CurrentActionState() == ActionState::Load; }));
    FlyFor(0.8f, [] { return false; });
    harness->Input().ReleaseTouch(3, jump);
    harness->Input().ReleaseTouch(4);
    holdUpwind = false;
    ASSERT_TRUE(FlyFor(1.0f, [&] { return Coordinator()->CurrentActionState() == ActionState::Jump; }))
        << "no take-off";

    // Off the water the fan shows the grabs; the indy is the second button, held.
    ASSERT_TRUE(FlyFor(0.5f, [&] { return fan->CurrentTrickAvailability() == TrickSelectionType::Grab; }));
    eng::Vector2 indy;
    ASSERT_TRUE(ui->ElementScreenCentre(std::string(cTrickButtonName) + "2", indy));
    harness->Input().SetTouch(3, indy);
    // The hand leaves the bar in a quarter second and reaches the board 0.4 s later.
    ASSERT_TRUE(FlyFor(1.0f, [&] { return Anim()->RiderIsGrabbing(); }))
        << "the hand never reached the board";
    EXPECT_EQ(asked, BoardGrabType::BACK_INDY);
    ASSERT_EQ(Coordinator()->CurrentActionState(), ActionState::Jump);
    FlyFor(0.1f, [] { return false; });  // held a moment: the hands stay where they went

    const bool positive = Physics()->Speed() >= 0.0f;
    EXPECT_EQ(positive, c.positiveSpeed);
    const Hands onBar = positive ? Hands::RIGHT : Hands::LEFT;
    EXPECT_EQ(Anim()->CurrentHandedness(), onBar);
    Transform* grabPoint =
        Rider()->Board()->GetGrabLocator(positive, static_cast<int>(BoardGrabType::BACK_INDY));
    ASSERT_NE(grabPoint, nullptr);
    CharacterControlBarManager* bar = Rider()->Bar();
    const Transform* grip = onBar == Hands::RIGHT ? bar->RightHandLocator() : bar->LeftHandLocator();
    const Transform* grabbing = Bone(onBar == Hands::RIGHT ? HumanBone::LeftHand : HumanBone::RightHand);
    const Transform* holding = Bone(onBar == Hands::RIGHT ? HumanBone::RightHand : HumanBone::LeftHand);
    EXPECT_LT(Vector3::Distance(grabbing->Position(), grabPoint->Position()), cGripReach);
    EXPECT_LT(Vector3::Distance(holding->Position(), grip->Position()), cGripReach);
    harness->Input().ReleaseTouch(3, indy);
}

INSTANTIATE_TEST_SUITE_P(Tacks, RiderGrab,
                         ::testing::Values(GrabCase{"PositiveSpeed", 1.0f, true},
                                           GrabCase{"NegativeSpeed", -1.0f, false}),
                         [](const ::testing::TestParamInfo<GrabCase>& i) {
                             return std::string(i.param.name);
                         });

}  // namespace
}  // namespace flowtest
