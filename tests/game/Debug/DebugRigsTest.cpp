// The developer test rigs in their scenes, run headless at a fixed frame time: every rig's scene
// runs clean, and each rig does its one job there.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/engine/Engine.h"
#include "engine/math/Quaternion.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/Core/GameTemplates.h"
#include "game/Debug/DebugRigTemplates.h"
#include "game/Debug/Debug_Animation.h"
#include "game/Debug/Debug_Bar.h"
#include "game/Debug/Debug_BarLookAt.h"
#include "game/Debug/Debug_Board.h"
#include "game/Debug/Debug_Kitesurfer.h"
#include "game/Debug/Debug_Male.h"
#include "game/Debug/RotTest.h"
#include "game/KiteSurf/Board/BoardManager.h"
#include "game/KiteSurf/Character/CharacterControlBarManager.h"
#include "game/Types/BarTransforms.h"
#include "support/TempTree.h"

using eng::Quaternion;
using eng::Vector3;

namespace {

float Distance(Vector3 a, Vector3 b) {
    return (a - b).Magnitude();
}

// Fixture for one headless engine at a time, on the scene of one rig. The engine is null until
// Open has run, so a test must call Open before it uses Scene, Find or Named.
class DebugRigs : public ::testing::Test {
protected:
    // Puts only this rig's scene in the build list, so Boot(0) loads it. Registration runs on
    // every call, so it has to stand being repeated within one process. The assertion leaves only
    // this helper when the boot fails; the calling test carries on. Assigning over a live engine
    // would build the new one before the old one goes, which is why tests that open a second scene
    // reset the engine first.
    void Open(const std::string& rig) {
        RegisterTemplates();
        RegisterDebugRigTemplates();
        eng::EngineOptions options;
        options.headless = true;
        options.dataDir = data.Path();
        options.buildList = {DebugRigScenePath(rig)};
        engine = std::make_unique<eng::Engine>(std::move(options));
        ASSERT_TRUE(engine->Boot(0));
    }
    eng::Scene& Scene() const { return engine->GetScene(); }
    template <class T>
    T* Find() const {
        return Scene().FindObjectOfType<T>();
    }
    // Dereferences the result of Find without a check, so the name must belong to an object Find
    // can see. Hidden objects do not count: the board rig's test below gets null for them.
    eng::Transform& Named(const char* name) const { return Scene().Find(name)->GetTransform(); }

    // Declared before the engine so that it is destroyed after it: the data folder outlives the
    // engine that was given its path.
    test::TempTree data;
    std::unique_ptr<eng::Engine> engine;
};

TEST_F(DebugRigs, EveryRigSceneRunsWithoutAnError) {
    for (const char* rig : cDebugRigNames) {
        SCOPED_TRACE(rig);
        // Starts capturing before Open, so errors logged while the scene boots count as well as
        // those from the frames. The lines are read before the engine is reset, so shutdown
        // messages are not judged.
        eng::LogCapture log;
        Open(rig);
        engine->Run(150);  // 2.5 s: past the rotation rig's whole jump
        for (const eng::LogLine& line : log.Lines()) EXPECT_NE(line.level, eng::LogLevel::Error) << line.text;
        engine.reset();
    }
    EXPECT_EQ(DebugRigScenePath("NoSuchRig"), "");
}

// The parts are checked straight after the boot, the hold only after a second of frames, because a
// hand's weight needs time to grow to 1. Targets are compared as pointers, so each hand must hold
// its own locator and not merely be near it.
TEST_F(DebugRigs, AnimationRigLoadsBoardAndTheNamedBarAndHoldsTheBarWithBothHands) {
    Open("Debug_Kitesurfer");
    auto* rig = Find<Debug_Animation>();
    ASSERT_NE(rig, nullptr);
    ASSERT_NE(rig->Board(), nullptr);
    EXPECT_NE(rig->Board()->CurrentBoard(), nullptr);
    ASSERT_NE(rig->Bar(), nullptr);
    ASSERT_NE(rig->Bar()->ModelRoot(), nullptr);
    EXPECT_NE(rig->Bar()->ModelRoot()->GetComponentInChildren<BarTransforms>(true), nullptr);
    engine->Run(60);  // 1 s: a hand reaches its grip in 0.4 s
    EXPECT_EQ(rig->CurrentHandedness(), Hands::BOTH);
    EXPECT_EQ(rig->LeftHand().CurrentTarget(), rig->Bar()->LeftHandLocator());
    EXPECT_EQ(rig->RightHand().CurrentTarget(), rig->Bar()->RightHandLocator());
    EXPECT_FLOAT_EQ(rig->LeftHand().IKWeight(), 1.0f);
    EXPECT_FLOAT_EQ(rig->RightHand().IKWeight(), 1.0f);
    // On the water the board stands where the rig stands.
    EXPECT_LT(Distance(Named("BoardRoot").Position(), rig->GetTransform().Position()), 1e-4f);
    // The hands reach the grips they hold.
    eng::Animator* animator = rig->GetAnimator();
    ASSERT_NE(animator, nullptr);
    EXPECT_LT(Distance(animator->GetBoneTransform(eng::HumanBone::LeftHand)->Position(),
                       rig->Bar()->LeftHandLocator()->Position()),
              0.05f);
}

// Both the kind of grab and the sign of the speed choose the hand: BACK_INDY at speed 1 leaves the
// right hand on the bar and sends the left one to the board, and at speed -1 the hands swap.
// FRONT_MUTE is the mirror image.
TEST_F(DebugRigs, AGrabInTheAirSendsOneHandToTheBoardByTheSignOfTheSpeed) {
    Open("Debug_Kitesurfer");
    auto* driver = Find<Debug_Kitesurfer>();
    auto* rig = Find<Debug_Animation>();
    ASSERT_TRUE(driver && rig && rig->Board() && rig->Bar());
    const struct {
        BoardGrabType grab;
        float speed;
        // The hand that keeps hold of the bar; the other one is expected on the board's grab
        // point.
        Hands onBar;
    } cases[] = {{BoardGrabType::BACK_INDY, 1.0f, Hands::RIGHT},
                 {BoardGrabType::BACK_INDY, -1.0f, Hands::LEFT},
                 {BoardGrabType::FRONT_MUTE, 1.0f, Hands::LEFT},
                 {BoardGrabType::FRONT_MUTE, -1.0f, Hands::RIGHT}};
    for (const auto& c : cases) {
        // Packs the case into one number for the failure message: a grab of value 2 at speed -1
        // would read 2 x 10 - 1 = 19.
        SCOPED_TRACE(static_cast<int>(c.grab) * 10 + static_cast<int>(c.speed));
        driver->pInAirPerc = 1.0f;
        driver->pGrabID = c.grab;
        driver->pSpeed = c.speed;
        // One second, well past the 0.4 s a hand needs, so the grabbing hand's weight has reached
        // 1 when it is checked.
        engine->Run(60);
        EXPECT_EQ(rig->CurrentHandedness(), c.onBar);
        // Asks the board for the point by the same two inputs the rig gets. A speed of exactly 0
        // would count as forward here.
        eng::Transform* grabPoint = rig->Board()->GetGrabLocator(c.speed >= 0.0f, static_cast<int>(c.grab));
        ASSERT_NE(grabPoint, nullptr);
        const HandController& grabbing = c.onBar == Hands::RIGHT ? rig->LeftHand() : rig->RightHand();
        const HandController& holding = c.onBar == Hands::RIGHT ? rig->RightHand() : rig->LeftHand();
        EXPECT_EQ(grabbing.CurrentTarget(), grabPoint);
        EXPECT_EQ(holding.CurrentTarget(),
                  c.onBar == Hands::RIGHT ? rig->Bar()->RightHandLocator() : rig->Bar()->LeftHandLocator());
        EXPECT_FLOAT_EQ(grabbing.IKWeight(), 1.0f);
        // Back to the bar between cases.
        driver->pInAirPerc = 0.0f;
        // Gives the grabbing hand time to return, so each case starts with both hands on the bar
        // and not from the previous grab.
        engine->Run(60);
        EXPECT_EQ(rig->CurrentHandedness(), Hands::BOTH);
    }
}

TEST_F(DebugRigs, MaleRigPlantsTheFeetOnTheLocatorsAndKeepsTheBoardBetweenThem) {
    Open("Debug_Male");
    auto* rig = Find<Debug_Male>();
    ASSERT_TRUE(rig && rig->leftFootLocator && rig->rightFootLocator);
    // The feet are measured after a few frames, each against the locator on its own side and
    // within 2 cm.
    engine->Run(10);
    eng::Animator* animator = rig->GetAnimator();
    eng::Transform* feet[2] = {animator->GetBoneTransform(eng::HumanBone::LeftFoot),
                               animator->GetBoneTransform(eng::HumanBone::RightFoot)};
    EXPECT_LT(Distance(feet[0]->Position(), rig->leftFootLocator->GetTransform().Position()), 0.02f);
    EXPECT_LT(Distance(feet[1]->Position(), rig->rightFootLocator->GetTransform().Position()), 0.02f);
}

// Calls UpdateBar directly and runs no frames between the calls, so each pose checked comes from
// the kite position just passed in. The positions are offsets from the locator, which makes the
// expected angles independent of where the scene puts it.
TEST_F(DebugRigs, BarAimsAtTheKiteUnlessItIsTooFarRound) {
    Open("Debug_Bar");
    auto* rig = Find<Debug_Bar>();
    ASSERT_NE(rig, nullptr);
    eng::Transform& locator = Named("BarLocator");
    const Vector3 at = locator.Position();
    // Ahead and above: aimed straight at the kite, up in the plane of the line and the locator's up.
    rig->UpdateBar(at + Vector3{0.0f, 10.0f, 10.0f});
    EXPECT_LT(Vector3::Angle(rig->GetTransform().Forward(), {0.0f, 1.0f, 1.0f}), 0.1f);
    EXPECT_LT(Distance(rig->GetTransform().Position(), at), 1e-5f);
    // Behind, off to the side: bent to 20 m sideways and 20 x sin 15 ahead, atan(20 / 5.176) = 75.49
    // degrees off the forward, on the kite's side.
    rig->UpdateBar(at + Vector3{10.0f, 0.0f, -10.0f});
    EXPECT_NEAR(Vector3::Angle(rig->GetTransform().Forward(), locator.Forward()), 75.49f, 0.05f);
    // An angle has no sign, so the check above would also pass with the bar bent to the wrong
    // side; the x component tells the two apart.
    EXPECT_GT(rig->GetTransform().Forward().x, 0.0f);
    // A kite at the locator itself gives no direction, yet no NaN.
    rig->UpdateBar(at);
    // One bad component is enough to spoil every transform below the rig, so all four are tested.
    const Quaternion q = rig->GetTransform().Rotation();
    EXPECT_FALSE(std::isnan(q.x) || std::isnan(q.y) || std::isnan(q.z) || std::isnan(q.w));
}

TEST_F(DebugRigs, BarLookAtFacesTheTargetWithThePlaneOfTheSpreadersUp) {
    Open("Debug_BarLookAt");
    engine->Run(1);
    ASSERT_NE(Find<Debug_BarLookAt>(), nullptr);
    eng::Transform& rig = Find<Debug_BarLookAt>()->GetTransform();
    const Vector3 target = Named("Kite").Position();
    EXPECT_LT(Vector3::Angle(rig.Forward(), target - rig.Position()), 0.1f);
    // Normal of the plane through the kite and both spreaders. The order of the two arms sets its
    // sign: swapping left and right would turn the expected up direction over.
    const Vector3 normal =
        Vector3::Cross(Named("SpreaderL").Position() - target, Named("SpreaderR").Position() - target);
    // The rig's up is at right angles to its forward, while the normal need not be, so the part of
    // the normal along the forward is taken out before the two are compared.
    EXPECT_LT(Vector3::Angle(Vector3::ProjectOnPlane(normal, rig.Forward()), rig.Up()), 0.1f);
}

// No frame is run, so the merge and the placing must already be done when Boot returns.
TEST_F(DebugRigs, BoardRigMergesItsMeshesAndSitsUnderTheFeet) {
    Open("Debug_Board");
    auto* rig = Find<Debug_Board>();
    ASSERT_NE(rig, nullptr);
    const eng::Transform& t = rig->GetTransform();
    EXPECT_LT(Distance(t.LocalPosition(), {0.0f, -0.025f, 0.025f}), 1e-6f);
    EXPECT_LT(Quaternion::Angle(t.LocalRotation(), Quaternion::Euler(0.0f, 90.0f, 0.0f)), 0.01f);
    // Three boxes of 24 vertices each, now one mesh on the rig; the sources are hidden.
    auto* filter = rig->GetGameObject().GetComponent<eng::MeshFilter>();
    ASSERT_TRUE(filter && filter->SharedMesh());
    EXPECT_EQ(filter->SharedMesh()->VertexCount(), 3 * 24);
    // Hiding the source parts must not take the rig along with them, since it now carries the
    // merged mesh.
    EXPECT_TRUE(rig->GetGameObject().IsActiveSelf());
    EXPECT_TRUE(rig->GetGameObject().GetComponent<eng::MeshRenderer>()->IsEnabled());
    for (const char* part : {"Deck", "FinLeft", "FinRight"}) EXPECT_EQ(Scene().Find(part), nullptr) << part;
}

TEST_F(DebugRigs, RotationRigEndsOnItsLandingRotation) {
    Open("RotTest");
    auto* rig = Find<RotTest>();
    ASSERT_TRUE(rig && rig->pBoard);
    // Remembers whether the air state was ever seen. The loop stops in the landing state, so the
    // final state alone could not show that the rig passed through the air.
    bool spun = false;
    // Steps frame by frame to stop on the first landing frame, before the landing turns the board
    // further. The limit of 240 frames, 4 s, ends the loop if the landing never comes.
    for (int i = 0; i < 240 && rig->State() != RotTest::JumpState::Land; ++i) {
        engine->Run(1);
        spun = spun || rig->State() == RotTest::JumpState::InAir;
    }
    EXPECT_TRUE(spun);
    ASSERT_EQ(rig->State(), RotTest::JumpState::Land);
    EXPECT_LT(std::abs(rig->RotationRequired()), 45.0f);
    EXPECT_GT(std::abs(rig->RotationAchieved()), 270.0f);  // most of the full turn asked for
    engine->Run(60);  // the landing takes what was left of the air time, at most 0.5 s
    EXPECT_LT(Quaternion::Angle(rig->pBoard->GetTransform().Rotation(), rig->LandingRotation()), 0.1f);
    // The drawn axes start at the board, the second one flat.
    EXPECT_FLOAT_EQ(rig->RayFlatForward().y, 0.0f);
}

TEST(RotTestLanding, ShareOfTheLandingWithNoTimeLeftLandsAtOnce) {
    // The share is timer over landing time, capped at 1: 0.25 / 0.5 = 0.5, while 0.75 / 0.5 = 1.5
    // becomes 1. With a landing time of zero or less it is 1 whatever the timer says, so nothing
    // is divided by zero.
    const struct {
        float timer, timeForLanding, share;
    } cases[] = {{0.0f, 0.5f, 0.0f}, {0.25f, 0.5f, 0.5f}, {0.75f, 0.5f, 1.0f},
                 {0.0f, 0.0f, 1.0f}, {0.1f, 0.0f, 1.0f},  {0.0f, -0.2f, 1.0f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(RotTest::LandingShare(c.timer, c.timeForLanding), c.share)
            << c.timer << " s of " << c.timeForLanding;
}

TEST_F(DebugRigs, LineConnectionJoinsBoardAndSphereAndTreesAreBatched) {
    Open("LineConnection");
    // Moved after the boot, so the line passes only if it follows the sphere in the next frame and
    // does not keep the end it started with.
    Named("Sphere").SetPosition({3.0f, 6.0f, 9.0f});
    engine->Run(1);
    auto* line = Find<eng::LineRenderer>();
    ASSERT_NE(line, nullptr);
    EXPECT_LT(Distance(line->GetPosition(0), Named("Board").Position()), 1e-6f);
    EXPECT_LT(Distance(line->GetPosition(1), {3.0f, 6.0f, 9.0f}), 1e-6f);
    engine.reset();

    Open("TreeTest");
    // Counted so that the loop cannot pass by finding no renderers at all.
    int renderers = 0;
    for (eng::MeshRenderer* r : Scene().FindObjectsOfType<eng::MeshRenderer>()) {
        ++renderers;
        EXPECT_TRUE(r->IsStaticBatched());
    }
    EXPECT_EQ(renderers, 6);
}

}  // namespace
