// The challenge list in the real main scene, reached and used only by scripted touches from a fresh
// profile: the looks the progress gives its buttons, the stored completions the profile writes, and
// a press on the next challenge leading on to the kite page with that challenge's wind.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/QVA/QVAObjectPulse.h"
#include "game/UI/OutGame/ChallengeModeButton.h"
#include "support/GameFlowFixture.h"

namespace {

using flowtest::GameFlowFixture;

class ChallengeSelectScenario : public GameFlowFixture {
protected:
    // The list's buttons in challenge order.
    std::vector<ChallengeModeButton*> Buttons() const {
        std::vector<ChallengeModeButton*> buttons(12, nullptr);
        for (ChallengeModeButton* b : harness->FindObjectsOfType<ChallengeModeButton>()) {
            const int id = static_cast<int>(b->challengeID());
            if (id >= 1 && id <= 12) buttons[static_cast<size_t>(id - 1)] = b;
        }
        return buttons;
    }
    static bool Locked(const ChallengeModeButton* b) { return b->pLock->GetGameObject().IsActiveSelf(); }
    static bool Ticked(const ChallengeModeButton* b) { return b->pTick->GetGameObject().IsActiveSelf(); }
    static bool Pulsing(const ChallengeModeButton* b) {
        return b->GetGameObject().GetComponent<QVAObjectPulse>()->IsPulsing();
    }
    static bool NotImplementedLabel(const ChallengeModeButton* b) {
        return b->pTextToImplement->GetGameObject().IsActiveSelf();
    }
    const ChallengeDescriptor& Row(int id) const {
        return Challenges()->ChallengeDescriptions().at(static_cast<size_t>(id - 1));
    }
    // The button after the completed ones is next when it is offered, else locked with its label;
    // every later one is locked.
    void ExpectLooks(int completed) {
        const std::vector<ChallengeModeButton*> buttons = Buttons();
        for (int id = 1; id <= 12; ++id) {
            SCOPED_TRACE(id);
            const ChallengeModeButton* b = buttons[static_cast<size_t>(id - 1)];
            ASSERT_NE(b, nullptr);
            const bool implemented = Row(id).isImplemented;
            const bool next = id == completed + 1 && implemented;
            EXPECT_EQ(Ticked(b), id <= completed);
            EXPECT_EQ(Pulsing(b), next);
            EXPECT_EQ(Locked(b), id > completed && !next);
            EXPECT_EQ(NotImplementedLabel(b), id > completed && !implemented);
        }
    }
    void OpenList() {
        Press("ChallengesButton");
        ASSERT_EQ(Menus()->MenuState(), OutGameMenuState::MenuChallengeMode);
        harness->Step();
    }
    void TapButton(const ChallengeModeButton* b) {
        harness->TapScreenPoint(eng::RectTransform::Of(b->GetGameObject())->ScreenRect().Center());
        harness->Step();
    }
};

TEST_F(ChallengeSelectScenario, FreshProfileThenStoredCompletionsUnlockTheNextChallenge) {
    Boot();
    ToMenus();
    harness->StepSeconds(0.6f);  // the loading screen's halves slide away

    // --- Fresh profile: nothing completed, the first challenge is the only one that may be next. ---
    OpenList();
    ExpectLooks(0);
    if (Row(1).isImplemented) {
        EXPECT_EQ(Buttons()[0]->pDblitzCompZoneBestScoreText->Text(), "-------");
    }
    Press("ChallengesBackButton");
    ASSERT_EQ(Menus()->MenuState(), OutGameMenuState::MenuHome);

    // --- Challenge 1 completed through the profile, with a score worth two stars. ---
    const ChallengeDescriptor first = Row(1);
    const int score = first.twoStarPtsOrSecs + 1;
    Pallix::instance()->OnChallengeSuccess(first, score, 2);
    Pallix::instance()->ConsumeChallengeShakasAwarded();
    OpenList();
    ExpectLooks(1);
    const ChallengeModeButton* one = Buttons()[0];
    EXPECT_EQ(one->pDblitzCompZoneBestScoreText->Text(),
              Pallix::instance()->ChallengeScoreString(ChallengeID::Challenge1, true));
    EXPECT_FALSE(one->pDblitzCompZoneBestScoreText->Text().empty());
    int medals = 0;
    for (const auto& star : one->pStars) medals += star->GetSprite() == one->pMedalStarSprite ? 1 : 0;
    EXPECT_EQ(medals, 2);
    EXPECT_TRUE(one->pMedals->IsActiveSelf());
    Press("ChallengesBackButton");

    // --- Up to 3 completed: challenge 4 is next; a touch on it leads to the kite page. ---
    for (int id = 2; id <= 3; ++id)
        Pallix::instance()->OnChallengeSuccess(Row(id), Row(id).oneStarPtsOrSecs, 0);
    OpenList();
    ExpectLooks(3);
    ASSERT_TRUE(Row(4).isImplemented);
    TapButton(Buttons()[1]);  // a completed one stays pressable: it would leave the list
    ASSERT_EQ(Menus()->MenuState(), OutGameMenuState::MenuKiteSelect);
    EXPECT_EQ(Settings().ChallengeID(), ChallengeID::Challenge2);
    Press("KiteBackButton");
    ASSERT_EQ(Menus()->MenuState(), OutGameMenuState::MenuChallengeMode);
    harness->Step();
    TapButton(Buttons()[4]);  // locked: nothing happens
    EXPECT_EQ(Menus()->MenuState(), OutGameMenuState::MenuChallengeMode);
    TapButton(Buttons()[3]);
    ASSERT_EQ(Menus()->MenuState(), OutGameMenuState::MenuKiteSelect);
    EXPECT_EQ(Settings().GameMode(), GameMode::ChallengeMode);
    EXPECT_EQ(Settings().ChallengeID(), ChallengeID::Challenge4);
    const std::vector<WeatherConditions>& conditions =
        Terrain()->pLocations.at(static_cast<size_t>(::Location::LeMorne)).ChallengeConditions();
    ASSERT_GT(conditions.size(), 4u);
    EXPECT_EQ(Settings().WindSpeed(), conditions[4].windSpeed);
}

}  // namespace
