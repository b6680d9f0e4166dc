// The kite school in the real main scene from a fresh profile, reached and used only by scripted
// touches: the home page's locked buttons ignore taps, KITE SCHOOL opens the page with the first
// lesson offered and the rest locked, a locked lesson ignores a tap, Back returns home, and the
// offered lesson starts a session set for it.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/UI/OutGame/KiteSchoolButton.h"
#include "support/GameFlowFixture.h"

namespace {

using flowtest::GameFlowFixture;

class KiteSchoolScenario : public GameFlowFixture {
protected:
    void TapElement(const std::string& name) {
        eng::GameObject* obj = harness->Find(name);
        ASSERT_NE(obj, nullptr) << name;
        harness->TapScreenPoint(eng::RectTransform::Of(*obj)->ScreenRect().Center());
        harness->Step();
    }
    KiteSchoolButton* Lesson(TutorialType t) const {
        eng::GameObject* obj = harness->Find("TutorialButton_" + TutorialTypeName(t));
        return obj ? obj->GetComponent<KiteSchoolButton>() : nullptr;
    }
    static bool Playable(const KiteSchoolButton* b) {
        return b->GetGameObject().GetComponent<eng::Button>()->Interactable() && !b->pLock->IsActiveSelf();
    }
};

TEST_F(KiteSchoolScenario, HomeToTheKiteSchoolAndBackWithLockedButtonsIgnored) {
    menusUnlocked.Off();
    Boot();
    ToMenus();
    harness->StepSeconds(0.6f);  // the loading screen's halves slide away
    ASSERT_EQ(Menus()->MenuState(), OutGameMenuState::MenuHome);

    // --- A fresh profile: free riding and the challenges are locked and ignore a tap. ---
    for (const char* locked : {"FreerideButton", "ChallengesButton"}) {
        SCOPED_TRACE(locked);
        TapElement(locked);
        EXPECT_EQ(Menus()->MenuState(), OutGameMenuState::MenuHome);
    }
    EXPECT_EQ(State(), GameState::OutGameMenus);

    // --- KITE SCHOOL: the first lesson offered, every other locked. ---
    TapElement("KiteSchoolButton");
    ASSERT_EQ(Menus()->MenuState(), OutGameMenuState::MenuKiteSchool);
    EXPECT_EQ(Settings().GameMode(), GameMode::Tutorial);
    for (int t = 1; t <= 9; ++t) {
        SCOPED_TRACE(t);
        const KiteSchoolButton* b = Lesson(static_cast<TutorialType>(t));
        ASSERT_NE(b, nullptr);
        EXPECT_TRUE(b->GetGameObject().IsActiveInHierarchy());
        EXPECT_EQ(Playable(b), t == 1);
    }
    TapElement("TutorialButton_BodyDragging");
    EXPECT_EQ(Menus()->MenuState(), OutGameMenuState::MenuKiteSchool);
    EXPECT_EQ(State(), GameState::OutGameMenus);

    TapElement("KiteSchoolBackButton");
    ASSERT_EQ(Menus()->MenuState(), OutGameMenuState::MenuHome);

    // --- Back on the page, the offered lesson starts a session with the trainer kite. ---
    TapElement("KiteSchoolButton");
    ASSERT_EQ(Menus()->MenuState(), OutGameMenuState::MenuKiteSchool);
    Settings().SetKiteID(3);
    TapElement("TutorialButton_KiteControl");
    EXPECT_EQ(State(), GameState::GameInitialisation);
    EXPECT_EQ(Settings().Tutorial(), TutorialType::KiteControl);
    EXPECT_EQ(Settings().KiteID(), 0);
    EXPECT_EQ(Settings().KiteColorID(), 0);
}

}  // namespace
