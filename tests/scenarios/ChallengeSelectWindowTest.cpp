// The challenge list drawn by the real renderer under a virtual X server: with three challenges
// completed, a completed button shows its tick, the next its bright band, and a locked one its
// padlock, dimmed; each checked where the layout puts it.
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "game/Challenges/ChallengeManager.h"
#include "game/QVA/UIBuild.h"
#include "game/Shared/Pallix.h"
#include "game/UI/OutGame/ChallengeModeButton.h"
#include "game/UI/OutGame/UIManager_OutGame.h"
#include "support/GameWindowFixture.h"

namespace {

using windowtest::Near;

class ChallengeSelectWindow : public windowtest::GameWindowSmoke {
protected:
    void SetUp() override { Boot({.scene = 1}); }
    eng::Rect ScreenRectOf(int id) const {
        for (ChallengeModeButton* b : engine->GetScene().FindObjectsOfType<ChallengeModeButton>())
            if (static_cast<int>(b->challengeID()) == id)
                return eng::RectTransform::Of(b->GetGameObject())->ScreenRect();
        return {};
    }
    // Pixels near `want` in the part of `r` given as fractions of its width and height (y up).
    static int Count(const eng::Texture& shot, const eng::Rect& r, float x0, float x1, float y0, float y1,
                     eng::Color want, int tol) {
        int n = 0;
        for (int x = static_cast<int>(r.x + r.width * x0); x < static_cast<int>(r.x + r.width * x1); ++x)
            for (int y = static_cast<int>(r.y + r.height * y0); y < static_cast<int>(r.y + r.height * y1);
                 ++y)
                n += Near(shot.GetPixel(x, y), want, tol) ? 1 : 0;
        return n;
    }
};

TEST_F(ChallengeSelectWindow, CompletedNextAndLockedLooksInTheirRegions) {
    ASSERT_TRUE(StepUntilState(GameState::OutGameMenus, 1200));
    engine->Run(60);  // the loading screen slides away
    ChallengeManager* challenges = engine->GetScene().FindObjectOfType<ChallengeManager>();
    ASSERT_NE(challenges, nullptr);
    for (int id = 1; id <= 3; ++id) {
        const ChallengeDescriptor& d = challenges->ChallengeDescriptions()[static_cast<size_t>(id - 1)];
        Pallix::instance()->OnChallengeSuccess(d, d.threeStarPtsOrSecs, 3);
    }
    Pallix::instance()->ConsumeChallengeShakasAwarded();
    engine->GetScene().FindObjectOfType<UIManager_OutGame>()->ChallengeModeRequested();
    engine->Run(10);
    auto shot = Shot(1, "challenge_select");
    ASSERT_NE(shot, nullptr);
    ASSERT_EQ(shot->Width(), 1280);

    const eng::Rect completed = ScreenRectOf(1), next = ScreenRectOf(4), locked = ScreenRectOf(5);
    ASSERT_GT(completed.width, 100.0f);
    // Completed: the white tick on the band's upper right, no padlock dark in the middle.
    EXPECT_GT(Count(*shot, completed, 0.75f, 0.97f, 0.8f, 0.97f, uibuild::cWhite, 30), 150);
    EXPECT_LT(Count(*shot, completed, 0.35f, 0.65f, 0.2f, 0.4f, uibuild::cDeepSea, 20), 40);
    // Next: the bright sunset band along the top, no tick.
    EXPECT_GT(Count(*shot, next, 0.1f, 0.9f, 0.86f, 0.96f, uibuild::cSunset, 25), 800);
    EXPECT_LT(Count(*shot, next, 0.75f, 0.97f, 0.8f, 0.97f, uibuild::cWhite, 30), 20);
    // Locked: its band dimmed (not the full sunset), the padlock dark in the lower middle.
    EXPECT_LT(Count(*shot, locked, 0.1f, 0.5f, 0.86f, 0.96f, uibuild::cSunset, 25), 20);
    int padlock = 0;
    for (int x = static_cast<int>(locked.x + locked.width * 0.35f);
         x < static_cast<int>(locked.x + locked.width * 0.65f); ++x)
        for (int y = static_cast<int>(locked.y + locked.height * 0.25f);
             y < static_cast<int>(locked.y + locked.height * 0.45f); ++y) {
            const eng::Color c = shot->GetPixel(x, y);
            padlock += c.r + c.g + c.b < 1.0f ? 1 : 0;  // far darker than the sand card around it
        }
    EXPECT_GT(padlock, 400);
}

}  // namespace
