// The splash scene's sequence: when each screen shows and times out, the loading panel, the bar
// that only rises to three quarters, and the held background load of the main scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "engine/testing/Harness.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/Core/CoreTemplates.h"
#include "game/Core/GameManager.h"
#include "game/Core/GameTemplates.h"
#include "game/Core/IntroSequence.h"
#include "game/QVA/QVACanvasGroup.h"
#include "game/Shared/Pallix.h"

namespace {

constexpr float cFrame = 1.0f / 60.0f;
constexpr const char* cTestSplash = "Test/Splash";
constexpr float cSlack = 4.0f * cFrame;  // s: the hand-overs' frame steps add up

// The bar's fill at the end of every frame, after the loading routine has run.
std::vector<float> sBarFills;
class BarRecorder : public eng::Component {
public:
    eng::Ref<eng::Image> bar;

protected:
    void OnLateFrame() override {
        if (bar) sBarFills.push_back(bar->FillAmount());
    }
};

// A splash scene with `screens` plain screens (0.5 s fades) and the default times; the entries
// marked in `missing` are left null.
void RegisterSplash(int screens, std::vector<bool> missing = {}) {
    missing.resize(static_cast<size_t>(screens), false);
    eng::Templates::Register(cTestSplash, [screens, missing](eng::Scene& scene, eng::Transform* parent) {
        eng::GameObject* root = scene.CreateObject("TestSplash", parent);
        auto* intro = root->AddComponent<IntroSequence>();
        auto group = [&](const std::string& name) {
            eng::RectTransform* rt = eng::CreateUIElement(scene, name, &root->GetTransform());
            rt->GetGameObject().AddComponent<eng::CanvasGroup>();
            auto* g = rt->GetGameObject().AddComponent<QVACanvasGroup>();
            g->pFadeTime = 0.5f;
            return g;
        };
        for (int i = 0; i < screens; ++i) {
            if (missing[static_cast<size_t>(i)])
                intro->pIntroScreens.emplace_back();
            else
                intro->pIntroScreens.push_back(group("Screen" + std::to_string(i)));
        }
        intro->pLoadingInfo = group("LoadingInfo");
        intro->pBackground = eng::CreateUIElement(scene, "Background", &root->GetTransform())
                                 ->GetGameObject()
                                 .AddComponent<eng::Image>();
        intro->pBackground->SetColor({0.1f, 0.2f, 0.3f, 1.0f});
        intro->pLoadingBar = eng::CreateUIElement(scene, "Bar", &root->GetTransform())
                                 ->GetGameObject()
                                 .AddComponent<eng::Image>();
        root->AddComponent<BarRecorder>()->bar = intro->pLoadingBar;
        return root;
    });
}

class IntroSequenceTest : public ::testing::Test {
protected:
    void SetUp() override { Pallix::ResetSingletonForNewRun(); }
    void TearDown() override {
        harness.reset();
        Pallix::ResetSingletonForNewRun();
    }
    void Boot(int screens, const std::vector<bool>& missing = {}) {
        RegisterTemplates();
        RegisterSplash(screens, missing);
        eng::HarnessOptions options;
        options.buildList = {cTestSplash, cMainScene};
        harness = std::make_unique<eng::Harness>(options);
        ASSERT_TRUE(harness->Booted());
        intro = harness->FindObjectOfType<IntroSequence>();
        ASSERT_NE(intro, nullptr);
    }
    float Now() const { return static_cast<float>(harness->Frames()) * cFrame; }

    std::unique_ptr<eng::Harness> harness;
    IntroSequence* intro = nullptr;
};

// With three screens: shown at 1, 3.5 and 6 s; the first two time out 2 s after showing; the last
// after its 0.5 s fade, which starts the loading (at 6.5 s). Each hand-over lands in the frame after
// its time is up, so up to a frame per step is added on the way.
TEST_F(IntroSequenceTest, ScreensFollowTheDefaultTimesAndTheLastStartsTheLoading) {
    Boot(3);
    std::vector<float> shown(3, -1.0f), hidden(3, -1.0f);
    float loadingAt = -1.0f;
    while (Now() < 8.0f && loadingAt < 0.0f) {
        harness->Step();
        for (int i = 0; i < 3; ++i) {
            const bool showing = intro->pIntroScreens[static_cast<size_t>(i)]->IsShowing();
            if (showing && shown[static_cast<size_t>(i)] < 0.0f) shown[static_cast<size_t>(i)] = Now();
            if (!showing && shown[static_cast<size_t>(i)] >= 0.0f && hidden[static_cast<size_t>(i)] < 0.0f)
                hidden[static_cast<size_t>(i)] = Now();
        }
        if (intro->LoadingStarted()) loadingAt = Now();
    }
    const float expectShown[3] = {1.0f, 3.5f, 6.0f};
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(shown[static_cast<size_t>(i)], expectShown[i], cSlack) << i;
    EXPECT_NEAR(hidden[0], 3.0f, cSlack);
    EXPECT_NEAR(hidden[1], 5.5f, cSlack);
    EXPECT_LT(hidden[2], 0.0f);  // the last screen stays up
    EXPECT_NEAR(loadingAt, 6.5f, cSlack);
    EXPECT_EQ(intro->pBackground->GetColor().r, 1.0f);  // white from the first time-out on
}

TEST_F(IntroSequenceTest, ASingleScreenShowsAfterOneSecondAndLoadsAfterItsFade) {
    Boot(1);
    ASSERT_TRUE(harness->StepUntil([&] { return intro->pIntroScreens[0]->IsShowing(); }, 200));
    EXPECT_NEAR(Now(), 1.0f, cSlack);
    EXPECT_LT(intro->pBackground->GetColor().r, 1.0f);
    ASSERT_TRUE(harness->StepUntil([&] { return intro->LoadingStarted(); }, 200));
    EXPECT_NEAR(Now(), 1.5f, cSlack);
    EXPECT_EQ(intro->pBackground->GetColor().r, 1.0f);
}

TEST_F(IntroSequenceTest, NoScreensStartTheLoadingAtOnce) {
    Boot(0);
    harness->Step();
    EXPECT_TRUE(intro->LoadingStarted());
}

// A missing (null) screen entry is skipped with a log line: the others still show in order, the
// last one present stays up, and the loading starts.
TEST_F(IntroSequenceTest, MissingScreenEntriesAreSkipped) {
    const struct Case {
        const char* name;
        std::vector<bool> missing;
    } cases[] = {
        {"first", {true, false, false}}, {"middle", {false, true, false}},
        {"last", {false, false, true}},  {"two of three", {true, false, true}},
        {"the only one", {true}},        {"all", {true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::LogCapture log;
        Boot(static_cast<int>(c.missing.size()), c.missing);
        const size_t count = c.missing.size();
        std::vector<int> shownOrder;
        while (Now() < 12.0f && !intro->LoadingStarted()) {
            harness->Step();
            for (size_t i = 0; i < count; ++i) {
                const auto& screen = intro->pIntroScreens[i];
                if (screen && screen->IsShowing() &&
                    std::find(shownOrder.begin(), shownOrder.end(), static_cast<int>(i)) == shownOrder.end())
                    shownOrder.push_back(static_cast<int>(i));
            }
        }
        EXPECT_TRUE(intro->LoadingStarted());
        std::vector<int> present;
        for (size_t i = 0; i < count; ++i)
            if (!c.missing[i]) present.push_back(static_cast<int>(i));
        EXPECT_EQ(shownOrder, present);
        if (!present.empty()) {
            EXPECT_TRUE(intro->pIntroScreens[static_cast<size_t>(present.back())]->IsShowing());
        }
        EXPECT_EQ(log.Count("[intro] splash screen entry missing; skipped"),
                  static_cast<int>(std::count(c.missing.begin(), c.missing.end(), true)));
        TearDown();
        SetUp();
    }
}

// The bar follows the load (progress / 0.9 x 0.75), never moves back, and the held load is let go
// once it reports 0.9, so the main scene arrives.
TEST_F(IntroSequenceTest, TheBarRisesToThreeQuartersAndTheHeldLoadIsReleased) {
    sBarFills.clear();
    Boot(0);
    ASSERT_TRUE(harness->StepUntil([&] { return harness->FindObjectOfType<GameManager>() != nullptr; }, 200));
    ASSERT_FALSE(sBarFills.empty());
    EXPECT_EQ(sBarFills.front(), 0.0f);
    for (size_t i = 1; i < sBarFills.size(); ++i) EXPECT_GE(sBarFills[i], sBarFills[i - 1]) << i;
    // The load rises 0.3 a frame to the held 0.9: a quarter of the bar per frame up to three quarters.
    EXPECT_FLOAT_EQ(sBarFills.back(), 0.75f);
    EXPECT_EQ(eng::SceneManager::ActiveSceneIndex(), 1);
}

}  // namespace
