// The challenge list drawn by the real renderer under a virtual X server: with three challenges
// completed, a completed button shows its tick, the next its bright band, and a locked one its
// padlock, dimmed; each checked where the layout puts it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/engine/Engine.h"
#include "engine/loc/Localization.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureIO.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/window/VirtualDisplay.h"
#include "game/Challenges/ChallengeManager.h"
#include "game/Core/CoreTemplates.h"
#include "game/Core/GameManager.h"
#include "game/Core/GameTemplates.h"
#include "game/QVA/UIBuild.h"
#include "game/Shared/LanguageManager.h"
#include "game/Shared/Pallix.h"
#include "game/UI/OutGame/ChallengeModeButton.h"
#include "game/UI/OutGame/UIManager_OutGame.h"
#include "support/TempTree.h"

namespace {

int Byte(float v) {
    return static_cast<int>(v * 255.0f + 0.5f);
}
bool Near(eng::Color got, eng::Color want, int tol) {
    return std::max({std::abs(Byte(got.r) - Byte(want.r)), std::abs(Byte(got.g) - Byte(want.g)),
                     std::abs(Byte(got.b) - Byte(want.b))}) <= tol;
}

class ChallengeSelectWindow : public ::testing::Test {
protected:
    void SetUp() override {
        if (!eng::VirtualDisplay::Ensure() && !std::getenv("DISPLAY"))
            GTEST_SKIP() << "no X server could be started (Xvfb missing or failing) and DISPLAY is unset";
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        Pallix::ResetSingletonForNewRun();
        LanguageManager::SetDeviceLanguageQuery([] { return std::string("English"); });
        eng::Localization::Reset();
        RegisterTemplates();
        eng::EngineOptions options;
        options.headless = false;
        options.windowWidth = 1280;
        options.windowHeight = 720;
        options.dataDir = data.Path();
        options.buildList = {cSplashScene, cMainScene};
        engine = std::make_unique<eng::Engine>(std::move(options));
        ASSERT_TRUE(engine->Boot(1));
        if (!engine->IsWindowed()) GTEST_SKIP() << "no OpenGL window could be opened";
    }
    void TearDown() override {
        engine.reset();
        Pallix::ResetSingletonForNewRun();
        LanguageManager::SetDeviceLanguageQuery({});
    }
    GameState State() const {
        GameManager* game = engine->GetScene().FindObjectOfType<GameManager>();
        return game ? game->CurrentGameState() : GameState::None;
    }
    std::shared_ptr<eng::Texture> Shot(const char* name) {
        const std::string path = std::string(KS_BINARY_DIR) + "/" + name + ".png";
        std::remove(path.c_str());
        engine->GetRenderer().RequestScreenshot(path);
        engine->Run(1);
        auto image = eng::TextureIO::LoadPng(path);
        if (!std::getenv("KS_KEEP_SCREENSHOTS")) std::remove(path.c_str());
        return image;
    }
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

    test::TempTree data;
    std::unique_ptr<eng::Engine> engine;
};

TEST_F(ChallengeSelectWindow, CompletedNextAndLockedLooksInTheirRegions) {
    for (int i = 0; i < 1200 && State() != GameState::OutGameMenus; ++i) engine->Run(1);
    ASSERT_EQ(State(), GameState::OutGameMenus);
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
    auto shot = Shot("challenge_select");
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
