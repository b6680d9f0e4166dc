// The achievement banner, its XP flying into the rank bar, and the achievements page, drawn by the
// real renderer under a virtual X server.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/prefs/Prefs.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/QVA/UIBuild.h"
#include "game/Shared/Pallix.h"
#include "game/UI/OutGame/AchievementItem.h"
#include "game/UI/OutGame/AchievementsNotification.h"
#include "game/UI/OutGame/AchievementsNotificationManager.h"
#include "game/UI/OutGame/UIManager_OutGame.h"
#include "game/UI/OutGame/XPBar.h"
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
    Pallix& profile = *Pallix::instance();
    while (profile.DisplayXP() < 1550) profile.IncrementDisplayXP();
    XPBar& bar = *Menus().pXpBar;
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
    EXPECT_NEAR(static_cast<float>(lit) / fill.width, static_cast<float>(profile.DisplayXP()) / 3100.0f,
                0.03f);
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
