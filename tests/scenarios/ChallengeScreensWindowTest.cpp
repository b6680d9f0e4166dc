// The on-demand challenge in a real window under a virtual X server, reached from the home page by
// taps and ridden by the scripted rider, checked for screens drawn over each other: the start page's
// headings below its title band, GO! inside its box, the jump read-out drawn clear of the countdown
// and the trick request once a jump lands, and the result page's headings below its band as the
// pager turns to them. Each text is found as what changes when it alone is hidden for a frame.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/loc/Localization.h"
#include "engine/loop/Time.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/Challenges/Challenge_OnDemand.h"
#include "game/Challenges/Panel_ChallengeSuccess.h"
#include "game/Challenges/VZLChallenge_UI.h"
#include "game/QVA/QVA321Go.h"
#include "game/UI/InGame/Panel_JumpOSD.h"
#include "game/UI/InGame/UIManager_InGame.h"
#include "tests/support/CourseRideFixture.h"
#include "tests/support/GameWindowFixture.h"

namespace flowtest {
namespace {

using windowtest::Box;
using windowtest::Found;

class ChallengeScreensWindow : public windowtest::WindowedFlow<CourseRideFixture> {
protected:
    // What the named element adds to the frame, the world held still meanwhile.
    Found Drawn(const std::string& name) {
        return WindowedFlow::Drawn(name, {0, 0, windowtest::cWidth, windowtest::cHeight});
    }
    // The heading's glyphs below the band's lower edge with room between (y up).
    void ExpectBelowTheBand(const std::string& heading, const std::string& band) {
        SCOPED_TRACE(heading);
        const Found text = Drawn(heading);
        ASSERT_GT(text.pixels, 50) << "not drawn";
        EXPECT_LE(text.bounds.y1 + 4, BoxOf(band).y0)
            << "touches the band: text up to " << text.bounds.y1 << ", band from " << BoxOf(band).y0;
    }
    static bool Overlap(Box a, Box b) { return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1; }
};

TEST_F(ChallengeScreensWindow, PagesCountAndJumpReadoutAreDrawnClearOfEachOther) {
    ASSERT_TRUE(StepUntilState(GameState::OutGameMenus));
    harness->Step(40);  // the loading screen's halves slide away
    Pallix* profile = Pallix::instance();
    profile->UnlockAllTutorials();  // the fan's jumps are earned in the lessons
    const std::vector<ChallengeDescriptor>& rows = Challenges()->ChallengeDescriptions();
    for (size_t i = 0; i < 3; ++i) profile->OnChallengeSuccess(rows.at(i), rows.at(i).oneStarPtsOrSecs, 0);
    ASSERT_TRUE(OpenChallengeList());
    ASSERT_TRUE(PlayFromList(4));
    auto* kind = harness->FindObjectOfType<Challenge_OnDemand>();
    ASSERT_NE(kind, nullptr);
    VZLChallenge_UI* ui = kind->pUIManager.Get();
    harness->Step(40);  // faded in

    // The start page: both headings under the title band.
    ExpectBelowTheBand("ChallengeStart Rules Heading", "ChallengeStart Band");
    ExpectBelowTheBand("ChallengeStart Requirements Heading", "ChallengeStart Band");

    // GO! inside the box behind it.
    ASSERT_TRUE(Press("ChallengeStart OK"));
    QVA321Go* count = ui->p321Go.Get();
    const std::string go = eng::Localization::Translate("ChallengeMode/Go");
    ASSERT_TRUE(FlyFor(6.0f, [&] { return count->pLabel->Text().find(go) != std::string::npos; }));
    harness->Step(6);
    {
        const Found word = Drawn("321Go Count");
        const Box back = BoxOf("321Go Back");
        ASSERT_GT(word.pixels, 200);
        EXPECT_GE(word.bounds.x0, back.x0 + 4) << "GO! runs out of its box on the left";
        EXPECT_LE(word.bounds.x1, back.x1 - 4) << "GO! runs out of its box on the right";
    }

    // The first request's jump in the air: the read-out slid down, its figures drawn, not under the
    // countdown's box or the request.
    jumpEvery = 1.0f;  // as soon as the rider is up and riding steadily
    pilot.Plan().course = -12.0f;
    Panel_JumpOSD* readout = InGameUI()->pJumpOSD.Get();
    ASSERT_NE(readout, nullptr);
    eng::Vector2 at;
    const auto requestShown = [&] {
        return harness->GetEngine().GetUI().ElementScreenCentre("TrickRequest", at);
    };
    ASSERT_TRUE(FlyFor(40.0f, [&] {
        if (!trickHeld) trickButton = kind->TrickRequestIndex() + 1;
        return Airborne() && readout->onShow() && requestShown();
    })) << "no jump while a trick was asked for";
    harness->Step(25);  // slid down
    ASSERT_TRUE(requestShown());
    const Box panel = BoxOf("JumpOSD");
    for (const char* other : {"Countdown", "TrickRequest"})
        EXPECT_FALSE(Overlap(panel, BoxOf(other))) << "the jump read-out is drawn under " << other;
    EXPECT_GT(Drawn("JumpOSD Height").pixels, 50) << "the jump's height is hidden";
    EXPECT_GT(Drawn("JumpOSD HangTime").pixels, 50) << "the jump's hang time is hidden";

    // To the end on the first two tricks, then the result page: its headings under its band as the
    // pager shows each page.
    for (int n = 1; n <= 2; ++n)
        FlyFor(40.0f, [&] {
            if (!trickHeld) trickButton = kind->TrickRequestIndex() + 1;
            return kind->TrickRequestIndex() == n;
        });
    ASSERT_EQ(kind->TrickRequestIndex(), 2) << "the back 180 did not count";
    jumpEvery = 0.0f;
    ASSERT_TRUE(FlyFor(40.0f, [&] { return kind->ChallengeInEndState(); }));
    Panel_ChallengeSuccess* result = ui->pSuccessPanel.Get();
    ASSERT_TRUE(harness->StepUntil([&] { return result->IsShowing(); }, 120));
    harness->Step(40);
    ExpectBelowTheBand("ChallengeSuccess Summary Heading", "ChallengeSuccess Band");
    for (const char* page : {"ChallengeSuccess Requirements", "ChallengeSuccess Stats"}) {
        eng::RectTransform* pager = harness->GetEngine().GetUI().FindElement("ChallengeSuccess Pager");
        ASSERT_NE(pager, nullptr);
        // The page is in view once its middle sits at the pager's.
        ASSERT_TRUE(harness->StepUntil(
            [&] {
                eng::RectTransform* rt = harness->GetEngine().GetUI().FindElement(page);
                return rt && std::abs(rt->ScreenRect().Center().x - pager->ScreenRect().Center().x) < 1.0f;
            },
            60 * 10))
            << page << " never came round";
        ExpectBelowTheBand(std::string(page) + " Heading", "ChallengeSuccess Band");
    }
}

}  // namespace
}  // namespace flowtest
