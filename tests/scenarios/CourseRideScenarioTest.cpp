// The first row of each course kind in the table (downwind blitz, competition zone, time trial) in
// the real game at LeMorne, headless, ridden by the scripted rider through tilt and touches only: the
// kite flown by tilt, the board edged by a thumb on the edging slider, straight jumps from the trick
// fan. A clean steady run completes each with at least one star, so each course can be ridden and
// its row's marks can be reached; the first challenge played from the challenge list comes back to
// the list with its stars and their XP.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/ScriptedInput.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/Challenges/ChallengeManager.h"
#include "game/Challenges/Challenge_CompZone.h"
#include "game/Challenges/Challenge_Dblitz.h"
#include "game/Challenges/Challenge_TimeTrial.h"
#include "game/Challenges/Panel_ChallengeScoreSummary.h"
#include "game/Challenges/Panel_ChallengeSuccess.h"
#include "game/Challenges/VZLChallenge_UI.h"
#include "game/Controls/BoardController_EdgingSlider.h"
#include "game/Controls/ControlsTemplates.h"
#include "game/Controls/GameControlsManager.h"
#include "game/Controls/Panel_TrickSelection.h"
#include "game/KiteSurf/Character/CharacterManager.h"
#include "game/KiteSurf/Character/CharacterPhysics.h"
#include "game/KiteSurf/Character/CommonPhysics.h"
#include "game/KiteSurf/Kite/KiteManager.h"
#include "game/KiteSurf/ScoreKeeper.h"
#include "game/QVA/QVAObjectPulse.h"
#include "game/Types/CommonChallengeMode.h"
#include "game/Types/GameParameters.h"
#include "game/Types/KiteData.h"
#include "game/UI/General/ChallengeMedals.h"
#include "game/UI/OutGame/ChallengeModeButton.h"
#include "game/UI/OutGame/ScrollView_ChallengeModeContent.h"
#include "tests/support/CourseRideFixture.h"

namespace flowtest {
namespace {

using eng::Vector3;

class CourseRide : public CourseRideFixture {};

// After Go the challenge hands the rider the same controls as a free ride: a thumb on the slider
// edges the board, and he stands and rides on steadily with the fan offering its tricks.
TEST_F(CourseRide, AfterGoTheSliderEdgesTheBoardAndTheRiderRidesSteadily) {
    ToStartPage(ChallengeID::Challenge1);
    auto* kind = harness->FindObjectOfType<Challenge_Dblitz>();
    ASSERT_NE(kind, nullptr);
    jumpEvery = 0.0f;
    // A reach a little upwind: it passes above the finish line's upwind end, so the ten seconds
    // watched are all riding (the broad reach would cross the line within them).
    pilot.Plan().course = 10.0f;
    ASSERT_TRUE(Press("ChallengeStart OK"));
    ASSERT_TRUE(FlyFor(10.0f, [&] { return kind->State() == ChallengeState::Challenge; }));
    // Standing up the board is edged hard onto the course, then less once on it.
    float strongest = 0.0f;
    auto force = [&] {
        const float f = Controls()->GameControllerData().BoardEdgeForce();
        strongest = std::fmax(strongest, std::fabs(f));
        return f;
    };
    ASSERT_TRUE(FlyFor(25.0f, [&] {
        force();
        return upFor >= 2.0f;
    })) << "no water start";

    const Vector3 from = Coordinator()->RiderTransform().Position();
    int frames = 0, held = 0, followed = 0, down = 0, offDefault = 0, fanOff = 0;
    FlyFor(10.0f, [&] {
        ++frames;
        if (edgeThumbDown) {
            ++held;
            if (std::fabs(force() - pilot.EdgeBoard(Rider(), rideTime)) < 0.05f) ++followed;
        }
        if (!Up()) ++down;
        if (Action() != ActionState::Default) ++offDefault;
        Panel_TrickSelection* fan = Controls()->TrickSelection();
        if (!fan || !fan->SelectorAvailable()) ++fanOff;
        return false;
    });
    const Vector3 to = Coordinator()->RiderTransform().Position();
    EXPECT_EQ(held, frames) << "the thumb left the slider";
    EXPECT_GT(followed, held * 9 / 10) << "the slider's force did not follow the thumb";
    EXPECT_GT(strongest, 0.2f) << "the slider never edged";
    EXPECT_EQ(down, 0) << "the rider did not stay up";
    EXPECT_EQ(offDefault, 0) << "the ride left its steady state";
    EXPECT_EQ(fanOff, 0) << "the fan withdrew its tricks";
    EXPECT_GT(Vector3(to.x - from.x, 0.0f, to.z - from.z).Magnitude(), 60.0f) << "barely moved";
    EXPECT_EQ(kind->State(), ChallengeState::Challenge);
}

TEST_F(CourseRide, AScriptedRiderFinishesTheFirstDownwindBlitzWithAStar) {
    ToStartPage(ChallengeID::Challenge1);
    auto* kind = harness->FindObjectOfType<Challenge_Dblitz>();
    ASSERT_NE(kind, nullptr);
    const ChallengeDescriptor& row = kind->Descriptor();
    const RunOutcome run = RideRun(RideStyle::Steady);  // a broad reach toward the finish
    ASSERT_TRUE(run.ended) << "the run never ended";
    EXPECT_FALSE(kind->TimeRunOut()) << "never reached the finish";
    EXPECT_TRUE(kind->ChallengeEndedInSuccess());
    EXPECT_GE(CommonChallengeMode::StarsForChallengeScore(row, kind->ResultTotal()), 1);
}

// The whole first challenge as a player meets it: the list offers challenge 1, its pages lead into the
// ride, the rider jumps on the way to the finish, and back on the list its button carries the result,
// the next one is offered, and the stars' XP is awarded from where the stars sit.
TEST_F(CourseRide, TheFirstChallengeFromTheListThroughTheRideAndBackRewardsItsStars) {
    Boot();
    ToMenus();
    Pallix::instance()->UnlockAllTutorials();  // the kite school done: jumps are offered
    harness->StepSeconds(0.6f);                // the loading screen's halves slide away

    ASSERT_TRUE(OpenChallengeList());
    ASSERT_NE(ListButton(1), nullptr);
    EXPECT_TRUE(OfferedNext(ListButton(1)));
    EXPECT_FALSE(OfferedNext(ListButton(2)));
    const int xpBefore = Pallix::instance()->XP();

    // The button, the kite and board pages, play, the fly-ins skipped.
    ASSERT_TRUE(PlayFromList(1));
    ASSERT_EQ(Settings().ChallengeID(), ChallengeID::Challenge1);
    auto* kind = harness->FindObjectOfType<Challenge_Dblitz>();
    ASSERT_NE(kind, nullptr);

    // The start page's OK, the 3-2-1-go, and the ride to the finish with jumps on the way.
    ASSERT_TRUE(RideRun(RideStyle::Steady).ended) << "the run never ended";
    EXPECT_GT(kind->ResultPoints(), 0) << "no jump landed on the way";
    ASSERT_TRUE(kind->ChallengeEndedInSuccess());
    EXPECT_FALSE(kind->TimeRunOut());
    const int stars = CommonChallengeMode::StarsForChallengeScore(kind->Descriptor(), kind->ResultTotal());
    ASSERT_GE(stars, 1);

    // The result page with its stars.
    harness->Step(40);
    const Panel_ChallengeSuccess* result = kind->pUIManager->pSuccessPanel.Get();
    ASSERT_TRUE(result->IsShowing());
    const ChallengeMedals* shown = result->pScoreSummaryPanel->pStars.Get();
    int medals = 0;
    for (const eng::Image* star : {shown->pStar1.Get(), shown->pStar2.Get(), shown->pStar3.Get()})
        medals += star->GetSprite() == shown->pMedalSprite ? 1 : 0;
    EXPECT_EQ(medals, stars);

    std::vector<std::pair<int, eng::Vector3>> awards;
    ScrollView_ChallengeModeContent::ChallengeModeAwardXP.Add(
        this, [&awards](int xp, eng::Vector3 at) { awards.emplace_back(xp, at); });
    ASSERT_TRUE(BackToList());
    ASSERT_NE(ListButton(2), nullptr);
    ScrollView_ChallengeModeContent::ChallengeModeAwardXP.RemoveAll(this);

    // Button 1 with its tick, best and stars; button 2 offered next.
    const ChallengeModeButton* one = ListButton(1);
    EXPECT_TRUE(one->pTick->GetGameObject().IsActiveSelf());
    EXPECT_EQ(one->pDblitzCompZoneBestScoreText->Text(),
              Pallix::instance()->ChallengeScoreString(ChallengeID::Challenge1, true));
    EXPECT_NE(one->pDblitzCompZoneBestScoreText->Text(), "-------");
    EXPECT_TRUE(one->pMedals->IsActiveSelf());
    int listed = 0;
    for (const auto& star : one->pStars) listed += star->GetSprite() == one->pMedalStarSprite ? 1 : 0;
    EXPECT_EQ(listed, stars);
    EXPECT_TRUE(OfferedNext(ListButton(2)));

    // 25 XP a star, each award raised from its star's place on the button.
    EXPECT_EQ(Pallix::instance()->XP(), xpBefore + 25 * stars);
    ASSERT_EQ(awards.size(), static_cast<size_t>(stars));
    for (size_t i = 0; i < awards.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(awards[i].first, 25);
        EXPECT_EQ(awards[i].second, one->MedalPosition(static_cast<int>(i)));
        EXPECT_EQ(awards[i].second, one->pStars[i]->GetGameObject().GetTransform().Position());
    }
}

// The competition zone's first row: jumps inside the zone until the countdown ends, which is this
// kind's normal end; the points earned are judged.
TEST_F(CourseRide, AScriptedRiderScoresTheFirstCompetitionZoneWithAStar) {
    ToStartPage(ChallengeID::Challenge2);
    auto* kind = harness->FindObjectOfType<Challenge_CompZone>();
    ASSERT_NE(kind, nullptr);
    const ChallengeDescriptor& row = kind->Descriptor();
    RideRun(RideStyle::Steady);  // tacking across the zone
    EXPECT_TRUE(kind->TimeRunOut());
    EXPECT_TRUE(kind->ChallengeEndedInSuccess());
    EXPECT_GE(CommonChallengeMode::StarsForChallengeScore(row, kind->ResultTotal()), 1);
}

// The first time trial on the location's own gates: once standing, the board is held on the
// bearing to the next gate (then the finish), all on one tack.
TEST_F(CourseRide, AScriptedRiderPassesEveryGateOfTheFirstTimeTrialWithAStar) {
    ToStartPage(ChallengeID::Challenge3);
    auto* kind = harness->FindObjectOfType<Challenge_TimeTrial>();
    ASSERT_NE(kind, nullptr);
    ASSERT_FALSE(kind->Gates().empty());
    const ChallengeDescriptor& row = kind->Descriptor();
    jumpEvery = 0.0f;
    bool stood = false;
    auto aim = [&] {
        stood = stood || upFor >= 2.0f;
        pilot.Plan().course = -12.0f;  // the water start's broad reach
        eng::Transform* next = kind->NextTarget();
        if (!stood || !next) return;
        const Vector3 d = next->Position() - Coordinator()->RiderTransform().Position();
        const float bearing = std::atan2(-d.z, std::fabs(d.x)) * 180.0f / 3.14159265f;
        pilot.Plan().course = std::clamp(bearing, -30.0f, 20.0f);
    };
    ASSERT_TRUE(Press("ChallengeStart OK"));
    ASSERT_TRUE(FlyFor(10.0f, [&] { return kind->State() == ChallengeState::Challenge; }));
    ASSERT_TRUE(FlyFor(120.0f,
                       [&] {
                           aim();
                           return kind->ChallengeInEndState();
                       }))
        << "never crossed the finish; gates passed: " << kind->CurrentGate();
    EXPECT_EQ(static_cast<size_t>(kind->CurrentGate()), kind->Gates().size());
    EXPECT_TRUE(kind->ChallengeEndedInSuccess());
    const int seconds = static_cast<int>(kind->pUIManager->GetStopwatchTime());
    EXPECT_GE(CommonChallengeMode::StarsForChallengeScore(row, seconds), 1) << seconds << " s";
}

}  // namespace
}  // namespace flowtest
