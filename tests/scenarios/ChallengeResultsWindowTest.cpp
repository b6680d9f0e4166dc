// A challenge's result page in a real window under a virtual X server, at the shapes players use and
// in the languages with the widest figures: the shortest downwind blitz reached from the home page by
// taps and left to run out of time short of its finish. The page opens on the session's figures, each
// figure drawn whole inside the pager; the rules page, as the pager turns to it, has its heading
// clear of its first line. Each text is found as what changes when it alone is hidden for a frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/loop/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/Challenges/Challenge_Dblitz.h"
#include "game/Challenges/Panel_ChallengeFailedTime.h"
#include "game/Challenges/VZLChallenge_UI.h"
#include "game/Shared/LanguageManager.h"
#include "tests/support/CourseRideFixture.h"
#include "tests/support/GameWindowFixture.h"

namespace flowtest {
namespace {

using windowtest::Box;
using windowtest::Found;

struct ResultShape {
    const char* name;
    int width, height;
    VzLLanguage language;
};
void PrintTo(const ResultShape& s, std::ostream* os) {
    *os << s.name;
}

std::string Text(const Box& b) {
    return std::to_string(b.x0) + ".." + std::to_string(b.x1) + " x " + std::to_string(b.y0) + ".." +
           std::to_string(b.y1);
}

class ChallengeResultsWindow : public windowtest::WindowedFlow<CourseRideFixture>,
                               public ::testing::WithParamInterface<ResultShape> {
protected:
    Box BoxOf(const std::string& name) {
        const eng::RectTransform* rt = harness->GetEngine().GetUI().FindElement(name);
        EXPECT_NE(rt, nullptr) << name;
        if (!rt) return {0, 0, 0, 0};
        const eng::Rect r = rt->ScreenRect();
        return {static_cast<int>(std::lround(r.x)), static_cast<int>(std::lround(r.y)),
                static_cast<int>(std::lround(r.x + r.width)), static_cast<int>(std::lround(r.y + r.height))};
    }
    // The pager's page in view: its middle at the pager's.
    bool InView(const std::string& page) {
        const eng::RectTransform* pager =
            harness->GetEngine().GetUI().FindElement("ChallengeFailedTime Pager");
        const eng::RectTransform* rt = harness->GetEngine().GetUI().FindElement(page);
        return pager && rt && std::abs(rt->ScreenRect().Center().x - pager->ScreenRect().Center().x) < 1.0f;
    }
};

TEST_P(ChallengeResultsWindow, TimedOutPageShowsTheSessionWholeAndItsRulesApart) {
    ASSERT_TRUE(StepUntilState(GameState::OutGameMenus));
    harness->Step(40);  // the loading screen's halves slide away
    ASSERT_TRUE(windowtest::ResizeWindow(*harness, GetParam().width, GetParam().height));
    LanguageManager::SetCurrentLanguage(GetParam().language);
    Pallix* profile = Pallix::instance();
    profile->UnlockAllTutorials();
    const std::vector<ChallengeDescriptor>& rows = Challenges()->ChallengeDescriptions();
    // The blitz with the shortest time, the challenges before it passed.
    constexpr int cBlitz = 9;
    for (int i = 0; i + 1 < cBlitz; ++i)
        profile->OnChallengeSuccess(rows.at(static_cast<size_t>(i)),
                                    rows.at(static_cast<size_t>(i)).oneStarPtsOrSecs, 0);
    ASSERT_TRUE(OpenChallengeList());
    ASSERT_TRUE(PlayFromList(cBlitz));
    auto* kind = harness->FindObjectOfType<Challenge_Dblitz>();
    ASSERT_NE(kind, nullptr);
    harness->Step(40);  // faded in
    ASSERT_TRUE(Press("ChallengeStart OK"));
    // Hands off: the rider never reaches the finish and the time runs out.
    ASSERT_TRUE(harness->StepUntil([&] { return kind->ChallengeInEndState(); }, 60 * 60))
        << "the run never ended";
    Panel_ChallengeFailedTime* result = kind->pUIManager->pFailedPanel_Time.Get();
    ASSERT_NE(result, nullptr);
    ASSERT_TRUE(harness->StepUntil([&] { return result->IsShowing(); }, 120)) << "no timed-out page";
    harness->Step(40);

    // The first page in view: the session's figures, each whole inside the pager.
    EXPECT_TRUE(InView("ChallengeFailedTime Stats")) << "the page opens on another page than the figures";
    ASSERT_TRUE(harness->StepUntil([&] { return InView("ChallengeFailedTime Stats"); }, 60 * 15))
        << "the figures never came round";
    const Box pager = BoxOf("ChallengeFailedTime Pager");
    const Box values = BoxOf("ChallengeFailedTime Stats Values");
    EXPECT_LE(values.x1, pager.x1) << "the figures' column " << Text(values) << " runs past the pager "
                                   << Text(pager);
    for (int i = 0; i < 9; ++i) {
        const std::string value = "ChallengeFailedTime Stats Value" + std::to_string(i);
        SCOPED_TRACE(value);
        // Along its own line, from the middle of the page to past the pager's edge.
        const Box line = BoxOf(value);
        const Found ink = Drawn(value, {(pager.x0 + pager.x1) / 2, line.y0 - 2, pager.x1 + 4, line.y1 + 2});
        ASSERT_GT(ink.pixels, 5) << "not drawn";
        EXPECT_LE(ink.bounds.x1, pager.x1 - 2) << "cut at the pager's edge: " << Text(ink.bounds);
    }

    // The rules page as the pager turns to it: the heading's ink above the first line's.
    ASSERT_TRUE(harness->StepUntil([&] { return InView("ChallengeFailedTime Rules"); }, 60 * 15))
        << "the rules never came round";
    const Box within{pager.x0 - 4, pager.y0 - 4, pager.x1 + 4, pager.y1 + 4};
    const Found heading = Drawn("ChallengeFailedTime Rules Heading", within);
    const Found rules = Drawn("ChallengeFailedTime Rules Text", within);
    ASSERT_GT(heading.pixels, 50);
    ASSERT_GT(rules.pixels, 50);
    // A gap of 8 canvas units at least, at the pager's pixels per unit (it is 720 units wide).
    const int gap = std::max(2, static_cast<int>(8.0f * static_cast<float>(pager.x1 - pager.x0) / 720.0f));
    EXPECT_GE(heading.bounds.y0, rules.bounds.y1 + gap)
        << "the heading " << Text(heading.bounds) << " touches the rules " << Text(rules.bounds);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ChallengeResultsWindow,
                         ::testing::Values(ResultShape{"EnglishLandscape", 1280, 720, VzLLanguage::English},
                                           ResultShape{"FrenchLandscape", 1280, 720, VzLLanguage::French},
                                           ResultShape{"FrenchUpright", 540, 960, VzLLanguage::French},
                                           ResultShape{"PolishUpright", 540, 960, VzLLanguage::Polish},
                                           ResultShape{"FrenchNearSquare", 600, 700, VzLLanguage::French},
                                           ResultShape{"FrenchWide", 1280, 548, VzLLanguage::French}),
                         [](const ::testing::TestParamInfo<ResultShape>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace flowtest
