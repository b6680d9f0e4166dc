// The challenges as a player meets them on the challenge list, headless at LeMorne: each one the list
// offers next is played through its pages, ridden by the scripted rider through tilt and touches only,
// and its result page left for the list again, which then offers the one after it.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "game/Challenges/Panel_ChallengeFailedScore.h"
#include "game/Challenges/Panel_ChallengeFailedTime.h"
#include "game/Challenges/Panel_ChallengeScoreSummary.h"
#include "game/Challenges/Panel_ChallengeSuccess.h"
#include "game/Shared/CommonStrings.h"
#include "game/Shared/ProfilePrefs.h"
#include "game/UI/General/ChallengeMedals.h"
#include "tests/support/CourseRideFixture.h"

namespace flowtest {
namespace {

constexpr int cChallenges = 12;
constexpr int cXpPerStar = 25;

// One challenge as played from the list.
struct Played {
    int id = 0;
    ChallengeType kind = ChallengeType::None;
    RunOutcome run;
    int starsShown = -1;  // on the result page
    int xpGained = 0;     // from leaving the list to being back on it
    bool backOnList = false;
};

class ChallengeRun : public CourseRideFixture {
protected:
    // A fresh profile on the challenge list with the kite school done: a fresh profile cannot jump
    // yet, and every kind's line jumps.
    void ToListWithTheSchoolDone() {
        Boot();
        ToMenus();
        Pallix::instance()->UnlockAllTutorials();
        harness->StepSeconds(0.6f);  // the loading screen's halves slide away
        ASSERT_TRUE(OpenChallengeList());
    }

    static int MedalsShown(const ChallengeMedals& medals) {
        int n = 0;
        for (const eng::Image* star : {medals.pStar1.Get(), medals.pStar2.Get(), medals.pStar3.Get()})
            n += star && star->GetSprite() == medals.pMedalSprite ? 1 : 0;
        return n;
    }
    static int StarsListed(const ChallengeModeButton& b) {
        int n = 0;
        for (const auto& star : b.pStars) n += star && star->GetSprite() == b.pMedalStarSprite ? 1 : 0;
        return n;
    }

    // Challenge `id`, which the list must offer next (and no other), played from its button in
    // `style` and its result page left for the list. Stops at the first thing that goes wrong, with
    // the reason as a failure; `backOnList` says whether the road goes on.
    Played PlayNext(int id, RideStyle style) {
        Played p;
        p.id = id;
        for (int other = 1; other <= cChallenges; ++other)
            if (other != id && OfferedNext(ListButton(other)))
                ADD_FAILURE() << "challenge " << other << " offered";
        if (!OfferedNext(ListButton(id))) {
            ADD_FAILURE() << "challenge " << id << " is not offered next";
            return p;
        }
        const int xpBefore = Pallix::instance()->XP();
        if (!PlayFromList(id)) return p;
        VZLChallenge* kind = harness->FindObjectOfType<VZLChallenge>();
        if (!kind) {
            ADD_FAILURE() << "no challenge in the scene";
            return p;
        }
        p.kind = kind->Descriptor().challengeType;
        p.run = RideRun(style);
        EndRide();
        if (!p.run.ended) {
            ADD_FAILURE() << "the run never ended";
            return p;
        }
        VZLChallenge_UI& ui = *kind->pUIManager;
        if (!p.run.success) {
            // A failed run ends the road here: the next one stays locked.
            harness->Step(40);
            const bool timePage = ui.pFailedPanel_Time && ui.pFailedPanel_Time->IsShowing();
            ADD_FAILURE() << "the run failed (" << (timePage ? "out of time" : "short of the score") << ")";
            return p;
        }
        if (!harness->StepUntil([&] { return ui.pSuccessPanel->IsShowing(); }, 120)) {
            ADD_FAILURE() << "no result page";
            return p;
        }
        harness->Step(40);  // the page slides in
        p.starsShown = MedalsShown(*ui.pSuccessPanel->pScoreSummaryPanel->pStars);
        if (!BackToList()) return p;
        p.xpGained = Pallix::instance()->XP() - xpBefore;
        p.backOnList = true;
        return p;
    }

    // One line of the table of runs, as it is ridden, so a run that goes wrong still leaves the rows
    // before it in the output.
    void Report(const Played& p) {
        char line[160];
        std::snprintf(line, sizeof line, "%2d  %-16s  %7d  %d  %6.1f s%s", p.id,
                      CommonStrings::StringForChallengeType(p.kind).c_str(), p.run.score, p.run.stars,
                      static_cast<double>(p.run.seconds),
                      p.run.success ? "" : (p.run.ended ? "  failed" : "  not ended"));
        std::printf("[ run      ] %s\n", line);
        std::fflush(stdout);
        RecordProperty("challenge" + std::to_string(p.id), line);
    }

    // Each listed challenge's looks and stored best after the ones in `played` passed.
    void ExpectListed(const std::vector<Played>& played) {
        for (const Played& p : played) {
            SCOPED_TRACE("challenge " + std::to_string(p.id));
            const ChallengeModeButton* b = ListButton(p.id);
            ASSERT_NE(b, nullptr);
            EXPECT_TRUE(b->pTick->GetGameObject().IsActiveSelf());
            EXPECT_FALSE(b->pLock->GetGameObject().IsActiveSelf());
            EXPECT_EQ(StarsListed(*b), p.run.stars);
            const std::string key = "CH" + std::to_string(p.id);
            EXPECT_TRUE(ProfilePrefs::HasKey(key));
            EXPECT_EQ(ProfilePrefs::GetInt(key), p.run.score);
        }
    }
};

// The whole table on the best line: every row earns its three stars, 25 XP each, and the list ticks
// each one and offers the next, until all twelve are done and none is offered.
TEST_F(ChallengeRun, TheTwelveChallengesInOrderFromTheListEachWithThreeStars) {
    ToListWithTheSchoolDone();
    const int xpBefore = Pallix::instance()->XP();
    std::vector<Played> played;
    for (int id = 1; id <= cChallenges; ++id) {
        SCOPED_TRACE("challenge " + std::to_string(id));
        const Played p = PlayNext(id, RideStyle::Fast);
        Report(p);
        if (!p.backOnList) break;
        EXPECT_EQ(p.run.stars, 3) << "score " << p.run.score;
        EXPECT_EQ(p.starsShown, p.run.stars);
        EXPECT_EQ(p.xpGained, cXpPerStar * p.run.stars);
        played.push_back(p);
    }
    ASSERT_EQ(played.size(), static_cast<size_t>(cChallenges))
        << "the road ended at challenge " << played.size() + 1;

    ExpectListed(played);
    for (int id = 1; id <= cChallenges; ++id) EXPECT_FALSE(OfferedNext(ListButton(id))) << id;
    EXPECT_EQ(Pallix::instance()->LastChallengeCompleted(), ChallengeID::Challenge12);
    EXPECT_EQ(Pallix::instance()->XP(), xpBefore + cXpPerStar * 3 * cChallenges);
}

// A newcomer's plain riding (reaches and straight jumps) is not locked out of the first three: each
// earns a star, and each passed one opens the next.
TEST_F(ChallengeRun, APlainRiderEarnsAStarOnEachOfTheFirstThreeAndOpensTheNext) {
    ToListWithTheSchoolDone();
    std::vector<Played> played;
    for (int id = 1; id <= 3; ++id) {
        SCOPED_TRACE("challenge " + std::to_string(id));
        const Played p = PlayNext(id, RideStyle::Steady);
        Report(p);
        ASSERT_TRUE(p.backOnList);
        EXPECT_GE(p.run.stars, 1) << "score " << p.run.score;
        EXPECT_EQ(p.xpGained, cXpPerStar * p.run.stars);
        played.push_back(p);
    }
    ExpectListed(played);
    EXPECT_TRUE(OfferedNext(ListButton(4)));
    for (int id = 5; id <= cChallenges; ++id) EXPECT_FALSE(OfferedNext(ListButton(id))) << id;
}

}  // namespace
}  // namespace flowtest
