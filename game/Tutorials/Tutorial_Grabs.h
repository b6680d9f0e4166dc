#pragma once
// The grabs lesson: three instructions, each before a part of one demonstration (a jump loaded with a
// trick button held, the selector cycled to the grab set and a grab button pressed), then the player
// lands three jumps with a grab. Landing with the grab still held wipes the rider out: the first time,
// a panel explains it.
#include "engine/scene/Object.h"
#include "game/Tutorials/GrabsTutorialState.h"
#include "game/Tutorials/VZLLesson.h"
#include "game/Types/ActionState.h"

class Tutorial_Grabs_UI;

class Tutorial_Grabs : public VZLLesson<GrabsTutorialState, LessonEntryOrder::AfterChange> {
public:
    static constexpr const char* cReplayPath = "TutorialReplays/Grabs/TutorialGrabs";
    static constexpr int cGrabsToLand = 3;

    float pInstructionIntroCutsceneTime = 8.0f;  // s of each demonstration part
    float pInstructionButtonsCutsceneTime = 8.0f;
    float pInstructionNoGrabsCutsceneTime = 8.0f;
    float pCycleButtonReleaseAfterTime = 0.15f;            // s each centre press is held
    float pInstructionGrabsCycleButtonPressTime = 0.5f;    // s into the second part
    float pInstructionNoGrabsCycleButtonPressTime = 3.0f;  // s into the last part
    float pInstructionGrabButtonPressTime = 0.5f;          // s into the second part
    float pInstructionGrabButtonHoldTime = 0.5f;

    void Initialise(TutorialType tutorialID, eng::Vector3 kiterStartPos, KiteSurfManager* kiteSurfManager,
                    GameControlsManager* controlsManager, TerrainManager* terrainManager,
                    ReplayManager* replayManager, FollowCam* followCam,
                    UIManager_InGame* uiManagerInGame) override;
    void SkipToState() override { ChangeTutorialState(GrabsTutorialState::YourTurn); }

    GrabsTutorialState State() const { return mState; }
    int SuccessfulGrabs() const { return mNumSuccessfulGrabs; }

    // Normal's look at the rider each frame: a grab seen in the air marks the jump, and the first
    // wipeout with a grab held is the lesson's failure.
    void ObserveRider(ActionState action, bool grabbing);
    // Heard in Normal: each step of a load clears the mark; a landing counts a marked jump.
    void OnLoadingForJump(float popScore, bool withinBoundary);
    void HandleJumpSuccess(float maxHeight, float airTime);

protected:
    void OnDisable() override;

private:
    void EnterState(GrabsTutorialState state) override;
    void ExitState(GrabsTutorialState state) override;
    void RunCurrentState(float frameTime) override;
    void RunResetAfterCollision();
    void Unsubscribe();
    void ShowStatePanel(GrabsTutorialState state, bool show);

    eng::Ref<Tutorial_Grabs_UI> mUI;
    bool mGrabButtonPressed = false, mGrabsCycleButtonPressed = false, mNoGrabsCycleButtonPressed = false;
    int mNumSuccessfulGrabs = 0;
    bool mLastJumpHadGrab = false;
    bool mWipeoutWhenGrabbingBoard = false;  // the rider's grab in the last frame before a wipeout
    bool mShownWipeoutMessage = false;
};
