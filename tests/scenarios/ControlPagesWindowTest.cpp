// The control settings page in a real window at every shape a player uses, in four languages, reached
// by taps from the home page (PROFILE, SETTINGS, CONTROLS) and then from a free ride's pause menu
// (SETTINGS, CONTROLS): in both its title is drawn as large as the menus' other page titles, each
// chooser's captions are whole on their buttons, which stand centred on the panel where the page is
// upright, its LAYOUT and BACK stand side by side on its panel, centred on it and taking taps, and
// the two pages lay them out alike. The menus' LAYOUT opens the layout editor with its handles clear
// of one another and of what the menus draw under it, each moving its own control; the pause's, once
// the player has chosen each control scheme there in turn, does the same for the ride's controls,
// every text on them readable under their handles' arrows and frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/Shared/LanguageManager.h"
#include "tests/support/CourseRideFixture.h"
#include "tests/support/GameWindowFixture.h"
#include "tests/support/LayoutEditorCheck.h"

namespace flowtest {
namespace {

using windowtest::Box;

struct PageCase {
    const char* shape;
    int width, height;  // pixels
    const char* language;
};

std::string Text(const Box& b) {
    return std::to_string(b.x0) + ".." + std::to_string(b.x1) + " x " + std::to_string(b.y0) + ".." +
           std::to_string(b.y1);
}

// The choosers, their captions and buttons; the board's for the kite on the thumb bar and on tilt.
struct Chooser {
    const char* caption;
    std::vector<const char*> buttons;
};
const Chooser cChoosers[] = {
    {"KiteControl Label", {"KiteControl ThumbBar", "KiteControl Tilt"}},
    {"BoardControl Label",
     {"BoardControl ThumbBar Tilt", "BoardControl ThumbBar Slider", "BoardControl ThumbBar Buttons"}},
    {"BoardControl Label", {"BoardControl Tilt Slider", "BoardControl Tilt Buttons"}}};

// The control schemes, by the kite's and the board's buttons.
struct Scheme {
    const char* kite;
    const char* board;
};
const Scheme cSchemes[] = {{"KiteControl ThumbBar", "BoardControl ThumbBar Tilt"},
                           {"KiteControl ThumbBar", "BoardControl ThumbBar Slider"},
                           {"KiteControl ThumbBar", "BoardControl ThumbBar Buttons"},
                           {"KiteControl Tilt", "BoardControl Tilt Buttons"},
                           {"KiteControl Tilt", "BoardControl Tilt Slider"}};

// Where the page stands: its title's, its buttons' and its panel's boxes.
struct Seen {
    Box title, layout, back, panel;
};

class ControlPagesWindow : public windowtest::WindowedFlow<CourseRideFixture>,
                           public ::testing::WithParamInterface<PageCase> {
protected:
    void SetUp() override {
        KS_SKIP_WITHOUT_DISPLAY();
        CourseRideFixture::SetUp();
        const std::string language = GetParam().language;
        LanguageManager::SetDeviceLanguageQuery([language] { return language; });
        windowtest::BootMainSceneWindowed(harness);
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(windowtest::ResizeWindow(*harness, GetParam().width, GetParam().height));
        ASSERT_TRUE(StepUntilState(GameState::OutGameMenus));
        harness->Step(40);  // the loading screen's halves slide away
    }
    bool Top(const std::string& name) { return TapReaches(harness->GetEngine().GetUI(), name); }
    bool TapOn(const std::string& name) { return TapWhenReachable(name, 20); }
    bool TapThrough(const std::vector<const char*>& buttons) {
        for (const char* button : buttons)
            if (!TapOn(button)) return false;
        harness->Step(30);
        return true;
    }
    const eng::Label* LabelOf(const std::string& name) {
        const eng::RectTransform* rt = harness->GetEngine().GetUI().FindElement(name);
        const eng::Label* label = rt ? rt->GetGameObject().GetComponent<eng::Label>() : nullptr;
        EXPECT_NE(label, nullptr) << name;
        return label;
    }
    // The page as it stands: its title as large as the menus' others (`titleSize`, canvas units:
    // the menus' and the pause's canvases are scaled alike) or smaller only as far as its line fills
    // its box, and LAYOUT and BACK taking taps side by side on the panel, the pair centred on it.
    Seen ExpectThePage(float titleSize, const char* where) {
        SCOPED_TRACE(where);
        const Seen seen{BoxOf("ControlSettingsPage Heading"), BoxOf("ControlSettingsLayoutButton"),
                        BoxOf("ControlSettingsBackButton"), BoxOf("ControlSettings Backdrop")};
        if (const eng::Label* title = LabelOf("ControlSettingsPage Heading")) {
            const float box = eng::RectTransform::Of(title->GetGameObject())->Width();
            EXPECT_TRUE(title->LaidOutFontSize() >= 0.95f * titleSize || title->TextSize().x >= 0.9f * box)
                << "the title is drawn at " << title->LaidOutFontSize() << ", the menus' others at "
                << titleSize;
        }
        for (const char* button : {"ControlSettingsLayoutButton", "ControlSettingsBackButton"}) {
            const Box b = BoxOf(button), p = seen.panel;
            EXPECT_TRUE(b.x0 >= p.x0 && b.x1 <= p.x1 && b.y0 >= p.y0 && b.y1 <= p.y1)
                << button << " " << Text(b) << " stands outside the panel " << Text(p);
            EXPECT_TRUE(Top(button)) << button << " takes no tap";
        }
        ExpectTheChoosers(seen.panel);
        const Box l = seen.layout, b = seen.back, p = seen.panel;
        EXPECT_LE(l.x1, b.x0) << "LAYOUT " << Text(l) << " is not left of BACK " << Text(b);
        EXPECT_NEAR(l.y0 + l.y1, b.y0 + b.y1, 4) << "LAYOUT and BACK are not on one row";
        EXPECT_NEAR(l.x0 + b.x1, p.x0 + p.x1, 6) << "LAYOUT and BACK stand off the panel's middle";
        return seen;
    }
    // The layout editor open: its handles apart, clear of what is drawn under it and of their
    // controls' texts, each moving its own control.
    void ExpectTheEditor() {
        editorcheck::ExpectHandlesClearAndOwnTheirDrags(
            *harness, {}, [this](eng::Vector2 from, eng::Vector2 to) { Drag(from, to); },
            [this](const std::string& name) { return Shot(name); });
    }
    // Each chooser on show: every button's caption whole on it and, where the page stands upright
    // (the chooser's caption over its row), the row of buttons centred on the panel.
    void ExpectTheChoosers(const Box& panel) {
        int shown = 0;
        for (const Chooser& chooser : cChoosers) {
            eng::Vector2 at;
            if (!harness->GetEngine().GetUI().ElementScreenCentre(chooser.buttons.front(), at)) continue;
            ++shown;
            Box row = BoxOf(chooser.buttons.front());
            for (const char* button : chooser.buttons) {
                const Box b = BoxOf(button);
                row = {std::min(row.x0, b.x0), std::min(row.y0, b.y0), std::max(row.x1, b.x1),
                       std::max(row.y1, b.y1)};
                const eng::Label* caption = LabelOf(std::string(button) + " Label");
                if (!caption) continue;
                const eng::RectTransform* box = eng::RectTransform::Of(caption->GetGameObject());
                EXPECT_TRUE(caption->TextSize().x <= box->Width() + 0.5f &&
                            caption->TextSize().y <= box->Height() + 0.5f && !caption->BreaksAWord())
                    << button << "'s caption \"" << caption->Text() << "\" is cut on its button";
            }
            const Box caption = BoxOf(chooser.caption);
            if (caption.y0 + caption.y1 >= 2 * row.y1) {
                EXPECT_NEAR(row.x0 + row.x1, panel.x0 + panel.x1, 6)
                    << chooser.buttons.front() << "'s row " << Text(row) << " stands off the panel's middle "
                    << Text(panel);
            }
        }
        EXPECT_EQ(shown, 2) << "not a kite and a board chooser on show";
    }
};

TEST_P(ControlPagesWindow, TheMenusAndThePauseShowOnePage) {
    ASSERT_TRUE(TapThrough({"ProfileButton", "PreferencesButton"}));
    const eng::Label* preferences = LabelOf("Preferences Title");
    ASSERT_NE(preferences, nullptr);
    const float menusTitle = preferences->LaidOutFontSize();
    ASSERT_TRUE(TapThrough({"PreferencesControlsButton"}));
    const Seen menus = ExpectThePage(menusTitle, "the menus' page");
    // The kite on the thumb bar: the board's other chooser, of three, in the row.
    ASSERT_TRUE(TapThrough({"KiteControl ThumbBar"}));
    {
        SCOPED_TRACE("the kite on the thumb bar");
        ExpectTheChoosers(menus.panel);
    }
    ASSERT_TRUE(TapThrough({"KiteControl Tilt"}));

    // Its layout editor, over the menus' rank bar.
    ASSERT_TRUE(TapThrough({"ControlSettingsLayoutButton"}));
    {
        SCOPED_TRACE("the menus' layout editor");
        ExpectTheEditor();
    }
    ASSERT_TRUE(TapThrough({"ControlLayoutsBackButton", "ControlSettingsBackButton", "PreferencesBackButton",
                            "ProfileBackButton", "FreerideButton", "ConditionsNextButton",
                            "KiteContinueButton", "BoardContinueButton", "LoadingPlayButton"}));
    harness->TapScreenPoint({0.5f * GetParam().width, 0.4f * GetParam().height});  // past the fly-ins
    ASSERT_TRUE(StepUntilState(GameState::InGame, 400));
    ASSERT_TRUE(TapThrough({"InGameMenuButton", "SettingsButton", "SettingsControlOptionsButton"}));
    const Seen pause = ExpectThePage(menusTitle, "the pause's page");
    const auto same = [](const Box& a, const Box& b) {
        return std::abs(a.x0 - b.x0) <= 2 && std::abs(a.x1 - b.x1) <= 2 && std::abs(a.y0 - b.y0) <= 2 &&
               std::abs(a.y1 - b.y1) <= 2;
    };
    EXPECT_TRUE(same(menus.title, pause.title)) << Text(menus.title) << " and " << Text(pause.title);
    EXPECT_TRUE(same(menus.layout, pause.layout)) << Text(menus.layout) << " and " << Text(pause.layout);
    EXPECT_TRUE(same(menus.back, pause.back)) << Text(menus.back) << " and " << Text(pause.back);
    EXPECT_TRUE(same(menus.panel, pause.panel)) << Text(menus.panel) << " and " << Text(pause.panel);

    // The pause's layout editor with each scheme, the ride's controls laid out afresh for it by
    // RESET (the slider's and the buttons' schemes keep one place for the bar).
    for (const Scheme& scheme : cSchemes) {
        SCOPED_TRACE(std::string("the pause's layout editor, ") + scheme.kite + ", " + scheme.board);
        ASSERT_TRUE(TapThrough(
            {scheme.kite, scheme.board, "ControlSettingsLayoutButton", "ControlLayoutsResetButton"}));
        ExpectTheEditor();
        ASSERT_TRUE(TapThrough({"ControlLayoutsBackButton"}));
    }
}

std::vector<PageCase> Cases() {
    std::vector<PageCase> cases;
    for (const PageCase& shape : {PageCase{"Landscape", 1280, 720, ""}, PageCase{"Upright", 540, 960, ""},
                                  PageCase{"NearSquare", 600, 700, ""}})
        for (const char* language : {"English", "French", "German", "Polish"})
            cases.push_back({shape.shape, shape.width, shape.height, language});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(ShapesAndLanguages, ControlPagesWindow, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<PageCase>& info) {
                             return std::string(info.param.shape) + info.param.language;
                         });

}  // namespace
}  // namespace flowtest
