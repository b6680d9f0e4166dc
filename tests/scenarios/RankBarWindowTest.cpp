// The menus' rank bar drawn by the real renderer with the longest rank names and figures: each text
// on one line inside its own box, none running into the other.
#include <gtest/gtest.h>

#include <string>

#include "engine/loc/Localization.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/QVA/UIBuild.h"
#include "game/UI/OutGame/UIManager_OutGame.h"
#include "game/UI/OutGame/XPBar.h"
#include "support/GameWindowFixture.h"

namespace {

using windowtest::Near;

class RankBarWindow : public windowtest::GameWindowSmoke {
protected:
    void SetUp() override { Boot({.scene = 1}); }
    void TearDown() override {
        eng::Localization::SetCurrentLanguage("English");
        GameWindowSmoke::TearDown();
    }
    static eng::Rect RectOf(const eng::Component& c) {
        return eng::RectTransform::Of(c.GetGameObject())->ScreenRect();
    }
    // Pixels near `want` inside `r` (`inside` true) or in `bar` outside `r` and `skip`.
    static int Count(const eng::Texture& shot, const eng::Rect& bar, const eng::Rect& r,
                     const eng::Rect& skip, eng::Color want, bool inside) {
        auto in = [](const eng::Rect& b, int x, int y) {
            return x >= b.x && x < b.x + b.width && y >= b.y && y < b.y + b.height;
        };
        int n = 0;
        for (int x = static_cast<int>(bar.x); x < static_cast<int>(bar.x + bar.width); ++x)
            for (int y = static_cast<int>(bar.y); y < static_cast<int>(bar.y + bar.height); ++y) {
                if (x < 0 || y < 0 || x >= shot.Width() || y >= shot.Height() || in(skip, x, y)) continue;
                if (in(r, x, y) == inside && Near(shot.GetPixel(x, y), want, 12)) ++n;
            }
        return n;
    }
};

TEST_F(RankBarWindow, TheLongestNamesAndFiguresStayInTheirBoxes) {
    ASSERT_TRUE(StepUntilState(GameState::OutGameMenus, 1200));
    engine->Run(60);  // the loading screen slides away
    UIManager_OutGame& menus = *engine->GetScene().FindObjectOfType<UIManager_OutGame>();
    XPBar& bar = *menus.pXpBar;
    const struct Case {
        const char* language;
        int xp;  // the widest figure of the rank
        const char* name;
    } cases[] = {{"Polish", 1750, "Średniozaawansowany"},
                 {"Dutch", 1000, "Gevorderde beginner"},
                 {"German", 99995, "Held"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        ASSERT_TRUE(eng::Localization::SetCurrentLanguage(c.language));
        bar.ShowStoredXP();  // back to the stored XP, then up to the case's
        while (bar.ShownXP() < c.xp) bar.AddArrivedDot();
        bar.UpdateXP();
        ASSERT_EQ(bar.pRankName->Text(), c.name);
        auto shot = Shot(1, (std::string("rank_bar_") + c.language).c_str());
        ASSERT_NE(shot, nullptr);
        // A broken line lands below its box and an overlong one runs into the other text, both on the
        // bar; the glyphs' edges, blended with the bar's shade, are left out by a narrow tolerance.
        const eng::Rect around = RectOf(bar);
        const eng::Rect help = eng::RectTransform::Of(*engine->GetScene().Find("XPInfoButton"))->ScreenRect();
        const eng::Rect name = RectOf(*bar.pRankName), score = RectOf(*bar.pRankScore);
        EXPECT_GT(Count(*shot, around, name, help, uibuild::cWhite, true), 60);
        EXPECT_EQ(Count(*shot, around, name, help, uibuild::cWhite, false), 0) << "the name left its box";
        EXPECT_GT(Count(*shot, around, score, help, uibuild::cSand, true), 40);
        EXPECT_EQ(Count(*shot, around, score, help, uibuild::cSand, false), 0) << "the figure left its box";
    }
}

}  // namespace
