/*
 * Teaches kite steering as a state machine. Camera flights around the wind window dome explain the
 * wind, a replay shows the control bar, and then the player flies the kite through a row of
 * targets. An explaining state shows its text, waits for a press, plays its demonstration and
 * moves on, with mCutsceneStarted separating the wait from the playing. ControlBarB is visited
 * only when the kite is steered by the thumb bar. In Normal two events drive the lesson: a target
 * hit leads to the next target or to End, and a kite crash leads through ResetAfterCollision back
 * to Normal.
 */
#include "game/Tutorials/Tutorial_KiteControl.h"

#include "engine/core/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/paths/CameraPath.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/Cameras/FollowCam.h"
#include "game/Controls/GameControlsManager.h"
#include "game/KiteSurf/Kite/KiteManager.h"
#include "game/KiteSurf/KiteSurfManager.h"
#include "game/Shared/ControlParameters.h"
#include "game/Shared/Pallix.h"
#include "game/Tutorials/TutorialTarget.h"
#include "game/Tutorials/Tutorial_KiteControl_UI.h"
#include "game/Tutorials/WindWindowDome.h"

namespace {
// The same table is given to Fail when the kite crashes and to ShowFailurePanel for showing and
// hiding, so the recorded failure and its panel stay paired.
constexpr LessonFailureRow<Tutorial_KiteControl_UI> cFailures[] = {
    {LessonFailure::KiteCollision, FailureReport::KiteCollision,
     &Tutorial_KiteControl_UI::ShowFailedTextPanel_KiteCollision},
};

// Gives null for an unset locator, which callers must test or pass on to something that accepts
// null. The pointer refers into the object, so it must not be kept beyond that object's life.
const eng::Transform* LocatorOf(const eng::Ref<eng::GameObject>& locator) {
    const eng::GameObject* obj = locator.Get();
    return obj ? &obj->GetTransform() : nullptr;
}
}  // namespace

void Tutorial_KiteControl::Initialise(TutorialType tutorialID, eng::Vector3 kiterStartPos,
                                      KiteSurfManager* kiteSurfManager, GameControlsManager* controlsManager,
                                      TerrainManager* terrainManager, ReplayManager* replayManager,
                                      FollowCam* followCam, UIManager_InGame* uiManagerInGame) {
    VZLTutorial::Initialise(tutorialID, kiterStartPos, kiteSurfManager, controlsManager, terrainManager,
                            replayManager, followCam, uiManagerInGame);
    mState = KiteControlState::None;
    // Null when there is no interface or when it has another type; only the latter is logged. The
    // rest of the lesson tests the interface before using it.
    mKiteControlUI = dynamic_cast<Tutorial_KiteControl_UI*>(pUIManager.Get());
    if (pUIManager && !mKiteControlUI)
        eng::log::Error("lesson", "Kite control lesson has a foreign interface");
    InitialiseReplay(cReplayPath);
    ChangeTutorialState(KiteControlState::Entry);
    // Reset here and not in EnterLessonStart, so a restarted lesson does not explain the kite
    // crash a second time.
    mHaveShownKiteCollisionMessage = false;
}

void Tutorial_KiteControl::OnDisable() {
    VZLTutorial::OnDisable();
    ListenToTheRide(false);  // a lesson destroyed mid-game must not hear the next contact
}

// Without a profile the answer is false, so the lesson follows the device branch: the device text
// in ControlBarA, then YourTurn without ControlBarB.
bool Tutorial_KiteControl::KiteByThumbBar() const {
    Pallix* profile = Pallix::instance();
    return profile &&
           profile->ControlSettings().kiteControlSetting() == CustomUserSetting_Options::KiteControl_ThumbBar;
}

// Reads and clears the press in one step, so one press is answered once.
bool Tutorial_KiteControl::TakeShowMe() {
    if (!mShowMeButtonPressed) return false;
    mShowMeButtonPressed = false;
    return true;
}

// Unlike TakeShowMe this leaves the flag set, so a caller that gets true has to change to
// Skipping, whose entry clears it.
bool Tutorial_KiteControl::TakeSkip() {
    return mSkipButtonPressed;  // Skipping clears it
}

// The mini-game and the wind reset, the panels set up as for a watched demonstration or not.
void Tutorial_KiteControl::EnterLessonStart(Tutorial_KiteControl_UI* ui) {
    mPlayMiniGame = false;
    mWindHasBeenStarted = false;
    mWindHasBeenStopped = false;
    mMiniGameTarget = nullptr;
    // Progress returns to zero here and not in Normal, so a crash costs no targets. After two hits
    // the index is 2, and coming back to Normal shows the third target again.
    mMiniGameCurrentTargetIdx = 0;
    const Pallix* profile = Pallix::instance();
    // Skipping is offered when the last watched lesson is this one or a later one. The comparison
    // uses the numeric order of TutorialType, so reordering that enum changes who may skip.
    // Without a profile no skip is offered.
    if (ui)
        ui->InitialiseTutorialPanels(profile && static_cast<int>(profile->LastTutorialWatched()) >=
                                                    static_cast<int>(TutorialType::KiteControl));
    mShowMeButtonPressed = false;
    mSkipButtonPressed = false;
    mCutsceneStarted = false;
    mForcingGameStateChange = false;
}

void Tutorial_KiteControl::EnterControlBarA(Tutorial_KiteControl_UI* ui) {
    ShowGameControls(true, true);
    if (ui) {
        if (KiteByThumbBar())
            ui->ShowControlBarTextPanelA_TouchBar(true, false);
        else
            ui->ShowControlBarTextPanelA_Device(true, false);
        ui->ShowKiteControlTitlePanel(true, false);
    }
    mCutsceneStarted = false;
}

// The clock face's digits placed on the dome's hours.
void Tutorial_KiteControl::EnterControlBarB(Tutorial_KiteControl_UI* ui, WindWindowDome* dome) {
    // A missing locator is passed on as null for its digit; with no dome at all the digits are not
    // placed.
    if (ui && dome)
        ui->InitialiseClockFace(LocatorOf(dome->pOclock9), LocatorOf(dome->pOclock10),
                                LocatorOf(dome->pOclock11), LocatorOf(dome->pOclock12),
                                LocatorOf(dome->pOclock1), LocatorOf(dome->pOclock2),
                                LocatorOf(dome->pOclock3));
    SetClockFaceDigits(false);
    if (ui) {
        ui->ShowClockFace(true, false);
        ui->ShowControlBarTextPanelB(true, false);
    }
    mCutsceneStarted = false;
}

void Tutorial_KiteControl::EnterYourTurn(Tutorial_KiteControl_UI* ui) {
    ShowBarTouch(false, mForcingGameStateChange);
    ShowGameControls(true, false);
    TutorialDemonstrationCompleted();
    if (ui) ui->ShowYourTurnTextPanel(true, false);
    // Written before the panel is shown, so it opens with the current count and total.
    UpdateTargetsHit();
    if (ui) {
        ui->ShowKiteControlTitlePanel(false, false);
        ui->ShowTargetsHitPanel(true, false);
    }
}

void Tutorial_KiteControl::EnterState(KiteControlState state) {
    Tutorial_KiteControl_UI* ui = KiteUI();
    WindWindowDome* dome = WindowDome();
    // These states wait for a press, so one left over from an earlier step is dropped first.
    // Otherwise it would start the demonstration or close the panel before the player had seen the
    // text. A new state that waits for the button belongs in this list.
    switch (state) {
        case KiteControlState::WindWindow:
        case KiteControlState::WindPower:
        case KiteControlState::ControlBarA:
        case KiteControlState::ControlBarB:
        case KiteControlState::YourTurn:
        case KiteControlState::ResetAfterCollision:
        case KiteControlState::End:
            mShowMeButtonPressed = false;
            break;
        default:
            break;
    }
    switch (state) {
        case KiteControlState::Entry:
            EnterLessonStart(ui);
            break;
        case KiteControlState::WindWindow:
            if (ui) {
                ui->ShowWindWindowTextPanel(true, false);
                ui->ShowWindWindowTitlePanel(true, false);
            }
            mCutsceneStarted = false;
            break;
        case KiteControlState::WindPower:
            if (ui) ui->ShowWindowPowerTextPanel(true, false);
            mCutsceneStarted = false;
            break;
        case KiteControlState::TransToFront:
            if (ui) {
                // The labels were put up at the end of WindPower and stay through the pause, until
                // the camera is about to leave the view they belong to.
                ui->ShowPowerLabels(false, false);
                ui->ShowWindWindowTitlePanel(false, false);
            }
            if (dome) dome->FadeDown();
            mCutsceneStarted = false;
            break;
        case KiteControlState::ControlBarA:
            EnterControlBarA(ui);
            break;
        case KiteControlState::ControlBarB:
            EnterControlBarB(ui, dome);
            break;
        case KiteControlState::YourTurn:
            EnterYourTurn(ui);
            break;
        case KiteControlState::Normal:
            GiveControlsToPlayer();
            // Runs on each entry to Normal, so after a crash the target at the current index is
            // shown afresh. mPlayMiniGame is set when the player presses the button in YourTurn.
            if (mPlayMiniGame) ShowNextMiniGameTarget();
            ListenToTheRide(true);
            break;
        case KiteControlState::ResetAfterCollision:
            mShownFailedMessage = false;
            break;
        case KiteControlState::End:
            if (ui) {
                ui->ShowEndTextPanel(true, false);
                ui->ShowTargetsHitPanel(false, false);
            }
            TutorialSuccessfullyCompleted();
            break;
        case KiteControlState::Restarting: {
            EnterRestarting();  // the demonstration paused, finger and clock face gone at once
            using UI = Tutorial_KiteControl_UI;
            // A restart can come from different states, so the list covers the panels of the whole
            // lesson instead of only those of the state being left. A panel added to the lesson
            // should be added here too.
            HidePanelsNow(
                ui, {&UI::ShowControlBarTextPanelA_TouchBar, &UI::ShowControlBarTextPanelA_Device,
                     &UI::ShowControlBarTextPanelB, &UI::ShowEndTextPanel, &UI::ShowKiteControlTitlePanel,
                     &UI::ShowPowerLabels, &UI::ShowWindowPowerTextPanel, &UI::ShowWindWindowTextPanel,
                     &UI::ShowYourTurnTextPanel, &UI::ShowTargetsHitPanel,
                     &UI::ShowFailedTextPanel_KiteCollision});
            if (dome) dome->FadeDown();
            break;
        }
        case KiteControlState::Skipping:
            // This is where the press that TakeSkip left set is finally dropped.
            mSkipButtonPressed = false;
            EnterSkipping();
            break;
        default:
            break;
    }
}

void Tutorial_KiteControl::ExitState(KiteControlState state) {
    Tutorial_KiteControl_UI* ui = KiteUI();
    switch (state) {
        case KiteControlState::ControlBarB:
            if (ui) {
                // The flag is true when a change of control setting forced the state to end; the
                // clock face and text then go at once.
                ui->ShowClockFace(false, mForcingGameStateChange);
                ui->ShowControlBarTextPanelB(false, mForcingGameStateChange);
            }
            // ControlBarA only paused the replay, and RunControlBarB stops it once the player
            // presses on. Stopping it here as well covers leaving earlier, by a skip or a change
            // of setting.
            StopReplay();
            break;
        case KiteControlState::YourTurn:
            if (ui) ui->ShowYourTurnTextPanel(false, false);
            break;
        case KiteControlState::Normal:
            // The index is left alone, so hiding the target on a crash does not lose the player's
            // place.
            if (TutorialTarget* target = mMiniGameTarget.Get()) target->Hide();
            ListenToTheRide(false);
            break;
        case KiteControlState::ResetAfterCollision:
            // Set on leaving and not when the panel appears: RunResetAfterCollision returns to
            // Normal as soon as this is true, so setting it earlier would cut off the wait for the
            // button.
            mHaveShownKiteCollisionMessage = true;
            break;
        case KiteControlState::End:
            if (ui) ui->ShowEndTextPanel(false, false);
            break;
        case KiteControlState::Restarting:
            ExitRestarting();
            break;
        case KiteControlState::Skipping:
            ExitSkipping();
            break;
        default:
            break;
    }
}

void Tutorial_KiteControl::RunCurrentState(float /*frameTime*/) {
    switch (mState) {
        case KiteControlState::Entry:
            RunEntry(KiteControlState::WindWindow);
            break;
        case KiteControlState::WindWindow:
            RunWindWindow();
            break;
        case KiteControlState::Pause:
            // mAfterPauseState must be set before changing to Pause, as RunWindWindow and
            // RunWindPower do; otherwise the lesson goes on to whatever state was stored before.
            if (mStateTimer > cPauseTime) ChangeTutorialState(mAfterPauseState);
            break;
        case KiteControlState::WindPower:
            RunWindPower();
            break;
        case KiteControlState::TransToFront:
            // The flight starts in the first frame of the state, and its end is tested from the
            // next frame on. No button is needed here.
            if (!mCutsceneStarted) {
                PlayTransToFrontCutscene();
                mCutsceneStarted = true;
            } else if (CutsceneFinished()) {
                ChangeTutorialState(KiteControlState::ControlBarA);
            }
            break;
        case KiteControlState::ControlBarA:
            RunControlBarA();
            break;
        case KiteControlState::ControlBarB:
            RunControlBarB();
            break;
        case KiteControlState::YourTurn:
            if (TakeShowMe()) {
                mPlayMiniGame = true;
                ChangeTutorialState(KiteControlState::Normal);
            }
            break;
        case KiteControlState::ResetAfterCollision:
            RunResetAfterCollision();
            break;
        case KiteControlState::End:
            mForceNeutralBar = true;
            if (TakeShowMe()) {
                ExitTutorial();
                ChangeTutorialState(KiteControlState::None);
            }
            break;
        case KiteControlState::Restarting:
            RunRestarting();
            break;
        default:
            break;  // None, Normal (the player flies), Skipping (the fade drives it)
    }
}

// Waits until either button is pressed, hides the text, then plays the flight. Skip is tested
// first, so it wins if both are pressed.
void Tutorial_KiteControl::RunWindWindow() {
    if (!mCutsceneStarted) {
        if (!mShowMeButtonPressed && !mSkipButtonPressed) return;
        if (Tutorial_KiteControl_UI* ui = KiteUI()) ui->ShowWindWindowTextPanel(false, false);
        if (TakeSkip()) {
            ChangeTutorialState(KiteControlState::Skipping);
            return;
        }
        TakeShowMe();
        if (WindWindowDome* dome = WindowDome()) dome->FadeUp();
        PlayWindWindowCutscene();
        mCutsceneStarted = true;
    } else if (CutsceneFinished()) {
        // The pause holds the finished view for cPauseTime before the next text appears.
        mAfterPauseState = KiteControlState::WindPower;
        ChangeTutorialState(KiteControlState::Pause);
    }
}

void Tutorial_KiteControl::RunWindPower() {
    Tutorial_KiteControl_UI* ui = KiteUI();
    if (!mCutsceneStarted) {
        if (!mShowMeButtonPressed && !mSkipButtonPressed) return;
        if (ui) ui->ShowWindowPowerTextPanel(false, false);
        if (TakeSkip()) {
            // The dome was faded up in WindWindow, so skipping from here has to fade it down. A
            // skip in RunWindWindow leaves before the dome is raised and needs no such step.
            if (WindWindowDome* dome = WindowDome()) dome->FadeDown();
            ChangeTutorialState(KiteControlState::Skipping);
            return;
        }
        TakeShowMe();
        PlayWindowPowerCutscene();
        mCutsceneStarted = true;
    } else if (CutsceneFinished()) {
        if (ui) {
            const WindWindowDome* dome = WindowDome();
            // Done after the flight has finished, just before the labels are shown. Without a dome
            // both locators are null.
            ui->InitialisePowerLabels(dome ? LocatorOf(dome->pPowerLow) : nullptr,
                                      dome ? LocatorOf(dome->pPowerHigh) : nullptr);
            ui->ShowPowerLabels(true, false);
        }
        mAfterPauseState = KiteControlState::TransToFront;
        ChangeTutorialState(KiteControlState::Pause);
    }
}

void Tutorial_KiteControl::RunControlBarA() {
    if (!mCutsceneStarted) {
        if (!mShowMeButtonPressed && !mSkipButtonPressed) return;
        if (Tutorial_KiteControl_UI* ui = KiteUI()) {
            // Both versions are hidden, because the control setting may have changed while the
            // text was up.
            ui->ShowControlBarTextPanelA_TouchBar(false, false);
            ui->ShowControlBarTextPanelA_Device(false, false);
        }
        if (TakeSkip()) {
            ChangeTutorialState(KiteControlState::Skipping);
            return;
        }
        TakeShowMe();
        PlayReplay();
        ShowBarTouch(true, false);
        mUpdateAccelerometerDisplay = true;
        mCutsceneStarted = true;
        // Restarts the clock so the let-go times count from the start of the replay; without this
        // the time spent reading the panel would be counted too.
        mStateTimer = 0.0f;
        return;
    }
    // The setting is read each frame, so a change during the replay takes effect here. The thumb
    // bar pauses the replay and goes on to the let-go step; the device stops it and goes directly
    // to the player's turn.
    if (KiteByThumbBar()) {
        if (mStateTimer > pReplayLetGoTime_ThumbBar) {
            PauseReplay();
            ChangeTutorialState(KiteControlState::ControlBarB);
        }
    } else if (mStateTimer > pReplayLetGoTime_Device) {
        StopReplay();
        ChangeTutorialState(KiteControlState::YourTurn);
    }
}

void Tutorial_KiteControl::RunControlBarB() {
    if (!mCutsceneStarted) {
        if (!mShowMeButtonPressed && !mSkipButtonPressed) return;
        if (Tutorial_KiteControl_UI* ui = KiteUI()) ui->ShowControlBarTextPanelB(false, false);
        ShowBarTouch(false, false);
        if (TakeSkip()) {
            ChangeTutorialState(KiteControlState::Skipping);
            return;
        }
        TakeShowMe();
        StopReplay();  // the live kite flies on with the bar let go
        mCutsceneStarted = true;
        // Restarted so that cLetGoTime measures the flight with the bar released and not the wait
        // for the button.
        mStateTimer = 0.0f;
    } else if (mStateTimer > cLetGoTime) {
        ChangeTutorialState(KiteControlState::YourTurn);
    }
}

void Tutorial_KiteControl::RunResetAfterCollision() {
    // Holds until the rider is back in the default action, so neither the panel nor the controls
    // come during the reset. With no coordinator there is nothing to wait for.
    if (mKiteSurfManager && mKiteSurfManager->CurrentActionState() != ActionState::Default) return;
    if (mHaveShownKiteCollisionMessage) {
        ChangeTutorialState(KiteControlState::Normal);
        return;
    }
    Tutorial_KiteControl_UI* ui = KiteUI();
    // The first pass shows the panel and later passes wait for the button. The press was cleared
    // on entering the state, so an old one cannot close the panel unseen.
    if (!mShownFailedMessage) {
        mForceNeutralBar = true;
        ShowFailurePanel(ui, cFailures, true);
        mShownFailedMessage = true;
    } else if (TakeShowMe()) {
        ShowFailurePanel(ui, cFailures, false);
        ChangeTutorialState(KiteControlState::Normal);
    }
}

void Tutorial_KiteControl::SkipToState() {
    ChangeTutorialState(KiteControlState::YourTurn);
}

// mListening keeps the subscriptions paired: repeated calls with the same value do nothing, so
// leaving Normal and then being disabled removes the handlers once. The two branches must name the
// same events.
void Tutorial_KiteControl::ListenToTheRide(bool listen) {
    if (listen == mListening) return;
    mListening = listen;
    if (listen) {
        TutorialTarget::TutorialTargetHit.Add(this, &Tutorial_KiteControl::MiniGameTargetHit);
        KiteManager::KiteCollidedWithTerrain.Add(this, &Tutorial_KiteControl::KiteCollidedWithTerrain);
    } else {
        TutorialTarget::TutorialTargetHit.Remove(this, &Tutorial_KiteControl::MiniGameTargetHit);
        KiteManager::KiteCollidedWithTerrain.Remove(this, &Tutorial_KiteControl::KiteCollidedWithTerrain);
    }
}

// Zero without a dome, which also makes ShowNextMiniGameTarget return false.
int Tutorial_KiteControl::TargetCount() const {
    const WindWindowDome* dome = WindowDome();
    return dome ? static_cast<int>(dome->Targets().size()) : 0;
}

// Returns false when no target could be shown: no dome, index at the end, an unset locator or a
// failed template. With five targets the indices run from 0 to 4; after the fifth hit the index is
// 5, 5 >= 5 gives false, and MiniGameTargetHit ends the lesson.
bool Tutorial_KiteControl::ShowNextMiniGameTarget() {
    const WindWindowDome* dome = WindowDome();
    if (!dome || mMiniGameCurrentTargetIdx >= TargetCount()) return false;
    const eng::Transform* locator =
        LocatorOf(dome->Targets()[static_cast<size_t>(mMiniGameCurrentTargetIdx)]);
    TutorialTarget* target = locator
                                 ? MakeUnderLesson<TutorialTarget>(
                                       pMiniGameTargetPrefab, "Kite control target template has no target")
                                 : nullptr;
    if (!target) return false;  // nothing left to fly through
    target->GetTransform().SetPosition(locator->Position());
    target->Show();
    // Recorded as the live target last, once it has been placed and shown; MiniGameTargetHit
    // compares against this reference.
    mMiniGameTarget = target;
    return true;
}

void Tutorial_KiteControl::MiniGameTargetHit(TutorialTarget& target) {
    // Only the live target counts, once it has popped in fully: one pass through it counts once,
    // and a target still hiding counts for nothing.
    if (&target != mMiniGameTarget.Get() || !target.FullyShown()) return;
    target.Hide();
    ++mMiniGameCurrentTargetIdx;
    UpdateTargetsHit();
    if (!ShowNextMiniGameTarget()) ChangeTutorialState(KiteControlState::End);
}

void Tutorial_KiteControl::KiteCollidedWithTerrain(const std::string& /*colliderTag*/) {
    // The failure is recorded before the state changes, so that it is known when
    // ResetAfterCollision chooses its panel. This handler is subscribed in Normal only.
    Fail(cFailures, LessonFailure::KiteCollision);
    ChangeTutorialState(KiteControlState::ResetAfterCollision);
}

void Tutorial_KiteControl::UpdateTargetsHit() {
    if (Tutorial_KiteControl_UI* ui = KiteUI())
        ui->UpdateTargetsHit(mMiniGameCurrentTargetIdx, TargetCount());
}

// The digits are laid out again after a layout or setting change, but only in the state that shows
// the clock face.
void Tutorial_KiteControl::UpdateClockFace() {
    if (mState == KiteControlState::ControlBarB) SetClockFaceDigits(false);
}

void Tutorial_KiteControl::PauseTutorialState() {
    VZLTutorial::PauseTutorialState();
    // The two flags mark the stretch in which the wind is blowing. Outside it there is nothing to
    // hold back, and the matching test in UnpauseTutorialState keeps a pause from starting wind
    // that was never begun or has already ended.
    if (eng::ParticleSystem* wind = pWindParticles.Get(); wind && mWindHasBeenStarted && !mWindHasBeenStopped)
        wind->Pause();
}

void Tutorial_KiteControl::UnpauseTutorialState() {
    VZLTutorial::UnpauseTutorialState();
    if (eng::ParticleSystem* wind = pWindParticles.Get();
        wind && mWindHasBeenStarted && !mWindHasBeenStopped && !mRestartingTutorial)
        wind->Play();
}

void Tutorial_KiteControl::ResetTutorialArtefacts() {
    VZLTutorial::ResetTutorialArtefacts();
    if (eng::ParticleSystem* wind = pWindParticles.Get()) wind->Clear();
}

void Tutorial_KiteControl::SkipReplay() {
    VZLTutorial::SkipReplay();
    if (eng::ParticleSystem* wind = pWindParticles.Get();
        wind && mWindHasBeenStarted && !mWindHasBeenStopped) {
        // Paused and cleared so that no wind is left on screen, then marked as stopped so that a
        // later unpause does not play it again.
        wind->Pause();
        wind->Clear();
        mWindHasBeenStopped = true;
    }
    if (Tutorial_KiteControl_UI* ui = KiteUI()) {
        ui->ShowWindWindowTitlePanel(false, true);
        ui->ShowKiteControlTitlePanel(false, true);
    }
}

void Tutorial_KiteControl::OnControlLayoutsEnded() {
    VZLTutorial::OnControlLayoutsEnded();
    UpdateClockFace();
}

void Tutorial_KiteControl::OnControlSettingsChanged(CustomUserSetting theSettingChanged) {
    VZLTutorial::OnControlSettingsChanged(theSettingChanged);
    // The control setting can change in the middle of the lesson. If a bar text is showing it is
    // swapped at once for the one that fits. Otherwise, a step that no longer fits the new setting
    // is cut short.
    if (theSettingChanged == CustomUserSetting::KiteControl) {
        Tutorial_KiteControl_UI* ui = KiteUI();
        const bool byBar = KiteByThumbBar();
        if (ui && ui->ShowingShowControlBarTextPanelA_TouchBar() && !byBar) {
            ui->ShowControlBarTextPanelA_TouchBar(false, true);
            ui->ShowControlBarTextPanelA_Device(true, true);
        } else if (ui && ui->ShowingShowControlBarTextPanelA_Device() && byBar) {
            ui->ShowControlBarTextPanelA_Device(false, true);
            ui->ShowControlBarTextPanelA_TouchBar(true, true);
        } else if (mState == KiteControlState::ControlBarA && byBar &&
                   mStateTimer > pReplayLetGoTime_ThumbBar) {
            mForcingGameStateChange = true;
            ChangeTutorialState(KiteControlState::YourTurn);
        } else if (mState == KiteControlState::ControlBarB && !byBar) {
            mForcingGameStateChange = true;
            ChangeTutorialState(KiteControlState::YourTurn);
        }
    }
    UpdateClockFace();
}

// Moves one control point of the current path to the dome's depth plus pCutsceneOffsetZ and leaves
// x and y alone. With the dome at z 100 and an offset of -5 the point goes to z 95. An index past
// the last point is ignored; a negative one is not expected.
void Tutorial_KiteControl::PullControlPointToDome(int index) {
    eng::CameraPath* path = Cutscene();
    const WindWindowDome* dome = WindowDome();
    if (!path || !dome || index >= path->ControlPointCount()) return;
    eng::Vector3 p = path->ControlPointPosition(index);
    p.z = dome->GetTransform().Position().z + pCutsceneOffsetZ;
    path->SetControlPointPosition(index, p);
}

// The offset is given in the lesson's own frame, so it is turned by the lesson's rotation before
// being added to the dome's position. The Play methods call this after choosing the path and
// before pulling control points.
void Tutorial_KiteControl::AnchorCutsceneToDome() {
    eng::CameraPath* path = Cutscene();
    const WindWindowDome* dome = WindowDome();
    if (!path || !dome) return;
    path->GetTransform().SetPosition(dome->GetTransform().Position() +
                                     GetTransform().Rotation() * cCutsceneFrameFromDome);
}

void Tutorial_KiteControl::PlayWindWindowCutscene() {
    if (eng::ParticleSystem* wind = pWindParticles.Get()) {
        const WindWindowDome* dome = WindowDome();
        // The wind is placed at the dome's x and at the camera's height, 30 units back along z: a
        // dome at z 100 puts it at z 70. Without a dome the lesson's own position is used, and
        // without a camera the height comes from that same point.
        const eng::Vector3 at = dome ? dome->GetTransform().Position() : GetTransform().Position();
        const float y = mFollowCam ? mFollowCam->GetGameObject().GetTransform().Position().y : at.y;
        wind->GetTransform().SetPosition({at.x, y, at.z - 30.0f});
        wind->Play();
        mWindHasBeenStarted = true;
    }
    InitiliaseCutscene(pCutsceneWindWindowSide);
    AnchorCutsceneToDome();
    PullControlPointToDome(1);
    PlayCutscene();
}

void Tutorial_KiteControl::PlayWindowPowerCutscene() {
    InitiliaseCutscene(pCutsceneWindWindowTop);
    AnchorCutsceneToDome();
    // Both the first and second points take the dome's depth here, while the side view adjusts
    // only the second and the front view only the first.
    PullControlPointToDome(0);
    PullControlPointToDome(1);
    PlayCutscene();
}

void Tutorial_KiteControl::PlayTransToFrontCutscene() {
    InitiliaseCutscene(pCutsceneWindWindowFront);
    AnchorCutsceneToDome();
    PullControlPointToDome(0);
    PlayCutscene();
    if (eng::ParticleSystem* wind = pWindParticles.Get()) wind->Stop();
    // Set even when there is no particle system; the pause and skip paths then leave the wind
    // alone.
    mWindHasBeenStopped = true;
}
