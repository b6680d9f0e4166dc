// The challenge table: the shipped rows load clean and fit their kinds, every on-demand request asks
// for a trick the rider can choose and a grab that trick allows, and bad rows are refused one by one.
#include "game/Challenges/ChallengeTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/Controls/TrickSelectorLists.h"
#include "game/KiteSurf/Character/RiderTuning.h"

namespace {

// Loads the table while a log capture is active, so a complaint about a shipped row becomes a
// failure here. Each row's flags are then derived from its kind alone, so a kind added to the
// table needs its own answer in each of the checks in the loop.
TEST(ChallengeTable, TheShippedRowsLoadCleanAndFitTheirKinds) {
    eng::LogCapture log;
    const std::vector<ChallengeDescriptor> table = challenge_table::Load();
    for (const eng::LogLine& line : log.Lines()) ADD_FAILURE() << line.text;
    // Stops on a wrong count, because the loop works out the expected kind from the index and one
    // extra or lost row would make the rows after it fail as well.
    ASSERT_EQ(table.size(), 12u);
    // Today's kinds in turn, three rounds.
    const ChallengeType kinds[4] = {ChallengeType::DownwindBlitz, ChallengeType::CompZone,
                                    ChallengeType::TimeTrial, ChallengeType::OnDemand};
    for (size_t i = 0; i < table.size(); ++i) {
        const ChallengeDescriptor& d = table[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(d.challengeID, static_cast<ChallengeID>(i + 1));
        // The index picks the kind: index 6 gives 6 % 4 = 2, so the row with id 7 has to be a time
        // trial.
        EXPECT_EQ(d.challengeType, kinds[i % 4]);
        // A time trial turns four flags at once: lower is better, the score is a time, the
        // stopwatch runs and the countdown does not.
        const bool timed = d.challengeType == ChallengeType::TimeTrial;
        EXPECT_EQ(d.highestIsBest, !timed);
        EXPECT_EQ(d.scoreIsPointsNotTime, !timed);
        EXPECT_EQ(d.useStopwatch, timed);
        EXPECT_EQ(d.useCountdownTimer, !timed);
        const bool onDemand = d.challengeType == ChallengeType::OnDemand;
        EXPECT_EQ(d.useTimeScoreboard, onDemand);
        EXPECT_EQ(d.useTrickScoreboard, !timed && !onDemand);
        EXPECT_EQ(d.hasTimeLimit, !timed && !onDemand);  // on demand, each request runs its own countdown
        EXPECT_EQ(d.TricksRequired().empty(), !onDemand);
        // A power-up may stop the clock, multiply the points or do neither, but a row must not ask
        // for both.
        EXPECT_FALSE(d.powerUpPausesTime && d.powerUpPointsMultiplier);
        // The stars get harder to earn: higher points, or shorter times.
        if (d.highestIsBest) {
            EXPECT_LT(d.oneStarPtsOrSecs, d.twoStarPtsOrSecs);
            EXPECT_LT(d.twoStarPtsOrSecs, d.threeStarPtsOrSecs);
        } else {
            EXPECT_GT(d.oneStarPtsOrSecs, d.twoStarPtsOrSecs);
            EXPECT_GT(d.twoStarPtsOrSecs, d.threeStarPtsOrSecs);
        }
        // Index i - 4 is the same kind one round earlier, which the first four rows do not have.
        // Only a difference is required, not its direction, because a harder mark is higher for
        // points and lower for times.
        if (i >= 4) {
            EXPECT_NE(d.oneStarPtsOrSecs, table[i - 4].oneStarPtsOrSecs);  // each round asks more
        }
    }
}

// Checks the requests against the selector lists and the rider's tuning, both loaded apart from
// the challenge table, so a change to either that leaves a request impossible to fulfil shows up
// here.
TEST(ChallengeTable, EveryRequestAsksForATrickOnOfferAndAGrabItAllows) {
    const RiderTuning tuning = RiderTuning::Load();
    const TrickSelectorLists lists = TrickSelectorLists::Load(tuning.jump.pAirTrickDescriptions);
    const auto trickOffered = [](const std::vector<TrickSelectorData>& list, AirTrickType t) {
        return std::any_of(list.begin(), list.end(), [t](const auto& e) { return e.airTrickType == t; });
    };
    const auto grabOffered = [&lists](BoardGrabType g) {
        return std::any_of(lists.grabs.begin(), lists.grabs.end(),
                           [g](const auto& e) { return e.grabType == g; });
    };
    for (const ChallengeDescriptor& d : challenge_table::Load()) {
        const std::vector<ChallengeTrickRequirement>& requests = d.TricksRequired();
        for (size_t i = 0; i < requests.size(); ++i) {
            const ChallengeTrickRequirement& r = requests[i];
            SCOPED_TRACE("challenge " + std::to_string(static_cast<int>(d.challengeID)) + " request " +
                         std::to_string(i));
            // Each side has its own list, so a trick offered only heelside fails when the request
            // asks for it toeside.
            EXPECT_TRUE(trickOffered(r.fromToeside ? lists.toe : lists.heel, r.jumpType));
            EXPECT_GT(r.timeLimit, 0.0f);
            // A request without a grab is complete at this point; the checks below would search
            // for NONE as if it were a real grab.
            if (r.grabType == BoardGrabType::NONE) continue;
            EXPECT_TRUE(grabOffered(r.grabType));
            // The search tests each description for null before it reads the type.
            const auto trick = std::find_if(
                tuning.jump.pAirTrickDescriptions.begin(), tuning.jump.pAirTrickDescriptions.end(),
                [&r](const auto& t) { return t && t->TrickType() == r.jumpType; });
            // The iterator is dereferenced next, which is undefined at the end of the list, so an
            // unknown trick has to stop the test.
            ASSERT_NE(trick, tuning.jump.pAirTrickDescriptions.end());
            const auto& grabs = (*trick)->Grabs();
            // Being in the selector's grab list is not enough: the grab must also be in the list
            // of this very trick.
            EXPECT_NE(std::find(grabs.begin(), grabs.end(), r.grabType), grabs.end());
        }
        // The first request of a row is heelside without a grab: the harder asks come later.
        if (!requests.empty()) {
            EXPECT_FALSE(requests.front().fromToeside);
            EXPECT_EQ(requests.front().grabType, BoardGrabType::NONE);
        }
    }
}

// A table of twelve good rows, with row 4 (index 3) replaced by `row`.
std::string TableWith(const std::string& row) {
    // The row is pasted in as it stands, so a case can pass something that is not an object at
    // all, such as 7. It has to bring its own id, and only 4 matches index 3.
    std::string text = R"({"challenges": [)";
    for (int i = 0; i < 12; ++i) {
        if (i) text += ",";
        text +=
            i == 3
                ? row
                : R"({"challengeID": )" + std::to_string(i + 1) +
                      R"(, "challengeType": "DownwindBlitz", "oneStarPtsOrSecs": 10, "isImplemented": true})";
    }
    return text + "]}";
}

TEST(ChallengeTable, BadRowsAreRefusedOneByOne) {
    // These fields have no braces and no grab, so each case that uses them closes the object with
    // the grabType it wants to try.
    const std::string request =
        R"("jumpType": "BACK_360", "fromToeside": false, "timeLimit": 20, "minHeight": 3)";
    struct Case {
        const char* name;
        std::string row;
        const char* logged;  // empty: accepted
    };
    // The first case is accepted and shows that the surrounding table and the shared request
    // fields load without a message. The four bad requests share one message, so the case name in
    // the trace is what tells them apart.
    const std::vector<Case> cases = {
        {"a good on-demand row",
         R"({"challengeID": 4, "challengeType": "OnDemand", "isImplemented": true, "tricksRequired": [{)" +
             request + R"(, "grabType": "NONE"}]})",
         ""},
        {"an id that is not its index + 1",
         R"({"challengeID": 5, "challengeType": "DownwindBlitz", "isImplemented": true})",
         "Challenge row id is not its index + 1 - row not offered"},
        {"on demand without requests",
         R"({"challengeID": 4, "challengeType": "OnDemand", "isImplemented": true})",
         "On-demand challenge has no trick requests - row not offered"},
        {"a request for ALL tricks",
         R"({"challengeID": 4, "challengeType": "OnDemand", "isImplemented": true, "tricksRequired": [{"jumpType": "ALL", "timeLimit": 20}]})",
         "Trick request must name a trick, a grab or NONE, and a time - row not offered"},
        {"a request for NONE",
         R"({"challengeID": 4, "challengeType": "OnDemand", "isImplemented": true, "tricksRequired": [{"jumpType": "NONE", "timeLimit": 20}]})",
         "Trick request must name a trick, a grab or NONE, and a time - row not offered"},
        {"a request for ALL grabs",
         R"({"challengeID": 4, "challengeType": "OnDemand", "isImplemented": true, "tricksRequired": [{)" +
             request + R"(, "grabType": "ALL"}]})",
         "Trick request must name a trick, a grab or NONE, and a time - row not offered"},
        {"a request without a time",
         R"({"challengeID": 4, "challengeType": "OnDemand", "isImplemented": true, "tricksRequired": [{"jumpType": "JUMP"}]})",
         "Trick request must name a trick, a grab or NONE, and a time - row not offered"},
        {"not a record", "7", "Challenge row is not a record - row not offered"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::LogCapture log;
        const std::vector<ChallengeDescriptor> table = challenge_table::FromText(TableWith(c.row));
        ASSERT_EQ(table.size(), 12u);
        const bool refused = *c.logged != '\0';
        if (refused) {
            // Together with the size check below, this demands exactly one message per refused
            // row, with no second complaint about the same defect.
            EXPECT_EQ(log.Count(c.logged), 1);
        }
        EXPECT_EQ(log.Lines().size(), refused ? 1u : 0u);
        // A refused row stands in with its id, no kind and not offered; the others are untouched.
        EXPECT_EQ(table[3].challengeID, ChallengeID::Challenge4);
        EXPECT_EQ(table[3].isImplemented, !refused);
        EXPECT_EQ(table[3].challengeType, refused ? ChallengeType::None : ChallengeType::OnDemand);
        // The rows on both sides of the refused one are checked: if it were dropped instead of
        // replaced, the last row would no longer sit at index 11.
        EXPECT_TRUE(table[2].isImplemented);
        EXPECT_EQ(table[11].challengeID, ChallengeID::Challenge12);
    }
}

// Covers text that does not parse, an object without the list and a list without rows. In each
// case the caller can still index all twelve ids.
TEST(ChallengeTable, AMissingOrShortTableStillHasTwelveRowsNoneOffered) {
    for (const char* text : {"not json", "{}", R"({"challenges": []})"}) {
        SCOPED_TRACE(text);
        eng::LogCapture log;
        const std::vector<ChallengeDescriptor> table = challenge_table::FromText(text);
        ASSERT_EQ(table.size(), 12u);
        // Only the presence of a message is required, since the three inputs fail in different
        // ways.
        EXPECT_FALSE(log.Lines().empty());
        for (size_t i = 0; i < table.size(); ++i) {
            EXPECT_EQ(table[i].challengeID, static_cast<ChallengeID>(i + 1));
            EXPECT_FALSE(table[i].isImplemented);
        }
    }
}

// Index 3 is the first on-demand row, so it has requests to share.
TEST(ChallengeTable, CopiesOfARowShareItsRequests) {
    const std::vector<ChallengeDescriptor> table = challenge_table::Load();
    const ChallengeDescriptor copy = table[3];
    ASSERT_FALSE(copy.TricksRequired().empty());
    // Addresses are compared, not contents: a deep copy would hold equal requests and still fail
    // here.
    EXPECT_EQ(&copy.TricksRequired(), &table[3].TricksRequired());
    // A row without requests must still return a list that can be read, just an empty one.
    EXPECT_TRUE(table[0].TricksRequired().empty());
}

}  // namespace
