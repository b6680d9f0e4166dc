#pragma once
// After every ride, on the way back into the menus: judges each achievement not yet earned against the
// stored statistics, stores every one met (bit, XP, analytics) before any is announced, then announces
// them one at a time in table order, each banner in the frame after the last has slid out, and none
// while the loading screen still covers the menus.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Templates.h"
#include "game/Shared/AchievementDescriptor.h"

class AchievementsNotification;
namespace eng {
class RectTransform;
}
class Panel_Loading;
class Pallix;

class AchievementsNotificationManager : public eng::Component {
public:
    // --- Authored ---
    eng::Ref<Panel_Loading> pLoadingScreen;
    eng::Templates::Builder pNotificationPrefab;  // builds one banner carrying an AchievementsNotification
    int pNotificationPoolSize = 2;
    // Pages' buttons at the foot, handed to every banner to stand over.
    std::vector<eng::Ref<eng::RectTransform>> pKeepAbove;

    // Builds the pool and the queue, then judges the profile's table (or `definitions`).
    void Initialise();
    void Initialise(const std::vector<AchievementDescriptor>& definitions);
    // Recycles the banners in use, destroys the pool and drops the queue; safe without an Initialise.
    void CleanUp();
    // Judges `definitions` in order, queues every one met and then stores them all.
    void ProcessAchievements(const std::vector<AchievementDescriptor>& definitions);

    // Whether the rule of the definition's type and metric holds for the profile; logs a metric
    // without a rule. The id is not looked at.
    static bool AchievementMet(const AchievementDescriptor& d, Pallix& profile);

    const std::vector<AchievementDescriptor>& Queue() const { return mAchievementsQueue; }
    AchievementsNotification* CurrentNotification() const { return mCurrentNotification.Get(); }
    size_t PooledCount() const { return mNotificationsPool.size(); }
    size_t InUseCount() const { return mNotificationsInUse.size(); }

protected:
    void OnFrame() override;
    void OnDestroy() override;

private:
    void Recycle(AchievementsNotification* notification);

    std::vector<eng::Ref<AchievementsNotification>> mNotificationsPool;
    std::vector<eng::Ref<AchievementsNotification>> mNotificationsInUse;
    std::vector<AchievementDescriptor> mAchievementsQueue;
    eng::Ref<AchievementsNotification> mCurrentNotification;
};
