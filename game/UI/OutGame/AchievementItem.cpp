/*
 * Fills one achievement's entry in a list: background picture, translated description, reward
 * stars and a status text. CreateItemContent asks the player's profile whether the achievement is
 * earned, and that one answer drives the picture, the stars and the status. StatusText turns the
 * descriptor's metric and target into a "progress / target" pair read from the profile, or into a
 * translated completed or incomplete title. The helpers above it only format numbers, so both
 * halves of a pair read alike.
 */
#include "game/UI/OutGame/AchievementItem.h"

#include <cmath>

#include "engine/core/TextFormat.h"
#include "engine/loc/Localization.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/QVA/QVAMath.h"
#include "game/Shared/AchievementDescriptor.h"
#include "game/Shared/Pallix.h"
#include "game/UI/OutGame/XpRewardStars.h"

namespace {

std::string Plain(int v) {
    return std::to_string(v);
}
std::string Grouped(int v) {
    return eng::fmt::Number(v, "#,#", Pallix::VZLCultureInfo());
}
std::string D2(int v) {
    return eng::fmt::Number(v, "D2");
}

// "hh:mm:ss" when the target reaches an hour, else "mm:ss".
std::string Clock(float seconds, bool withHours) {
    // Without the hours field, whole hours are folded into the minutes, so nothing is lost when
    // progress passes an hour: 3725 seconds reads 62:05, or 01:02:05 with hours.
    int h = 0, m = 0, s = 0;
    QVAMath::SecondsToHoursMinsSecs(seconds, h, m, s);
    if (withHours) return D2(h) + ":" + D2(m) + ":" + D2(s);
    return D2(m + 60 * h) + ":" + D2(s);
}

// Cuts instead of rounding, so progress never reads as a target not yet reached: 2.46 km towards
// 2.5 gives 2.4, where rounding would give 2.5.
float TruncatedTenths(float value) {
    return std::trunc(value * 10.0f) / 10.0f;
}

// A distance target in thousandths of a km: 2500 reads 2.5, 3000 reads 3.
std::string DistanceTarget(int target) {
    if (target % 1000 != 0) return eng::fmt::Number(static_cast<float>(target) / 1000.0f, "F1");
    return Plain(target / 1000);
}

std::string Pair(const std::string& now, const std::string& target, const char* sep = " / ") {
    return now + sep + target;
}

}  // namespace

std::string AchievementItem::StatusText(const AchievementDescriptor& d, bool earned, const Pallix& p) {
    const int metric = static_cast<int>(d.theMetric);
    // Single achievements, and metric values outside 1 to 8, have no running count to show, so
    // they get words.
    if (d.theType == AchievementType::Single || metric < 1 || metric > 8)
        return eng::Localization::Translate(earned ? "Achievements/CompletedTitle"
                                                   : "Achievements/IncompleteTitle");
    const int t = d.aTarget;
    switch (d.theMetric) {
        case AchievementMetric::JumpHeight:
        case AchievementMetric::JumpHeightTotal:
            // Once earned, the target stands on both sides, whatever total the profile holds.
            return Pair(earned ? Plain(t) : eng::fmt::Number(p.JumpsTotalHeight(), "F0"), Plain(t));
        case AchievementMetric::HangTime:
        case AchievementMetric::GrabTime: {
            // The target alone picks the format for both sides: 3600 gives 01:00:00, 3599 gives
            // 59:59.
            const bool hours = t >= 3600;
            const float now = d.theMetric == AchievementMetric::HangTime ? p.JumpsTotalHangTimeSeconds()
                                                                         : p.JumpsTotalGrabTimeSeconds();
            const std::string target = Clock(static_cast<float>(t), hours);
            return Pair(earned ? target : Clock(now, hours), target, "  /  ");
        }
        case AchievementMetric::RideDistance: {
            const std::string target = DistanceTarget(t);
            if (earned) return Pair(target, target);
            const float km = TruncatedTenths(p.DistanceCoveredKm());
            return Pair(t % 1000 != 0 ? eng::fmt::Number(km, "F1") : eng::fmt::Number(km, ""), target);
        }
        case AchievementMetric::JumpsLanded:
            return Pair(earned ? Plain(t) : Plain(p.TotalJumpsLanded()), Plain(t));
        case AchievementMetric::PointsScored: {
            const int points = p.TotalChallengePoints();
            if (earned) return Pair(Grouped(t), Grouped(t));
            // Below 1000 there are no thousands to group.
            return Pair(points < 1000 ? Plain(points) : Grouped(points), Grouped(t));
        }
        case AchievementMetric::OnDemand:
            return Pair(earned ? Plain(t) : Plain(p.TotalOnDemandTricksLanded()), Plain(t));
        default:
            return {};
    }
}

void AchievementItem::CreateItemContent(const AchievementDescriptor& descriptor) {
    const Pallix* profile = Pallix::instance();
    const bool earned = profile && profile->StoredAchievementCompleted(descriptor.aID);
    // The flag, not the reference, records the lookup, so an object without an image is searched
    // only once.
    if (!mLookedUpImage) {
        mBackgroundImage = GetGameObject().GetComponent<eng::Image>();
        mLookedUpImage = true;
    }
    if (eng::Image* background = mBackgroundImage.Get())
        background->SetSprite(earned ? pSpriteCompleted : pSpriteNotCompleted);
    if (eng::Label* label = pDescription.Get())
        label->SetText(eng::Localization::Translate("Achievements/a" + std::to_string(descriptor.aID)));
    if (XpRewardStars* stars = pRewardStars.Get()) stars->ShowStars(descriptor.aReward, earned);
    // Without a profile the achievement counts as not earned, and the status label keeps its
    // present text.
    if (eng::Label* status = pStatus.Get(); status && profile)
        status->SetText(StatusText(descriptor, earned, *profile));
}
