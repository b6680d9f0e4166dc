// The kite and board pages in the real main scene, used by scripted taps and drags only: paging
// through the kites past the last one, a colour, the board, and the ride built with that choice; and
// the page's parts kept apart on every shape of screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/KiteSurf/Board/BoardManager.h"
#include "game/KiteSurf/Kite/KiteManager.h"
#include "game/QVA/QVACanvasGroup.h"
#include "game/UI/OutGame/EquipmentColorButton.h"
#include "game/UI/OutGame/EquipmentColorVariants.h"
#include "game/UI/OutGame/EquipmentSelectionPage.h"
#include "game/UI/OutGame/EquipmentStatsBar.h"
#include "game/UI/OutGame/EquipmentSwipeItem.h"
#include "game/UI/OutGame/Panel_BoardSelection3D.h"
#include "game/UI/OutGame/Panel_EquipmentStats.h"
#include "game/UI/OutGame/Panel_EquipmentSwipeView.h"
#include "game/UI/OutGame/Panel_KiteSelection3D.h"
#include "game/UI/OutGame/UIModel3D.h"
#include "support/GameFlowFixture.h"

namespace {

using flowtest::GameFlowFixture;

class EquipmentSelectionScenario : public GameFlowFixture {
protected:
    // A stored profile with free riding unlocked, booted to the home page with the loading screen gone.
    void BootToHome() {
        Boot();
        eng::Prefs::SetSignedInt("Ziruzi", 1 << (static_cast<int>(UnlockType::Freeride) + 6));
        ToMenus();
        harness->StepSeconds(0.6f);
    }
    Panel_KiteSelection3D* KitePage() const { return Menus()->pPanelKiteSelection.Get(); }
    Panel_BoardSelection3D* BoardPage() const { return Menus()->pPanelBoardSelection.Get(); }

    // A finger dragged right to left across the middle of the screen: the next piece.
    void DragToNext() {
        const eng::Vector2 from{900.0f, 360.0f}, to{500.0f, 360.0f};
        harness->Input().SetTouch(0, from);
        harness->Step();
        harness->Input().SetTouch(0, {700.0f, 360.0f});
        harness->Step();
        harness->Input().SetTouch(0, to);
        harness->Step();
        harness->Input().ReleaseTouch(0, to);
        harness->Step();
        harness->StepSeconds(0.5f);  // the pages slide
    }
    // A tap on the centre of the current page's element of that name.
    void TapOnPage(const EquipmentSwipeItem& page, const std::string& name) {
        eng::Transform* t = page.GetGameObject().GetTransform().Find(name);
        ASSERT_NE(t, nullptr) << name;
        const eng::Rect r = eng::RectTransform::Of(t->GetGameObject())->ScreenRect();
        harness->TapScreenPoint({r.x + r.width / 2.0f, r.y + r.height / 2.0f});
        harness->Step(3);
    }
    void ExpectBarsShow(const Panel_EquipmentStats& stats, const std::vector<float>& values) {
        ASSERT_EQ(stats.pStatBars.size(), values.size());
        for (size_t i = 0; i < values.size(); ++i) {
            EXPECT_FALSE(stats.pStatBars[i]->Changing()) << i;
            EXPECT_EQ(stats.pStatBars[i]->CurrentValue(), values[i]) << i;
        }
    }
    static std::vector<float> KiteBars(const KiteSettings& k) {
        return {k.pTurnSpeed_Display, k.pUpwind_Display, k.pBoost_Display, k.pHangtime_Display,
                k.pKiteloop_Display};
    }
};

TEST_F(EquipmentSelectionScenario, KiteColourAndBoardChosenByTouchReachTheRide) {
    BootToHome();
    Settings().SetKiteID(0);  // the kite school's kite, never on offer
    Settings().SetBoardID(0);
    ASSERT_TRUE(Press("FreerideButton"));
    ASSERT_TRUE(Press("ConditionsNextButton"));
    ASSERT_EQ(Menus()->MenuState(), OutGameMenuState::MenuKiteSelect);
    const std::vector<int> offered = KitePage()->OfferedIDs();
    ASSERT_GE(offered.size(), 3u);
    EXPECT_EQ(KitePage()->CurrentKiteID(), offered.front());

    // The bars rise from 0 to the first kite's values within the swipe time; its model waits, then turns.
    const std::vector<KiteSettings>& kites = KitePage()->pKites;
    harness->StepSeconds(KitePage()->pSwipeView->animationTime());
    ExpectBarsShow(*KitePage()->pStatsPanel, KiteBars(kites[static_cast<size_t>(offered.front())]));
    UIModel3D* model = KitePage()->pSwipeView->CurrentPage()->Model();
    harness->StepSeconds(1.0f);
    EXPECT_TRUE(model->Animating());
    EXPECT_GT(model->AnimationSpeed(), 0.0f);

    // Page by page to the last kite, and one drag more: it stays there.
    for (size_t i = 1; i < offered.size() + 1; ++i) {
        DragToNext();
        const int expected = offered[std::min(i, offered.size() - 1)];
        EXPECT_EQ(KitePage()->CurrentKiteID(), expected) << "drag " << i;
        ExpectBarsShow(*KitePage()->pStatsPanel, KiteBars(kites[static_cast<size_t>(expected)]));
    }
    const int kite = offered.back();
    ASSERT_GE(kites[static_cast<size_t>(kite)].ColorVariants().size(), 2u);
    TapOnPage(*KitePage()->pSwipeView->CurrentPage(), "ColorButton1");
    EXPECT_EQ(KitePage()->CurrentColorID(), 1);

    ASSERT_TRUE(Press("KiteContinueButton"));
    EXPECT_EQ(Settings().KiteID(), kite);
    EXPECT_EQ(Settings().KiteColorID(), 1);
    ASSERT_EQ(Menus()->MenuState(), OutGameMenuState::MenuBoardSelect);
    EXPECT_EQ(Settings().BoardID(), 0) << "the board on show is stored at once";

    // Back on the kite page it opens on the kite and colour just stored.
    ASSERT_TRUE(Press("BoardBackButton"));
    EXPECT_EQ(KitePage()->CurrentKiteID(), kite);
    EXPECT_EQ(KitePage()->CurrentColorID(), 1);
    ASSERT_TRUE(Press("KiteContinueButton"));

    // The arrows page too, and fade out at the list's ends.
    ASSERT_TRUE(Press("BoardSwipeViewNextButton"));
    harness->StepSeconds(0.5f);
    EXPECT_EQ(Settings().BoardID(), 1);
    ASSERT_TRUE(Press("BoardSwipeViewPrevButton"));
    harness->StepSeconds(0.5f);
    EXPECT_EQ(Settings().BoardID(), 0);
    const QVACanvasGroup* prev = BoardPage()->pSwipeView->pRightArrow.Get();
    ASSERT_NE(prev, nullptr);
    EXPECT_FALSE(prev->GetGameObject().IsActiveInHierarchy()) << "faded out on the first board";
    DragToNext();
    EXPECT_EQ(Settings().BoardID(), 1);
    ASSERT_TRUE(Press("BoardContinueButton"));
    ASSERT_EQ(State(), GameState::GameInitialisation);
    ASSERT_TRUE(harness->StepUntil([&] { return LoadingScreen()->PlayButtonShowing(); }, 600));
    EXPECT_EQ(Settings().KiteID(), kite);
    EXPECT_EQ(Settings().KiteColorID(), 1);
    EXPECT_EQ(Settings().BoardID(), 1);

    // The ride flies that kite on its own lines and stands on that board; the menus' models are gone.
    KiteManager* kiteManager = harness->FindObjectOfType<KiteManager>();
    ASSERT_NE(kiteManager, nullptr);
    ASSERT_TRUE(kiteManager->HasKiteModel());
    EXPECT_NEAR(kiteManager->KiteModel()->GetTransform().LocalPosition().y,
                kites[static_cast<size_t>(kite)].LineLength(), 1e-3f);
    BoardManager* board = harness->FindObjectOfType<BoardManager>();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->CurrentBoardID(), 1);
    EXPECT_TRUE(harness->FindObjectsOfType<UIModel3D>(true).empty());
}

// The screen (pixels) a page's model covers over a whole turn: every vertex of its meshes at each
// 15 degrees about the up axis, seen through the menus' 3D camera.
eng::Rect SweptByModel(UIModel3D& model, const eng::Camera& camera) {
    eng::Transform& t = model.GetGameObject().GetTransform();
    const eng::Quaternion start = t.LocalRotation();
    float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
    for (int degrees = 0; degrees < 360; degrees += 15) {
        t.SetLocalRotation(start * eng::Quaternion::Euler(0.0f, static_cast<float>(degrees), 0.0f));
        for (const eng::MeshFilter* filter :
             model.GetGameObject().GetComponentsInChildren<eng::MeshFilter>()) {
            if (!filter->SharedMesh()) continue;
            const eng::Transform& ft = filter->GetGameObject().GetTransform();
            for (const eng::Vector3& v : filter->SharedMesh()->Vertices()) {
                const eng::Vector3 p = camera.WorldToScreenPoint(ft.TransformPoint(v));
                x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
                y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
            }
        }
    }
    t.SetLocalRotation(start);
    return {x0, y0, x1 - x0, y1 - y0};
}

// Model, arrows, colour buttons, stat bars and footer buttons of the open kite or board page, each on
// the screen and none over another, on the shape of screen now set.
void ExpectPartsApart(const EquipmentSelectionPage& page, const std::string& footerPrefix,
                      eng::Vector2 screen) {
    struct Part {
        std::string name;
        eng::Rect r;
    };
    std::vector<Part> parts;
    auto rectOf = [](const eng::GameObject& o) { return eng::RectTransform::Of(o)->ScreenRect(); };
    EquipmentSwipeItem* item = page.pSwipeView->CurrentPage();
    ASSERT_NE(item, nullptr);
    ASSERT_NE(item->Model(), nullptr);
    const eng::Rect model = SweptByModel(*item->Model(), *page.pCameraUI3D);
    EXPECT_GT(model.width, 0.25f * std::min(screen.x, screen.y)) << "the piece stays a good size";
    parts.push_back({"model", model});
    parts.push_back({"next arrow", rectOf(page.pSwipeView->pLeftArrow->GetGameObject())});
    parts.push_back({"previous arrow", rectOf(page.pSwipeView->pRightArrow->GetGameObject())});
    for (const auto& button : item->pColorOptions->pColorButtons)
        if (button->GetGameObject().IsActiveInHierarchy())
            parts.push_back({button->GetGameObject().Name(), rectOf(button->GetGameObject())});
    parts.push_back({"stat bars", rectOf(page.pStatsPanel->GetGameObject())});
    for (const char* footer : {"BackButton", "ContinueButton"}) {
        const eng::Transform* button = page.GetGameObject().GetTransform().Find(footerPrefix + footer);
        ASSERT_NE(button, nullptr) << footerPrefix << footer;
        parts.push_back({footer, rectOf(button->GetGameObject())});
    }
    for (size_t i = 0; i < parts.size(); ++i) {
        const eng::Rect& a = parts[i].r;
        EXPECT_TRUE(a.XMin() >= 0.0f && a.YMin() >= 0.0f && a.XMax() <= screen.x && a.YMax() <= screen.y)
            << parts[i].name << " off the screen: " << a.x << ", " << a.y << ", " << a.width << " x "
            << a.height;
        for (size_t j = i + 1; j < parts.size(); ++j)
            EXPECT_FALSE(a.Overlaps(parts[j].r)) << parts[i].name << " over " << parts[j].name;
    }
}

// Landscape and upright screens, the window resized while a page is open and each page opened anew:
// the model clear of the arrows at the sides, of its colour buttons and of the stat bars.
TEST_F(EquipmentSelectionScenario, ModelArrowsColoursAndBarsKeepApartOnEveryScreenShape) {
    BootToHome();
    Settings().SetKiteID(1);
    ASSERT_TRUE(Press("FreerideButton"));
    ASSERT_TRUE(Press("ConditionsNextButton"));
    const struct {
        int width, height;  // pixels
        const char* name;
    } screens[] = {
        {1280, 720, "16:9"},     {1024, 768, "4:3"},          {960, 800, "6:5, the narrowest side by side"},
        {800, 800, "1:1"},       {768, 1024, "3:4"},          {720, 1280, "9:16"},
        {540, 960, "540 x 960"}, {1280, 720, "back to 16:9"},
    };
    for (const auto& s : screens) {
        SCOPED_TRACE(s.name);
        harness->Input().SetScreenSize(s.width, s.height);
        harness->Step(2);
        const eng::Vector2 screen{static_cast<float>(s.width), static_cast<float>(s.height)};
        {
            SCOPED_TRACE("kite page, resized while open");
            ExpectPartsApart(*KitePage(), "Kite", screen);
        }
        ASSERT_TRUE(Press("KiteContinueButton"));
        harness->Step(2);
        {
            SCOPED_TRACE("board page");
            ExpectPartsApart(*BoardPage(), "Board", screen);
        }
        ASSERT_TRUE(Press("BoardBackButton"));
        harness->Step(2);
        {
            SCOPED_TRACE("kite page, opened anew");
            ExpectPartsApart(*KitePage(), "Kite", screen);
        }
    }
}

}  // namespace
