#include "game/UI/OutGame/AchievementsTemplates.h"

#include <memory>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "game/QVA/UIBuild.h"
#include "game/UI/General/ShapePlacement.h"
#include "game/UI/OutGame/AchievementItem.h"
#include "game/UI/OutGame/AchievementsNotification.h"
#include "game/UI/OutGame/AchievementsNotificationManager.h"
#include "game/UI/OutGame/MenuArt.h"
#include "game/UI/OutGame/Panel_Achievements.h"
#include "game/UI/OutGame/Panel_Loading.h"
#include "game/UI/OutGame/ScrollView_AchievementsContent.h"
#include "game/UI/OutGame/XPBarTemplate.h"
#include "game/UI/OutGame/XpRewardStars.h"
#include "game/UI/OutGame/XpRewardStarsTemplate.h"

namespace {
constexpr float cBannerWidth = 440.0f;  // at most; placed clear of the rank bar by the banner
// Beside the bar it keeps within the bar's band, above where every page's title starts; at the foot
// of an upright screen, narrower, it has the height for a long goal's four lines.
constexpr float cBannerHeight = 68.0f;
constexpr float cFootBannerHeight = 96.0f;
constexpr float cBannerTop = 6.0f;  // canvas units below the top edge when on show beside the bar
static_assert(cBannerTop + cBannerHeight <= cXPBarClearance);
constexpr float cBannerGap = 16.0f;     // canvas units between the banner and the bar
constexpr float cBannerStars = 150.0f;  // canvas units of the reward stars at the right end
constexpr float cDescriptionSize = 22.0f;
constexpr float cDescriptionMinSize = 14.0f;  // a long goal shrinks to its box rather than spill
constexpr float cSlideTime = 0.4f;            // s
constexpr float cShowTime = 2.5f;             // s on show before it slides out by itself
constexpr float cRowWidth = 900.0f;
constexpr float cRowHeight = 88.0f;
constexpr float cUprightRowHeight = 136.0f;  // canvas units: the goal over the stars and the state
constexpr float cRowTextMinSize = 16.0f;     // canvas units a long goal or state shrinks to
constexpr int cRowArtWidth = 180;            // texels of the row cards, stretched to the row
constexpr int cRowArtHeight = 18;

// The completed and open cards of the rows, shared by every row of the page.
struct RowArt {
    std::shared_ptr<eng::Texture> completed =
        menuart::CardArt(cRowArtWidth, cRowArtHeight, uibuild::cSand, uibuild::cSunset);
    std::shared_ptr<eng::Texture> open = menuart::CardArt(
        cRowArtWidth, cRowArtHeight, {0.78f, 0.84f, 0.86f, 1.0f}, {0.45f, 0.55f, 0.6f, 1.0f});
};

// The page's shape, read from the canvas the list stands on.
bool OnAnUprightScreen(const eng::RectTransform* rt) {
    const eng::Canvas* canvas = rt ? rt->RootCanvas() : nullptr;
    const eng::RectTransform* root = canvas ? eng::RectTransform::Of(canvas->GetGameObject()) : nullptr;
    return root && ShapePlacement::IsUpright(root->Size());
}

// A row across the list: its goal on the left, the stars and its state on the right; on an upright
// screen, narrower and taller, the goal across the top and the stars and the state under it.
eng::GameObject* Row(eng::Scene& scene, eng::Transform* parent, const RowArt& art) {
    eng::RectTransform* column = eng::RectTransform::Of(parent->GetGameObject());
    const bool upright = OnAnUprightScreen(column);
    eng::RectTransform* row = uibuild::Rect(
        scene, "AchievementRow", column,
        upright
            ? uibuild::Placement{{0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {}, {-24.0f, cUprightRowHeight}}
            : uibuild::Placement{{0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 0.5f}, {}, {cRowWidth, cRowHeight}});
    row->GetGameObject().AddComponent<eng::Image>();
    auto* item = row->GetGameObject().AddComponent<AchievementItem>();
    item->pSpriteCompleted = eng::Sprite(art.completed.get());
    item->pSpriteNotCompleted = eng::Sprite(art.open.get());
    item->pDescription = uibuild::Text(
        scene, "Description", row,
        upright
            ? uibuild::Placement{{0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, -10.0f}, {-32.0f, 70.0f}}
            : uibuild::Placement{{0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.5f}, {24.0f, 0.0f}, {520.0f, 76.0f}},
        "", 26.0f, uibuild::cDeepSea, eng::TextAnchor::MiddleLeft);
    item->pDescription->SetWrap(true);
    item->pDescription->SetMinFitSize(cRowTextMinSize);
    item->pRewardStars = BuildXpRewardStars(
        scene, row,
        upright
            ? uibuild::Placement{{0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {16.0f, 10.0f}, {150.0f, 40.0f}}
            : uibuild::Placement{{1.0f, 0.5f}, {1.0f, 0.5f}, {1.0f, 0.5f}, {-200.0f, 0.0f}, {150.0f, 40.0f}});
    item->pStatus = uibuild::Text(
        scene, "Status", row,
        upright
            ? uibuild::Placement{{1.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 0.0f}, {-16.0f, 6.0f}, {180.0f, 44.0f}}
            : uibuild::Placement{{1.0f, 0.5f}, {1.0f, 0.5f}, {1.0f, 0.5f}, {-16.0f, 0.0f}, {180.0f, 60.0f}},
        "", 22.0f, uibuild::cDeepSea, eng::TextAnchor::MiddleRight);
    item->pStatus->SetWrap(false);
    item->pStatus->SetMinFitSize(cRowTextMinSize);
    return &row->GetGameObject();
}
}  // namespace

eng::GameObject* BuildAchievementNotification(eng::Scene& scene, eng::Transform* parent) {
    eng::RectTransform* parentRect = parent ? eng::RectTransform::Of(parent->GetGameObject()) : nullptr;
    eng::RectTransform* banner = uibuild::Rect(
        scene, "AchievementNotification", parentRect,
        {{0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, cBannerHeight}, {cBannerWidth, cBannerHeight}});
    uibuild::Image(scene, "Background", banner, uibuild::Fill(), uibuild::cDeepSea);
    uibuild::Image(scene, "Band", banner,
                   {{0.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, 0.5f}, {0.0f, 0.0f}, {10.0f, 0.0f}}, uibuild::cSunset);
    auto* notification = banner->GetGameObject().AddComponent<AchievementsNotification>();
    notification->pBesideLeft = cXPBarRight + cBannerGap;
    notification->pBesideTop = cBannerTop;
    notification->pBesideHeight = cBannerHeight;
    notification->pFootHeight = cFootBannerHeight;
    notification->pMaxWidth = cBannerWidth;
    notification->pMargin = cBannerGap;
    notification->pSlideTime = cSlideTime;
    notification->pPauseBeforeHiding = true;
    notification->pPauseBeforeHideTime = cSlideTime + cShowTime;
    // Left of the stars, whatever the banner's width, clear of the amounts that spread out from them.
    notification->pDescription = uibuild::Text(
        scene, "Description", banner,
        {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.5f}, {24.0f, 0.0f}, {-(24.0f + cBannerStars + 28.0f), -16.0f}},
        "", cDescriptionSize, uibuild::cWhite, eng::TextAnchor::MiddleLeft);
    notification->pDescription->SetWrap(true);
    notification->pDescription->SetMinFitSize(cDescriptionMinSize);
    notification->pRewardStars = BuildXpRewardStars(
        scene, banner, {{1.0f, 0.5f}, {1.0f, 0.5f}, {1.0f, 0.5f}, {-12.0f, 0.0f}, {cBannerStars, 40.0f}});
    notification->pXPBurstPosition = {cBannerWidth / 2.0f - 115.0f, 0.0f, 0.0f};
    notification->Place();
    return &banner->GetGameObject();
}

AchievementsNotificationManager* BuildAchievementNotifications(eng::Scene& scene, eng::RectTransform* canvas,
                                                               Panel_Loading* loading) {
    eng::RectTransform* layer = uibuild::Rect(scene, "AchievementNotifications", canvas, uibuild::Fill());
    auto* manager = layer->GetGameObject().AddComponent<AchievementsNotificationManager>();
    manager->pLoadingScreen = loading;
    manager->pNotificationPrefab = [](eng::Scene& s, eng::Transform* parent) {
        return BuildAchievementNotification(s, parent);
    };
    return manager;
}

Panel_Achievements* BuildAchievementsPage(eng::Scene& scene, eng::RectTransform* page) {
    auto* panel = page->GetGameObject().AddComponent<Panel_Achievements>();
    const uibuild::Placement wide{
        {0.5f, 0.0f}, {0.5f, 1.0f}, {0.5f, 0.5f}, {0.0f, -10.0f}, {cRowWidth + 40.0f, -280.0f}};
    eng::RectTransform* view = uibuild::Rect(scene, "AchievementsView", page, wide);
    // Upright, as wide as the screen leaves; the rows are built for the shape when the page opens.
    auto* shape = view->GetGameObject().AddComponent<ShapePlacement>();
    shape->pLandscape = wide;
    shape->pUpright = {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, -10.0f}, {-40.0f, -280.0f}};
    // A faint backing so a drag between rows still lands on the view.
    view->GetGameObject().AddComponent<eng::Image>()->SetColor(uibuild::cShade);
    view->GetGameObject().AddComponent<eng::RectMask>();
    auto* scroll = view->GetGameObject().AddComponent<eng::ScrollView>();
    scroll->SetAxis(eng::ScrollView::Axis::Vertical);
    eng::RectTransform* column = uibuild::Rect(scene, "AchievementsColumn", view,
                                               {{0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {}, {0.0f, 0.0f}});
    scroll->SetContent(column);
    auto* content = column->GetGameObject().AddComponent<ScrollView_AchievementsContent>();
    // The builder keeps the rows' cards alive as long as the list.
    content->pAchievementItemPrefab = [art = std::make_shared<RowArt>()](eng::Scene& s,
                                                                         eng::Transform* parent) {
        return Row(s, parent, *art);
    };
    panel->pContent = content;
    return panel;
}
