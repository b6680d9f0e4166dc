#pragma once
// The lesson base: every lesson derives from it. It holds what the lessons share: the show-me and
// skip buttons with their guard against repeated presses, the demonstration recording played through
// the replay manager (play, pause, resume, stop, rewind, skip), the pop bar of a demonstrated jump
// load, simulated trick presses, the reports to the profile and the one way a lesson fails, driven
// by the lesson's failure table. Each lesson adds its state machine and runs the base services first
// in every frame.
#include <bitset>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "game/Controls/ControlLayoutPosition.h"
#include "game/Tutorials/LessonFailures.h"
#include "game/Types/CustomUserSetting.h"
#include "game/Types/LessonEvents.h"
#include "game/Types/TutorialType.h"

class FollowCam;
class GameControlsManager;
class KiteSurfManager;
class ReplayFrameData;
class ReplayManager;
class TerrainBoundary;
class TerrainManager;
class UIManager_InGame;
class VZLAudioManager;
class KiteTracer;
class QVAObjectMarker;
class QVAOffscreenMarker;
class VZLTutorial_UI;
class WindWindowDome;
namespace eng {
class CameraPath;
}  // namespace eng
enum class TrickSelectionButton : int32_t;

class VZLTutorial : public eng::Component {
public:
    // Raised when a lesson is completed; the profile stores the progress. The event itself is
    // declared in game/Types, where the profile below the lessons hears it.
    static inline eng::StaticEvent<TutorialType>& TutorialFinishedInSuccess =
        LessonEvents::TutorialFinishedInSuccess;
    // Raised when the player restarts the current lesson; the session coordinator resets the rider.
    static inline eng::StaticEvent<TutorialType>& RestartCurrentTutorial =
        LessonEvents::RestartCurrentTutorial;
    // The pop bar of a demonstrated jump load (pop score 0..1, inside the riding area); the in-game
    // interface shows it as it does for the player's own loads.
    static inline eng::StaticEvent<float, bool>& TutorialReplayShowPopBar =
        LessonEvents::TutorialReplayShowPopBar;
    static inline eng::StaticEvent<>& TutorialReplayHidePopBar = LessonEvents::TutorialReplayHidePopBar;

    static constexpr float cAvoidButtonBashTime = 0.5f;  // s between two accepted presses of a button

    eng::Ref<VZLTutorial_UI> pUIManager;      // the lesson's interface companion
    eng::Ref<VZLAudioManager> pAudioManager;  // the session's, from the tutorial manager; none: silent
    std::string pWindWindowPrefab;            // dome template; empty: the lesson has no dome
    eng::Vector3 pWindWindowOffset;           // m from the rider start position
    eng::Vector3 pWindWindowScale{1.0f, 1.0f, 1.0f};
    std::string pKiteTracerPrefab;          // one tracer marker
    float pKiteTracerInterval = 0.125f;     // s at least between two tracers
    float pTracerLifespan = 2.0f;           // s: with the interval, some 16 alive at most
    float pTutorialReplayStartTime = 0.0f;  // s from the recording window's start: where it begins
    std::string pObjectMarkerPrefab;
    std::string pOffscreenMarkerPrefab;  // the lesson's off-screen marker; empty: it has none
    // The lesson's own riding area; empty: boxes made in code.
    std::string pTerrainBoundaryPrefab;
    eng::Ref<eng::GameObject> pCourseBoundary;  // moved to the rider start; none: no course boundary

    virtual void Initialise(TutorialType tutorialID, eng::Vector3 kiterStartPos,
                            KiteSurfManager* kiteSurfManager, GameControlsManager* controlsManager,
                            TerrainManager* terrainManager, ReplayManager* replayManager,
                            FollowCam* followCam, UIManager_InGame* uiManagerInGame);
    // The lesson's state machine, once per frame pass; lessons run the base services first.
    virtual void RunTutorialState();
    // After the ride's frame pass: the clock digits follow a camera framed for a new screen in that
    // same frame, not one drawn later, where a frame drawn with their old places puts them over the
    // top read-outs.
    void FollowTheCamerasScreen();
    // The pause menu opened and closed: the panels that must not show over it go and come back, and a
    // running cutscene, whose path would otherwise go on by itself, stops and goes on.
    virtual void PauseTutorialState();
    virtual void UnpauseTutorialState();
    // The pause menu's restart: the warning hidden, the restart reported and heard by the coordinator,
    // which resets the rider behind the full-screen fade. The lesson then enters its restarting state.
    virtual void RestartTutorial();
    // At full cover during a restart: the demonstration rewound and held, the controls hidden, the
    // camera back where the first session started. Lessons add their own clearing.
    virtual void ResetTutorialArtefacts();
    // The player left: reported unless the lesson was completed.
    virtual void QuitTutorial();
    virtual void Cleanup();

    virtual bool TutorialFinished() const { return mLeaveCompletedTutorial; }
    virtual bool TutorialInEndState() const { return mTutorialOver; }
    virtual bool TutorialIsPlayingReplay() const { return mIsPlayingReplay; }
    virtual bool TutorialIsRestarting() const { return mRestartingTutorial; }
    bool AllowAutoRecenteringAccelerometer() const { return mAllowAutoAccelerometerRecentering; }
    void SetAllowAutoRecenteringAccelerometer(bool allow) { mAllowAutoAccelerometerRecentering = allow; }
    // The lesson holds the follow camera: from a cutscene's start until the next cutscene is made or
    // the lesson is cleaned up, so a finished cutscene leaves the camera where it ended.
    bool HasControlOfCamera() const { return mIsControllingCamera; }
    virtual bool ForceNeutralBar() const { return mForceNeutralBar; }
    // The lesson's own riding-area boundary, or none.
    TerrainBoundary* Boundaries() const { return mTerrainBoundaries.Get(); }

    TutorialType TutorialID() const { return mID; }
    bool ReplayPaused() const { return mReplayPaused; }
    // False when the lesson's recording could not be loaded: it goes on without a demonstration.
    bool HasDemonstration() const { return mHasDemonstration; }
    bool PopBarShowing() const { return mPopBarShowing; }
    WindWindowDome* WindowDome() const { return mWindowDomeObj.Get(); }
    size_t KiteTracerCount() const { return mKiteTracers.size(); }

    // Bound to the instruction panels' buttons.
    virtual void ShowMeButtonPressed();
    // Escape on the end panel: its button, which leaves the lesson. False before the end, where the
    // pause menu is the way back.
    bool BackKeyPressed();
    virtual void SkipButtonPressed();
    bool ShowMeLatched() const { return mShowMeButtonPressed; }
    bool SkipLatched() const { return mSkipButtonPressed; }

    // The demonstration recording. Without a recording each is a no-op.
    void InitialiseReplay(const std::string& replayPath);
    void ResetReplay();
    void SetReplayToBeginning(float fromTime);
    void PlayReplay();
    void PauseReplay();
    void UnpauseReplay();
    void StopReplay();
    virtual void SkipReplay();
    void ShowReplayFrame(const ReplayFrameData& frame, bool fromSimulation);
    // The player's ride takes over from the frame last shown (a stop, a skip, the recording's end).
    void HandOverToPlayer();
    // The pop bar while a demonstrated jump loads; true while it shows.
    bool UpdateReplayPopBar();
    void ShowPopBar();
    void HidePopBar();

    // The on-screen controls for the demonstration (no player input) or for the player, with the tilt
    // display beside a demonstration when the lesson uses it.
    void ShowGameControls(bool show, bool forDemo);
    bool TutorialUsesAccelermeterDisplay() const;
    // The demonstration finger on the thumb bar's ideal touch line; never with tilt kite control.
    void ShowBarTouch(bool show, bool immediately);
    void UpdateBarTouch();

    // Clock digits 3 and 9 on, then the one under the control over the wind window lifted clear of
    // it (the tilt display beside a demonstration), or off.
    void SetClockFaceDigits(bool isYourTurn);
    // The side a control covers: the tilt display's while the kite is steered by tilt and the lesson
    // demonstrates, the thumb bar's while it is steered by the bar, else none.
    static ControlLayoutPosition CoveredClockSide(CustomUserSetting_Options kiteControl, bool isYourTurn,
                                                  ControlLayoutPosition tiltDisplaySide,
                                                  ControlLayoutPosition barSide);

    // The layout editor over the lesson hides the finger; when it closes, or a control scheme changes,
    // what the controls showed is shown again.
    virtual void OnControlLayoutsStarted();
    virtual void OnControlLayoutsEnded();
    virtual void OnControlSettingsChanged(CustomUserSetting theSettingChanged);

    // The skip's fade has cleared: the lesson changes to its player's turn.
    virtual void SkipToState() {}

    // Camera-path cutscenes. Initialising one stops the last and places the new path at the camera's
    // pose of the first session start, turned as the lesson; playing it hands it the follow camera.
    void InitiliaseCutscene(const std::string& cutscenePrefab);
    void PlayCutscene();
    bool CutsceneFinished() const;
    void PauseCurrentCutscene();
    void UnPauseCurrentCutscene();
    void StopCurrentCutscene();
    eng::CameraPath* Cutscene() const { return mCutscene.Get(); }

    // World objects made under the lesson and gone with its clean-up. The boundary replaces the
    // location's for the session.
    void InitialiseOffscreenMarker(eng::Transform* target, eng::Transform* origin);
    virtual void InitialiseObjectMarker(eng::Transform* objectToMark, eng::Transform* origin);
    virtual void InitialiseBoundaryAtPositionWithSizeAndSpacing(eng::Vector3 position, eng::Vector3 sizeXZ,
                                                                float innerToMiddle, float middleToOuter);
    QVAOffscreenMarker* OffscreenMarker() const { return mOffscreenMarker.Get(); }
    QVAObjectMarker* ObjectMarker() const { return mObjectMarker.Get(); }

    // Shows a trick button pressed for `holdTime` s, then released. Ignored while one is pending:
    // false then, so a lesson can try the press again once the pending one is released.
    bool PressReleaseTrickSelectorButton(TrickSelectionButton button, float holdTime, bool performFunction);
    // The simulated press being held, or None.
    TrickSelectionButton PendingTrickButton() const { return mTrickButtonPressed; }

    // The failures recorded since the lesson's current leg began.
    bool HasFailed(LessonFailure reason) const { return mFailures.test(static_cast<std::size_t>(reason)); }
    bool AnyFailure() const { return mFailures.any(); }

protected:
    // The template instantiated under the lesson with its component of type C; a template without
    // one is logged with `missing` and its object destroyed.
    template <class C>
    C* MakeUnderLesson(const std::string& prefab, const char* missing);

    void OnEnable() override;
    void OnDisable() override;

    // Base services of every frame (`frameTime` s): the demonstration or live read-out, the simulated
    // press, the button timers.
    void RunBaseServices(float frameTime);
    // The clock digits placed again once the camera is framed for a screen other than theirs.
    void PlaceClockForTheCamerasScreen();
    eng::Vector3 CameraTargetPosition() const;  // the follow camera's target; zero without one
    void RefreshReadOut();

    // The two fade-driven states every lesson shares. Restarting: the demonstration paused and the
    // artefacts cleared at full cover; the lesson goes back to its entry once RestartFinished.
    void EnterRestarting();
    void ExitRestarting();
    bool RestartFinished() const;
    // Skipping: the demonstration jumps to its end at full cover and the lesson to the player's turn
    // once clear. A skip latched while no state read it finds its fade long over: one is started.
    void EnterSkipping();
    void ExitSkipping();

    void ApplyClockFaceDigits(ControlLayoutPosition covered);
    // The covered digit kept standing clear above the tilt display as it shows and sways, or switched
    // off where it cannot; nothing while the display is not shown.
    void KeepCoveredDigitClear();

    // Reports to the profile and the coordinator.
    void TutorialSessionStarted();
    void TutorialSessionEnded();
    void TutorialDemonstrationCompleted();
    void TutorialSuccessfullyCompleted();
    void ExitTutorial() { mLeaveCompletedTutorial = true; }
    // The one way a lesson fails: the reason recorded for the leg and reported to the profile as the
    // lesson's table row says.
    template <class UI, std::size_t N>
    void Fail(const LessonFailureRow<UI> (&table)[N], LessonFailure reason);
    void ReportFailure(FailureReport report);
    void ClearFailures() { mFailures.reset(); }
    // The panel of the first row whose reason is recorded; with none recorded, the last row's, the
    // lesson's most general.
    template <class UI, std::size_t N>
    void ShowFailurePanel(UI* ui, const LessonFailureRow<UI> (&table)[N], bool show,
                          bool immediately = false) const;
    // The failure state's entry: a failure with no reason is logged, no panel is up yet and no
    // show-me is kept.
    void EnterFailure();
    bool RiderIsBack() const;  // the coordinator is in Default
    // The failure state's frame once the coordinator has the rider back: the panel, then true on
    // its show-me, when the leg starts again. `onlyThePanelsShowMe`: a show-me pressed before the
    // panel stood (on the panel going out) is dropped as it comes up.
    template <class UI, std::size_t N>
    bool RunFailure(UI* ui, const LessonFailureRow<UI> (&table)[N], bool onlyThePanelsShowMe = false);

    // A tracer half a metre beyond the kite along its lines and 1.5 m ahead of it, at most one per
    // interval of shown frames.
    void AddKiteTracer(eng::Vector3 harness, eng::Vector3 kite, eng::Quaternion kiteRotation,
                       float frameTime);
    void UpdateKiteTracers(float frameTime);
    void ClearKiteTracers();

    // The follow camera's pose at the first session start, given back after a restart.
    void InitialiseCutsceneCamera();
    void ResetCameraOnRestart();

    TutorialType mID = TutorialType::None;
    eng::Ref<KiteSurfManager> mKiteSurfManager;
    eng::Ref<GameControlsManager> mControlManager;
    eng::Ref<TerrainManager> mTerrainManager;
    eng::Ref<ReplayManager> mReplayManager;
    eng::Ref<FollowCam> mFollowCam;
    eng::Ref<UIManager_InGame> mUIManager_Ingame;

    bool mIsPlayingReplay = false;  // the demonstration drives the rider
    bool mReplayPaused = false;
    bool mHasDemonstration = false;
    bool mRestartingTutorial = false;
    bool mForceNeutralBar = false;
    bool mTutorialOver = false;
    bool mLeaveCompletedTutorial = false;      // the player chose to leave a completed lesson
    bool mUpdateAccelerometerDisplay = false;  // the tilt display follows the recorded input

    bool mShowMeButtonPressed = false;  // latched by the button, consumed by the lesson's states
    bool mSkipButtonPressed = false;
    float mTimeSinceShowMeLastPressed = 0.0f;  // s; from the lesson's creation
    float mTimeSinceSkipLastPressed = 0.0f;

    const ReplayFrameData* mCurrentReplayFrame = nullptr;  // the last frame shown, owned by the recording
    bool mPopBarShowing = false;
    float mLastPopScore = 0.0f;

    bool mShowingBarTouch = false;
    bool mShowingGameControls = false;  // kept to re-apply after a settings or layout change
    bool mShowingDemoControls = false;

    eng::Ref<WindWindowDome> mWindowDomeObj;
    eng::Ref<QVAOffscreenMarker> mOffscreenMarker;
    eng::Ref<QVAObjectMarker> mObjectMarker;
    eng::Ref<TerrainBoundary> mTerrainBoundaries;    // none unless the lesson built one
    std::vector<eng::Ref<KiteTracer>> mKiteTracers;  // owned: an entry's object goes when it leaves
    float mKiteTracerTime = 0.0f;                    // s since the last tracer
    bool mShowKiteTracers = false;
    bool mPauseKiteTracers = false;
    bool mKiteTracersInLocalSpace = false;  // the tracers move with the camera
    eng::Vector3 mLastCameraPosition;

    bool mIsControllingCamera = false;
    bool mAllowAutoAccelerometerRecentering = true;
    eng::Ref<eng::CameraPath> mCutscene;  // the live path, on an object of its own under the lesson
    bool mCutscenePaused = false;
    bool mCutsceneCameraInitialised = false;
    eng::Vector3 mCutsceneCameraPosition;
    eng::Quaternion mCutsceneCameraRotation = eng::Quaternion::Identity();

    TrickSelectionButton mTrickButtonPressed{-1};  // None: no press pending
    float mTrickButtonPressedTimer = 0.0f;         // s left until the release
    bool mTrickButtonPressedPerformFunction = false;

    std::bitset<static_cast<std::size_t>(LessonFailure::Count)> mFailures;
    bool mShownFailedMessage = false;      // the failure panel is up
    int mCoveredDigit = 0;                 // 3 or 9: the digit a control stands over; 0 for none
    bool mTiltDisplayCoversDigit = false;  // that control is the tilt display, whose box is known
    // The digits stand where the dome's hours fell on the screen when the lesson placed them; the
    // camera follows the rider from there, so they are placed again as if the dome had come along.
    int mClockPlacingsSeen = 0;
    eng::Vector3 mClockPlacedRiderAt;  // the camera's target when the lesson placed them
};

template <class C>
inline C* VZLTutorial::MakeUnderLesson(const std::string& prefab, const char* missing) {
    if (prefab.empty()) return nullptr;
    eng::Scene& scene = GetGameObject().GetScene();
    eng::GameObject* made = eng::Templates::Instantiate(scene, prefab, &GetTransform());
    C* component = made ? made->GetComponentInChildren<C>(true) : nullptr;
    if (made && !component) {
        eng::log::Error("lesson", missing);
        scene.Destroy(made);
    }
    return component;
}

template <class UI, std::size_t N>
inline void VZLTutorial::Fail(const LessonFailureRow<UI> (&table)[N], LessonFailure reason) {
    mFailures.set(static_cast<std::size_t>(reason));
    for (const LessonFailureRow<UI>& row : table) {
        if (row.reason != reason) continue;
        ReportFailure(row.report);
        return;
    }
    eng::log::Error("lesson", "Failure missing from the lesson's table");
}

template <class UI, std::size_t N>
inline void VZLTutorial::ShowFailurePanel(UI* ui, const LessonFailureRow<UI> (&table)[N], bool show,
                                          bool immediately) const {
    if (!ui) return;
    const LessonFailureRow<UI>* shown = &table[N - 1];
    for (const LessonFailureRow<UI>& row : table) {
        if (!HasFailed(row.reason)) continue;
        shown = &row;
        break;
    }
    (ui->*shown->panel)(show, immediately);
}

template <class UI, std::size_t N>
inline bool VZLTutorial::RunFailure(UI* ui, const LessonFailureRow<UI> (&table)[N],
                                    bool onlyThePanelsShowMe) {
    if (!RiderIsBack()) return false;
    if (mShownFailedMessage) return mShowMeButtonPressed;
    mForceNeutralBar = true;
    ShowFailurePanel(ui, table, true);
    mShownFailedMessage = true;
    if (onlyThePanelsShowMe) mShowMeButtonPressed = false;
    return false;
}
