// The lesson base: presses of show-me and skip held off for half a second, the demonstration's play,
// pause, resume and stop as toggles of the replay manager, the pop bar of a demonstrated load, and a
// lesson whose recording is missing going on without one, and the restart and skip sequences every
// lesson runs behind the full-screen fade.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/Controls/ControlBarTouch.h"
#include "game/Controls/Panel_ControlLayouts.h"
#include "game/Controls/Panel_ControlSettings.h"
#include "game/Core/CoreTestSupport.h"
#include "game/KiteSurf/KiteSurfManager.h"
#include "game/Replay/ReplayData.h"
#include "game/Replay/ReplayFileFormat.h"
#include "game/Replay/ReplayManager.h"
#include "game/Shared/ControlParameters.h"
#include "game/Tutorials/VZLTutorial.h"
#include "game/Tutorials/VZLTutorial_UI.h"
#include "game/Types/ReplayFrameData.h"
#include "game/UI/InGame/UIManager_InGame.h"
#include "tests/support/TempTree.h"

namespace {

constexpr const char* cRecording = "TutorialReplays/BodyDrag/BodyDrag";
// Pop score of each frame, oldest first: a load from the second frame, over at the fifth, another
// from the seventh.
const std::vector<float> cPopScores = {0.0f, 0.2f, 0.5f, 0.5f, 0.0f, 0.0f, 0.3f, 0.0f};

// A lesson with no states of its own: the base services and the latches as its states see them.
class BareLesson : public VZLTutorial {
public:
    void Frame(float seconds) { RunBaseServices(seconds); }
    void ConsumeLatches() {
        mShowMeButtonPressed = false;
        mSkipButtonPressed = false;
    }
    void SetRestarting(bool restarting) { mRestartingTutorial = restarting; }
};

// A lesson with the frame every lesson shares: an entry, one instruction, the player's turn and the
// two fade-driven states.
enum class StepState { None, Entry, Instruction, YourTurn, Restarting, Skipping };

class SequenceLesson : public VZLTutorial {
public:
    StepState State() const { return mState; }
    int entries = 0;
    bool ReadsSkip = true;  // false: the instruction ignores a latched skip, as some states do

    void RunTutorialState() override {
        RunBaseServices(0.02f);
        switch (mState) {
            case StepState::Entry:
                ChangeTutorialState(StepState::Instruction);
                break;
            case StepState::Instruction:
                if (ReadsSkip && mSkipButtonPressed) ChangeTutorialState(StepState::Skipping);
                break;
            case StepState::Restarting:
                if (RestartFinished()) ChangeTutorialState(StepState::Entry);
                break;
            default:
                break;
        }
    }
    void RestartTutorial() override {
        VZLTutorial::RestartTutorial();
        ChangeTutorialState(StepState::Restarting);
    }
    void SkipToState() override { ChangeTutorialState(StepState::YourTurn); }
    void Start() { ChangeTutorialState(StepState::Entry); }
    const ReplayFrameData* Shown() const { return mCurrentReplayFrame; }
    bool ShowingPlayerControls() const { return mShowingGameControls && !mShowingDemoControls; }

private:
    void ChangeTutorialState(StepState next) {
        if (next == mState) return;
        switch (mState) {
            case StepState::Restarting:
                ExitRestarting();
                break;
            case StepState::Skipping:
                ExitSkipping();
                break;
            default:
                break;
        }
        mState = next;
        switch (next) {
            case StepState::Entry:
                ++entries;
                mSkipButtonPressed = false;
                break;
            case StepState::YourTurn:
                TutorialDemonstrationCompleted();
                ShowGameControls(true, false);
                break;
            case StepState::Restarting:
                EnterRestarting();
                break;
            case StepState::Skipping:
                mSkipButtonPressed = false;
                EnterSkipping();
                break;
            default:
                break;
        }
    }
    StepState mState = StepState::None;
};

class LessonBaseTest : public coretest::CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        std::vector<std::unique_ptr<ReplayFrameData>> frames;
        // Canned recordings are stored newest first.
        for (size_t i = cPopScores.size(); i-- > 0;) {
            frames.push_back(std::make_unique<ReplayFrameData>());
            frames.back()->SetGameTime(0.25f + 0.02f * static_cast<float>(i));
            frames.back()->CharacterData().UpdateCharacterData_Replay(
                {}, eng::Quaternion::Identity(), CharacterState::BodyDragging, {}, 0.0f, 0.0f, 0.0f, 0.0f,
                0.0f, true, TrickSelectionType::None, cPopScores[i], nullptr);
        }
        const int count = static_cast<int>(cPopScores.size());
        const ReplayData canned(std::move(frames), count, 0.25f,
                                0.25f + 0.02f * static_cast<float>(count - 1));
        std::vector<std::uint8_t> bytes;
        ASSERT_TRUE(ReplayFileFormat::WriteRecordingFile(canned, bytes));
        content.Write(std::string(cRecording) + ".bytes",
                      std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        Profile();
        eng::GameObject* obj = mScene->CreateObject("Lesson");
        replay = obj->AddComponent<ReplayManager>();
        lesson = obj->AddComponent<BareLesson>();
        lesson->Initialise(TutorialType::BodyDragging, {}, nullptr, nullptr, nullptr, replay, nullptr,
                           nullptr);
        eng::Resources::SetContentRoot(content.Path());
        lesson->InitialiseReplay(cRecording);

        // The lesson of a session: a coordinator riding in Default and the in-game interface, whose
        // fade ends are raised by hand (no fader runs here).
        eng::GameObject* session = mScene->CreateObject("Session");
        coordinator = session->AddComponent<KiteSurfManager>();
        coordinator->mActionState = ActionState::Default;
        ui = session->AddComponent<UIManager_InGame>();
        steps = session->AddComponent<SequenceLesson>();
        steps->Initialise(TutorialType::BodyDragging, {}, coordinator, nullptr, nullptr,
                          session->AddComponent<ReplayManager>(), nullptr, ui);
        steps->InitialiseReplay(cRecording);
        steps->Start();
        eng::Resources::SetContentRoot("");
        VZLTutorial::TutorialReplayShowPopBar.Add(this, &LessonBaseTest::OnShow);
        VZLTutorial::TutorialReplayHidePopBar.Add(this, &LessonBaseTest::OnHide);
    }
    void TearDown() override {
        VZLTutorial::TutorialReplayShowPopBar.Remove(this, &LessonBaseTest::OnShow);
        VZLTutorial::TutorialReplayHidePopBar.Remove(this, &LessonBaseTest::OnHide);
        CoreFixture::TearDown();
    }
    void OnShow(float popScore, bool withinBoundary) {
        shown.push_back(popScore);
        EXPECT_TRUE(withinBoundary);
    }
    void OnHide() { ++hides; }

    // Fields the profile sent for `lesson`'s events, by event.
    std::vector<std::string> Reports() const {
        std::vector<std::string> named;
        for (const eng::AnalyticsEvent& e : mAnalytics.Events())
            for (const auto& [field, value] : e.fields)
                if (value == 1) named.push_back(e.name + ":" + field);
        return named;
    }

    test::TempTree content;
    KiteSurfManager* coordinator = nullptr;
    UIManager_InGame* ui = nullptr;
    SequenceLesson* steps = nullptr;
    ReplayManager* replay = nullptr;
    BareLesson* lesson = nullptr;
    std::vector<float> shown;
    int hides = 0;
};

TEST_F(LessonBaseTest, APressIsTakenOnlyHalfASecondAfterTheLessonStartsAndAfterTheLastOneTaken) {
    const struct Case {
        float firstAt;   // s after the lesson object was made
        float secondAt;  // s after the first
        bool firstTaken, secondTaken;
    } cases[] = {{0.4f, 0.2f, false, true}, {0.6f, 0.4f, true, false}, {0.6f, 0.6f, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.firstAt << " then " << c.secondAt);
        for (const bool skip : {false, true}) {  // each from a lesson just made
            auto* made = mScene->CreateObject("Fresh")->AddComponent<BareLesson>();
            auto press = [&] {
                if (skip)
                    made->SkipButtonPressed();
                else
                    made->ShowMeButtonPressed();
                return skip ? made->SkipLatched() : made->ShowMeLatched();
            };
            made->Frame(c.firstAt);
            EXPECT_EQ(press(), c.firstTaken);
            made->ConsumeLatches();  // the lesson has used the first
            made->Frame(c.secondAt);
            EXPECT_EQ(press(), c.secondTaken);
        }
    }
}

TEST_F(LessonBaseTest, ThePlayerOfTheDemonstrationTogglesOnceForEachChange) {
    ASSERT_TRUE(lesson->HasDemonstration());
    EXPECT_TRUE(lesson->TutorialIsPlayingReplay());
    EXPECT_EQ(replay->ReplayState(), ReplayStatus::Paused);  // rewound and held
    lesson->PlayReplay();
    EXPECT_EQ(replay->ReplayState(), ReplayStatus::Playing);
    lesson->PauseReplay();
    lesson->PauseReplay();  // already paused: no second toggle, which would play it again
    EXPECT_EQ(replay->ReplayState(), ReplayStatus::Paused);
    lesson->SetRestarting(true);
    lesson->UnpauseReplay();  // a restart holds it
    EXPECT_EQ(replay->ReplayState(), ReplayStatus::Paused);
    lesson->SetRestarting(false);
    lesson->UnpauseReplay();
    EXPECT_EQ(replay->ReplayState(), ReplayStatus::Playing);
    lesson->StopReplay();
    EXPECT_FALSE(lesson->TutorialIsPlayingReplay());
    EXPECT_TRUE(lesson->ForceNeutralBar());
    lesson->StopReplay();  // not playing: nothing
    EXPECT_EQ(replay->ReplayState(), ReplayStatus::Paused);
}

TEST_F(LessonBaseTest, ThePopBarShowsEachFrameOfALoadAndHidesOnceWhenItEnds) {
    lesson->PlayReplay();
    lesson->HidePopBar();  // not showing: no event
    std::vector<bool> showing;
    for (size_t i = 1; i < cPopScores.size(); ++i) {
        // No frame loop runs here to move the player's clock: each frame is sought.
        replay->SeekReplayToTime(0.02f * static_cast<float>(i));
        lesson->Frame(0.02f);
        showing.push_back(lesson->UpdateReplayPopBar());
    }
    // Frames 1 to 7 (frame 0 was shown by the rewind): a show per positive frame, the bar hidden at
    // the first zero after a load.
    EXPECT_EQ(shown, (std::vector<float>{0.2f, 0.5f, 0.5f, 0.3f}));
    EXPECT_EQ(hides, 2);
    EXPECT_EQ(showing, (std::vector<bool>{true, true, true, false, false, true, false}));
    // After the demonstration the bar is left as it is.
    lesson->StopReplay();
    lesson->UpdateReplayPopBar();
    EXPECT_EQ(hides, 2);
}

TEST_F(LessonBaseTest, AMissingRecordingLeavesTheLessonWithoutADemonstration) {
    eng::GameObject* obj = mScene->CreateObject("NoRecording");
    auto* manager = obj->AddComponent<ReplayManager>();
    auto* bare = obj->AddComponent<BareLesson>();
    bare->Initialise(TutorialType::None, {}, nullptr, nullptr, nullptr, manager, nullptr, nullptr);
    eng::LogCapture log;
    bare->InitialiseReplay("TutorialReplays/NoSuchLesson/NeverRecorded");
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_FALSE(bare->HasDemonstration());
    // Every demonstration operation is a no-op, and the frames go on.
    bare->ResetReplay();
    bare->PlayReplay();
    bare->PauseReplay();
    bare->UnpauseReplay();
    bare->SkipReplay();
    EXPECT_FALSE(bare->TutorialIsPlayingReplay());
    EXPECT_EQ(manager->ReplayState(), ReplayStatus::None);
    bare->Frame(0.6f);
    bare->ShowMeButtonPressed();
    EXPECT_TRUE(bare->ShowMeLatched());
}

TEST_F(LessonBaseTest, ARestartClearsTheLessonAtFullCoverAndEntersOnceTheRiderIsBack) {
    steps->RunTutorialState();
    ASSERT_EQ(steps->State(), StepState::Instruction);
    steps->PlayReplay();
    for (int i = 0; i < 3; ++i) steps->RunTutorialState();
    const float playedTo = steps->Shown()->GameTime();
    mAnalytics.Clear();

    steps->RestartTutorial();
    EXPECT_EQ(Reports(), (std::vector<std::string>{"BodyDragging:restarted"}));  // no second "started"
    EXPECT_EQ(steps->State(), StepState::Restarting);
    EXPECT_TRUE(steps->TutorialIsRestarting());
    EXPECT_EQ(coordinator->CurrentActionState(), ActionState::ResetCharacterPosition);
    steps->UnpauseReplay();  // held through the restart
    EXPECT_TRUE(steps->ReplayPaused());
    steps->RunTutorialState();
    EXPECT_EQ(steps->State(), StepState::Restarting);  // not before the cover
    EXPECT_EQ(steps->Shown()->GameTime(), playedTo);

    ui->FadeScreenOutComplete();
    EXPECT_FALSE(steps->TutorialIsRestarting());
    EXPECT_TRUE(steps->TutorialIsPlayingReplay());
    EXPECT_TRUE(steps->ReplayPaused());
    EXPECT_FLOAT_EQ(steps->Shown()->GameTime(), 0.25f);  // rewound to the first frame
    steps->RunTutorialState();
    EXPECT_EQ(steps->State(), StepState::Restarting);  // the rider is still being reset

    ui->FadeScreenInComplete();
    EXPECT_EQ(coordinator->CurrentActionState(), ActionState::Default);
    steps->RunTutorialState();
    EXPECT_EQ(steps->State(), StepState::Entry);
    EXPECT_EQ(steps->entries, 2);
    ui->FadeScreenOutComplete();  // a later fade (a skip, a reset) leaves the rewound demonstration alone
    EXPECT_TRUE(steps->ReplayPaused());
}

// The skip from the instruction to the player's turn; `latchedUnread`: the press was latched in a
// state that does not read it, so its own fade has long cleared when a state reads it.
void SkipThrough(SequenceLesson& steps, UIManager_InGame& ui, bool latchedUnread) {
    eng::LogCapture noFader;  // the fades here complete by hand
    steps.RunTutorialState();
    steps.ReadsSkip = !latchedUnread;
    for (int i = 0; i < 30; ++i) steps.RunTutorialState();  // past the press guard
    steps.SkipButtonPressed();
    ASSERT_TRUE(steps.SkipLatched());
    EXPECT_TRUE(ui.ScreenFading());
    if (latchedUnread) {
        ui.FadeScreenOutComplete();
        ui.FadeScreenInComplete();
        EXPECT_FALSE(ui.ScreenFading());
        steps.ReadsSkip = true;
    }
    steps.RunTutorialState();
    ASSERT_EQ(steps.State(), StepState::Skipping);
    EXPECT_TRUE(ui.ScreenFading()) << "a skip must not wait for a fade that already ran";

    ui.FadeScreenOutComplete();
    EXPECT_FLOAT_EQ(steps.Shown()->GameTime(), 0.25f + 0.02f * static_cast<float>(cPopScores.size() - 1));
    EXPECT_FALSE(steps.TutorialIsPlayingReplay());
    EXPECT_TRUE(steps.ForceNeutralBar());
    EXPECT_TRUE(steps.ShowingPlayerControls());
    EXPECT_EQ(steps.State(), StepState::Skipping);
    EXPECT_EQ(Pallix::instance()->LastTutorialWatched(), TutorialType::None);

    ui.FadeScreenInComplete();
    EXPECT_EQ(steps.State(), StepState::YourTurn);
    EXPECT_EQ(Pallix::instance()->LastTutorialWatched(), TutorialType::BodyDragging);
    steps.SkipButtonPressed();
    ui.FadeScreenInComplete();  // the skip's subscriptions left with the state
    EXPECT_EQ(steps.State(), StepState::YourTurn);
}

TEST_F(LessonBaseTest, ASkipShowsTheLastFrameHandsOverTheControlsAndMarksTheLessonWatched) {
    SkipThrough(*steps, *ui, false);
}

TEST_F(LessonBaseTest, ASkipLatchedWhileNoStateReadItStartsItsOwnFade) {
    SkipThrough(*steps, *ui, true);
}

TEST_F(LessonBaseTest, TheFingerMakesWayForTheLayoutEditorAndThePausedPanelsForThePauseMenu) {
    eng::GameObject* canvas = mScene->CreateObject("LessonCanvas");
    auto* companion = canvas->AddComponent<VZLTutorial_UI>();
    eng::GameObject* fingerObj = mScene->CreateObject("Finger", &canvas->GetTransform());
    fingerObj->AddComponent<eng::CanvasGroup>();
    companion->pBarTouch = fingerObj->AddComponent<ControlBarTouch>();
    eng::GameObject* pausedGroup = mScene->CreateObject("Panels", &canvas->GetTransform());
    companion->pRemovePanelsWhenPaused = pausedGroup->AddComponent<eng::RectTransform>();
    steps->pUIManager = companion;
    ControlParameters& controls = Pallix::instance()->ControlSettings();
    controls.SetKiteControlSetting(CustomUserSetting_Options::KiteControl_ThumbBar);

    steps->ShowBarTouch(true, true);
    ASSERT_TRUE(companion->BarTouchIsShowing());
    Panel_ControlLayouts::ControlLayoutStarted.Raise();
    EXPECT_FALSE(companion->BarTouchIsShowing());
    Panel_ControlLayouts::ControlLayoutEnded.Raise();
    EXPECT_TRUE(companion->BarTouchIsShowing()) << "shown again: it was meant to show";
    steps->ShowBarTouch(false, true);
    Panel_ControlSettings::ControlSettingsChanged.Raise(CustomUserSetting::KiteControl);
    EXPECT_FALSE(companion->BarTouchIsShowing()) << "a scheme change re-applies, it does not show";
    controls.SetKiteControlSetting(CustomUserSetting_Options::KiteControl_Accelerometer);
    steps->ShowBarTouch(true, false);
    EXPECT_FALSE(companion->BarTouchIsShowing()) << "no bar to put a finger on";

    steps->PauseTutorialState();
    EXPECT_FALSE(pausedGroup->IsActiveSelf());
    steps->UnpauseTutorialState();
    EXPECT_TRUE(pausedGroup->IsActiveSelf());
}

}  // namespace
