#pragma once
// The achievement pieces of the menus: the announcing banner and its manager, and the list of the
// profile's achievements page.
namespace eng {
class GameObject;
class RectTransform;
class Scene;
class Transform;
}  // namespace eng
class AchievementsNotificationManager;
class Panel_Achievements;
class Panel_Loading;

// One banner, hidden above the top edge of `parent`'s canvas.
eng::GameObject* BuildAchievementNotification(eng::Scene& scene, eng::Transform* parent);
// The manager over the whole of `canvas`, its banners waiting for `loading` to go.
AchievementsNotificationManager* BuildAchievementNotifications(eng::Scene& scene, eng::RectTransform* canvas,
                                                               Panel_Loading* loading);

// The list of the achievements page, scrolling in the middle of `page`.
Panel_Achievements* BuildAchievementsPage(eng::Scene& scene, eng::RectTransform* page);
