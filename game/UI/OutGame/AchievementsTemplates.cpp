#include "game/UI/OutGame/AchievementsTemplates.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/QVA/UIBuild.h"
#include "game/UI/OutGame/AchievementsNotification.h"
#include "game/UI/OutGame/AchievementsNotificationManager.h"
#include "game/UI/OutGame/Panel_Loading.h"
#include "game/UI/OutGame/XpRewardStars.h"
#include "game/UI/OutGame/XpRewardStarsTemplate.h"

namespace {
constexpr float cBannerWidth = 560.0f;  // clear of the XP bar at the top left
constexpr float cBannerHeight = 96.0f;
constexpr float cBannerTop = -12.0f;  // canvas units below the top edge when on show
constexpr float cSlideTime = 0.4f;    // s
constexpr float cShowTime = 2.5f;     // s on show before it slides out by itself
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
    notification->pOnScreenPosition = {0.0f, cBannerTop, 0.0f};
    notification->pOffScreenPosition = {0.0f, cBannerHeight, 0.0f};
    notification->pSlideTime = cSlideTime;
    notification->pPauseBeforeHiding = true;
    notification->pPauseBeforeHideTime = cSlideTime + cShowTime;
    notification->pDescription = uibuild::Text(
        scene, "Description", banner,
        {{0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.5f}, {32.0f, 0.0f}, {cBannerWidth - 220.0f, 80.0f}}, "", 30.0f,
        uibuild::cWhite, eng::TextAnchor::MiddleLeft);
    notification->pDescription->SetWrap(true);
    notification->pRewardStars = BuildXpRewardStars(
        scene, banner, {{1.0f, 0.5f}, {1.0f, 0.5f}, {1.0f, 0.5f}, {-16.0f, 0.0f}, {170.0f, 44.0f}});
    notification->pXPBurstPosition = {cBannerWidth / 2.0f - 115.0f, 0.0f, 0.0f};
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
