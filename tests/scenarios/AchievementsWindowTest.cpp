// The achievement banner, its XP flying into the rank bar, and the achievements page, drawn by the
// real renderer under a virtual X server; a long goal's banner clear of the bar and its amounts apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/loop/Time.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/QVA/UIBuild.h"
#include "game/Shared/AchievementDescriptor.h"
#include "game/UI/OutGame/AchievementItem.h"
#include "game/UI/OutGame/AchievementsNotification.h"
#include "game/UI/OutGame/AchievementsNotificationManager.h"
#include "game/UI/OutGame/UIManager_OutGame.h"
#include "game/UI/OutGame/XPBar.h"
#include "game/UI/OutGame/XPBurstLabel.h"
#include "game/UI/OutGame/XPParticle.h"
#include "game/UI/OutGame/XPParticleManager.h"
#include "game/UI/OutGame/XpRewardStars.h"
#include "support/GameWindowFixture.h"

namespace {

using windowtest::Near;

constexpr eng::Color cEarnedStar{1.0f, 0.78f, 0.1f, 1.0f};  // the reward stars' earned look
constexpr eng::Color cSpark{1.0f, 0.92f, 0.45f, 1.0f};      // an XP particle

bool Inside(const eng::Rect& r, float x, float y) {
    return x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
}

class AchievementsWindow : public windowtest::GameWindowSmoke {
protected:
    void SetUp() override { Boot({.scene = 1}); }
    UIManager_OutGame& Menus() const { return *engine->GetScene().FindObjectOfType<UIManager_OutGame>(); }
    static eng::Rect RectOf(const eng::Component& c) {
        return eng::RectTransform::Of(c.GetGameObject())->ScreenRect();
    }
    // Pixels near `want` in `r`, every other one.
    static int Count(const eng::Texture& shot, const eng::Rect& r, eng::Color want, int tol) {
        int n = 0;
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); x += 2)
            for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); y += 2)
                n += x >= 0 && y >= 0 && x < shot.Width() && y < shot.Height() &&
                             Near(shot.GetPixel(x, y), want, tol)
                         ? 1
                         : 0;
        return n;
    }
};

TEST_F(AchievementsWindow, MidBurstTheBannerItsStarsTheDotsAndTheFill) {
    ASSERT_TRUE(StepUntilState(GameState::OutGameMenus, 1200));
    engine->Run(60);  // the loading screen slides away
    XPBar& bar = *Menus().pXpBar;
    while (bar.ShownXP() < 1550) bar.AddArrivedDot();
    bar.UpdateXP();
    // A return from a ride with a jump landed: the first jump's goal met and announced.
    eng::Prefs::SetSignedInt("LastSessionJumpsLanded", 1);
    AchievementsNotificationManager& announcer = *Menus().pAchievementsManager;
    announcer.Initialise();
    XPParticleManager& particles = *bar.pXpParticleManager;
    // Until a dot homing toward the bar is between the banner's stars and the bar.
    auto strip = [&](const AchievementsNotification& n) {
        const eng::Rect barRect = RectOf(bar), stars = RectOf(*n.pRewardStars), card = RectOf(n);
        return eng::Rect{barRect.x + barRect.width, card.y, stars.x - barRect.x - barRect.width, card.height};
    };
    auto between = [&] {
        const AchievementsNotification* n = announcer.CurrentNotification();
        if (!n || !n->SentXPBurstEvent()) return false;
        for (const XPParticle* p : particles.ParticlesInUse()) {
            if (p->Homing() && Inside(strip(*n), p->Position().x, p->Position().y)) return true;
        }
        return false;
    };
    int frames = 0;
    while (!between() && frames < 300) {
        engine->Run(1);
        ++frames;
    }
    ASSERT_LT(frames, 300) << "no dot between the banner's stars and the bar";
    auto shot = Shot(1, "achievement_burst");
    ASSERT_NE(shot, nullptr);
    const AchievementsNotification& banner = *announcer.CurrentNotification();
    const eng::Rect bannerRect = RectOf(banner);

    // The banner on its deep-sea card with its earned star.
    EXPECT_GT(Count(*shot, bannerRect, uibuild::cDeepSea, 12), 400);
    EXPECT_GT(Count(*shot, RectOf(*banner.pRewardStars), cEarnedStar, 40), 20);
    // Bright dots over the card on their way from the stars to the bar.
    EXPECT_GT(Count(*shot, strip(banner), cSpark, 30), 4);
    // The fill along the track's middle as long as D / 3100 of it.
    const eng::Rect fill = RectOf(*bar.pFillBar);
    const int y = static_cast<int>(fill.y + fill.height / 2.0f);
    int lit = 0;
    for (int x = static_cast<int>(fill.x); x < static_cast<int>(fill.x + fill.width); ++x)
        lit += Near(shot->GetPixel(x, y), uibuild::cSunset, 30) ? 1 : 0;
    EXPECT_NEAR(static_cast<float>(lit) / fill.width, static_cast<float>(bar.ShownXP()) / 3100.0f, 0.03f);
}

TEST_F(AchievementsWindow, ThePageShowsCompletedAndOpenRows) {
    ASSERT_TRUE(StepUntilState(GameState::OutGameMenus, 1200));
    engine->Run(60);
    eng::Prefs::SetSignedInt("Achievements", 0b101);  // the first and the third earned
    Menus().PlayerProfileRequested();
    Menus().AchievementsRequested();
    auto shot = Shot(3, "achievements_page");
    ASSERT_NE(shot, nullptr);
    std::vector<AchievementItem*> rows = engine->GetScene().FindObjectsOfType<AchievementItem>();
    ASSERT_GE(rows.size(), 3u);
    // A completed card is sand with the sunset band; an open one grey-blue without it.
    const eng::Color open{0.78f, 0.84f, 0.86f, 1.0f};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const bool done = i != 1;
        const eng::Rect r = RectOf(*rows[i]);
        EXPECT_EQ(Count(*shot, r, uibuild::cSand, 10) > 300, done);
        EXPECT_EQ(Count(*shot, r, open, 10) > 300, !done);
    }
}

}  // namespace

namespace {

// The banner of a long goal worth two bursts, as drawn once its XP is on its way: the rank bar draws
// nothing over it (its "?" once covered the first letter), the goal's letters stay inside the card
// left of the stars, and the two "+25" stand apart. Each text's ink is what changes when it alone is
// not drawn, the frame held still meanwhile.
TEST_F(AchievementsWindow, ALongGoalStaysInItsBannerClearOfTheBarAndItsAmounts) {
    ASSERT_TRUE(StepUntilState(GameState::OutGameMenus, 1200));
    engine->Run(60);
    AchievementsNotificationManager& announcer = *Menus().pAchievementsManager;
    announcer.Initialise();
    auto* banner = engine->GetScene().FindObjectOfType<AchievementsNotification>(true);
    ASSERT_NE(banner, nullptr);
    AchievementDescriptor goal;
    goal.aID = 21;  // "Complete a downwind blitz without a wipeout or a dropped kite."
    goal.aReward = 50;
    banner->GetGameObject().SetActive(true);
    banner->Show(goal);
    ASSERT_TRUE(RunUntil([&] { return banner->SentXPBurstEvent(); }, 120));
    engine->Run(20);  // the amounts fade in by their stars
    struct Still {
        Still() { eng::Time::SetTimeScale(0.0f); }
        ~Still() { eng::Time::SetTimeScale(1.0f); }
    } still;
    auto withAll = Shot(1, "achievement_long_goal");
    ASSERT_NE(withAll, nullptr);
    const eng::Rect card = RectOf(*banner);
    const windowtest::Box cardBox{static_cast<int>(card.x), static_cast<int>(card.y),
                                  static_cast<int>(card.x + card.width),
                                  static_cast<int>(card.y + card.height)};
    // Around the card: what spills out of it shows there.
    const windowtest::Box around{cardBox.x0 - 60, cardBox.y0 - 60, cardBox.x1 + 60, withAll->Height()};
    // What one object adds to the frame: what changes without it and not between two shots with it,
    // as the sea behind moves on its own.
    auto inkOf = [&](eng::GameObject& object, const char* name, windowtest::Box in) {
        auto again = Shot(1, "achievement_long_goal_again");
        object.SetActive(false);
        auto without = Shot(1, name);
        object.SetActive(true);
        if (!again || !without) return windowtest::Found{};
        return windowtest::FindChanges(*withAll, *without, in, again.get());
    };
    // The bar itself, not the dots it flies over the banner.
    int barOverBanner = 0;
    for (eng::Transform* part : Menus().pXpBar->GetTransform().Children())
        if (part->GetGameObject().Name() != "XPParticles")
            barOverBanner += inkOf(part->GetGameObject(), "achievement_without_bar", cardBox).pixels;
    EXPECT_EQ(barOverBanner, 0) << "the rank bar draws over the banner";
    const windowtest::Found goalInk =
        inkOf(banner->pDescription->GetGameObject(), "achievement_without_goal", around);
    ASSERT_GT(goalInk.pixels, 0);
    const eng::Rect stars = RectOf(*banner->pRewardStars);
    EXPECT_GE(goalInk.bounds.x0, cardBox.x0);
    EXPECT_LE(goalInk.bounds.x1, static_cast<int>(stars.x)) << "the goal runs under the stars";
    // A margin of the card all round.
    EXPECT_GE(goalInk.bounds.y0, cardBox.y0 + 6) << "the goal spills out of the banner";
    EXPECT_LE(goalInk.bounds.y1, cardBox.y1 - 6) << "the goal spills out of the banner";
    const std::vector<XPBurstLabel*> amounts = Menus().pXpBar->pXpParticleManager->BurstLabelsInUse();
    ASSERT_EQ(amounts.size(), 2u);
    std::vector<windowtest::Found> inks;
    for (XPBurstLabel* amount : amounts) {
        inks.push_back(inkOf(amount->GetGameObject(), "achievement_without_amount", around));
        ASSERT_GT(inks.back().pixels, 0);
    }
    const windowtest::Box &a = inks[0].bounds, &b = inks[1].bounds;
    const bool apart = a.x1 + 4 <= b.x0 || b.x1 + 4 <= a.x0 || a.y1 <= b.y0 || b.y1 <= a.y0;
    EXPECT_TRUE(apart) << "the amounts run together: " << a.x0 << ".." << a.x1 << " and " << b.x0 << ".."
                       << b.x1;
}

}  // namespace
