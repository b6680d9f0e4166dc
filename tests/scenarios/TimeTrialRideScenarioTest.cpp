// A time trial ridden in the real game, headless, by the scripted rider through touches and tilt
// alone: the start page, the 3-2-1-go, a small course of three gates laid on the rider's own line
// and the finish after them, the stopwatch and the result. The rider's line is learnt from a first
// run of the same challenge (the ride is deterministic); the second run has the gates on it.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/scene/Templates.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/Challenges/ChallengeTemplates.h"
#include "game/Challenges/Challenge_TimeTrial.h"
#include "game/Challenges/Panel_ChallengeSuccess.h"
#include "game/Challenges/VZLChallenge_UI.h"
#include "game/Controls/BoardController_EdgingSlider.h"
#include "game/KiteSurf/Character/CharacterManager.h"
#include "game/KiteSurf/Kite/KiteManager.h"
#include "game/QVA/QVACanvasGroup.h"
#include "game/Types/KiteData.h"
#include "tests/support/TiltRideFixture.h"

namespace flowtest {
namespace {

using eng::Vector3;

class TimeTrialRide : public TiltRideFixture {
protected:
    static inline TimeTrialCourse sCourse;

    void SetUp() override {
        TiltRideFixture::SetUp();
        eng::Templates::Register("Test/CourseTimeTrial", [](eng::Scene& scene, eng::Transform* parent) {
            eng::GameObject* root =
                eng::Templates::Instantiate(scene, std::string(cTimeTrialChallengeTemplate), parent);
            if (root)
                root->GetComponent<Challenge_TimeTrial>()->pCourse = [](ChallengeID) { return sCourse; };
            return root;
        });
    }

    void Fly() override {
        SteerByTilt();
        EXPECT_TRUE(EdgeBy(Up() ? pilot.EdgeBoard(*Coordinator()->pCharacterManager->Physics(), 0.0f) : 0.0f))
            << "no slider knob on screen";
        harness->Step();
    }
    Challenge_TimeTrial* Kind() const { return harness->FindObjectOfType<Challenge_TimeTrial>(); }

    // From a fresh profile through the start page and the 3-2-1-go, then `seconds` of riding; the
    // rider's position at each of `marks` (s after Go).
    std::vector<Vector3> RideCourse(const TimeTrialCourse& course, const std::vector<float>& marks,
                                    float seconds) {
        sCourse = course;
        Boot();
        ChallengeDescriptor row = Challenges()->pChallenges[2];
        row.challengeType = ChallengeType::TimeTrial;
        row.isImplemented = true;
        // Its own course is longer than the location's, so it is judged by its own marks.
        row.oneStarPtsOrSecs = 120;
        row.twoStarPtsOrSecs = 100;
        row.threeStarPtsOrSecs = 80;
        Challenges()->pChallenges[2] = row;
        Challenges()->pChallengePrefab_TimeTrial = "Test/CourseTimeTrial";
        ToMenus();
        Settings().SetGameMode(GameMode::ChallengeMode);
        Settings().SetLocation(::Location::LeMorne);
        Settings().SetChallengeID(ChallengeID::Challenge3);
        BuildSession();
        Press("LoadingPlayButton");
        harness->Step(3);
        Touch();
        EXPECT_TRUE(StepUntilState(GameState::InGame, 400));
        harness->Step(40);  // the start page fades in
        Press("ChallengeStart OK");
        EXPECT_TRUE(harness->StepUntil([&] { return Kind()->State() == ChallengeState::Challenge; }, 400));
        std::vector<Vector3> seen;
        const int frames = static_cast<int>(seconds / harness->FrameTime());
        for (int i = 0; i < frames && Kind()->State() == ChallengeState::Challenge; ++i) {
            const float t = static_cast<float>(i) * harness->FrameTime();
            if (seen.size() < marks.size() && t >= marks[seen.size()])
                seen.push_back(Coordinator()->RiderTransform().Position());
            Fly();
        }
        return seen;
    }
};

TEST_F(TimeTrialRide, TheScriptedRiderPassesTheGatesInOrderAndFinishes) {
    // The line: the finish far off, so the first run only rides.
    TimeTrialCourse lineOnly;
    lineOnly.finish = {5000.0f, 0.0f, 5000.0f};
    const std::vector<float> marks = {20.0f, 24.0f, 28.0f, 32.0f};
    std::vector<Vector3> line = RideCourse(lineOnly, marks, 34.0f);
    ASSERT_EQ(line.size(), marks.size());
    ASSERT_TRUE(Up()) << "the rider is not riding";
    for (size_t i = 1; i < line.size(); ++i)
        ASSERT_GT((line[i] - line[i - 1]).Magnitude(), 15.0f) << "the marks are too close for gates";

    TearDown();
    SetUp();
    pilot = ridebot::RideBot();
    edgeThumbDown = false;
    TimeTrialCourse course;
    for (size_t i = 0; i < 3; ++i) course.gates.push_back({line[i].x, 0.0f, line[i].z});
    course.finish = {line[3].x, 0.0f, line[3].z};
    RideCourse(course, {}, 40.0f);
    EXPECT_EQ(Kind()->CurrentGate(), 3);
    ASSERT_EQ(Kind()->State(), ChallengeState::ChallengeEnd);
    EXPECT_TRUE(Kind()->ChallengeEndedInSuccess());
    harness->Step(40);
    EXPECT_TRUE(Kind()->pUIManager->pSuccessPanel->IsShowing());
    // The time on the page is the stopwatch's whole seconds: the last mark and the 3-2-1-go's "Go".
    EXPECT_GE(Kind()->Descriptor().bestScore, 30);
    EXPECT_LE(Kind()->Descriptor().bestScore, 33);
    Press("ChallengeSuccess OK");
    EXPECT_TRUE(StepUntilState(GameState::OutGameMenus, 900));
}

}  // namespace
}  // namespace flowtest
