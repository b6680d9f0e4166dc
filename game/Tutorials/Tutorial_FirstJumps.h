#pragma once
// The first-jumps lesson: four instructions, each before a part of one demonstration (the intro, load
// and pop, sending the kite up, the time in the air), with the jump button held and the pop bar
// filling while the recorded rider loads; then the player lands three jumps higher than a set height,
// counted by three medals. A crash into the terrain or a wipeout sends the rider back through the
// coordinator; each is explained by its panel the first time only.
#include "game/Tutorials/FirstJumpState.h"
#include "game/Tutorials/JumpLesson.h"

class Tutorial_FirstJumps_UI;

class Tutorial_FirstJumps : public JumpLesson<FirstJumpState, Tutorial_FirstJumps_UI> {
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
    void SkipToState() override { ChangeTutorialState(FirstJumpState::YourTurn); }

    FirstJumpState State() const { return mState; }
    int SuccessfulJumps() const { return mNumSuccessfulJumps; }

    // A clean landing, heard in Normal inside the physics step.
    void HandleJumpSuccess(float maxHeight, float airTime);

private:
    void EnterState(FirstJumpState state) override;
    void ExitState(FirstJumpState state) override;
    void RunCurrentState(float frameTime) override;
    void RunInstruction();
    void ShowInstructionPanel(FirstJumpState state, bool show);
    void UpdatePopBarAndButton();

    eng::Ref<Tutorial_FirstJumps_UI> mUI;
    int mNumSuccessfulJumps = 0;  // kept over failures, cleared by a restart
};
