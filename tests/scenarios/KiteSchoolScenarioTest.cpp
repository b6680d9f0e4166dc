// The kite school in the real main scene from a fresh profile, reached and used only by scripted
// touches: the home page's locked buttons ignore taps, KITE SCHOOL opens the page with the first
// lesson offered and the rest locked, a locked lesson ignores a tap, Back returns home, and the
// offered lesson starts a session set for it; on every screen shape the whole chain of lessons stays
// on the screen and takes its taps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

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

// The page opened on a 16:9 screen, then the phone turned or the window resized through every shape
// from 21:9 to 9:16: every card on the screen, none over another, each beside the one before it in
// the chain (on its row, or under it where the rows snake), at full size wherever its arrangement
// fits. A tap on a locked card's middle reaches that card (it starts nothing) and one on the offered
// card starts its lesson, at the narrowest shape.
TEST_F(KiteSchoolScenario, TheChainOfLessonsFitsEveryScreenShape) {
    menusUnlocked.Off();
    Boot();
    ToMenus();
    harness->StepSeconds(0.6f);
    TapElement("KiteSchoolButton");
    ASSERT_EQ(Menus()->MenuState(), OutGameMenuState::MenuKiteSchool);
    const struct {
        int width, height;  // pixels
        const char* name;
        bool fullSize;  // the arrangement fits beside its margins and under the title
    } screens[] = {
        {2520, 1080, "21:9", true}, {1280, 720, "16:9", true}, {1280, 800, "16:10", true},
        {1024, 768, "4:3", true},   {900, 900, "1:1", false},  {768, 1024, "3:4", false},
        {720, 1280, "9:16", false}, {1280, 720, "back", true},
    };
    for (const auto& s : screens) {
        SCOPED_TRACE(s.name);
        harness->Input().SetScreenSize(s.width, s.height);
        harness->Step(2);
        const float pixelsPerUnit = static_cast<float>(s.height) / 720.0f;
        std::vector<eng::Rect> cards;
        for (int t = 1; t <= 9; ++t) {
            SCOPED_TRACE(t);
            const KiteSchoolButton* b = Lesson(static_cast<TutorialType>(t));
            ASSERT_NE(b, nullptr);
            const eng::Rect r = eng::RectTransform::Of(b->GetGameObject())->ScreenRect();
            EXPECT_GE(r.x, 0.0f);
            EXPECT_LE(r.x + r.width, static_cast<float>(s.width));
            EXPECT_GE(r.y, 0.0f);
            EXPECT_LE(r.y + r.height, static_cast<float>(s.height));
            // The pulse only ever grows a card: unfitted, it is at least its authored width.
            if (s.fullSize) {
                EXPECT_GE(r.width, 118.0f * pixelsPerUnit - 0.5f);
            }
            for (const eng::Rect& other : cards) EXPECT_FALSE(r.Overlaps(other));
            if (!cards.empty()) {
                // Beside the card before: sharing a row or a column, less than a card's width away.
                const eng::Rect& p = cards.back();
                const float dx = std::max(r.x - (p.x + p.width), p.x - (r.x + r.width));
                const float dy = std::max(r.y - (p.y + p.height), p.y - (r.y + r.height));
                const bool sameRow = std::abs(r.y - p.y) < 0.25f * r.height;
                const bool sameColumn = std::abs(r.x - p.x) < 0.25f * r.width;
                EXPECT_TRUE((sameRow && dx < r.width) || (sameColumn && dy < r.width))
                    << "card " << t << " apart from card " << t - 1;
            }
            cards.push_back(r);
        }
    }
    harness->Input().SetScreenSize(720, 1280);
    harness->Step(2);
    TapElement("TutorialButton_BoardStarts");
    EXPECT_EQ(Menus()->MenuState(), OutGameMenuState::MenuKiteSchool);
    EXPECT_EQ(State(), GameState::OutGameMenus);
    TapElement("TutorialButton_KiteControl");
    EXPECT_EQ(State(), GameState::GameInitialisation);
    EXPECT_EQ(Settings().Tutorial(), TutorialType::KiteControl);
}

}  // namespace
