// The trick-selector lessons through the real main scene from a profile that has completed the
// lessons before each, from its card on the kite-school page. Advanced jumping: the demonstration's
// four parts, then the three rotations landed by the scripted player from the trick fan (a toeside
// back 180 first, which counts for nothing), the end panel with the lesson's XP and the jumps, and
// back on the page with the unlock window. Grabs: its demonstration shows the recorded rider with
// a hand on the board in the air and the other on the bar.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "game/KiteSurf/Board/BoardManager.h"
#include "game/KiteSurf/Character/CharacterAnimationManager.h"
#include "game/KiteSurf/Character/CharacterControlBarManager.h"
#include "game/KiteSurf/Character/CharacterManager.h"
#include "game/KiteSurf/KiteSurfManager.h"
#include "game/Tutorials/Tutorial_AdvancedJumping.h"
#include "game/Tutorials/Tutorial_Grabs.h"
#include "game/Types/AirTrickDescriptor.h"
#include "game/Types/JumpData.h"
#include "game/Types/LessonEvents.h"
#include "tests/support/KiteSchoolRoadFixture.h"
#include "tools/ridebot/TrickPlayer.h"

namespace flowtest {
namespace {

using ridebot::TrickAsk;

class TrickLessonsRoad : public KiteSchoolRoadFixture {
protected:
    // The lessons before `lesson` stored as completed, then its card tapped on the kite-school page:
    // in the ride with its first panel to come.
    void ToLessonFromPage(TutorialType lesson) {
        menusUnlocked.Off();
        Boot();
        ToMenus();
        for (int t = 1; t < static_cast<int>(lesson); ++t)
            LessonEvents::TutorialFinishedInSuccess.Raise(static_cast<TutorialType>(t));
        harness->StepSeconds(0.6f);  // the loading screen's halves slide away
        Tap("KiteSchoolButton");
        ASSERT_TRUE(OnThePage());
        // The last of them may have opened a feature: its unlock window is tapped away first.
        eng::Vector2 at;
        if (harness->GetEngine().GetUI().ElementScreenCentre("UnlockContinueButton", at)) {
            harness->Step(40);
            Tap("UnlockContinueButton");
            harness->StepSeconds(0.5f);
        }
        StartFromPage(lesson);
    }
    void TearDown() override {
        eachFrame = nullptr;
        KiteSurfManager::JumpLandedInWipeout.Remove(this);
        KiteSchoolRoadFixture::TearDown();
    }
    // What a fall looked like, for the failure message.
    void WatchFalls() {
        KiteSurfManager::JumpLandedInWipeout.Add(this, [this] {
            const JumpData* j = Coordinator()->GetJumpData();
            if (!j || !j->TrickDescription()) return;
            falls += "trick " + std::to_string(static_cast<int>(j->TrickDescription()->TrickType())) +
                     (j->ToesideTakeoff() ? " toe" : " heel") + " wipeout " +
                     std::to_string(static_cast<int>(j->Wipeout())) + " status " +
                     std::to_string(static_cast<int>(j->JumpStatus())) + " left " +
                     std::to_string(j->RotationRequired()) + " air " + std::to_string(j->TimeInAir()) +
                     " s high " + std::to_string(j->MaxHeight()) + " m take-off " +
                     std::to_string(j->TakeoffSpeed()) + " m/s; ";
        });
    }
    // The frame as the fixture flies it, then `eachFrame` when set.
    void Fly() override {
        KiteSchoolRoadFixture::Fly();
        if (eachFrame) eachFrame();
    }
    std::string falls;
    std::function<void()> eachFrame;
};

TEST_F(TrickLessonsRoad, AdvancedJumpingFromItsCardThroughTheThreeRotationsToTheUnlockWindow) {
    ToLessonFromPage(TutorialType::AdvancedJumping);
    auto* lesson = harness->FindObjectOfType<Tutorial_AdvancedJumping>();
    ASSERT_NE(lesson, nullptr);
    for (const char* button :
         {"AdvancedJumping Intro ShowMe", "AdvancedJumping StraightJump ShowMe",
          "AdvancedJumping NoCycle ShowMe", "AdvancedJumping NoJumps ShowMe", "AdvancedJumping YourTurn Ok"})
        ASSERT_TRUE(TapWhenShown(button)) << button;
    ASSERT_TRUE(FlyFor(1.0f, [&] { return lesson->State() == AdvancedJumpingState::Normal; }));

    WatchFalls();
    // After each landing the lesson has marked what it asks for, and nothing else, and goes on
    // until all three are marked.
    struct Marks {
        bool heelBack180 = false, heelFront360 = false, toeBack360 = false;
    } marks;
    std::vector<TrickAsk> landed;
    const auto afterLanding = [&](const TrickAsk& got) {
        landed.push_back(got);
        SCOPED_TRACE(testing::Message()
                     << "trick " << static_cast<int>(got.trick) << (got.toeside ? " toe" : " heel"));
        marks.heelBack180 |= !got.toeside && got.trick == AirTrickType::BACK_180;
        marks.heelFront360 |= !got.toeside && got.trick == AirTrickType::FRONT_360;
        marks.toeBack360 |= got.toeside && got.trick == AirTrickType::BACK_360;
        EXPECT_EQ(lesson->HeelBack180Done(), marks.heelBack180);
        EXPECT_EQ(lesson->HeelFront360Done(), marks.heelFront360);
        EXPECT_EQ(lesson->ToeBack360Done(), marks.toeBack360);
        if (!(marks.heelBack180 && marks.heelFront360 && marks.toeBack360)) {
            EXPECT_EQ(lesson->State(), AdvancedJumpingState::Normal);
        }
    };
    // A heelside back 180 lands the rider toeside, where a back 180 is not asked for: it brings him
    // back heelside and marks nothing, before any toeside trick is marked.
    const std::vector<TrickAsk> unasked = {{AirTrickType::BACK_180, false}, {AirTrickType::BACK_180, true}};
    ASSERT_EQ(ridebot::LandTricks(*harness, player, unasked, 60.0f, {}, afterLanding), unasked)
        << "falls: " << falls;
    ASSERT_TRUE(ridebot::RideAdvancedJumpingTask(*harness, player, 150.0f, afterLanding))
        << landed.size() << " clean landings; falls: " << falls;
    harness->Step();
    EXPECT_EQ(lesson->State(), AdvancedJumpingState::TutorialEnd);
    EXPECT_EQ(XP() - xpAtStart, 75);
    EXPECT_TRUE(Pallix::instance()->FeatureUnlocked(UnlockType::Jumps));

    ASSERT_TRUE(TapWhenShown("AdvancedJumping End Ok"));
    ASSERT_TRUE(StepUntilState(GameState::OutGameMenus, 600));
    harness->Step(2);
    EXPECT_EQ(Menus()->MenuState(), OutGameMenuState::MenuKiteSchool);
    // The unlock window tells of the jumps before the page comes back, the lesson marked and the
    // next one offered.
    for (const char* message : {"UnlockJumps", "UnlockFreeride", "UnlockToeside", "UnlockGrabsChallenges"}) {
        const eng::GameObject* shown = harness->Find(message);
        EXPECT_EQ(shown && shown->IsActiveInHierarchy(), std::string(message) == "UnlockJumps") << message;
    }
    harness->Step(40);
    Tap("UnlockContinueButton");
    harness->StepSeconds(0.5f);
    ASSERT_TRUE(OnThePage());
    ASSERT_NE(Card(TutorialType::AdvancedJumping), nullptr);
    EXPECT_TRUE(Card(TutorialType::AdvancedJumping)->pTick->IsActiveSelf());
    EXPECT_TRUE(Offered(TutorialType::Grabs));
}

TEST_F(TrickLessonsRoad, GrabsDemonstrationShowsAHandOnTheBoardInTheAir) {
    ToLessonFromPage(TutorialType::Grabs);
    auto* lesson = harness->FindObjectOfType<Tutorial_Grabs>();
    ASSERT_NE(lesson, nullptr);
    CharacterManager* rider = Coordinator()->pCharacterManager.Get();
    CharacterAnimationManager* anim = rider->Animation();
    ASSERT_TRUE(anim && rider->Board() && rider->Bar());
    auto* animator = anim->GetGameObject().GetComponent<eng::Animator>();
    ASSERT_NE(animator, nullptr);
    // Each frame of the playback with a grab held in the air: how far the nearer hand is from the
    // board's grab point, and the other from its grip on the bar.
    float closest = 1e9f, otherOnBar = 1e9f;
    int grabFrames = 0;
    eachFrame = [&] {
        const int grab = anim->AnimGrabID();
        if (rider->GetCharacterState() != CharacterState::InAir || grab == 0) return;
        ++grabFrames;
        const eng::Vector3 hands[2] = {animator->GetBoneTransform(eng::HumanBone::LeftHand)->Position(),
                                       animator->GetBoneTransform(eng::HumanBone::RightHand)->Position()};
        const eng::Vector3 grips[2] = {rider->Bar()->LeftHandLocator()->Position(),
                                       rider->Bar()->RightHandLocator()->Position()};
        for (const bool positive : {true, false}) {
            const eng::Transform* point = rider->Board()->GetGrabLocator(positive, grab);
            if (!point) continue;
            for (int h = 0; h < 2; ++h) {
                const float reach = eng::Vector3::Distance(hands[h], point->Position());
                if (reach < closest) {
                    closest = reach;
                    otherOnBar = eng::Vector3::Distance(hands[1 - h], grips[1 - h]);
                }
            }
        }
    };
    for (const char* button : {"Grabs Intro ShowMe", "Grabs Buttons ShowMe", "Grabs NoGrabs ShowMe"})
        ASSERT_TRUE(TapWhenShown(button)) << button;
    ASSERT_TRUE(FlyFor(10.0f, [&] { return lesson->State() == GrabsTutorialState::YourTurn; }));
    eachFrame = nullptr;
    EXPECT_GT(grabFrames, 0) << "no grab in the demonstration";
    constexpr float cGripReach = 0.02f;  // m: a hand on its grip
    EXPECT_LT(closest, cGripReach);
    EXPECT_LT(otherOnBar, cGripReach);
}

}  // namespace
}  // namespace flowtest
