#pragma once
// The kite school's road as a player takes it in the real main scene: KITE SCHOOL on the home page,
// a tap on a lesson's card, play and a touch through the fly-ins, the lesson's panels tapped as they
// show and, after its end panel, back on the page with the lesson's XP and features, the unlock
// window for those it opens, the lesson marked and the next one offered.
// Only taps on named elements, touches and tilt: nothing is set on the lesson objects.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/math/Geometry.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/Controls/TouchBarCamera.h"
#include "game/Controls/TouchBarController.h"
#include "game/Shared/Pallix.h"
#include "game/Tutorials/TutorialTarget.h"
#include "game/Tutorials/Tutorial_BoardStarts.h"
#include "game/Tutorials/Tutorial_KiteControl.h"
#include "game/Tutorials/WindWindowDome.h"
#include "game/Types/GameEnums.h"
#include "game/Types/TutorialType.h"
#include "game/UI/OutGame/KiteSchoolButton.h"
#include "tests/support/TiltRideFixture.h"

namespace flowtest {

// What a lesson gives on the page it returns to: its XP and the features it opens, with the unlock
// window's message for the first of them (none: no window).
struct LessonReward {
    TutorialType lesson;
    int xp;
    std::vector<UnlockType> opens;
    const char* message;
};

inline const std::vector<LessonReward>& LessonRewards() {
    static const std::vector<LessonReward> rewards = {
        {TutorialType::KiteControl, 25, {}, nullptr},
        {TutorialType::BodyDragging, 25, {}, nullptr},
        {TutorialType::BoardStarts, 25, {}, nullptr},
        {TutorialType::BoardControl, 50, {}, nullptr},
        {TutorialType::ChangeDirection, 50, {UnlockType::Freeride}, "UnlockFreeride"},
        {TutorialType::CarvingTurns, 50, {UnlockType::Toeside}, "UnlockToeside"},
        {TutorialType::FirstJumps, 75, {}, nullptr},
        {TutorialType::AdvancedJumping, 75, {UnlockType::Jumps}, "UnlockJumps"},
        {TutorialType::Grabs, 75, {UnlockType::Grabs, UnlockType::Challenge}, "UnlockGrabsChallenges"},
    };
    return rewards;
}

class KiteSchoolRoadFixture : public TiltRideFixture {
protected:
    static std::string CardName(TutorialType t) { return "TutorialButton_" + TutorialTypeName(t); }
    KiteSchoolButton* Card(TutorialType t) const {
        eng::GameObject* obj = harness->Find(CardName(t));
        return obj ? obj->GetComponent<KiteSchoolButton>() : nullptr;
    }
    // Open to a tap: not locked and its button taking presses.
    bool Offered(TutorialType t) const {
        const KiteSchoolButton* b = Card(t);
        return b && b->GetGameObject().GetComponent<eng::Button>()->Interactable() &&
               !b->pLock->IsActiveSelf();
    }
    bool OnThePage() const {
        return State() == GameState::OutGameMenus && Menus()->MenuState() == OutGameMenuState::MenuKiteSchool;
    }
    int XP() const { return Pallix::instance()->XP(); }

    // From boot to the kite-school page by the home page's KITE SCHOOL.
    void ToKiteSchool() {
        ToMenus();
        harness->StepSeconds(0.6f);  // the loading screen's halves slide away
        ASSERT_EQ(Menus()->MenuState(), OutGameMenuState::MenuHome);
        Tap("KiteSchoolButton");
        ASSERT_TRUE(OnThePage());
    }
    // A tap on the lesson's card, play once it has loaded and a touch through the fly-ins: in the
    // ride with the lesson's first panel to come.
    void StartFromPage(TutorialType t) {
        ASSERT_TRUE(OnThePage());
        ASSERT_TRUE(Offered(t)) << TutorialTypeName(t) << " is not offered";
        xpAtStart = XP();
        Tap(CardName(t));
        ASSERT_EQ(State(), GameState::GameInitialisation);
        ASSERT_TRUE(PlayThroughFlyIns("the lesson"));
        ASSERT_NE(Tutorials()->CurrentTutorial(), nullptr);
        EXPECT_EQ(Settings().Tutorial(), t);
    }
    // Waits (flying the kite by tilt) until the named button is on screen, then taps it.
    bool TapWhenShown(const std::string& name, float seconds = 30.0f) {
        eng::Vector2 at;
        if (!FlyFor(seconds, [&] { return harness->GetEngine().GetUI().ElementScreenCentre(name, at); })) {
            ADD_FAILURE() << name << " never showed";
            return false;
        }
        harness->Step(30);  // past the half second a press is held off
        Tap(name);
        return true;
    }
    // After the end panel's tap: back on the page with the lesson's XP and features; a lesson that
    // opens some shows the unlock window with the first one's message, which a tap on continue puts
    // away; then the card is marked done and the next lesson offered (None after the last).
    void BackOnThePage(TutorialType done, TutorialType next) {
        ASSERT_TRUE(StepUntilState(GameState::OutGameMenus, 600));
        harness->Step(2);
        ASSERT_TRUE(OnThePage());
        const LessonReward& reward = Reward(done);
        EXPECT_EQ(XP() - xpAtStart, reward.xp) << TutorialTypeName(done);
        EXPECT_EQ(Pallix::instance()->LastTutorialCompleted(), done);
        ExpectFeaturesUpTo(done);
        ASSERT_EQ(Showing("UnlockContinueButton"), reward.message != nullptr)
            << TutorialTypeName(done)
            << (reward.message ? " shows no unlock window" : " shows an unlock window");
        if (reward.message) {
            for (const char* message :
                 {"UnlockFreeride", "UnlockToeside", "UnlockJumps", "UnlockGrabsChallenges"})
                EXPECT_EQ(Showing(message), message == std::string(reward.message)) << message;
            harness->StepSeconds(1.0f);  // the loading screen's halves slide away
            ASSERT_TRUE(Press("UnlockContinueButton"));
            harness->StepSeconds(0.6f);  // the window fades out, the lessons fade in
            EXPECT_FALSE(Showing("UnlockContinueButton"));
        }
        EXPECT_TRUE(Card(done)->pTick->IsActiveSelf()) << TutorialTypeName(done) << " not marked done";
        if (next != TutorialType::None) {
            EXPECT_TRUE(Offered(next)) << TutorialTypeName(next);
        }
    }
    static const LessonReward& Reward(TutorialType lesson) {
        return *std::find_if(LessonRewards().begin(), LessonRewards().end(),
                             [lesson](const LessonReward& r) { return r.lesson == lesson; });
    }
    // The profile's feature bits are those of the lessons up to `last`, and only those.
    static void ExpectFeaturesUpTo(TutorialType last) {
        for (const LessonReward& r : LessonRewards())
            for (UnlockType feature : r.opens)
                EXPECT_EQ(Pallix::instance()->FeatureUnlocked(feature), r.lesson <= last)
                    << "feature " << static_cast<int>(feature) << " after " << TutorialTypeName(last);
        // Their own lessons open these: none of the nine hands them on.
        for (UnlockType feature : {UnlockType::BoardOffs, UnlockType::Unhooked})
            EXPECT_FALSE(Pallix::instance()->FeatureUnlocked(feature)) << static_cast<int>(feature);
    }
    bool Showing(const std::string& name) const {
        eng::Vector2 at;
        return harness->GetEngine().GetUI().ElementScreenCentre(name, at);
    }

    // Board starts from the your-turn-right panel's tap: a water start from where the demonstration
    // left the rider, over the right line, stopped by the panel, and over the left line to the end
    // panel with the lesson's 25 XP.
    void RideBothLegs(Tutorial_BoardStarts& lesson) {
        const auto where = [&] {
            const eng::Vector3 p = Coordinator()->RiderTransform().Position();
            return testing::Message() << "rider at " << p.x << ", " << p.z;
        };
        ASSERT_TRUE(FlyFor(2.0f, [&] { return lesson.State() == BoardStartState::Normal; }));
        // No carving in this lesson: the board holds its course by itself.
        ASSERT_TRUE(FlyFor(20.0f, [&] { return Up(); })) << "no water start to the right " << where();
        ASSERT_TRUE(FlyFor(30.0f, [&] { return lesson.State() == BoardStartState::YourTurnLeft; }))
            << where() << " in state " << static_cast<int>(lesson.State());
        ASSERT_TRUE(TapWhenShown("BoardStarts YourTurnLeft Ok"));
        ASSERT_TRUE(FlyFor(10.0f, [&] { return lesson.State() == BoardStartState::Normal; }));
        pilot = ridebot::RideBot();
        pilot.Plan().travelSide = -1.0f;
        ASSERT_TRUE(FlyFor(20.0f, [&] { return Up(); })) << "no water start to the left";
        const int before = XP();
        ASSERT_TRUE(FlyFor(40.0f, [&] { return lesson.State() == BoardStartState::End; }))
            << where() << " in state " << static_cast<int>(lesson.State());
        EXPECT_EQ(XP() - before, 25);
    }

    // --- Kite control: the player's own steering through the dome's targets, by the thumb bar or
    // by tilt as the stored scheme says. ---
    void StoreKiteScheme(CustomUserSetting_Options scheme) {
        Pallix::instance()->ControlSettings().SetKiteControlSetting(scheme);
        byBar = scheme == CustomUserSetting_Options::KiteControl_ThumbBar;
    }
    Tutorial_KiteControl* KiteLesson() const {
        return Tutorials() ? dynamic_cast<Tutorial_KiteControl*>(Tutorials()->CurrentTutorial()) : nullptr;
    }
    // Where land stands under the dome's targets, or empty: the location's kite-control start then
    // has its window over the land, where the kite crashes before it reaches them.
    std::string LandUnderTheWindow() const {
        for (const eng::Ref<eng::GameObject>& target : KiteLesson()->WindowDome()->Targets()) {
            const eng::Vector3 p = target->GetTransform().Position();
            for (const eng::Collider* land : Terrain()->TerrainColliders()) {
                const eng::Bounds box = land->WorldBounds();
                if (p.x > box.Min().x && p.x < box.Max().x && p.z > box.Min().z && p.z < box.Max().z &&
                    box.Max().y > p.y - 5.0f)
                    return "land under the target at " + std::to_string(p.x) + "," + std::to_string(p.y) +
                           "," + std::to_string(p.z);
            }
        }
        return {};
    }
    // Waits, hands off, for the named button to be on screen, then taps it; false when it never shows.
    bool TapOnceShown(const std::string& button, float seconds = 30.0f) {
        eng::Vector2 at;
        const bool shown =
            harness->StepUntil([&] { return harness->GetEngine().GetUI().ElementScreenCentre(button, at); },
                               static_cast<int>(seconds / harness->FrameTime()));
        EXPECT_TRUE(shown) << button << " never showed";
        if (!shown) return false;
        harness->Step(40);  // the panel has faded in
        const bool pressed = Press(button);
        harness->Step();  // the lesson takes the press
        return pressed;
    }
    // The three cutscenes and the demonstration watched, to the player's turn.
    void WatchKiteControl() {
        ASSERT_TRUE(TapOnceShown("KiteControl WindWindow ShowMe"));
        ASSERT_TRUE(TapOnceShown("KiteControl WindowPower ShowMe"));
        ASSERT_TRUE(
            TapOnceShown(byBar ? "KiteControl ControlBarA ShowMe" : "KiteControl ControlTiltA ShowMe"));
        if (byBar) {
            ASSERT_TRUE(TapOnceShown("KiteControl ControlBarB ShowMe"));
        }
        ASSERT_TRUE(TapOnceShown("KiteControl YourTurn Ok"));
    }
    // The bar (degrees) that turns the kite's nose toward `target` along the window, as a pilot aims
    // it; never down into the sea.
    float BarToward(eng::Vector3 target) {
        using eng::Vector3;
        KiteSurfManager* k = Coordinator();
        const Vector3 kite = k->GetKiteData().Position();
        const Vector3 p = kite - k->RiderTransform().Position();
        const Vector3 radial = p.Normalized();
        const Vector3 skyward = Vector3::ProjectOnPlane(Vector3::Up(), radial).Normalized();
        const float elevation = 90.0f - Vector3::Angle(Vector3::Up(), p);
        Vector3 wanted = Vector3::ProjectOnPlane(target - kite, radial);
        if (elevation < 15.0f || wanted.SqrMagnitude() < 1e-6f) wanted = skyward;
        const Vector3 nose =
            Vector3::ProjectOnPlane(Kite()->pLinesRoot->GetTransform().Rotation() * Vector3::Back(), radial);
        if (nose.SqrMagnitude() < 1e-8f) return 0.0f;
        const float error = Vector3::SignedAngle(nose, wanted.Normalized(), radial);
        const float rate = eng::mathf::DeltaAngle(lastError, error) / harness->FrameTime();
        lastError = error;
        return std::clamp(1.2f * error + 0.1f * rate, -55.0f, 55.0f);
    }
    // The thumb on the bar's line: found where the bar's camera draws it, then slid along it to give
    // the bar wanted, by how far the bar answered the last slide.
    void ThumbFor(float bar) {
        auto* line = harness->FindObjectOfType<TouchBarController>();
        auto* camera = harness->FindObjectOfType<TouchBarCamera>();
        ASSERT_TRUE(line && camera);
        if (!thumbDown) {
            const eng::Vector3 at =
                camera->theCamera()->WorldToScreenPoint(line->IdealBarTouchTransform()->Position());
            thumbRest = {at.x, at.y};
            thumbDown = true;
        }
        const float actual = Controls()->GameControllerData().BarAngle();
        thumbOffset = std::clamp(thumbOffset + thumbSign * 0.8f * (bar - actual), -260.0f, 260.0f);
        harness->Input().SetTouch(0, {thumbRest.x, thumbRest.y + thumbOffset});
    }
    // The kite flown through the live targets until the lesson's end panel shows; targets hit along
    // the way are counted, and flying stops early after `stopAfter` hits.
    int FlyTargets(int stopAfter = 100) {
        const int frames = static_cast<int>(90.0f / harness->FrameTime());
        int hits = 0;
        for (int i = 0; i < frames && KiteLesson()->State() == KiteControlState::Normal && hits < stopAfter;
             ++i) {
            TutorialTarget* target = KiteLesson()->LiveTarget();
            const float bar = target ? BarToward(target->GetTransform().Position()) : 0.0f;
            if (byBar)
                ThumbFor(bar);
            else
                TiltFor(bar);
            const int before = KiteLesson()->TargetsHit();
            harness->Step();
            hits += KiteLesson()->TargetsHit() - before;
        }
        if (byBar) harness->Input().ReleaseTouch(0);
        thumbDown = false;
        TiltFor(0.0f);
        return hits;
    }
    // The end panel tapped: the lesson left with its 25 XP, body dragging offered next.
    void FinishKiteControl() {
        EXPECT_EQ(KiteLesson()->State(), KiteControlState::End);
        EXPECT_EQ(XP() - xpAtStart, 25);
        ASSERT_TRUE(TapOnceShown("KiteControl End Ok"));
        BackOnThePage(TutorialType::KiteControl, TutorialType::BodyDragging);
    }

    int xpAtStart = 0;
    bool byBar = true;
    float lastError = 0.0f;
    bool thumbDown = false;
    eng::Vector2 thumbRest;
    float thumbOffset = 0.0f;
    float thumbSign = -1.0f;  // the bar turns the other way from the screen's y
};

}  // namespace flowtest
