// The advanced-jumping lesson through the real main scene from a profile that has completed the
// lessons before it: its card on the kite-school page, the demonstration's four parts, then the
// three rotations landed by the scripted player from the trick fan (a toeside back 180 first, which
// counts for nothing), the end panel with the lesson's XP and the jumps, and back on the page with
// the unlock window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "game/KiteSurf/KiteSurfManager.h"
#include "game/Tutorials/Tutorial_AdvancedJumping.h"
#include "game/Types/AirTrickDescriptor.h"
#include "game/Types/JumpData.h"
#include "game/Types/LessonEvents.h"
#include "tests/support/KiteSchoolRoadFixture.h"
#include "tools/ridebot/TrickPlayer.h"

namespace flowtest {
namespace {

using ridebot::TrickAsk;

class AdvancedJumpingRoad : public KiteSchoolRoadFixture {
protected:
    void TearDown() override {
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
    std::string falls;
};

TEST_F(AdvancedJumpingRoad, FromItsCardThroughTheThreeRotationsToTheUnlockWindow) {
    menusUnlocked.Off();
    Boot();
    ToMenus();
    for (int t = 1; t < static_cast<int>(TutorialType::AdvancedJumping); ++t)
        LessonEvents::TutorialFinishedInSuccess.Raise(static_cast<TutorialType>(t));
    harness->StepSeconds(0.6f);  // the loading screen's halves slide away
    Tap("KiteSchoolButton");
    ASSERT_TRUE(OnThePage());
    StartFromPage(TutorialType::AdvancedJumping);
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

}  // namespace
}  // namespace flowtest
