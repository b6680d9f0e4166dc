#pragma once
// The lesson base with a state machine over the lesson's own state enumeration: the current state,
// the state a contact or failure asks for, the time in the state, the change between states and the
// steps every lesson takes the same way (the session's entry, the restart, the instruction panel
// whose show-me starts a demonstration part and whose skip skips the demonstration, the end panel's
// leave). A lesson keeps its states' own entries, exits and frames.
#include <cstddef>
#include <initializer_list>

#include "engine/loop/Time.h"
#include "game/Controls/GameControlsManager.h"
#include "game/Shared/Pallix.h"
#include "game/Tutorials/VZLTutorial.h"

// Where a change runs the entered state's entry against taking the new state. The lessons differ
// and keep their own: an entry that reads the state, or asks for another, sees it as it was written.
enum class LessonEntryOrder {
    AfterChange,   // the state, the asked-for state and the timer are the new state's
    BeforeTimer,   // the state is the new one; the asked-for state and the timer are cleared after
    BeforeChange,  // the entry still sees the state it leaves; all is taken after it
};

// `State` has None, Entry, Restarting and Skipping.
template <class State, LessonEntryOrder cEntryOrder>
class VZLLesson : public VZLTutorial {
public:
    void RunTutorialState() override { RunState(eng::Time::DeltaTime()); }
    // One frame of `frameTime` s: the base services, the state's frame, the timer.
    void RunState(float frameTime) {
        RunBaseServices(frameTime);
        RunCurrentState(frameTime);
        mStateTimer += frameTime;
    }
    void RestartTutorial() override {
        VZLTutorial::RestartTutorial();
        ChangeTutorialState(State::Restarting);
    }
    // The skipped demonstration takes the finger with it at once.
    void SkipReplay() override {
        VZLTutorial::SkipReplay();
        ShowBarTouch(false, true);
    }
    void Cleanup() override {
        VZLTutorial::Cleanup();
        ChangeTutorialState(State::None);
    }

protected:
    // Shows or hides one of the lesson interface's panels (`immediately`: without its fade).
    template <class UI>
    using Panel = void (UI::*)(bool show, bool immediately);
    // The panel a state shows while it lasts.
    template <class UI>
    struct StatePanel {
        State state;
        Panel<UI> panel;
    };

    virtual void EnterState(State state) = 0;
    virtual void ExitState(State state) = 0;
    virtual void RunCurrentState(float frameTime) = 0;

    void ChangeTutorialState(State next) {
        if (next == mState) return;
        ExitState(mState);
        if constexpr (cEntryOrder == LessonEntryOrder::BeforeChange) EnterState(next);
        mState = next;
        if constexpr (cEntryOrder == LessonEntryOrder::BeforeTimer) EnterState(next);
        mNextState = State::None;
        mStateTimer = 0.0f;
        if constexpr (cEntryOrder == LessonEntryOrder::AfterChange) EnterState(next);
    }

    // A change a contact or failure asked for is made now, with the bar held neutral; false when
    // none was asked for.
    bool TakeNextState() {
        if (mNextState == State::None) return false;
        mForceNeutralBar = true;
        ChangeTutorialState(mNextState);
        return true;
    }

    // Entry's interface: the panels set up as for a lesson whose demonstration was watched or not,
    // and no demonstration part started, no press of show-me or skip kept.
    template <class UI>
    void EnterEntry(UI* ui) {
        const Pallix* profile = Pallix::instance();
        if (ui) ui->InitialiseTutorialPanels(profile && profile->LastTutorialWatched() >= mID);
        mCutsceneStarted = mSkipButtonPressed = mShowMeButtonPressed = false;
    }
    // Entry's frame: the controls off, the first state entered, the session started.
    void RunEntry(State first) {
        if (mControlManager) mControlManager->DisableGameControls();
        ChangeTutorialState(first);
        TutorialSessionStarted();
    }
    // The player's turn after the demonstration: the player's controls shown, the finger gone, the
    // demonstration reported watched, no show-me kept. The lesson shows its own turn panel.
    void EnterPlayersTurn() {
        ShowGameControls(true, false);
        ShowBarTouch(false, false);
        TutorialDemonstrationCompleted();
        mShowMeButtonPressed = false;
    }
    // The player rides: the controls take input and the bar is free.
    void GiveControlsToPlayer() {
        if (mControlManager) mControlManager->EnableGameControls();
        mForceNeutralBar = false;
    }
    // The end panel over the title, the lesson reported completed, no show-me kept, the bar held
    // neutral.
    template <class UI>
    void EnterTutorialEnd(UI* ui) {
        if (ui) {
            ui->ShowEndTextPanel(true, false);
            ui->ShowTitleTextPanel(false, false);
        }
        TutorialSuccessfullyCompleted();
        mShowMeButtonPressed = false;
        mForceNeutralBar = true;
    }
    // The end panel's show-me leaves the lesson.
    void RunTutorialEnd() {
        if (!mShowMeButtonPressed) return;
        ExitTutorial();
        ChangeTutorialState(State::None);
    }
    // Back to the entry once the restart's fade has done its work.
    void RunRestarting() {
        if (RestartFinished()) ChangeTutorialState(State::Entry);
    }

    // An instruction panel before a demonstration part, while show-me or skip is latched: the panel
    // hidden by `hide`, then show-me starts the part (true: the part's timer from now) and a skip
    // goes to Skipping. Show-me wins when both are latched.
    template <class Hide>
    bool StartPart(Hide&& hide) {
        if (!mShowMeButtonPressed && !mSkipButtonPressed) return false;
        hide();
        if (!mShowMeButtonPressed) {
            ChangeTutorialState(State::Skipping);
            return false;
        }
        mCutsceneStarted = true;
        mStateTimer = 0.0f;
        return true;
    }

    // The first part's start: the demonstration's controls and finger shown, the tilt display
    // following the recording, the recording played from its start.
    void StartDemonstration() {
        ShowGameControls(true, true);
        ShowBarTouch(true, false);
        mUpdateAccelerometerDisplay = true;
        PlayReplay();
    }

    // The panel of `state` in `panels` shown or hidden with its fade; a state without one shows none.
    template <class UI, std::size_t N>
    void ShowPanelOfState(UI* ui, const StatePanel<UI> (&panels)[N], State state, bool show) const {
        if (!ui) return;
        for (const StatePanel<UI>& p : panels) {
            if (p.state != state) continue;
            (ui->*p.panel)(show, false);
            return;
        }
    }
    // Each of `panels` hidden at once, in order (a restart's clearing).
    template <class UI>
    static void HidePanelsNow(UI* ui, std::initializer_list<Panel<UI>> panels) {
        if (!ui) return;
        for (const Panel<UI> hide : panels) (ui->*hide)(false, true);
    }

    State mState = State::None;
    State mNextState = State::None;  // asked for by a contact or a failure, taken by the riding state
    float mStateTimer = 0.0f;        // s in the current state (or since its part started)
    bool mCutsceneStarted = false;   // the current demonstration part has started
};
