/*
 * Judges achievement definitions against the player's profile and plays a banner for those newly
 * met. Initialise rebuilds a small pool of hidden banners and hands the definitions to
 * ProcessAchievements, which queues what is met and stores it at once. From then on the queue only
 * drives display: OnFrame takes its front entry, moves a banner from the pool to the in-use list
 * and shows it, and Recycle brings that banner back once it has slid out. CleanUp must run before
 * the pool is built again, which Initialise sees to.
 */
#include "game/UI/OutGame/AchievementsNotificationManager.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/Shared/Pallix.h"
#include "game/Types/GameParameters.h"
#include "game/UI/OutGame/AchievementsNotification.h"
#include "game/UI/OutGame/Panel_Loading.h"

namespace {

bool AtLeast(float value, int target) {
    return value >= static_cast<float>(target);
}
// Targets of distance are in thousandths of the game's km: 2500 is 2.5.
bool DistanceAtLeast(float km, int target) {
    // The cast comes before the division to keep the fraction: a target of 500 gives 0.5, where
    // integer division would give 0 and any distance would meet it.
    return km >= static_cast<float>(target) / 1000.0f;
}

// Float totals go through the helpers above, whole counts are compared as integers, and a total
// equal to the target counts as met. A metric without a case is logged and stays unmet, so the
// goal is never stored and is logged again at the next judging.
bool LifetimeMet(const AchievementDescriptor& d, const Pallix& p) {
    switch (d.theMetric) {
        case AchievementMetric::JumpHeightTotal:
            return AtLeast(p.JumpsTotalHeight(), d.aTarget);
        case AchievementMetric::HangTime:
            return AtLeast(p.JumpsTotalHangTimeSeconds(), d.aTarget);
        case AchievementMetric::GrabTime:
            return AtLeast(p.JumpsTotalGrabTimeSeconds(), d.aTarget);
        case AchievementMetric::RideDistance:
            return DistanceAtLeast(p.DistanceCoveredKm(), d.aTarget);
        case AchievementMetric::JumpsLanded:
            return p.TotalJumpsLanded() >= d.aTarget;
        case AchievementMetric::PointsScored:
            return p.TotalChallengePoints() >= d.aTarget;
        case AchievementMetric::OnDemand:
            return p.TotalOnDemandTricksLanded() >= d.aTarget;
        default:
            eng::log::Error("achievements", "Unknown metric for lifetime achievement assessment");
            return false;
    }
}

// Without settings both mode and kind are None: the two challenge goals then cannot be met, while
// ride distance still counts because None is not Tutorial.
bool SessionMet(const AchievementDescriptor& d, const Pallix& p, const GameParameters* settings) {
    const GameMode mode = settings ? settings->GameMode() : GameMode::None;
    const ChallengeType kind = settings ? settings->Challenge() : ChallengeType::None;
    switch (d.theMetric) {
        case AchievementMetric::JumpHeight:
            return AtLeast(p.JumpsBestHeight(), d.aTarget);
        // The same metric reads the all-time total in LifetimeMet; here it reads a single
        // session's figure, so the definition's type decides which one applies.
        case AchievementMetric::JumpHeightTotal:
            return AtLeast(p.BestSessionJumpsTotalHeight(), d.aTarget);
        case AchievementMetric::HangTime:
            return AtLeast(p.JumpsBestHangTimeSeconds(), d.aTarget);
        case AchievementMetric::GrabTime:
            return AtLeast(p.JumpsBestGrabTimeSeconds(), d.aTarget);
        case AchievementMetric::RideDistance:
            // A lesson's ground is not the player's own riding.
            return mode != GameMode::Tutorial && DistanceAtLeast(p.LastSessionDistanceCoveredKm(), d.aTarget);
        case AchievementMetric::JumpsLanded:
            return p.LastSessionJumpsLanded() >= d.aTarget;
        case AchievementMetric::JumpGroundDistance:
            return AtLeast(p.BestInAirGroundDistanceCovered(), d.aTarget);
        case AchievementMetric::TimeTrialNoSit:
            return p.LastChallengeSuccessful() && mode == GameMode::ChallengeMode &&
                   kind == ChallengeType::TimeTrial && !p.LastSessionRiderFellInWater();
        case AchievementMetric::DblitzNoCrash:
            return p.LastChallengeSuccessful() && mode == GameMode::ChallengeMode &&
                   kind == ChallengeType::DownwindBlitz && !p.LastSessionRiderWipedOut() &&
                   !p.LastSessionRiderDroppedKite();
        default:
            eng::log::Error("achievements", "Unknown metric for single session achievement assessment - " +
                                                AchievementMetricName(d.theMetric));
            return false;
    }
}

}  // namespace

// Any type other than Life falls through to the session rules.
bool AchievementsNotificationManager::AchievementMet(const AchievementDescriptor& d, Pallix& profile) {
    if (d.theType == AchievementType::Life) return LifetimeMet(d, profile);
    return SessionMet(d, profile, profile.GameSettings().get());
}

// With no profile the pool is still built, but from an empty table, so nothing is queued.
void AchievementsNotificationManager::Initialise() {
    static const std::vector<AchievementDescriptor> cNone;
    const Pallix* profile = Pallix::instance();
    Initialise(profile ? profile->Achievements() : cNone);
}

void AchievementsNotificationManager::Initialise(const std::vector<AchievementDescriptor>& definitions) {
    // Makes a repeated call start afresh instead of adding a second pool. Announcements still
    // waiting are dropped for good, since their achievements are already stored and will be
    // skipped when judged.
    CleanUp();
    eng::GameObject& self = GetGameObject();
    if (pNotificationPrefab) {
        for (int i = 0; i < pNotificationPoolSize; ++i) {
            eng::GameObject* made = pNotificationPrefab(self.GetScene(), &self.GetTransform());
            auto* notification = made ? made->GetComponent<AchievementsNotification>() : nullptr;
            if (!notification) {
                eng::log::Error("achievements", "Notification template makes no notification");
                // Stops at the first failure; banners made before it stay in the pool and are
                // used.
                break;
            }
            notification->Reset();
            mNotificationsPool.emplace_back(notification);
        }
    }
    ProcessAchievements(definitions);
}

void AchievementsNotificationManager::ProcessAchievements(
    const std::vector<AchievementDescriptor>& definitions) {
    Pallix* profile = Pallix::instance();
    if (!profile) return;
    // Entries from an earlier call may still be waiting and are already stored. With two waiting
    // and three newly met, only indices 2 to 4 are stored below, so no reward is given twice.
    const size_t firstNew = mAchievementsQueue.size();
    for (const AchievementDescriptor& d : definitions) {
        // An id without a stored bit would be met, paid and announced again after every ride.
        if (d.aID < 0 || d.aID >= Pallix::cTotalNumAchievements) {
            eng::log::Error("achievements", "Achievement id out of range - " + std::to_string(d.aID));
            continue;
        }
        if (profile->StoredAchievementCompleted(d.aID)) continue;
        if (AchievementMet(d, *profile)) mAchievementsQueue.push_back(d);
    }
    // All stored before the first is shown: the bursts only bring the displayed XP up to it.
    for (size_t i = firstNew; i < mAchievementsQueue.size(); ++i)
        profile->StoreAchievementAsCompleted(mAchievementsQueue[i]);
}

// Expects a non-null banner. It goes to the back of the pool while OnFrame takes from the front,
// so two banners alternate. The in-use list is changed here, so a caller must not be looping over
// it, and mCurrentNotification is left for the caller to clear.
void AchievementsNotificationManager::Recycle(AchievementsNotification* notification) {
    notification->Reset();
    auto& inUse = mNotificationsInUse;
    inUse.erase(std::remove_if(inUse.begin(), inUse.end(),
                               [notification](const eng::Ref<AchievementsNotification>& r) {
                                   return r.Get() == notification;
                               }),
                inUse.end());
    mNotificationsPool.emplace_back(notification);
}

void AchievementsNotificationManager::OnFrame() {
    // With nothing waiting, the last banner slides out but stays in use until another entry is
    // queued or CleanUp runs.
    if (mAchievementsQueue.empty()) return;
    if (Panel_Loading* loading = pLoadingScreen.Get(); loading && loading->isShowing()) return;
    AchievementsNotification* current = mCurrentNotification.Get();
    // A banner sliding in or out is animating and a resting one is on show, so only a finished one
    // passes. It is back in the pool before the next is picked, so even a pool of one can serve
    // the whole queue.
    if (current && !current->isAnimating() && !current->onShow()) {
        Recycle(current);
        mCurrentNotification = nullptr;
        current = nullptr;
    }
    if (current) return;
    // Drops references whose banner no longer exists; dead ones further back wait until they reach
    // the front.
    while (!mNotificationsPool.empty() && !mNotificationsPool.front().Get())
        mNotificationsPool.erase(mNotificationsPool.begin());
    // The queue is kept, so this is tried and logged again each frame until a banner is available.
    if (mNotificationsPool.empty()) {
        eng::log::Error("achievements", "Not enough notifications for achievement");
        return;
    }
    AchievementsNotification* next = mNotificationsPool.front().Get();
    mNotificationsPool.erase(mNotificationsPool.begin());
    mNotificationsInUse.emplace_back(next);
    mCurrentNotification = next;
    // Must precede Show, which places the banner and reads this list to find its height at the
    // foot.
    next->pKeepAbove = pKeepAbove;
    next->Show(mAchievementsQueue.front());
    // Erased only after Show, which reads the entry by reference and keeps just its text and
    // reward.
    mAchievementsQueue.erase(mAchievementsQueue.begin());
}

void AchievementsNotificationManager::CleanUp() {
    // Loops over a copy because Recycle erases from the original. The banners land in the pool, so
    // the next loop destroys them along with the idle ones.
    for (const eng::Ref<AchievementsNotification>& r : std::vector(mNotificationsInUse))
        if (AchievementsNotification* n = r.Get()) Recycle(n);
    for (const eng::Ref<AchievementsNotification>& r : mNotificationsPool)
        if (AchievementsNotification* n = r.Get()) GetGameObject().GetScene().Destroy(&n->GetGameObject());
    mNotificationsPool.clear();
    mNotificationsInUse.clear();
    mAchievementsQueue.clear();
    mCurrentNotification = nullptr;
}

// Only lets go of the references and the queue; unlike CleanUp it does not ask the scene to
// destroy the banners, which were built under this object's transform.
void AchievementsNotificationManager::OnDestroy() {
    mNotificationsPool.clear();
    mNotificationsInUse.clear();
    mAchievementsQueue.clear();
}
