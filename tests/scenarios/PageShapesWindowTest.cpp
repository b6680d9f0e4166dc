// The menus' pages drawn by the real renderer under a virtual X server at the window shapes players
// use, in the languages with the longest texts, each reached by clicks from the home page: the
// control settings' key list on the screen under the rows, the loading page's name within the screen, the
// achievement banner clear of the home page's title and of the challenge list's and kite school's
// BACK, and the kite and board pages' stat bars clear of their titles. Each text's ink is what
// changes when it alone is hidden for a frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/loop/Time.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/Shared/LanguageManager.h"
#include "game/UI/OutGame/AchievementsNotification.h"
#include "game/UI/OutGame/AchievementsNotificationManager.h"
#include "game/UI/OutGame/UIManager_OutGame.h"
#include "support/GameWindowFixture.h"

namespace {

#if KS_TEST_SDL
using windowtest::Box;
using windowtest::Found;

enum class Screen { ControlKeys, LoadingName, HomeBanner, ListBanner, SchoolBanner, KitePage, BoardPage };

struct PageCase {
    const char* name;
    Screen screen;
    int width, height;
    VzLLanguage language;
};
void PrintTo(const PageCase& c, std::ostream* os) {
    *os << c.name;
}

std::string Text(const Box& b) {
    return std::to_string(b.x0) + ".." + std::to_string(b.x1) + " x " + std::to_string(b.y0) + ".." +
           std::to_string(b.y1);
}

class PageShapesWindow : public windowtest::GameWindowRide, public ::testing::WithParamInterface<PageCase> {
protected:
    void SetUp() override {
        const PageCase& c = GetParam();
        Boot({.scene = 1, .width = c.width, .height = c.height});
    }
    Box BoxOf(const std::string& name) const {
        const eng::RectTransform* rt = engine->GetUI().FindElement(name);
        EXPECT_NE(rt, nullptr) << name;
        if (!rt) return {0, 0, 0, 0};
        const eng::Rect r = rt->ScreenRect();
        return {static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.x + r.width),
                static_cast<int>(r.y + r.height)};
    }
    // What the named element draws in this frame, the sea held still meanwhile.
    Found Ink(const std::string& name) {
        eng::GameObject* obj = engine->GetScene().Find(name);
        EXPECT_NE(obj, nullptr) << name;
        if (!obj) return {};
        eng::Time::SetTimeScale(0.0f);
        auto with = Shot(1, (name + " with").c_str());
        obj->SetActive(false);
        auto without = Shot(1, (name + " without").c_str());
        obj->SetActive(true);
        eng::Time::SetTimeScale(1.0f);
        if (!with || !without) return {};
        // Around its own box: the menus' pulsing buttons go on changing elsewhere.
        const Box box = BoxOf(name);
        return windowtest::FindChanges(
            *with, *without, {box.x0 - cAround, box.y0 - cAround, box.x1 + cAround, box.y1 + cAround});
    }
    static constexpr int cAround = 12;  // pixels round a text's box searched for its ink
    void ToMenusIn(VzLLanguage language) {
        ASSERT_TRUE(StepUntilState(GameState::OutGameMenus, 1200));
        LanguageManager::SetCurrentLanguage(language);
    }

    void ControlKeys();
    void LoadingName();
    void HomeBanner();
    void ListBanner();
    // A goal met on the last ride announced now; false when no banner slid in.
    bool Announce();
    void EquipmentPage(bool board);
};

// Every line of the key list stands on the screen, under the rows.
void PageShapesWindow::ControlKeys() {
    if (eng::Input::GetTiltSource() == eng::TiltSource::Accelerometer)
        GTEST_SKIP() << "this machine has an accelerometer: no keys stand in for it";
    ToMenusIn(GetParam().language);
    engine->Run(40);
    ASSERT_TRUE(Click("ProfileButton"));
    ASSERT_TRUE(Click("PreferencesButton"));
    ASSERT_TRUE(Click("PreferencesControlsButton"));
    engine->Run(40);
    const Box keys = BoxOf("ControlSettings Keys");
    const Box rows = BoxOf("ControlSettings Backdrop");
    const Found ink = Ink("ControlSettings Keys");
    ASSERT_GT(ink.pixels, 300) << "no keys drawn";
    EXPECT_GE(keys.y0, 0) << "the list " << Text(keys) << " runs off the screen's foot";
    EXPECT_LE(keys.y1, rows.y0 + 1) << "the list " << Text(keys) << " over the rows " << Text(rows);
    EXPECT_GE(keys.x0, 0);
    EXPECT_LE(keys.x1, GetParam().width);
    // Its last line drawn: ink down to its box's foot, within the padding.
    EXPECT_LT(ink.bounds.y0 - keys.y0, 20) << "ink " << Text(ink.bounds) << " in " << Text(keys);
}

// The name in big letters on the loading page's top half, whole between the screen's sides.
void PageShapesWindow::LoadingName() {
    ToMenusIn(GetParam().language);
    const Found ink = Ink("LoadingLogo");
    ASSERT_GT(ink.pixels, 1000) << "no name drawn";
    EXPECT_GE(ink.bounds.x0, 8) << "cut at the left: " << Text(ink.bounds);
    EXPECT_LE(ink.bounds.x1, GetParam().width - 8) << "cut at the right: " << Text(ink.bounds);
}

bool PageShapesWindow::Announce() {
    eng::Prefs::SetSignedInt("LastSessionJumpsLanded", 1);
    AchievementsNotificationManager& announcer = *Menus()->pAchievementsManager;
    announcer.Initialise();
    return RunUntil(
        [&] {
            const AchievementsNotification* n = announcer.CurrentNotification();
            return n && n->onShow() && !n->isAnimating();
        },
        300);
}

// A goal met on a ride, announced on the home page: the banner on show leaves the title's ink and the
// page's buttons clear.
void PageShapesWindow::HomeBanner() {
    ToMenusIn(GetParam().language);
    engine->Run(60);  // the loading screen slides away
    ASSERT_TRUE(Announce()) << "no banner";
    const Box banner = BoxOf("AchievementNotification");
    const Found title = Ink("Home Title");
    ASSERT_GT(title.pixels, 500) << "no title drawn";
    const bool overTitle = banner.x0 < title.bounds.x1 && title.bounds.x0 < banner.x1 &&
                           banner.y0 < title.bounds.y1 + 4 && title.bounds.y0 < banner.y1;
    EXPECT_FALSE(overTitle) << "the banner " << Text(banner) << " over the title " << Text(title.bounds);
    // Nor over the page's buttons.
    for (const char* button : {"FreerideButton", "ChallengesButton", "KiteSchoolButton",
                               "SavedRecordingsButton", "ProfileButton"}) {
        const Box b = BoxOf(button);
        EXPECT_FALSE(banner.x0 < b.x1 && b.x0 < banner.x1 && banner.y0 < b.y1 && b.y0 < banner.y1)
            << "the banner " << Text(banner) << " over " << button << " " << Text(b);
    }
}

// A page a finished ride returns to, with BACK at its foot: the challenge list, or the kite school
// after a lesson.
struct BannerPage {
    const char* opener;                 // the home page's button to it
    const char* back;                   // its BACK
    const char* title;                  // its title's text
    std::vector<const char*> contents;  // what it offers to press
};
const BannerPage& PageOf(Screen screen) {
    static const BannerPage list{
        "ChallengesButton", "ChallengesBackButton", "ChallengeMode Title", {"ChallengeModeView"}};
    static const BannerPage school{
        "KiteSchoolButton",
        "KiteSchoolBackButton",
        "KiteSchool Title",
        {"TutorialButton_KiteControl", "TutorialButton_BodyDragging", "TutorialButton_BoardStarts",
         "TutorialButton_BoardControl", "TutorialButton_ChangeDirection", "TutorialButton_CarvingTurns",
         "TutorialButton_FirstJumps", "TutorialButton_AdvancedJumping", "TutorialButton_Grabs"}};
    return screen == Screen::SchoolBanner ? school : list;
}

// A goal announced on the page: the banner on show leaves BACK, the title's ink and the page's
// contents clear, BACK pressable under it.
void PageShapesWindow::ListBanner() {
    const BannerPage& page = PageOf(GetParam().screen);
    ToMenusIn(GetParam().language);
    engine->Run(40);
    ASSERT_TRUE(Click(page.opener));
    engine->Run(40);
    ASSERT_TRUE(Announce()) << "no banner";
    const Box banner = BoxOf("AchievementNotification");
    const auto over = [&](const Box& b) {
        return banner.x0 < b.x1 && b.x0 < banner.x1 && banner.y0 < b.y1 && b.y0 < banner.y1;
    };
    std::vector<const char*> parts = page.contents;
    parts.push_back(page.back);
    for (const char* part : parts)
        EXPECT_FALSE(over(BoxOf(part)))
            << "the banner " << Text(banner) << " over " << part << " " << Text(BoxOf(part));
    const Found title = Ink(page.title);
    ASSERT_GT(title.pixels, 300) << "no title drawn";
    EXPECT_FALSE(over(title.bounds)) << "the banner " << Text(banner) << " over the title "
                                     << Text(title.bounds);
    eng::Vector2 centre;
    EXPECT_TRUE(Reachable(page.back, centre)) << "BACK cannot be pressed while the banner shows";
}

// The stat bars' shade starts below the title's ink with the page's gap between.
void PageShapesWindow::EquipmentPage(bool board) {
    ToMenusIn(GetParam().language);
    engine->Run(40);
    ASSERT_TRUE(Click("FreerideButton"));
    ASSERT_TRUE(Click("ConditionsNextButton"));
    if (board) {
        ASSERT_TRUE(Click("KiteContinueButton"));
    }
    engine->Run(40);
    const std::string page = board ? "BoardSelect" : "KiteSelect";
    const Box stats = BoxOf(board ? "BoardStatsBacking" : "KiteStatsBacking");
    const Found title = Ink(page + " Title");
    ASSERT_GT(title.pixels, 500) << "no title drawn";
    // The page's own gap between neighbours, 24 canvas units of a screen 720 high.
    const int gap = static_cast<int>(24.0f * static_cast<float>(GetParam().height) / 720.0f);
    const bool besideTitle = stats.x0 < title.bounds.x1 && title.bounds.x0 < stats.x1;
    EXPECT_TRUE(!besideTitle || stats.y1 + gap <= title.bounds.y0)
        << "the bars " << Text(stats) << " touch the title " << Text(title.bounds);
}

TEST_P(PageShapesWindow, TextsStandWholeAndApart) {
    switch (GetParam().screen) {
        case Screen::ControlKeys:
            ControlKeys();
            break;
        case Screen::LoadingName:
            LoadingName();
            break;
        case Screen::HomeBanner:
            HomeBanner();
            break;
        case Screen::ListBanner:
        case Screen::SchoolBanner:
            ListBanner();
            break;
        case Screen::KitePage:
            EquipmentPage(false);
            break;
        case Screen::BoardPage:
            EquipmentPage(true);
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pages, PageShapesWindow,
    ::testing::Values(
        PageCase{"KeysEnglishLandscape", Screen::ControlKeys, 1280, 720, VzLLanguage::English},
        PageCase{"KeysFrenchUpright", Screen::ControlKeys, 540, 960, VzLLanguage::French},
        PageCase{"KeysGermanUpright", Screen::ControlKeys, 540, 960, VzLLanguage::German},
        PageCase{"KeysPolishUpright", Screen::ControlKeys, 540, 960, VzLLanguage::Polish},
        PageCase{"KeysFrenchNearSquare", Screen::ControlKeys, 600, 700, VzLLanguage::French},
        PageCase{"KeysPolishNearSquare", Screen::ControlKeys, 600, 700, VzLLanguage::Polish},
        PageCase{"KeysFrenchWide", Screen::ControlKeys, 1280, 548, VzLLanguage::French},
        PageCase{"LoadingUpright", Screen::LoadingName, 540, 960, VzLLanguage::French},
        PageCase{"LoadingNearSquare", Screen::LoadingName, 600, 700, VzLLanguage::French},
        PageCase{"BannerEnglishLandscape", Screen::HomeBanner, 1280, 720, VzLLanguage::English},
        PageCase{"BannerFrenchUpright", Screen::HomeBanner, 540, 960, VzLLanguage::French},
        PageCase{"BannerFrenchNearSquare", Screen::HomeBanner, 600, 700, VzLLanguage::French},
        PageCase{"BannerFrenchWide", Screen::HomeBanner, 1280, 548, VzLLanguage::French},
        PageCase{"ListBannerEnglishLandscape", Screen::ListBanner, 1280, 720, VzLLanguage::English},
        PageCase{"ListBannerGermanUpright", Screen::ListBanner, 540, 960, VzLLanguage::German},
        PageCase{"ListBannerPolishUpright", Screen::ListBanner, 540, 960, VzLLanguage::Polish},
        PageCase{"ListBannerGermanNearSquare", Screen::ListBanner, 600, 700, VzLLanguage::German},
        PageCase{"SchoolBannerEnglishLandscape", Screen::SchoolBanner, 1280, 720, VzLLanguage::English},
        PageCase{"SchoolBannerGermanUpright", Screen::SchoolBanner, 540, 960, VzLLanguage::German},
        PageCase{"SchoolBannerPolishUpright", Screen::SchoolBanner, 540, 960, VzLLanguage::Polish},
        PageCase{"SchoolBannerPolishNearSquare", Screen::SchoolBanner, 600, 700, VzLLanguage::Polish},
        PageCase{"KiteEnglishLandscape", Screen::KitePage, 1280, 720, VzLLanguage::English},
        PageCase{"KiteFrenchLandscape", Screen::KitePage, 1280, 720, VzLLanguage::French},
        PageCase{"KiteFrenchWide", Screen::KitePage, 1280, 548, VzLLanguage::French},
        PageCase{"BoardFrenchLandscape", Screen::BoardPage, 1280, 720, VzLLanguage::French},
        PageCase{"BoardGermanWide", Screen::BoardPage, 1280, 548, VzLLanguage::German}),
    [](const ::testing::TestParamInfo<PageCase>& info) { return std::string(info.param.name); });
#endif

}  // namespace
