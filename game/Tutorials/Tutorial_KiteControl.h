#pragma once
// The first lesson: the wind window explained by two cutscenes around the dome, where its power is
// low and high, a flight to its front, steering demonstrated by the thumb bar or by tilt, letting go
// of the bar with the clock face, and then the player flies the kite through the dome's targets in
// their order. The last target completes the lesson.
#include <string>

#include "engine/scene/Object.h"
#include "game/Tutorials/KiteControlState.h"
#include "game/Tutorials/VZLLesson.h"

namespace eng {
class ParticleSystem;
}
class TutorialTarget;
class Tutorial_KiteControl_UI;

class Tutorial_KiteControl : public VZLLesson<KiteControlState, LessonEntryOrder::BeforeTimer> {
public:
    static constexpr const char* cReplayPath = "TutorialReplays/KiteControl/ControlBar";
    static constexpr float cPauseTime = 3.0f;  // s of looking at the window after a cutscene
    static constexpr float cLetGoTime = 3.5f;  // s the live kite flies with the bar let go
    // The cutscenes' frame from the dome: where the camera starts on a wide screen, 19.8 m upwind of
    // the harness. A narrow screen starts the camera farther back, inside the island behind the
    // beach; the paths keep to the window whatever the shape.
    static constexpr eng::Vector3 cCutsceneFrameFromDome{0.0f, 8.7f, -19.8f};  // m

    std::string pCutsceneWindWindowSide;   // camera path seen from the side of the window
    std::string pCutsceneWindWindowTop;    // seen from above
    std::string pCutsceneWindWindowFront;  // to the front of the window
    float pCutsceneOffsetZ = -2.5f;        // m from the dome given to chosen control points
    eng::Ref<eng::ParticleSystem> pWindParticles;
    float pReplayLetGoTime_ThumbBar = 12.0f;  // s of demonstration before the bar is let go
    float pReplayLetGoTime_Device = 13.0f;    // s of the tilt demonstration
    std::string pMiniGameTargetPrefab;

    void Initialise(TutorialType tutorialID, eng::Vector3 kiterStartPos, KiteSurfManager* kiteSurfManager,
                    GameControlsManager* controlsManager, TerrainManager* terrainManager,
                    ReplayManager* replayManager, FollowCam* followCam,
                    UIManager_InGame* uiManagerInGame) override;
    void PauseTutorialState() override;
    void UnpauseTutorialState() override;
    void ResetTutorialArtefacts() override;
    void SkipReplay() override;
    void OnControlLayoutsEnded() override;
    void OnControlSettingsChanged(CustomUserSetting theSettingChanged) override;
    void SkipToState() override;

    KiteControlState State() const { return mState; }
    float StateTimer() const { return mStateTimer; }
    int TargetsHit() const { return mMiniGameCurrentTargetIdx; }
    TutorialTarget* LiveTarget() const { return mMiniGameTarget.Get(); }

protected:
    void OnDisable() override;

private:
    void EnterState(KiteControlState state) override;
    void ExitState(KiteControlState state) override;
    void RunCurrentState(float frameTime) override;

    void EnterLessonStart(Tutorial_KiteControl_UI* ui);
    void EnterControlBarA(Tutorial_KiteControl_UI* ui);
    void EnterControlBarB(Tutorial_KiteControl_UI* ui, WindWindowDome* dome);
    void EnterYourTurn(Tutorial_KiteControl_UI* ui);

    void RunWindWindow();
    void RunWindPower();
    void RunControlBarA();
    void RunControlBarB();
    void RunResetAfterCollision();

    void MiniGameTargetHit(TutorialTarget& target);
    void KiteCollidedWithTerrain(const std::string& colliderTag);
    bool ShowNextMiniGameTarget();
    void UpdateTargetsHit();
    int TargetCount() const;
    void UpdateClockFace();
    void ListenToTheRide(bool listen);

    void PlayWindWindowCutscene();
    void PlayWindowPowerCutscene();
    void PlayTransToFrontCutscene();
    // Control point `index` of the live cutscene moved to the dome's z plus the offset.
    void PullControlPointToDome(int index);
    void AnchorCutsceneToDome();

    Tutorial_KiteControl_UI* KiteUI() const { return mKiteControlUI.Get(); }
    bool KiteByThumbBar() const;
    bool TakeShowMe();
    bool TakeSkip();

    KiteControlState mAfterPauseState = KiteControlState::None;
    bool mPlayMiniGame = false;
    eng::Ref<TutorialTarget> mMiniGameTarget;
    int mMiniGameCurrentTargetIdx = 0;  // the next target to hit, also the number hit
    bool mWindHasBeenStarted = false;
    bool mWindHasBeenStopped = false;
    eng::Ref<Tutorial_KiteControl_UI> mKiteControlUI;
    bool mHaveShownKiteCollisionMessage = false;  // once a session
    bool mForcingGameStateChange = false;  // a scheme change forced the player's turn: panels go at once
    bool mListening = false;
};
