#pragma once
// The first-jumps lesson: four instructions, each before a part of one demonstration (the intro, load
// and pop, sending the kite up, the time in the air), with the jump button held and the pop bar
// filling while the recorded rider loads; then the player lands three jumps higher than a set height,
// counted by three medals. A crash into the terrain or a wipeout sends the rider back through the
// coordinator; each is explained by its panel the first time only.
#include "game/Tutorials/FirstJumpState.h"
#include "game/Tutorials/VZLTutorial.h"

class Tutorial_FirstJumps_UI;

class Tutorial_FirstJumps : public VZLTutorial {
public:
    static constexpr const char* cReplayPath = "TutorialReplays/FirstJumps/FirstJumps";
    static constexpr int cJumpsToLand = 3;

    float pJumpHeightForSuccess = 2.0f;          // m a counted jump rises above, strictly
    float pInstructionIntroCutsceneTime = 5.0f;  // s of each demonstration part
    float pInstructionLoadPopCutsceneTime = 5.0f;
    float pInstructionSendKiteCutsceneTime = 5.0f;
    float pInstructionInAirCutsceneTime = 5.0f;
    float pInstructionAnotherLookCutsceneTime = 5.0f;

    void Initialise(TutorialType tutorialID, eng::Vector3 kiterStartPos, KiteSurfManager* kiteSurfManager,
                    GameControlsManager* controlsManager, TerrainManager* terrainManager,
                    ReplayManager* replayManager, FollowCam* followCam,
                    UIManager_InGame* uiManagerInGame) override;
    void Cleanup() override;
    void RunTutorialState() override;
    void RestartTutorial() override;
    void SkipReplay() override;
    void SkipToState() override { ChangeTutorialState(FirstJumpState::YourTurn); }

    FirstJumpState State() const { return mState; }
    int SuccessfulJumps() const { return mNumSuccessfulJumps; }

    // One frame of `frameTime` s: the base services, the state's frame, the timer.
    void RunState(float frameTime);

    // A clean landing, heard in Normal inside the physics step.
    void HandleJumpSuccess(float maxHeight, float airTime);

private:
    void ChangeTutorialState(FirstJumpState next);
    void EnterState(FirstJumpState state);
    void ExitState(FirstJumpState state);
    void RunCurrentState();
    void RunInstruction();
    void ShowInstructionPanel(FirstJumpState state, bool show);
    void UpdatePopBarAndButton();
    void RunResetAfterCollision();

    FirstJumpState mState = FirstJumpState::None;
    FirstJumpState mNextState = FirstJumpState::None;  // asked for by a failure, done by Normal
    float mStateTimer = 0.0f;
    eng::Ref<Tutorial_FirstJumps_UI> mUI;
    bool mFailedWipeout = false;
    bool mFailedTerrain = false;
    int mNumSuccessfulJumps = 0;             // kept over failures, cleared by a restart
    bool mShownCrashTerrainMessage = false;  // each panel once in the lesson's life
    bool mShownWipeoutMessage = false;
    bool mShownFailedMessage = false;  // a failure panel is up
    bool mCutsceneStarted = false;     // the current demonstration part has started
};
