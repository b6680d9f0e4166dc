// The challenge select screen on its real row and buttons, in a headless harness with a fresh
// profile: which look each button takes from the progress, what it shows, where the row scrolls to
// and the XP awards of new stars.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/QVA/QVAObjectPulse.h"
#include "game/QVA/UIBuild.h"
#include "game/Shared/Pallix.h"
#include "game/Types/GameParameters.h"
#include "game/UI/OutGame/ChallengeModeButton.h"
#include "game/UI/OutGame/ChallengeModeTemplate.h"
#include "game/UI/OutGame/Panel_ChallengeMode.h"
#include "game/UI/OutGame/ScrollView_ChallengeModeContent.h"
#include "tests/game/UI/CanvasRig.h"

namespace {

// Opens the challenge select page over a profile with known progress and reads back what its
// buttons show, where its row rests and which events it raises. Table and Conditions make the two
// lists that ShowPanel takes, while Complete and the Settings calls write the progress, and that
// has to come before ShowPanel for the buttons to reflect it. LookOf and ExpectLookDetails then
// read one button found by its challenge id. The profile singleton and the static events outlive a
// single case, so tests that loop over cases rebuild the fixture for each one.
constexpr float cWidth = 240.0f;  // canvas units of one button (the template's)

// Twelve points challenges with thresholds 100, 200, 300, all implemented unless listed.
std::vector<ChallengeDescriptor> Table(std::vector<int> notImplemented = {}) {
    std::vector<ChallengeDescriptor> table;
    for (int id = 1; id <= 12; ++id) {
        ChallengeDescriptor d;
        // Ids start at 1 while the vector starts at 0, so table[2] is challenge 3 in the tests
        // below.
        d.challengeID = static_cast<ChallengeID>(id);
        d.challengeType = ChallengeType::DownwindBlitz;
        d.oneStarPtsOrSecs = 100;
        d.twoStarPtsOrSecs = 200;
        d.threeStarPtsOrSecs = 300;
        d.scoreIsPointsNotTime = true;
        d.highestIsBest = true;
        // An id missing from the list gives end(), which means implemented; the default empty list
        // therefore offers all twelve.
        d.isImplemented = std::find(notImplemented.begin(), notImplemented.end(), id) == notImplemented.end();
        table.push_back(d);
    }
    return table;
}

// Entry i for challenge i; entry 0 unused. Each entry differs so a wrong index shows.
std::vector<WeatherConditions> Conditions(size_t count = 13) {
    // The default of 13 is twelve challenges plus the unused entry 0, so index 12 is valid.
    std::vector<WeatherConditions> list(count);
    for (size_t i = 0; i < count; ++i) {
        // The cycles of 8, 3 and 5 share no factor, so a combination returns only after 120
        // entries. Entries 0 and 8 both have direction 0, yet their speeds are 0 and 2 and their
        // times 0 and 3.
        list[i].windDirection = static_cast<WindDirection>(i % 8);
        list[i].windSpeed = static_cast<WindSpeed>(i % 3);
        list[i].weatherTime = static_cast<WeatherTime>(i % 5);
    }
    return list;
}

// The four states a button can be in. Next is the one playable challenge not yet completed, and it
// is recognised by having neither lock nor tick.
enum class Look { Completed, Next, Locked, LockedNotImplemented };

// Holds the page under test and the helpers that set progress and read buttons. Tests that need
// several profiles call TearDown and SetUp themselves between cases.
class ChallengeSelect : public uitest::CanvasRig {
protected:
    void SetUp() override {
        canvas = BeginCanvas();
        eng::Scene& scene = harness->GetScene();
        eng::RectTransform* page = uibuild::Rect(scene, "Page", canvas, uibuild::Fill());
        panel = BuildChallengeModePage(scene, page);
        // The page starts closed, so a test that finds it active knows that ShowPanel opened it.
        page->GetGameObject().SetActive(false);
        scene.EndBuild();
        harness->Step();
    }
    void TearDown() override {
        // The event is static and outlives the fixture. A failed ASSERT leaves a test before its
        // own removal, and the listener would then write to a local vector that no longer exists.
        ScrollView_ChallengeModeContent::ChallengeModeAwardXP.RemoveAll(this);
        CanvasRig::TearDown();
    }

    // Looked up on each call because BeginCanvas and TearDown reset the singleton; a reference
    // kept across a reset could name the old profile.
    static Pallix& Profile() { return *Pallix::instance(); }
    static GameParameters& Settings() { return *Profile().GameSettings(); }
    // Completes challenges 1..last in order through the profile, each with `score`.
    static void Complete(const std::vector<ChallengeDescriptor>& table, int last, int score = 150) {
        // Runs in order from table[0], so `last` must not exceed the table's size. The default
        // score of 150 lies between the thresholds 100 and 200, which matches the one star passed.
        for (int i = 0; i < last; ++i) Profile().OnChallengeSuccess(table[static_cast<size_t>(i)], score, 1);
        // Empties the count of newly won stars, so that opening the screen does not award XP for
        // this preparation.
        Profile().ConsumeChallengeShakasAwarded();
        // Leaves the profile as if the player came from the menus and not from a challenge, which
        // matters to where the row scrolls.
        Settings().SetGameMode(GameMode::Freeride);
    }
    ScrollView_ChallengeModeContent* Content() const { return panel->pContent.Get(); }
    // The buttons exist only while the row is filled: HidePanel empties it, so a pointer from here
    // must not be kept across a hide.
    ChallengeModeButton* Button(int id) const { return Content()->ButtonFor(static_cast<ChallengeID>(id)); }
    eng::RectTransform* Row() const { return eng::RectTransform::Of(Content()->GetGameObject()); }

    // The lock is tested first, since the label only tells the two locked looks apart. With no
    // lock, the tick decides between Completed and Next.
    static Look LookOf(ChallengeModeButton* b) {
        const bool lock = b->pLock->GetGameObject().IsActiveSelf();
        const bool label = b->pTextToImplement->GetGameObject().IsActiveSelf();
        if (lock) return label ? Look::LockedNotImplemented : Look::Locked;
        return b->pTick->GetGameObject().IsActiveSelf() ? Look::Completed : Look::Next;
    }
    // Everything a look sets, beyond the icons LookOf reads.
    static void ExpectLookDetails(ChallengeModeButton* b, Look look) {
        eng::GameObject& o = b->GetGameObject();
        const bool locked = look == Look::Locked || look == Look::LockedNotImplemented;
        // Locked is dimmed but solid: the backdrop never shows through a card.
        EXPECT_FLOAT_EQ(o.GetComponent<eng::CanvasGroup>()->Alpha(), 1.0f);
        const eng::Color tint = o.GetComponent<eng::Image>()->GetColor();
        EXPECT_FLOAT_EQ(tint.a, 1.0f);
        // Dimming is in the tint and not in the alpha: a red channel below 0.9 counts as dimmed,
        // and the comparison must agree with `locked` both ways.
        EXPECT_EQ(tint.r < 0.9f, locked);
        EXPECT_EQ(o.GetComponent<eng::Button>()->Interactable(), !locked);
        EXPECT_EQ(o.GetComponent<QVAObjectPulse>()->IsPulsing(), look == Look::Next);
        EXPECT_EQ(b->pMedals->IsActiveSelf(), !locked);
        EXPECT_EQ(b->pConditionsObj->IsActiveSelf(), !locked);
        // Holds only for challenges with the points layout, as all those from Table have; a time
        // trial shows its other block instead.
        EXPECT_EQ(b->pDblitzCompZoneObj->IsActiveSelf(), !locked);
        const eng::Sprite& shown = o.GetComponent<eng::Image>()->GetSprite();
        // Next and Locked share one picture, so the sprite alone cannot tell them apart; the lock
        // and the tint do.
        const eng::Sprite& expected = look == Look::Completed              ? b->pImageCompleted
                                      : look == Look::LockedNotImplemented ? b->pImageNotImplemented
                                                                           : b->pImageNotCompleted;
        EXPECT_EQ(shown, expected);
    }
    // Counts the stars by the sprite they carry, since an unearned star stays in place with
    // another sprite.
    int StarsShown(ChallengeModeButton* b) const {
        int n = 0;
        for (const auto& star : b->pStars) n += star->GetSprite() == b->pMedalStarSprite ? 1 : 0;
        return n;
    }

    // Both point into the scene that the harness owns. TearDown destroys it, so they are valid
    // again only after the next SetUp.
    eng::RectTransform* canvas = nullptr;
    Panel_ChallengeMode* panel = nullptr;
};

TEST_F(ChallengeSelect, EachButtonTakesItsLookFromTheProgress) {
    using L = Look;
    const struct {
        const char* name;
        int completed;
        std::vector<int> notImplemented;
        std::vector<Look> looks;  // challenges 1..12
    } cases[] = {
        {"fresh profile",
         0,
         {},
         {L::Next, L::Locked, L::Locked, L::Locked, L::Locked, L::Locked, L::Locked, L::Locked, L::Locked,
          L::Locked, L::Locked, L::Locked}},
        {"first not offered",
         0,
         {1},
         {L::LockedNotImplemented, L::Locked, L::Locked, L::Locked, L::Locked, L::Locked, L::Locked,
          L::Locked, L::Locked, L::Locked, L::Locked, L::Locked}},
        {"four done, fifth not offered",
         4,
         {5, 9},
         {L::Completed, L::Completed, L::Completed, L::Completed, L::LockedNotImplemented, L::Locked,
          L::Locked, L::Locked, L::LockedNotImplemented, L::Locked, L::Locked, L::Locked}},
        {"all done", 12, {}, std::vector<Look>(12, L::Completed)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs an untouched profile, or the challenges completed by the case before
        // would count. The last case is left for the framework to tear down.
        TearDown();
        SetUp();
        const std::vector<ChallengeDescriptor> table = Table(c.notImplemented);
        Complete(table, c.completed);
        panel->ShowPanel(table, Conditions());
        EXPECT_TRUE(panel->GetGameObject().IsActiveSelf());
        ASSERT_EQ(Content()->Items().size(), 12u);
        for (int id = 1; id <= 12; ++id) {
            SCOPED_TRACE(id);
            ChallengeModeButton* b = Button(id);
            EXPECT_EQ(b->pChallengeIdText->Text(), std::to_string(id));
            // When the first open challenge is not implemented, no button becomes Next: with four
            // done and the fifth not offered, the sixth stays Locked.
            EXPECT_EQ(LookOf(b), c.looks[static_cast<size_t>(id - 1)]);
            ExpectLookDetails(b, c.looks[static_cast<size_t>(id - 1)]);
        }
    }
}

TEST_F(ChallengeSelect, ButtonsSitInARowThatHoldsThemWithItsMargins) {
    panel->ShowPanel(Table(), Conditions());
    // x_i = 8 + (i + 0.5) 240 + 16 i; the row ends a margin and half a button past the last.
    for (int i = 0; i < 12; ++i) {
        const eng::GameObject* item = Content()->Items()[static_cast<size_t>(i)].Get();
        const float fi = static_cast<float>(i);
        // Worked out, button 0 is centred at 8 + 120 = 128 and button 11 at 8 + 2760 + 176 = 2944.
        EXPECT_FLOAT_EQ(eng::RectTransform::Of(*item)->AnchoredPosition().x,
                        8.0f + (fi + 0.5f) * cWidth + 16.0f * fi);
        EXPECT_EQ(item->GetTransform().LocalScale(), eng::Vector3::One());
    }
    // Comes to 2944 + 8 + 120 = 3072 units, where 176 is the eleven gaps of 16.
    EXPECT_FLOAT_EQ(Row()->Width(), 8.0f + 11.5f * cWidth + 176.0f + 8.0f + cWidth / 2.0f);
    panel->HidePanel();
    EXPECT_FALSE(panel->GetGameObject().IsActiveSelf());
    EXPECT_TRUE(Content()->Items().empty());
}

TEST_F(ChallengeSelect, CompletedShowsBestAndStarsNextShowsConditionsAndPlaceholders) {
    std::vector<ChallengeDescriptor> table = Table();
    table[1].challengeType = ChallengeType::TimeTrial;  // a time trial: lower is better
    table[1].scoreIsPointsNotTime = false;
    table[1].highestIsBest = false;
    // For a time the thresholds fall as the stars rise, so the 65 s stored below beats all three.
    table[1].oneStarPtsOrSecs = 90;
    table[1].twoStarPtsOrSecs = 80;
    table[1].threeStarPtsOrSecs = 70;
    table[2].challengeType = ChallengeType::CompZone;
    // Only the type changes here and the points flag stays true, yet the time layout is expected:
    // the layout follows the type.
    table[3].challengeType = ChallengeType::TimeTrial;
    Profile().OnChallengeSuccess(table[0], 250, 2);  // over 200: two stars
    Profile().OnChallengeSuccess(table[1], 65, 3);   // 65 s, under 70: three stars
    Profile().OnChallengeSuccess(table[2], 0, 0);    // a best of 0 prints nothing
    panel->ShowPanel(table, Conditions());

    const struct {
        int id;
        bool points;
        std::string best;
        int stars;
    } cases[] = {
        {1, true, "250", 2},
        {2, false, "01' 05\"", 3},
        {3, true, "", 0},
        {4, false, "--' --\"", 0},  // next, a time layout
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        ChallengeModeButton* b = Button(c.id);
        EXPECT_EQ(b->pDblitzCompZoneObj->IsActiveSelf(), c.points);
        EXPECT_EQ(b->pTimeTrialPhotoPerfectRunObj->IsActiveSelf(), !c.points);
        EXPECT_EQ(
            (c.points ? b->pDblitzCompZoneBestScoreText : b->pTimeTrialPhotoPerfectRunBestTimeText)->Text(),
            c.best);
        EXPECT_EQ(StarsShown(b), c.stars);
        // Indexed by the id itself, not id - 1, because entry 0 is unused.
        const WeatherConditions w = Conditions()[static_cast<size_t>(c.id)];
        EXPECT_EQ(b->pConditionsText->Text(), GameParameters::WeatherTimeDisplayText(w.weatherTime) + ",\n" +
                                                  GameParameters::WindDirectionDisplayText(w.windDirection) +
                                                  ", " + GameParameters::WindSpeedDisplayText(w.windSpeed));
    }
    panel->HidePanel();
    // Drops the stars won above and leaves challenge mode, so the second showing is an ordinary
    // opening from the menus.
    Profile().ConsumeChallengeShakasAwarded();
    Settings().SetGameMode(GameMode::Freeride);
    table[4].challengeType = ChallengeType::OnDemand;
    // Completing challenge 4 makes challenge 5 the next one, whose points placeholder is then
    // visible.
    Profile().OnChallengeSuccess(table[3], 100, 0);
    panel->ShowPanel(table, Conditions());
    EXPECT_EQ(Button(5)->pDblitzCompZoneBestScoreText->Text(), "-------");
}

TEST_F(ChallengeSelect, AShortConditionsListHidesTheConditionsOfTheButtonsPastIt) {
    const std::vector<ChallengeDescriptor> table = Table();
    // With six done, challenges 1 to 7 are unlocked, so a hidden conditions block among them can
    // only come from the short list.
    Complete(table, 6);
    eng::LogCapture log;
    panel->ShowPanel(table, Conditions(5));  // entries for challenges 1 to 4 only
    EXPECT_EQ(log.Count("Mis-match in number of challenge conditions (5) and number of challenges (12)"), 1);
    // The mismatch is reported once for the whole list, not once for each button without an entry.
    EXPECT_EQ(log.Lines().size(), 1u);
    for (int id = 1; id <= 7; ++id) EXPECT_EQ(Button(id)->pConditionsObj->IsActiveSelf(), id <= 4) << id;
    // Missing conditions do not lock a button: challenge 7 has no entry and is still the next to
    // play.
    EXPECT_EQ(LookOf(Button(7)), Look::Next);
}

TEST_F(ChallengeSelect, NewStarsAreAwardedFromTheirStarsOnTheButtonPlayed) {
    const std::vector<ChallengeDescriptor> table = Table();
    const struct {
        const char* name;
        int bestOf3;          // stored best of challenge 3
        int newStars;         // stars the run added
        std::vector<int> at;  // star indices the awards come from
    } cases[] = {
        {"two new of three", 350, 2, {1, 2}},
        {"all three new", 350, 3, {0, 1, 2}},
        {"more new than the best holds", 250, 3, {0, 1}},
        {"a fourth asked for", 350, 4, {0, 1, 2}},
        {"none new", 350, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Complete(table, 2);
        Profile().OnChallengeSuccess(table[2], c.bestOf3, 3);
        // Replaces the count left by the completions above, so the case alone decides how many
        // stars are new.
        Settings().SetChallengeShakasAwarded(c.newStars);
        Settings().SetGameMode(GameMode::ChallengeMode);
        // Mode and id together name the button just played, from which the awards must come.
        Settings().SetChallengeID(ChallengeID::Challenge3);
        std::vector<std::pair<int, eng::Vector3>> awards;
        ScrollView_ChallengeModeContent::ChallengeModeAwardXP.Add(
            this, [&awards](int xp, eng::Vector3 at) { awards.emplace_back(xp, at); });
        panel->ShowPanel(table, Conditions());
        // New stars are the last ones earned. A best of 350 holds three, so two new ones are
        // indices 1 and 2; a best of 250 holds two, so three new ones are cut to indices 0 and 1.
        ASSERT_EQ(awards.size(), c.at.size());
        for (size_t i = 0; i < c.at.size(); ++i) {
            EXPECT_EQ(awards[i].first, 25);
            EXPECT_EQ(awards[i].second, Button(3)->MedalPosition(c.at[i]));
            EXPECT_EQ(
                awards[i].second,
                Button(3)->pStars[static_cast<size_t>(c.at[i])]->GetGameObject().GetTransform().Position());
        }
        // A count left behind would award the same stars again at the next opening.
        EXPECT_EQ(Profile().ConsumeChallengeShakasAwarded(), 0);  // consumed by the screen
        ScrollView_ChallengeModeContent::ChallengeModeAwardXP.RemoveAll(this);
    }
}

TEST_F(ChallengeSelect, TheRowScrollsOnlyWhenTheNextChallengeIsOffScreen) {
    const std::vector<ChallengeDescriptor> table = Table();
    // The view holds the whole buttons that fit the canvas: margins of 8, 16 between buttons.
    const int whole = static_cast<int>(canvas->Width() / (cWidth + 16.0f));
    // The row brings a button's right margin to the view's right edge.
    const float rootWidth = 16.0f + static_cast<float>(whole) * (cWidth + 16.0f) - 16.0f;
    auto rightEdge = [](int id) {  // of button `id` and a margin
        const float i = static_cast<float>(id - 1);
        // The sum reduces to 256 times the id: 256 for button 1 and 3072 for button 12, the full
        // row width.
        return 8.0f + (i + 0.5f) * cWidth + 16.0f * i + cWidth / 2.0f + 8.0f;
    };
    // The two checks make the cases meaningful: the first button must fit the view and the last
    // must not.
    ASSERT_LT(rightEdge(1), rootWidth);
    ASSERT_GT(rightEdge(12), rootWidth);
    const struct {
        const char* name;
        int completed;
        bool fromChallenge;
        int played;
        float x;  // the row's anchored x
    } cases[] = {
        {"fresh: challenge 1 fits", 0, false, 0, 0.0f},
        {"back from 7: 8 in view", 8, true, 7, rootWidth - rightEdge(8)},
        {"after 12: the last button", 12, true, 12, rootWidth - rightEdge(12)},
        {"menus after 10 completed: 11 in view", 10, false, 3, rootWidth - rightEdge(11)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Complete(table, c.completed);
        // Only a return from a challenge looks at the id played. From the menus the 3 of the last
        // case is ignored and the row goes to challenge 11, the next one.
        Settings().SetGameMode(c.fromChallenge ? GameMode::ChallengeMode : GameMode::Freeride);
        Settings().SetChallengeID(static_cast<ChallengeID>(c.played));
        panel->ShowPanel(table, Conditions());
        EXPECT_FLOAT_EQ(Row()->ParentRect()->Width(), rootWidth);
        // On a view five buttons wide, 1280 units, challenge 8 gives 1280 - 2048 = -768. A
        // positive result means the button already fits, and the row stays at 0.
        EXPECT_FLOAT_EQ(Row()->AnchoredPosition().x, std::min(c.x, 0.0f));
    }
}

TEST_F(ChallengeSelect, APressOnAPlayableButtonRequestsItsChallenge) {
    panel->ShowPanel(Table(), Conditions());
    std::vector<ChallengeID> requested;
    ChallengeModeButton::ChallengeRequested.Add(this,
                                                [&requested](ChallengeID id) { requested.push_back(id); });
    harness->Step();
    // On a fresh profile challenge 2 is locked, so its tap must add nothing; tapping it first
    // shows that the single request comes from button 1.
    for (int id : {2, 1}) {
        eng::GameObject& o = Button(id)->GetGameObject();
        harness->TapScreenPoint(eng::RectTransform::Of(o)->ScreenRect().Center());
        harness->Step(2);
    }
    // The listener writes to a local vector and has to go before the test returns.
    ChallengeModeButton::ChallengeRequested.RemoveAll(this);
    EXPECT_EQ(requested, std::vector<ChallengeID>{ChallengeID::Challenge1});
}

}  // namespace
