// The home page and the kite-school page drawn by the real renderer under a virtual X server, for a
// fresh profile: the locked home buttons at half opacity over the backdrop and the open ones solid;
// on the kite-school page the first lesson solid and every other lesson at 0.6; on a portrait window
// the whole chain of lessons drawn on the screen, its names big enough to read; on every locked card,
// in every language and shape, the padlock drawn clear of the lesson's name.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/loop/Time.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/QVA/UIBuild.h"
#include "game/Shared/LanguageManager.h"
#include "game/UI/OutGame/KiteSchoolButton.h"
#include "game/UI/OutGame/UIManager_OutGame.h"
#include "support/GameWindowFixture.h"

namespace {

using windowtest::Near;

class KiteSchoolWindow : public windowtest::GameWindowSmoke {
protected:
    void SetUp() override {
        menusUnlocked.Off();
        Boot({.scene = 1});
    }
    eng::Rect RectOf(const std::string& name) const {
        const eng::GameObject* obj = engine->GetScene().Find(name);
        return obj ? eng::RectTransform::Of(*obj)->ScreenRect() : eng::Rect{};
    }
    // Mean colour of the part of `r` given as fractions of its width and height (y up).
    static eng::Color MeanIn(const eng::Texture& shot, const eng::Rect& r, float x0, float x1, float y0,
                             float y1) {
        return windowtest::Mean(shot, static_cast<int>(r.x + r.width * x0),
                                static_cast<int>(r.y + r.height * y0), static_cast<int>(r.x + r.width * x1),
                                static_cast<int>(r.y + r.height * y1));
    }
    // Mean colour of the strip of backdrop just left of `r`.
    static eng::Color BackdropLeftOf(const eng::Texture& shot, const eng::Rect& r, float width) {
        return windowtest::Mean(shot, static_cast<int>(r.x - width - 6.0f),
                                static_cast<int>(r.y + r.height * 0.3f), static_cast<int>(r.x - 6.0f),
                                static_cast<int>(r.y + r.height * 0.7f));
    }
    static eng::Color Blend(eng::Color over, eng::Color under, float alpha) {
        return {over.r * alpha + under.r * (1.0f - alpha), over.g * alpha + under.g * (1.0f - alpha),
                over.b * alpha + under.b * (1.0f - alpha), 1.0f};
    }
};

TEST_F(KiteSchoolWindow, LockedButtonsShowTheBackdropThroughAndOpenOnesAreSolid) {
    ASSERT_TRUE(StepUntilState(GameState::OutGameMenus, 1200));
    engine->Run(60);  // the loading screen slides away
    auto home = Shot(1, "home_fresh_profile");
    ASSERT_NE(home, nullptr);
    ASSERT_EQ(home->Width(), 1280);
    // The left end of each button, clear of its label; the backdrop beside it.
    const struct {
        const char* name;
        eng::Color colour;
        float alpha;
    } homeCases[] = {
        {"FreerideButton", uibuild::cSunset, 0.5f},
        {"ChallengesButton", uibuild::cSand, 0.5f},
        {"SavedRecordingsButton", uibuild::cSand, 1.0f},
        {"ProfileButton", uibuild::cSand, 1.0f},
    };
    for (const auto& c : homeCases) {
        SCOPED_TRACE(c.name);
        const eng::Rect r = RectOf(c.name);
        ASSERT_GT(r.width, 200.0f);
        const eng::Color behind = BackdropLeftOf(*home, r, 40.0f);
        EXPECT_TRUE(Near(MeanIn(*home, r, 0.03f, 0.15f, 0.25f, 0.75f), Blend(c.colour, behind, c.alpha), 16));
    }

    engine->GetScene().FindObjectOfType<UIManager_OutGame>()->KiteSchoolRequested();
    engine->Run(10);
    auto page = Shot(1, "kite_school_fresh_profile");
    ASSERT_NE(page, nullptr);
    // The same view without the lessons, for what shows through them.
    eng::GameObject* chain = engine->GetScene().Find("KiteSchoolChain");
    ASSERT_NE(chain, nullptr);
    chain->SetActive(false);
    auto backdrop = Shot(1, "kite_school_backdrop");
    chain->SetActive(true);
    ASSERT_NE(backdrop, nullptr);
    // Each card's left side, clear of its name, padlock and stars: the card's own colour (sand, or
    // grey for a lesson this build lacks), solid for the first lesson and at 0.6 for the rest.
    for (int t = 1; t <= 9; ++t) {
        const std::string name = "TutorialButton_" + TutorialTypeName(static_cast<TutorialType>(t));
        SCOPED_TRACE(name);
        const eng::GameObject* button = engine->GetScene().Find(name);
        ASSERT_NE(button, nullptr);
        const eng::Texture* card = button->GetComponent<eng::Image>()->GetSprite().GetTexture();
        ASSERT_NE(card, nullptr);
        const eng::Color own = card->GetPixel(card->Width() / 6, card->Height() * 3 / 10);
        const eng::Rect r = RectOf(name);
        ASSERT_GT(r.width, 60.0f);
        const eng::Color behind = MeanIn(*backdrop, r, 0.1f, 0.22f, 0.26f, 0.33f);
        EXPECT_TRUE(
            Near(MeanIn(*page, r, 0.1f, 0.22f, 0.26f, 0.33f), Blend(own, behind, t == 1 ? 1.0f : 0.6f), 16));
    }
}

#if KS_TEST_SDL
// A phone held upright: the page's chain, 1190 units as a row on a canvas 405 wide, drawn whole and
// readable. Each end card's box lies on the screen and the drawn frame differs from the same frame
// without the chain over most of it; a lesson's name, "Grabs" on one line, stands at least 9 pixels
// tall (the capitals of a 12 pixel text), measured as what changes when it is not drawn.
TEST_F(KiteSchoolWindow, ThePortraitPageDrawsTheChainWholeAndReadable) {
    ASSERT_TRUE(StepUntilState(GameState::OutGameMenus, 1200));
    SDL_Window* window = SDL_GetWindowFromID(windowtest::WindowId());
    ASSERT_NE(window, nullptr);
    SDL_SetWindowSize(window, 540, 960);
    engine->Run(60);  // the loading screen slides away
    ASSERT_EQ(static_cast<int>(engine->GetUI().ScreenSize().x), 540);
    engine->GetScene().FindObjectOfType<UIManager_OutGame>()->KiteSchoolRequested();
    engine->Run(10);
    auto page = Shot(1, "kite_school_portrait");
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->Width(), 540);
    eng::GameObject* chain = engine->GetScene().Find("KiteSchoolChain");
    ASSERT_NE(chain, nullptr);
    chain->SetActive(false);
    auto backdrop = Shot(1, "kite_school_portrait_backdrop");
    chain->SetActive(true);
    ASSERT_NE(backdrop, nullptr);
    auto boxOf = [](const eng::Rect& r) {
        return windowtest::Box{static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.x + r.width),
                               static_cast<int>(r.y + r.height)};
    };
    for (const char* name : {"TutorialButton_KiteControl", "TutorialButton_Grabs"}) {
        SCOPED_TRACE(name);
        const eng::Rect r = RectOf(name);
        ASSERT_GE(r.x, 0.0f);
        ASSERT_LE(r.x + r.width, 540.0f);
        ASSERT_GT(r.width, 20.0f);
        EXPECT_GT(windowtest::ChangedShare(*page, *backdrop, boxOf(r)), 0.6f);
    }
    eng::GameObject* grabs = engine->GetScene().Find("TutorialButton_Grabs");
    ASSERT_NE(grabs, nullptr);
    eng::GameObject* label = nullptr;
    for (eng::Transform* child : grabs->GetTransform().Children())
        if (child->GetGameObject().Name() == "LessonName") label = &child->GetGameObject();
    ASSERT_NE(label, nullptr);
    auto withName = Shot(1, "kite_school_portrait_name");
    label->SetActive(false);
    auto withoutName = Shot(1, "kite_school_portrait_without_name");
    label->SetActive(true);
    ASSERT_NE(withName, nullptr);
    ASSERT_NE(withoutName, nullptr);
    const windowtest::Found ink =
        windowtest::FindChanges(*withName, *withoutName, boxOf(RectOf("TutorialButton_Grabs")));
    ASSERT_GT(ink.pixels, 0);
    EXPECT_GE(ink.bounds.y1 - ink.bounds.y0, 9) << "the name's letters are too small to read";
}

struct Shape {
    int width, height;  // pixels
};
void PrintTo(const Shape& s, std::ostream* os) {
    *os << s.width << "x" << s.height;
}

class KiteSchoolLocks : public windowtest::GameWindowRide, public ::testing::WithParamInterface<Shape> {
protected:
    void SetUp() override {
        menusUnlocked.Off();
        Boot({.scene = 1, .width = GetParam().width, .height = GetParam().height});
    }
    // Hides the children of every lesson card with this name that are shown; gives them back.
    std::vector<eng::GameObject*> HideAll(const char* part) {
        std::vector<eng::GameObject*> hidden;
        for (int t = 1; t <= 9; ++t) {
            eng::GameObject* card =
                engine->GetScene().Find("TutorialButton_" + TutorialTypeName(static_cast<TutorialType>(t)));
            if (!card) continue;
            for (eng::Transform* child : card->GetTransform().Children())
                if (child->GetGameObject().Name() == part && child->GetGameObject().IsActiveSelf()) {
                    child->GetGameObject().SetActive(false);
                    hidden.push_back(&child->GetGameObject());
                }
        }
        return hidden;
    }
    static void ShowAgain(const std::vector<eng::GameObject*>& hidden) {
        for (eng::GameObject* obj : hidden) obj->SetActive(true);
    }
    windowtest::Box BoxOf(const std::string& name) const {
        const eng::GameObject* obj = engine->GetScene().Find(name);
        if (!obj) return {0, 0, 0, 0};
        const eng::Rect r = eng::RectTransform::Of(*obj)->ScreenRect();
        return {static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.x + r.width),
                static_cast<int>(r.y + r.height)};
    }
};

// A fresh profile opens only the first lesson. Each card's padlock and name are found as what
// changes when all padlocks, then all names, are hidden for a frame (and not between two frames
// with them).
TEST_P(KiteSchoolLocks, ThePadlockStandsClearOfTheName) {
    ASSERT_TRUE(StepUntilState(GameState::OutGameMenus, 1200));
    engine->Run(40);  // the loading screen's halves slide away
    ASSERT_TRUE(Click("KiteSchoolButton"));
    engine->Run(40);  // the page slides in
    for (VzLLanguage language : LanguageManager::AvailableLanguages()) {
        LanguageManager::SetCurrentLanguage(language);
        engine->Run(60);
        eng::Time::SetTimeScale(0.0f);
        auto all = Shot(1, "kite_school_locks");
        auto allAgain = Shot(1, "kite_school_locks_again");
        const std::vector<eng::GameObject*> locks = HideAll("Lock");
        auto noLocks = Shot(1, "kite_school_no_locks");
        auto noLocksAgain = Shot(1, "kite_school_no_locks_again");
        const std::vector<eng::GameObject*> names = HideAll("LessonName");
        auto bare = Shot(1, "kite_school_bare");
        ShowAgain(names);
        ShowAgain(locks);
        eng::Time::SetTimeScale(1.0f);
        ASSERT_TRUE(all && noLocks && bare && noLocksAgain && allAgain);
        for (int t = 2; t <= 9; ++t) {
            const std::string card = "TutorialButton_" + TutorialTypeName(static_cast<TutorialType>(t));
            SCOPED_TRACE(card + " in " + LanguageManager::StringForLanguage(language));
            const windowtest::Box box = BoxOf(card);
            ASSERT_TRUE(box.Valid());
            const windowtest::Found lock = windowtest::FindChanges(*all, *noLocks, box, allAgain.get());
            const windowtest::Found name = windowtest::FindChanges(*noLocks, *bare, box, noLocksAgain.get());
            ASSERT_GT(lock.pixels, 20) << "no padlock drawn";
            ASSERT_GT(name.pixels, 20) << "no name drawn";
            const windowtest::Box& a = lock.bounds;
            const windowtest::Box& b = name.bounds;
            EXPECT_TRUE(a.x1 <= b.x0 || b.x1 <= a.x0 || a.y1 <= b.y0 || b.y1 <= a.y0)
                << "padlock " << a.x0 << ".." << a.x1 << " x " << a.y0 << ".." << a.y1 << " over name "
                << b.x0 << ".." << b.x1 << " x " << b.y0 << ".." << b.y1;
        }
        if (HasFatalFailure()) return;
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, KiteSchoolLocks,
                         ::testing::Values(Shape{1280, 720}, Shape{600, 700}, Shape{540, 960}),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });
#endif

}  // namespace
