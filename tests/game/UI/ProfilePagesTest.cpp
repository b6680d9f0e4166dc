// The texts of the lifetime statistics page, its columns by language, the profile page's hidden
// sequence, the loading screen's tip and the jump statistics box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/QVA/UIBuild.h"
#include "game/Shared/LoadScreenElement.h"
#include "game/UI/InGame/Panel_JumpStats.h"
#include "game/UI/OutGame/Panel_LifetimeStats.h"
#include "game/UI/OutGame/Panel_Profile.h"
#include "game/UI/OutGame/TipsFactsAndInfoTextPanel.h"
#include "support/GameFlowFixture.h"

namespace {

using flowtest::GameFlowFixture;

// Each row holds text that is already formatted, since the helpers run while the table is built.
// Fractions are cut rather than rounded, and several inputs are chosen to show it: 999.96 would
// round to 1000.0 but gives 999.9, and 12345.9 would round to 12,346 but gives 12,345. For the
// time, 3725.9 s is 3600 + 120 + 5.9, so 01h 02m 05s.
TEST(LifetimeStatsTexts, FormatsEveryKindOfValue) {
    using namespace lifetimestats;
    const struct {
        const char* name;
        std::string text, expected;
    } cases[] = {
        {"no time", Time(0.0f), "00h 00m 00s"},
        {"an hour and a bit", Time(3725.9f), "01h 02m 05s"},
        {"no sessions", Count(0), "0"},
        {"grouped count", Count(12345), "12,345"},
        {"no jumps", Jumps(0, 0), "0 / 0"},
        {"none landed", Jumps(0, 5), "0 / 5"},
        {"grouped jumps", Jumps(1200, 3400), "1,200 / 3,400"},
        {"no percentage without jumps", JumpPercentage(0, 0), ""},
        {"none landed rate", JumpPercentage(0, 5), "(0.0%)"},
        {"two of five", JumpPercentage(2, 5), "(40.0%)"},
        {"one of three truncated", JumpPercentage(1, 3), "(33.3%)"},
        {"height below a thousand truncated", TotalHeight(999.96f), "999.9m"},
        {"height from a thousand", TotalHeight(1000.5f), "1,000 m"},
        {"short distance", Distance(12.37f), "12.3 km"},
        {"long distance", Distance(12345.9f), "12,345 km"},
    };
    // EXPECT rather than ASSERT, so that one wrong text does not hide the rows after it; the name
    // tells which row failed.
    for (const auto& c : cases) EXPECT_EQ(c.text, c.expected) << c.name;
}

// A layout is looked up by language and comes back as a pointer, null where the language has no
// row. The exact float comparisons hold because the expected positions and widths are whole
// numbers, which a float stores without error.
TEST(LifetimeStatsTexts, ColumnsFollowTheLanguage) {
    using lifetimestats::ColumnsFor;
    const struct {
        VzLLanguage language;
        float c1x, c1w, c2x, c2w, c4x;
    } cases[] = {
        {VzLLanguage::English, -250, 200, 170, 250, 260}, {VzLLanguage::Swedish, -250, 200, 170, 250, 260},
        {VzLLanguage::French, -280, 200, 200, 340, 280},  {VzLLanguage::Italian, -270, 200, 200, 320, 280},
        {VzLLanguage::German, -260, 200, 200, 300, 280},  {VzLLanguage::Portuguese, -260, 200, 200, 280, 260},
        {VzLLanguage::Polish, -250, 210, 210, 300, 260},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.language));
        const lifetimestats::ColumnLayout* row = ColumnsFor(c.language);
        // ASSERT, because the checks below read through the pointer.
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->column1X, c.c1x);
        EXPECT_EQ(row->column1Width, c.c1w);
        EXPECT_EQ(row->column2X, c.c2x);
        EXPECT_EQ(row->column2Width, c.c2w);
        EXPECT_EQ(row->column4X, c.c4x);
    }
    // A language without a row gets null and not some default layout, so a caller has to test the
    // pointer before reading it.
    EXPECT_EQ(ColumnsFor(VzLLanguage::None), nullptr);
    EXPECT_EQ(ColumnsFor(static_cast<VzLLanguage>(42)), nullptr);
}

// Brings the game up to the menus before each test, so the bodies can start from a loaded profile
// and existing menu pages.
class ProfilePages : public GameFlowFixture {
protected:
    void SetUp() override {
        // The base set-up comes first, then the boot, then the walk to the menus; each step builds
        // on the one before.
        GameFlowFixture::SetUp();
        Boot();
        ToMenus();
    }
    Pallix& Profile() const { return *Pallix::instance(); }
};

// Presses of the hidden buttons and how often the sea setting flips: a wrong press restarts the
// sequence, itself counting as its first step when it can be.
TEST_F(ProfilePages, HiddenSequenceTogglesTheSeaSetting) {
    // A full run is 0, 0, 3, 1, 2, after which the progress is back at 0. In the third row the 2
    // pressed in place of 1 clears the progress, so the closing 1, 2 lead nowhere. In the fourth
    // the extra 0 must not cost a step, as 3, 1, 2 straight after it still finish the run. Presses
    // of 4 and -1 leave the progress alone instead of clearing it.
    const struct {
        const char* name;
        std::vector<int> presses;
        int toggles;
        int progressAfter;
    } cases[] = {
        {"the sequence", {0, 0, 3, 1, 2}, 1, 0},
        {"twice", {0, 0, 3, 1, 2, 0, 0, 3, 1, 2}, 2, 0},
        {"a wrong press restarts", {0, 0, 3, 2, 1, 2}, 0, 0},
        {"an extra first press still leads in", {0, 0, 0, 3, 1, 2}, 1, 0},
        {"a wrong press that starts it again", {0, 0, 3, 0, 0, 3, 1, 2}, 1, 0},
        {"indices off the buttons are ignored", {0, 4, 0, -1, 3, 1, 2}, 1, 0},
        {"part of it", {0, 0, 3}, 0, 3},
    };
    Panel_Profile* page = harness->FindObjectOfType<Panel_Profile>(true);
    ASSERT_NE(page, nullptr);
    // All rows share one page, so progress left by one must be cleared before the next. Button 1
    // is pressed in a loop because one press may not do it: from progress 3 it is the correct
    // fourth step, and the second press is the wrong one that clears.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        while (page->PinkScreenCheat() != 0) page->CheatButtonPressed(1);  // a clean start
        // The setting is not put back between rows, so the end state is judged against its value
        // here and not against a fixed one.
        const bool before = Profile().FixPinkSea();
        int flips = 0;
        for (int press : c.presses) {
            // Flips are counted press by press, because two flips cancel out: the row "twice" ends
            // on the value it began with, and a look at the end alone would miss both.
            const bool was = Profile().FixPinkSea();
            page->CheatButtonPressed(press);
            if (Profile().FixPinkSea() != was) ++flips;
        }
        EXPECT_EQ(flips, c.toggles);
        EXPECT_EQ(page->PinkScreenCheat(), c.progressAfter);
        EXPECT_EQ(Profile().FixPinkSea(), c.toggles % 2 == 1 ? !before : before);
    }
}

// Every tip drawn suits the mode and the unlocks; a mode that admits none falls back to the first.
TEST_F(ProfilePages, TipSuitsTheComingSession) {
    // Held by reference, so that the address of the first tip can be compared with the returned
    // pointer at the end.
    const std::vector<LoadScreenElement>& tips = Profile().LoadScreenTipsFactsAndInfo();
    ASSERT_FALSE(tips.empty());
    auto unlocked = [this](UnlockType u) { return Profile().FeatureUnlocked(u); };
    // A fixed seed makes the random draws, and so any failure, repeatable.
    eng::Random::Seed(7);
    for (GameMode mode : {GameMode::Tutorial, GameMode::Freeride, GameMode::ChallengeMode}) {
        SCOPED_TRACE(static_cast<int>(mode));
        Settings().SetGameMode(mode);
        // Tips are picked at random, so a single draw could suit the mode by luck; forty per mode
        // make an unsuitable one likely to turn up.
        for (int draw = 0; draw < 40; ++draw) {
            const LoadScreenElement* tip = TipsFactsAndInfoTextPanel::GetTipFactOrInfo();
            ASSERT_NE(tip, nullptr);
            EXPECT_TRUE(tip->AppliesTo(mode, unlocked)) << tip->id;
            EXPECT_FALSE(tip->unlocksRequired.jumps) << "jumps are locked on a fresh profile";
        }
    }
    // No tip admits this mode, so the call must still return a usable pointer, the first tip, and
    // log the reason once. The capture is created after the draws above to keep the count to this
    // one call.
    Settings().SetGameMode(GameMode::None);
    eng::LogCapture log;
    EXPECT_EQ(TipsFactsAndInfoTextPanel::GetTipFactOrInfo(), &tips.front());
    EXPECT_EQ(log.Count("No applicable tips, facts or info!"), 1);
}

// The loading screen into a session shows a tip of the kite school for a lesson, drawn by the panel.
TEST_F(ProfilePages, LoadingScreenTipIsDrawnByItsPanel) {
    // Mode and lesson are set before the session is built, because the panel draws its tip on the
    // way into it.
    Settings().SetGameMode(GameMode::Tutorial);
    Settings().SetTutorial(TutorialType::KiteControl);
    BuildSession();
    auto* panel = harness->FindObjectOfType<TipsFactsAndInfoTextPanel>(true);
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->pBody.Get(), nullptr);
    // The test sees the panel's text but not which tip was picked, so it looks for any kite school
    // tip whose translation equals that text.
    bool found = false;
    for (const LoadScreenElement& tip : Profile().LoadScreenTipsFactsAndInfo())
        if (tip.gameModes.kiteSchool && eng::Localization::Translate(tip.TermKey()) == panel->pBody->Text())
            found = true;
    EXPECT_TRUE(found) << panel->pBody->Text();
}

// The box moves to x = 4 when three things hold together: challenge mode, a zone or blitz
// challenge, and the action camera on. The last three rows each break one of them; free ride keeps
// the zone challenge set to show that the mode counts too.
TEST_F(ProfilePages, JumpStatsBoxMovesAsideOnlyBesideTheActionCamera) {
    const struct {
        const char* name;
        GameMode mode;
        ChallengeType kind;
        bool actionCamera;
        float expectedX;
    } cases[] = {
        {"zone with the camera", GameMode::ChallengeMode, ChallengeType::CompZone, true, 4.0f},
        {"blitz with the camera", GameMode::ChallengeMode, ChallengeType::DownwindBlitz, true, 4.0f},
        {"zone without the camera", GameMode::ChallengeMode, ChallengeType::CompZone, false, -300.0f},
        {"time trial", GameMode::ChallengeMode, ChallengeType::TimeTrial, true, -300.0f},
        {"free ride", GameMode::Freeride, ChallengeType::CompZone, true, -300.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new box for each row, since Initialise overwrites the stored positions and a used box
        // would carry the last row's x.
        eng::RectTransform* rt =
            eng::CreateUIElement(harness->GetScene(), "JumpStats", static_cast<eng::Transform*>(nullptr));
        rt->SetAnchoredPosition({-300.0f, 50.0f});
        auto* box = rt->GetGameObject().AddComponent<Panel_JumpStats>();
        // Both positions start at the same place, so any change of x below comes from Initialise.
        box->pOffScreenPosition = {-300.0f, 50.0f, 0.0f};
        box->pOnScreenPosition = {-300.0f, 50.0f, 0.0f};
        // The settings and the camera flag go in before Initialise, which chooses the position
        // from them.
        Settings().SetGameMode(c.mode);
        Settings().SetChallenge(c.kind);
        Profile().SetActionCameraOn(c.actionCamera);
        box->Initialise();
        EXPECT_EQ(rt->AnchoredPosition().x, c.expectedX);
        // The move is sideways only; y must stay as it was placed.
        EXPECT_EQ(rt->AnchoredPosition().y, 50.0f);
        EXPECT_EQ(box->pOnScreenPosition.x, c.expectedX);
        EXPECT_EQ(box->pOffScreenPosition.x, c.expectedX);
    }
}

// Values are cut to one decimal: 2.99 gives "2.9", where rounding would give "3.0".
TEST_F(ProfilePages, JumpStatsBoxWritesTruncatedValues) {
    eng::RectTransform* rt =
        eng::CreateUIElement(harness->GetScene(), "JumpStats", static_cast<eng::Transform*>(nullptr));
    auto* box = rt->GetGameObject().AddComponent<Panel_JumpStats>();
    // The labels are attached by hand before Show, which writes the two values into them.
    box->heightValue =
        uibuild::Text(harness->GetScene(), "Height", rt, uibuild::Fill(), "", 20, uibuild::cWhite);
    box->hangTimeValue =
        uibuild::Text(harness->GetScene(), "Hang", rt, uibuild::Fill(), "", 20, uibuild::cWhite);
    box->Show(2.99f, 1.05f);
    EXPECT_EQ(box->heightValue->Text(), "2.9");
    EXPECT_EQ(box->hangTimeValue->Text(), "1.0");
    // Either state passes, so the test does not depend on how long the box takes to appear.
    EXPECT_TRUE(box->isAnimating() || box->onShow());
}

}  // namespace
