// The score boards, the trick request panel and the power-up bar as the challenge interface builds
// them, driven by the trick scorer's events at 0.125 s frames.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/loc/Localization.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/Challenges/Panel_PowerUp.h"
#include "game/Challenges/Panel_TimeScore.h"
#include "game/Challenges/Panel_TimeScoreboard.h"
#include "game/Challenges/Panel_TrickRequest.h"
#include "game/Challenges/Panel_TrickScore.h"
#include "game/Challenges/Panel_TrickScoreboard.h"
#include "game/Challenges/ScoreBoardTemplates.h"
#include "game/Challenges/VZLChallenge_UI.h"
#include "game/KiteSurf/ScoreKeeper.h"
#include "game/QVA/QVACountdownTimer.h"
#include "game/QVA/UIBuild.h"
#include "game/Shared/CommonStrings.h"
#include "game/Shared/Pallix.h"

namespace {

// Sums and differences of eighths carry no rounding error, so the tests can compare timers with
// EXPECT_EQ and count frames exactly.
constexpr float cFrame = 0.125f;  // s, exact in binary

// An exact comparison of all four channels, which suits colours that are handed over unchanged;
// blended ones would need a tolerance.
bool SameColor(eng::Color a, eng::Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

class ScoreBoards : public ::testing::Test {
protected:
    void SetUp() override {
        // Pallix outlives a single test, so it is reset here and in TearDown; otherwise an action
        // camera setting from one test would reach the next.
        Pallix::ResetSingletonForNewRun();
        RegisterScoreBoardTemplates();
        harness = std::make_unique<eng::Harness>(eng::HarnessOptions{{}, 0, cFrame});
        eng::Scene& scene = harness->GetScene();
        scene.BeginBuild();
        canvas = uibuild::Canvas(scene, "Canvas", nullptr, 15);
        trickBoard = BuildTrickScoreboard(scene, canvas);
        // The timer sits on the canvas by itself; the time bonus test hands it to the time board.
        countdown = canvas->GetGameObject().AddComponent<QVACountdownTimer>();
        timeBoard = BuildTimeScoreboard(scene, canvas, nullptr);
        request = BuildTrickRequest(scene, canvas);
        scene.EndBuild();
        // Hiding a board this way does not make it deaf: the tests raise scorer events without
        // showing it again, and entries still appear. Only switching its object off does that.
        trickBoard->Show(false);
        timeBoard->Show(false);
    }
    void TearDown() override {
        // The harness goes first, so the scene's objects are destroyed before the singleton they
        // may use is reset.
        harness.reset();
        Pallix::ResetSingletonForNewRun();
    }
    // The text on the board, with its thousands comma; SessionScore() gives the plain number.
    std::string Total() const { return trickBoard->pSessionScore->Text(); }
    // Frames until the entry's object has gone (-1 if it outlives `maxFrames`).
    int FramesUntilGone(const eng::Ref<Panel_TrickScore>& entry, int maxFrames = 40) {
        // The reference turns false once the entry's object is destroyed. Counting starts at 1 for
        // the first step taken, so a result of 8 means eight frames passed.
        for (int frame = 1; frame <= maxFrames; ++frame) {
            harness->Step();
            if (!entry) return frame;
        }
        return -1;
    }

    // Owns the scene, and with it the objects behind the raw pointers below, which must not be
    // used after the harness is reset.
    std::unique_ptr<eng::Harness> harness;
    eng::RectTransform* canvas = nullptr;
    Panel_TrickScoreboard* trickBoard = nullptr;
    QVACountdownTimer* countdown = nullptr;
    Panel_TimeScoreboard* timeBoard = nullptr;
    Panel_TrickRequest* request = nullptr;
};

// Runs the three ways a jump can end on one board. Each case opens an entry, feeds it live scores
// and ends it. A cancelled entry just goes away; the others merge their two numbers into a final
// score and fly off, and only the landed one then adds to the total.
TEST_F(ScoreBoards, EachJumpGetsAnEntryWhoseEndDecidesWhatTheTotalGets) {
    const struct {
        const char* name;
        int end;  // 0 cancelled, 1 failed, 2 landed
        int added;
    } cases[] = {{"cancelled", 0, 0}, {"failed", 1, 0}, {"landed", 2, 1234}};
    for (const auto& c : cases) {
        // Brings the total back to 0, so what a case adds can be read straight from it.
        trickBoard->ResetScores();
        ScoreKeeper::TrickScoreStarted.Raise();
        eng::Ref<Panel_TrickScore> entry = trickBoard->CurrentTrickScorePanel();
        ASSERT_TRUE(entry) << c.name;
        trickBoard->UpdateTrickScore(0.7f, 1.5f);
        EXPECT_EQ(entry->pSeperateScoreText->Text(), "0") << c.name;  // a live 0.7 truncates to 0
        EXPECT_EQ(entry->pSeperateMultiplierText->Text(), "1.50") << c.name;
        // The live score is cut off, not rounded, so 1234.9 shows as 1,234.
        trickBoard->UpdateTrickScore(1234.9f, 2.0f);
        EXPECT_EQ(entry->pSeperateScoreText->Text(), "1,234") << c.name;

        if (c.end == 0) {
            ScoreKeeper::TrickScoreCancelled.Raise();
            EXPECT_TRUE(entry->Removing());
            // Gone 1 s after the cancel: eight frames of 0.125 s.
            EXPECT_EQ(FramesUntilGone(entry), 8) << c.name;
        } else {
            // Read before the end is raised, because a failed entry is compared with twice this
            // height. Taking -50 as an example, its way off would end at -100, while a landed one
            // keeps its authored place.
            const float onScreenY = entry->pOnScreenPosition.y;
            (c.end == 2 ? ScoreKeeper::TrickScoreEndedSuccess : ScoreKeeper::TrickScoreEndedFail).Raise(1234);
            // The board lets go of the entry as soon as the jump ends, although the entry itself
            // is still animating, so the next jump can open another.
            EXPECT_EQ(trickBoard->CurrentTrickScorePanel(), nullptr);
            EXPECT_EQ(entry->pFinalScoreText->Text(), "1,234");
            EXPECT_TRUE(SameColor(entry->pFinalScoreText->GetColor(),
                                  c.end == 2 ? entry->pIncludeColor : entry->pExcludeColor))
                << c.name;
            // Merging ends with the separate numbers and the X hidden and just the final score
            // left.
            ASSERT_TRUE(harness->StepUntil([&] { return entry->Merged(); }, 20)) << c.name;
            EXPECT_FALSE(entry->pSeperateScorePanel->GetGameObject().IsActiveSelf());
            EXPECT_FALSE(entry->pX->GetGameObject().IsActiveSelf());
            EXPECT_TRUE(entry->pFinalScoreText->GetGameObject().IsActiveSelf());
            const float flyOffY = c.end == 2 ? entry->pOffScreenPosition.y : 2.0f * onScreenY;
            EXPECT_EQ(entry->pOffScreenPosition.y, flyOffY) << c.name;
            // Nothing added before the fly-off has ended.
            EXPECT_EQ(Total(), "0") << c.name;
            EXPECT_GT(FramesUntilGone(entry), 0) << c.name;
        }
        // Checked after the entry has gone, as a landed score is added only when its flight ends.
        // A failed jump raises the same 1234 and still adds nothing.
        EXPECT_EQ(trickBoard->SessionScore(), c.added) << c.name;
        EXPECT_EQ(Total(), c.added ? "1,234" : "0") << c.name;
    }
}

TEST_F(ScoreBoards, AJumpStartedWhileAnotherEntryLeavesGetsItsOwnEntry) {
    ScoreKeeper::TrickScoreStarted.Raise();
    eng::Ref<Panel_TrickScore> cancelled = trickBoard->CurrentTrickScorePanel();
    ScoreKeeper::TrickScoreCancelled.Raise();
    // Two frames are 0.25 s, so the cancelled entry is still on screen when the next jump starts.
    harness->Step(2);
    ScoreKeeper::TrickScoreStarted.Raise();
    eng::Ref<Panel_TrickScore> landed = trickBoard->CurrentTrickScorePanel();
    ASSERT_TRUE(landed);
    EXPECT_NE(landed.Get(), cancelled.Get());
    ScoreKeeper::TrickScoreEndedSuccess.Raise(500);
    ScoreKeeper::TrickScoreStarted.Raise();  // a third jump opens while the second flies off
    eng::Ref<Panel_TrickScore> open = trickBoard->CurrentTrickScorePanel();
    // Both leaving entries have to finish without help from the board, which by now follows the
    // third one.
    harness->StepUntil([&] { return !landed && !cancelled; }, 40);
    EXPECT_FALSE(landed);
    EXPECT_FALSE(cancelled);
    EXPECT_TRUE(open);
    // An entry that finishes leaving must not clear the current one if a newer jump has taken its
    // place.
    EXPECT_EQ(trickBoard->CurrentTrickScorePanel(), open.Get());
    EXPECT_EQ(Total(), "500");

    // The open entry ends; an end with no entry open, and a board that is off, hear nothing.
    ScoreKeeper::TrickScoreEndedSuccess.Raise(700);
    // The entry has already ended with 700, so this 900 has nowhere to go: 500 + 700 = 1,200 and
    // not 2,100.
    ScoreKeeper::TrickScoreEndedSuccess.Raise(900);
    // A live update with no entry open has to be ignored without a crash.
    trickBoard->UpdateTrickScore(5.0f, 1.0f);
    harness->StepUntil([&] { return !open; }, 40);
    EXPECT_EQ(Total(), "1,200");
    // With its object off, the board opens no entry for the next jump and the total stays as it
    // was.
    trickBoard->GetGameObject().SetActive(false);
    ScoreKeeper::TrickScoreStarted.Raise();
    ScoreKeeper::TrickScoreEndedSuccess.Raise(900);
    EXPECT_EQ(trickBoard->CurrentTrickScorePanel(), nullptr);
    EXPECT_EQ(trickBoard->SessionScore(), 1200);
}

TEST_F(ScoreBoards, TimeBonusesJoinTheTotalWhenTheirFlyOffEnds) {
    timeBoard->pCountdownTimer = countdown;
    // Given some time first, so that the reset can be seen to bring the countdown to 0.
    countdown->SetTimer(30.0f);
    timeBoard->ResetScores();
    EXPECT_EQ(countdown->SecondsRemaining(), 0.0f);
    EXPECT_EQ(timeBoard->pSessionScore->Text(), "0");
    // Two bonuses of 4,250 in a row, so the second pass starts from 4,250 and shows that bonuses
    // add up rather than replace each other.
    for (const int total : {4250, 8500}) {
        timeBoard->ScoringFinished(4250, true);
        EXPECT_EQ(timeBoard->pTimeScore->pScoreText->Text(), "4,250");
        EXPECT_TRUE(timeBoard->pTimeScore->AddingPoints());
        harness->Step();
        // One frame into the flight the total is still the old one: 0 in the first pass and 4,250
        // in the second.
        EXPECT_EQ(timeBoard->SessionScore(), total - 4250);
        ASSERT_TRUE(harness->StepUntil([&] { return !timeBoard->pTimeScore->AddingPoints(); }, 20));
        EXPECT_EQ(timeBoard->SessionScore(), total);
    }
    EXPECT_EQ(timeBoard->pSessionScore->Text(), "8,500");
}

// An interface need not have each board, so its calls have to check before passing anything on.
// The first half makes the calls with nothing linked and only has to survive them.
TEST_F(ScoreBoards, AnInterfaceWithoutBoardsSkipsTheirCalls) {
    auto* ui = canvas->GetGameObject().AddComponent<VZLChallenge_UI>();
    ui->UpdateTimeScoreboardWithScore(4250, true);
    ui->ResetTimeScoreboard();
    ui->UpdateScoreboardTrickScore(10.0f, 1.0f);
    ui->CancelScoreboardCurrentTrickScore();
    ui->SetTrickRequest(0, AirTrickType::JUMP, BoardGrabType::NONE, 0.0f, false);
    ui->ResetPowerUp();
    ui->PausePowerUp();
    // Without a power-up bar the answer is no, so a caller need not ask whether there is one.
    EXPECT_FALSE(ui->PowerUpInProgress());

    // With the boards, the calls reach them.
    ui->pTimeScoreboard = timeBoard;
    ui->pTrickRequester = request;
    ui->UpdateTimeScoreboardWithScore(4250, true);
    EXPECT_TRUE(timeBoard->pTimeScore->AddingPoints());
    // Requests count from 0 and the panel from 1, so number 2 is shown as 3.
    ui->SetTrickRequest(2, AirTrickType::JUMP, BoardGrabType::NONE, 0.0f, false);
    EXPECT_EQ(request->pTrickNumber->Text(), "3");
}

TEST_F(ScoreBoards, TrickRequestTextNamesSideTrickHeightAndGrab) {
    // The expected text is put together from the same lookups the game has, so the test checks the
    // order and the joining signs and not the wording of one language.
    const std::string heel = eng::Localization::Translate("ChallengeMode/OnDemandHeelside");
    const std::string toe = eng::Localization::Translate("ChallengeMode/OnDemandToeside");
    const std::string jump = CommonStrings::StringForAirTrickType(AirTrickType::JUMP);
    const std::string raley = CommonStrings::StringForAirTrickType(AirTrickType::HOOKED_RALEY);
    const std::string mute = CommonStrings::StringForGrabType(BoardGrabType::FRONT_MUTE);
    const struct {
        AirTrickType trick;
        BoardGrabType grab;
        // At 0 the height part is left out. Otherwise it is printed without needless decimals:
        // 5.00005 gives 5m and 5.5 gives 5.5m.
        float minHeight;
        bool toeside;
        std::string text;
    } cases[] = {
        {AirTrickType::JUMP, BoardGrabType::NONE, 0.0f, false, heel + " " + jump},
        {AirTrickType::JUMP, BoardGrabType::NONE, 5.0f, false, heel + " " + jump + " ( > 5m )"},
        {AirTrickType::JUMP, BoardGrabType::NONE, 5.00005f, false, heel + " " + jump + " ( > 5m )"},
        {AirTrickType::JUMP, BoardGrabType::NONE, 5.5f, true, toe + " " + jump + " ( > 5.5m )"},
        {AirTrickType::HOOKED_RALEY, BoardGrabType::FRONT_MUTE, 0.0f, true, toe + " " + raley + " + " + mute},
        {AirTrickType::JUMP, BoardGrabType::FRONT_MUTE, 3.0f, false,
         heel + " " + jump + " ( > 3m ) + " + mute},
    };
    for (const auto& c : cases) {
        request->SetTrickRequest(0, c.trick, c.grab, c.minHeight, c.toeside);
        EXPECT_EQ(request->pTrickDescription->Text(), c.text) << c.minHeight;
    }
}

TEST_F(ScoreBoards, TrickRequestFontAndMarginFollowScreenAndActionCamera) {
    const struct {
        float aspect;
        bool actionCamera;
        // The smaller sizes begin at different shapes. Without the action camera only 4:3 drops,
        // to 22. With it, 1.66 still has 24, 1.6 and 1.5 have 20, and 4:3 has 16.
        float size;
    } sizes[] = {
        {16.0f / 9.0f, false, 24}, {1.5f, false, 24}, {4.0f / 3.0f, false, 22}, {16.0f / 9.0f, true, 24},
        {1.66f, true, 24},         {1.6f, true, 20},  {1.5f, true, 20},         {4.0f / 3.0f, true, 16},
    };
    for (const auto& s : sizes)
        EXPECT_EQ(Panel_TrickRequest::FontSize(s.aspect, s.actionCamera), s.size)
            << s.aspect << " " << s.actionCamera;

    for (const bool actionCamera : {true, false}) {
        eng::RectTransform* rect = eng::RectTransform::Of(request->GetGameObject());
        // Read again in each pass, since Initialise may move the left edge. With the camera on the
        // edge has to stay where it was, and with it off it takes the authored margin.
        const eng::Vector2 before = rect->OffsetMin();
        Pallix::instance()->SetActionCameraOn(actionCamera);
        request->Initialise(5);
        EXPECT_EQ(request->pTrickOutOf->Text(), "/ 5");
        EXPECT_EQ(rect->OffsetMin().x, actionCamera ? before.x : request->pLeftMarginActionCameraOff);
        EXPECT_EQ(rect->OffsetMin().y, before.y);
    }

    // The panel's x at the request is where it slides in and out.
    eng::RectTransform* rect = eng::RectTransform::Of(request->GetGameObject());
    // An odd place that no layout would give, so finding 123 in both positions shows that it was
    // taken from the panel at that moment. With the same x at both ends the slide has no sideways
    // part.
    rect->SetAnchoredPosition3D({123.0f, 7.0f, 0.0f});
    request->SetTrickRequest(0, AirTrickType::JUMP, BoardGrabType::NONE, 0.0f, false);
    EXPECT_EQ(request->pOnScreenPosition.x, 123.0f);
    EXPECT_EQ(request->pOffScreenPosition.x, 123.0f);
    EXPECT_EQ(request->pTrickNumber->Text(), "1");
}

class PowerUp : public ScoreBoards {
protected:
    void SetUp() override {
        // The bar is built on the canvas and in the scene that the base class sets up, so this has
        // to come first.
        ScoreBoards::SetUp();
        eng::Scene& scene = harness->GetScene();
        scene.BeginBuild();
        bar = BuildPowerUp(scene, canvas, false);
        scene.EndBuild();
        // Round values make the results easy to follow: 600 points fill 0.6 of the bar, and 2 s
        // last sixteen frames.
        bar->pPowerUpScoreThreshold = 1000.0f;
        bar->pPowerUpDuration = 2.0f;
        bar->pPowerUpOn = {1, 0, 0, 1};
        bar->pPowerUpOff = {0, 0, 1, 1};
        // Called after the values are set, so the bar starts empty with this test's threshold,
        // duration and colours.
        bar->ResetPowerUp();
    }
    float Fill() const { return bar->pPowerUpBar->FillAmount(); }
    // Title and border have to change together; one of them alone counts as off.
    bool ColoursOn() const {
        return SameColor(bar->pPowerUpTitle->GetColor(), bar->pPowerUpOn) &&
               SameColor(bar->pPowerUpBarBorder->GetColor(), bar->pPowerUpOn);
    }
    Panel_PowerUp* bar = nullptr;
};

TEST_F(PowerUp, LandingsChargeTheBarAndOnlyPassingTheThresholdStartsIt) {
    ScoreKeeper::TrickScoreEndedFail.Raise(5000);  // failed jumps charge nothing
    ScoreKeeper::TrickScoreEndedSuccess.Raise(600);
    EXPECT_FLOAT_EQ(Fill(), 0.6f);
    // 600 + 400 reaches exactly 1000: the bar is full, but the power-up needs more than the
    // threshold.
    ScoreKeeper::TrickScoreEndedSuccess.Raise(400);
    EXPECT_FLOAT_EQ(Fill(), 1.0f);
    EXPECT_FALSE(bar->PowerUpInProgress());  // exactly at the threshold
    // The sum would be 1001, yet the score is held at 1000 while the power-up runs.
    ScoreKeeper::TrickScoreEndedSuccess.Raise(1);
    EXPECT_TRUE(bar->PowerUpInProgress());
    EXPECT_EQ(bar->PowerUpScore(), 1000.0f);
    EXPECT_EQ(bar->PowerUpTimer(), 2.0f);
    ScoreKeeper::TrickScoreEndedSuccess.Raise(800);  // landings while it runs charge nothing
    EXPECT_EQ(bar->PowerUpScore(), 1000.0f);

    // The bar drains over the duration, its colours on for the second half of each 0.82 s.
    const struct {
        // The blinking follows the time left, not the time gone. At 1.625 the remainder over 0.82
        // is 0.805, above the half of 0.41, so the colours are on. At 1.25 it is 0.43, still on,
        // and at 1.125 it is 0.305, so off.
        float timer;
        bool on;
    } frames[] = {{1.875f, false}, {1.75f, false},  {1.625f, true}, {1.5f, true},   {1.375f, true},
                  {1.25f, true},   {1.125f, false}, {1.0f, false},  {0.875f, false}};
    for (const auto& f : frames) {
        harness->Step();
        EXPECT_EQ(bar->PowerUpTimer(), f.timer);
        EXPECT_EQ(ColoursOn(), f.on) << f.timer;
        // While running, the bar shows the share of time left and no longer the score: 1.0 s of 2
        // s fills half of it.
        EXPECT_FLOAT_EQ(Fill(), f.timer / 2.0f);
    }
    // A pause holds it.
    bar->PausePowerUp(true);
    // Four frames would take 0.5 s off the timer if the pause did not hold it.
    harness->Step(4);
    EXPECT_EQ(bar->PowerUpTimer(), 0.875f);
    bar->PausePowerUp(false);
    // 0.875 s left: seven frames to 0, the eighth below it ends the power-up.
    harness->Step(7);
    // The timer stands at exactly 0 here, and the power-up ends only once it falls below.
    EXPECT_TRUE(bar->PowerUpInProgress());
    harness->Step();
    EXPECT_FALSE(bar->PowerUpInProgress());
    EXPECT_EQ(bar->PowerUpScore(), 0.0f);
    EXPECT_EQ(Fill(), 0.0f);
    EXPECT_FALSE(ColoursOn());
    // The bar charges from empty again: 300 of 1000, with nothing kept from the last round.
    ScoreKeeper::TrickScoreEndedSuccess.Raise(300);
    EXPECT_FLOAT_EQ(Fill(), 0.3f);
}

TEST_F(PowerUp, PlacesItselfBesideTheActionCameraExceptOnTheTimeTrial) {
    // The action camera's picture is 330 wide beside the pause button (20 in, 96 wide, 12 apart): the
    // bar ends 20 short of it, 20 + 96 + 12 + 330 + 20 = 478 from the right edge.
    const struct {
        bool actionCamera;
        bool timeTrial;
        // Just one of the four combinations gives way to the camera picture; the other three keep
        // the edge at -240. The left edge stays at 300 throughout.
        float right;
    } cases[] = {{true, false, -478}, {true, true, -240}, {false, false, -240}, {false, true, -240}};
    for (const auto& c : cases) {
        Pallix::instance()->SetActionCameraOn(c.actionCamera);
        bar->pIsTimeTrial = c.timeTrial;
        // The bar places itself when its object is switched on, so the changed settings take
        // effect only after it goes off and on again.
        bar->GetGameObject().SetActive(false);
        bar->GetGameObject().SetActive(true);
        eng::RectTransform* rect = eng::RectTransform::Of(bar->GetGameObject());
        EXPECT_EQ(rect->OffsetMin().x, 300.0f);
        EXPECT_EQ(rect->OffsetMax().x, c.right);
        EXPECT_EQ(bar->pOnScreenPosition.y, -108.0f);  // under the clock: 20 down, 80 high, 8 apart
        EXPECT_EQ(bar->pOffScreenPosition.y, 44.0f);
        // Being enabled does not slide the bar in; it waits above the screen until it is shown.
        EXPECT_EQ(rect->AnchoredPosition3D().y, 44.0f);  // hidden: at the off-screen place
    }
}

TEST_F(PowerUp, ContentValuesAreReadAndANonPositiveThresholdOrDurationRefused) {
    const struct {
        const char* json;
        // Each value is judged by itself: in the second case the threshold of 0 is refused and
        // 1000 stays, while the duration of 8 from the same text is taken.
        float threshold, duration;
        const char* logged;  // null: nothing
    } cases[] = {
        {R"({"scoreThreshold": 6000, "duration": 8, "onColor": [1, 0.5, 0, 1]})", 6000, 8, nullptr},
        {R"({"scoreThreshold": 0, "duration": 8})", 1000, 8,
         "Power-up threshold must be above 0 - authored value kept"},
        {R"({"scoreThreshold": 6000, "duration": 0})", 6000, 2,
         "Power-up duration must be above 0 - authored value kept"},
        {R"({"onColor": [1, 0.5]})", 1000, 2, "Power-up colour must be four numbers - authored colour kept"},
        {"not json", 1000, 2, "Power-up values unreadable - authored values kept"},
    };
    for (const auto& c : cases) {
        // The authored values are put back before each case, so what a refused value leaves behind
        // is always 1000, 2 s and black.
        bar->pPowerUpScoreThreshold = 1000.0f;
        bar->pPowerUpDuration = 2.0f;
        bar->pPowerUpOn = {0, 0, 0, 1};
        eng::LogCapture log;
        bar->ReadValues(c.json);
        EXPECT_EQ(bar->pPowerUpScoreThreshold, c.threshold) << c.json;
        EXPECT_EQ(bar->pPowerUpDuration, c.duration) << c.json;
        // A case with a message looks for it at level Error. The one without has to end up with
        // the new colour, which differs from the black it started with.
        if (c.logged)
            EXPECT_TRUE(log.Contains(c.logged, eng::LogLevel::Error)) << c.json;
        else
            EXPECT_TRUE(SameColor(bar->pPowerUpOn, {1, 0.5f, 0, 1}));
    }
}

}  // namespace
