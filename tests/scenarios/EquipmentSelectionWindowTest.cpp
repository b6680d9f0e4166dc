// The kite page drawn by the real renderer under a virtual X server: the kite's model in its colour
// over the point it stands under, a colour button per colour in that colour, and each stat bar
// filled as far as its value; on an upright window the model drawn clear of its bars, colours and
// arrows.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/QVA/QVACanvasGroup.h"
#include "game/QVA/UIBuild.h"
#include "game/UI/OutGame/EquipmentColorButton.h"
#include "game/UI/OutGame/EquipmentColorVariants.h"
#include "game/UI/OutGame/EquipmentStatsBar.h"
#include "game/UI/OutGame/EquipmentSwipeItem.h"
#include "game/UI/OutGame/Panel_EquipmentStats.h"
#include "game/UI/OutGame/Panel_EquipmentSwipeView.h"
#include "game/UI/OutGame/Panel_KiteSelection3D.h"
#include "game/UI/OutGame/UIManager_OutGame.h"
#include "game/UI/OutGame/UIModel3D.h"
#include "support/GameWindowFixture.h"

namespace {

using windowtest::Box;

class EquipmentSelectionWindow : public windowtest::GameWindowSmoke {
protected:
    void SetUp() override { Boot({.scene = 1, .scripted = true}); }
    static Box BoxOf(const eng::GameObject& o) {
        const eng::Rect r = eng::RectTransform::Of(o)->ScreenRect();
        return {static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.x + r.width),
                static_cast<int>(r.y + r.height)};
    }
    // Each of the page's bars in the warm colour along its value's share of its track.
    static void ExpectBarsFilled(const Panel_KiteSelection3D& page, const KiteSettings& kite,
                                 const eng::Texture& shot) {
        const std::vector<float> values = {kite.pTurnSpeed_Display, kite.pUpwind_Display, kite.pBoost_Display,
                                           kite.pHangtime_Display, kite.pKiteloop_Display};
        ASSERT_EQ(page.pStatsPanel->pStatBars.size(), values.size());
        for (size_t i = 0; i < values.size(); ++i) {
            SCOPED_TRACE(i);
            const Box track = BoxOf(page.pStatsPanel->pStatBars[i]->pFillImage->GetGameObject());
            const int row = (track.y0 + track.y1) / 2;
            int lit = 0;
            for (int x = track.x0; x < track.x1; ++x)
                lit += windowtest::Near(shot.GetPixel(x, row), uibuild::cSunset, 20) ? 1 : 0;
            EXPECT_NEAR(static_cast<float>(lit) / static_cast<float>(track.x1 - track.x0), values[i], 0.02f);
        }
    }
};

// Red above all: the first kite's first colour against the sea and the sky.
bool Reddish(eng::Color c) {
    return c.r > c.g + 0.2f && c.r > c.b + 0.2f;
}

TEST_F(EquipmentSelectionWindow, KitePageShowsModelColoursAndBars) {
    ASSERT_TRUE(StepUntilState(GameState::OutGameMenus, 1200));
    engine->Run(60);  // the loading screen slides away
    Menus()->FreerideRequested();
    Menus()->ConditionsNextRequested();
    Panel_KiteSelection3D* page = Menus()->pPanelKiteSelection.Get();
    ASSERT_NE(page, nullptr);
    EquipmentSwipeItem* item = page->pSwipeView->CurrentPage();
    ASSERT_NE(item, nullptr);
    const KiteSettings& kite = page->pKites[static_cast<size_t>(page->CurrentKiteID())];
    ASSERT_GE(kite.ColorVariants().size(), 2u);
    ASSERT_TRUE(Reddish(kite.ColorVariants()[0])) << "the test reads the first kite's red";
    auto shot = Shot(40, "kite_page");  // past the bars' rise and the model's wait
    ASSERT_NE(shot, nullptr);

    // The model: its colour around the locator, gone when its renderer is off.
    const eng::Vector3 locator = item->pModelLocator->Position();
    const Box model = windowtest::Around(locator, 120);
    const int red = windowtest::Count(*shot, model, Reddish);
    EXPECT_GT(red, 3000) << "the canopy's print over its locator";
    eng::MeshRenderer* renderer = item->Model()->pRenderer.Get();
    auto without = ShotWithout({renderer}, "kite_page_without_model");
    ASSERT_NE(without, nullptr);
    EXPECT_LT(windowtest::Count(*without, model, Reddish), red / 20);

    // One button per colour, each filled with its colour.
    const std::vector<eng::Ref<EquipmentColorButton>>& buttons = item->pColorOptions->pColorButtons;
    for (size_t k = 0; k < kite.ColorVariants().size(); ++k) {
        SCOPED_TRACE(k);
        ASSERT_LT(k, buttons.size());
        const Box fill = BoxOf(buttons[k]->pFill->GetGameObject());
        const eng::Vector2 centre{(fill.x0 + fill.x1) / 2.0f, (fill.y0 + fill.y1) / 2.0f};
        const int near = windowtest::Count(*shot, windowtest::Around(centre, 16, 16), [&](eng::Color c) {
            return windowtest::Near(c, kite.ColorVariants()[k], 12);
        });
        EXPECT_GT(near, 200);
    }

    ExpectBarsFilled(*page, kite, *shot);
}

#if KS_TEST_SDL
// A phone held upright (540 x 960, 9:16): the turning kite drawn above its colour row and bars and
// between the arrows. Where the model's pixels are is read as what changes when its renderer is off;
// none of it lies over another part, and the bars still fill as far as their values.
TEST_F(EquipmentSelectionWindow, UprightKitePageDrawsTheModelClearOfItsBars) {
    ASSERT_TRUE(StepUntilState(GameState::OutGameMenus, 1200));
    SDL_Window* window = SDL_GetWindowFromID(windowtest::WindowId());
    ASSERT_NE(window, nullptr);
    SDL_SetWindowSize(window, 540, 960);
    input.SetScreenSize(540, 960);  // the scripted device reports the turned screen
    engine->Run(60);                // the loading screen slides away
    ASSERT_EQ(static_cast<int>(engine->GetUI().ScreenSize().x), 540);
    Menus()->FreerideRequested();
    Menus()->ConditionsNextRequested();
    Panel_KiteSelection3D* page = Menus()->pPanelKiteSelection.Get();
    ASSERT_NE(page, nullptr);
    EquipmentSwipeItem* item = page->pSwipeView->CurrentPage();
    ASSERT_NE(item, nullptr);
    const KiteSettings& kite = page->pKites[static_cast<size_t>(page->CurrentKiteID())];
    // The first frame drawn after the window turned is drawn at its old size: one drawn frame first.
    ASSERT_NE(Shot(1, "kite_page_upright_first"), nullptr);
    auto shot = Shot(40, "kite_page_upright");  // past the bars' rise and the model's wait
    ASSERT_NE(shot, nullptr);
    ASSERT_EQ(shot->Width(), 540);
    auto without = ShotWithout({item->Model()->pRenderer.Get()}, "kite_page_upright_without_model");
    ASSERT_NE(without, nullptr);

    const windowtest::Found model = windowtest::FindChanges(*shot, *without, {0, 0, 540, 960});
    EXPECT_GT(model.pixels, 8000) << "the canopy, some 370 x 120 px at this depth";
    const eng::Vector3 locator = item->pModelLocator->Position();
    EXPECT_NEAR(model.meanX, locator.x, 40.0f);
    std::vector<std::pair<std::string, Box>> others = {
        {"stat bars", BoxOf(page->pStatsPanel->GetGameObject())},
        {"next arrow", BoxOf(page->pSwipeView->pLeftArrow->GetGameObject())},
        {"previous arrow", BoxOf(page->pSwipeView->pRightArrow->GetGameObject())},
    };
    for (const auto& button : item->pColorOptions->pColorButtons)
        if (button->GetGameObject().IsActiveInHierarchy())
            others.emplace_back(button->GetGameObject().Name(), BoxOf(button->GetGameObject()));
    for (const auto& [name, box] : others) {
        SCOPED_TRACE(name);
        EXPECT_EQ(windowtest::FindChanges(*shot, *without, box).pixels, 0);
    }

    ExpectBarsFilled(*page, kite, *shot);
}
#endif

}  // namespace
