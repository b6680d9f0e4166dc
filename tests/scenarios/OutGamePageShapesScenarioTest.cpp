// Every out-game page in the real main scene, reached by taps, on landscape and upright screens:
// its title, the rank bar, its buttons and its rows' captions each on the screen and none over another,
// and back as they were when the screen turns back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/prefs/Prefs.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/QVA/QVANonDrawingGraphic.h"
#include "game/UI/OutGame/EquipmentSelectionPage.h"
#include "game/UI/OutGame/EquipmentSwipeItem.h"
#include "game/UI/OutGame/Panel_EquipmentSwipeView.h"
#include "support/GameFlowFixture.h"

namespace flowtest {
namespace {

class OutGamePageShapes : public GameFlowFixture {
protected:
    eng::UISystem& UI() { return harness->GetEngine().GetUI(); }
};

// A label's text block on the screen, in pixels, as its alignment places it in its rectangle.
eng::Rect TextBlock(const eng::Label& label, float pixelsPerUnit) {
    const eng::Rect r = eng::RectTransform::Of(label.GetGameObject())->ScreenRect();
    const eng::Vector2 size = label.TextSize() * pixelsPerUnit;
    const int a = static_cast<int>(label.Alignment());
    const float fx = static_cast<float>(a % 3) * 0.5f;         // left, centre, right
    const float fy = 1.0f - static_cast<float>(a / 3) * 0.5f;  // upper, middle, lower
    return {r.x + (r.width - size.x) * fx, r.y + (r.height - size.y) * fy, size.x, size.y};
}

bool UnderMask(const eng::GameObject& o) {
    for (const eng::Transform* t = o.GetTransform().Parent(); t; t = t->Parent())
        if (t->GetGameObject().GetComponent<eng::RectMask>()) return true;
    return false;
}

constexpr float cNameGap = 6.0f;  // canvas units between the title's line and a piece's name

struct Part {
    std::string name;
    eng::Rect r;
};

// The open page's title, the rank bar and the page's own buttons (those in a scrolled list come and
// go at its mask's edge; the hidden corner buttons draw nothing and are checked apart).
std::vector<Part> PartsOf(eng::UISystem& ui, const std::string& page, const std::string& title,
                          float pixelsPerUnit) {
    std::vector<Part> parts;
    const eng::RectTransform* root = ui.FindElement(page);
    const eng::RectTransform* titleRect = ui.FindElement(title);
    const eng::RectTransform* bar = ui.FindElement("XPBar");
    EXPECT_NE(root, nullptr) << page;
    EXPECT_NE(titleRect, nullptr) << title;
    EXPECT_NE(bar, nullptr);
    if (!root || !titleRect || !bar) return parts;
    const eng::Label* label = titleRect->GetGameObject().GetComponent<eng::Label>();
    EXPECT_NE(label, nullptr) << title;
    if (label) parts.push_back({"title", TextBlock(*label, pixelsPerUnit)});
    parts.push_back({"rank bar", bar->ScreenRect()});
    // A kite or board page's name, under the title.
    if (const auto* equipment = root->GetGameObject().GetComponent<EquipmentSelectionPage>()) {
        const EquipmentSwipeItem* item = equipment->pSwipeView->CurrentPage();
        EXPECT_NE(item, nullptr);
        if (item) parts.push_back({"piece name", TextBlock(*item->pEquipmentName, pixelsPerUnit)});
    }
    // The captions of rows of choices, beside or above their controls.
    for (const eng::Label* l : root->GetGameObject().GetComponentsInChildren<eng::Label>()) {
        const std::string& name = l->GetGameObject().Name();
        if (name.size() > 7 && name.ends_with("Caption"))
            parts.push_back({name, TextBlock(*l, pixelsPerUnit)});
    }
    for (const eng::Button* b : root->GetGameObject().GetComponentsInChildren<eng::Button>()) {
        const eng::GameObject& o = b->GetGameObject();
        if (UnderMask(o) || o.GetComponent<QVANonDrawingGraphic>()) continue;
        parts.push_back({o.Name(), eng::RectTransform::Of(o)->ScreenRect()});
    }
    return parts;
}

// The hidden corner buttons draw nothing: each stays the front element at its screen corner.
void ExpectHiddenButtonsReachable(eng::UISystem& ui, const std::string& page, eng::Vector2 screen) {
    const eng::RectTransform* root = ui.FindElement(page);
    if (!root) return;
    for (const eng::Button* b : root->GetGameObject().GetComponentsInChildren<eng::Button>()) {
        const eng::GameObject& o = b->GetGameObject();
        if (!o.GetComponent<QVANonDrawingGraphic>()) continue;
        const eng::Rect r = eng::RectTransform::Of(o)->ScreenRect();
        const bool left = r.x + 0.5f * r.width < 0.5f * screen.x,
                   low = r.y + 0.5f * r.height < 0.5f * screen.y;
        const eng::Vector2 corner{left ? r.XMin() + 2.0f : r.XMax() - 2.0f,
                                  low ? r.YMin() + 2.0f : r.YMax() - 2.0f};
        const std::vector<eng::RaycastResult> hits = ui.RaycastAll(corner);
        ASSERT_FALSE(hits.empty()) << o.Name();
        EXPECT_EQ(hits.front().gameObject, &o) << o.Name() << " covered at its corner";
    }
}

void ExpectApart(const std::vector<Part>& parts, eng::Vector2 screen) {
    for (size_t i = 0; i < parts.size(); ++i) {
        const eng::Rect& a = parts[i].r;
        EXPECT_TRUE(a.XMin() >= -0.5f && a.YMin() >= -0.5f && a.XMax() <= screen.x + 0.5f &&
                    a.YMax() <= screen.y + 0.5f)
            << parts[i].name << " off the screen: " << a.x << ", " << a.y << ", " << a.width << " x "
            << a.height;
        for (size_t j = i + 1; j < parts.size(); ++j)
            EXPECT_FALSE(a.Overlaps(parts[j].r))
                << parts[i].name << " over " << parts[j].name << ": " << a.x << ", " << a.y << ", " << a.width
                << " x " << a.height << " and " << parts[j].r.x << ", " << parts[j].r.y << ", "
                << parts[j].r.width << " x " << parts[j].r.height;
    }
}

struct Screen {
    int width, height;  // pixels
    const char* name;
};
const Screen cScreens[] = {
    {1280, 720, "16:9"}, {1024, 768, "4:3"},      {768, 1024, "3:4"},
    {720, 1280, "9:16"}, {540, 960, "540 x 960"}, {1280, 720, "back to 16:9"},
};

TEST_F(OutGamePageShapes, TitleRankBarAndButtonsKeepApartOnEveryPageAndShape) {
    Boot();
    eng::Prefs::SetSignedInt("Ziruzi", (1 << (static_cast<int>(UnlockType::Freeride) + 6)) |
                                           (1 << (static_cast<int>(UnlockType::Challenge) + 6)));
    ToMenus();
    harness->StepSeconds(0.6f);  // the loading screen's halves slide away
    const struct {
        const char* page;
        const char* title;
        std::vector<const char*> in, out;  // presses from the home page there and back
    } pages[] = {
        {"Home", "Home Title", {}, {}},
        {"KiteSchool", "KiteSchool Title", {"KiteSchoolButton"}, {"KiteSchoolBackButton"}},
        {"Conditions", "Conditions Title", {"FreerideButton"}, {"ConditionsBackButton"}},
        {"KiteSelect",
         "KiteSelect Title",
         {"FreerideButton", "ConditionsNextButton"},
         {"KiteBackButton", "ConditionsBackButton"}},
        {"BoardSelect",
         "BoardSelect Title",
         {"FreerideButton", "ConditionsNextButton", "KiteContinueButton"},
         {"BoardBackButton", "KiteBackButton", "ConditionsBackButton"}},
        {"Profile", "Profile Title", {"ProfileButton"}, {"ProfileBackButton"}},
        {"LifetimeStats",
         "LifetimeStats Title",
         {"ProfileButton", "LifetimeStatsButton"},
         {"LifetimeStatsBackButton", "ProfileBackButton"}},
        {"Preferences",
         "Preferences Title",
         {"ProfileButton", "PreferencesButton"},
         {"PreferencesBackButton", "ProfileBackButton"}},
        {"Achievements",
         "Achievements Title",
         {"ProfileButton", "AchievementsButton"},
         {"AchievementsBackButton", "ProfileBackButton"}},
        {"ControlSettingsPage",
         "ControlSettingsPage Heading",
         {"ProfileButton", "PreferencesButton", "PreferencesControlsButton"},
         {"ControlSettingsBackButton", "PreferencesBackButton", "ProfileBackButton"}},
        {"ControlLayoutsPage",
         "ControlLayoutsPage Hint",
         {"ProfileButton", "PreferencesButton", "PreferencesControlsButton", "ControlSettingsLayoutButton"},
         {"ControlLayoutsBackButton", "ControlSettingsBackButton", "PreferencesBackButton",
          "ProfileBackButton"}},
        {"ChallengeMode", "ChallengeMode Title", {"ChallengesButton"}, {"ChallengesBackButton"}},
        {"WatchReplays", "WatchReplays Title", {"SavedRecordingsButton"}, {"SavedRecordingsBackButton"}},
    };
    for (const auto& p : pages) {
        SCOPED_TRACE(p.page);
        for (const char* press : p.in) {
            ASSERT_TRUE(Press(press));
            harness->StepSeconds(0.5f);  // pages slide and fade
        }
        for (const Screen& s : cScreens) {
            SCOPED_TRACE(s.name);
            harness->Input().SetScreenSize(s.width, s.height);
            harness->Step(2);
            const eng::Vector2 screen{static_cast<float>(s.width), static_cast<float>(s.height)};
            const float pixelsPerUnit = screen.y / 720.0f;
            const std::vector<Part> parts = PartsOf(UI(), p.page, p.title, pixelsPerUnit);
            ExpectApart(parts, screen);
            ExpectHiddenButtonsReachable(UI(), p.page, screen);
            // A piece's name reads as its own line, not the title's second one.
            if (parts.size() > 2 && parts[2].name == "piece name") {
                EXPECT_GE(parts[0].r.YMin() - parts[2].r.YMax(), cNameGap * pixelsPerUnit);
            }
        }
        harness->Input().SetScreenSize(1280, 720);
        harness->Step(2);
        for (const char* press : p.out) {
            ASSERT_TRUE(Press(press));
            harness->StepSeconds(0.5f);
        }
    }
}

// The rank bar's info opened on each shape: on the screen, its text inside it, closed again.
TEST_F(OutGamePageShapes, RankInfoOpensWholeOnEveryShape) {
    Boot();
    ToMenus();
    harness->StepSeconds(0.6f);
    for (const Screen& s : cScreens) {
        SCOPED_TRACE(s.name);
        harness->Input().SetScreenSize(s.width, s.height);
        harness->Step(2);
        ASSERT_TRUE(Press("XPInfoButton"));
        harness->Step(2);
        const eng::RectTransform* info = UI().FindElement("XPInfo");
        ASSERT_NE(info, nullptr);
        const eng::Rect r = info->ScreenRect();
        EXPECT_TRUE(r.XMin() >= -0.5f && r.YMin() >= -0.5f && r.XMax() <= s.width + 0.5f &&
                    r.YMax() <= s.height + 0.5f)
            << r.x << ", " << r.y << ", " << r.width << " x " << r.height;
        const eng::RectTransform* text = UI().FindElement("InfoText");
        ASSERT_NE(text, nullptr);
        const eng::Label* label = text->GetGameObject().GetComponent<eng::Label>();
        EXPECT_LE(label->TextSize().y * static_cast<float>(s.height) / 720.0f,
                  text->ScreenRect().height + 0.5f)
            << "the text runs out of the popup";
        ASSERT_TRUE(Press("XPInfoCloseButton"));
        harness->Step(2);
        EXPECT_FALSE(info->GetGameObject().IsActiveInHierarchy());
    }
}

}  // namespace
}  // namespace flowtest
