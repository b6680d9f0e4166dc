#pragma once
// The advanced-jumping lesson: four instructions, each before a part of one demonstration (the
// trick selector cycled by its centre button, rotated jumps loaded with a trick button held), then
// the player lands a heelside back 180, a heelside front 360 and a toeside back 360, in any order.
// Terrain crashes and wipeouts are reset by the coordinator; each kind is explained the first time.
#include "engine/scene/Object.h"
#include "game/Tutorials/AdvancedJumpingState.h"
#include "game/Tutorials/JumpLesson.h"
#include "game/Types/AirTrickType.h"

class Tutorial_AdvancedJumping_UI;

class Tutorial_AdvancedJumping : public JumpLesson<AdvancedJumpingState, Tutorial_AdvancedJumping_UI> {
public:
    static constexpr const char* cReplayPath = "TutorialReplays/AdvancedJumping/AdvancedJumping";

    float pInstructionIntroCutsceneTime = 5.0f;  // s of each demonstration part
    float pInstructionStraightJumpCutsceneTime = 5.0f;
    float pInstructionNoCycleCutsceneTime = 5.0f;
    float pInstructionNoJumpsCutsceneTime = 5.0f;
    // s into the first part: past its end with the default lengths, so the intro never cycles.
    float pInstructionIntroCycleButtonPressTime = 7.0f;
    float pInstructionStraightJumpCycleButtonPressTime1 = 1.0f;  // s into the second part
    float pInstructionStraightJumpCycleButtonPressTime2 = 2.0f;
    float pCycleButtonReleaseAfterTime = 0.25f;  // s each centre press is held

    void Initialise(TutorialType tutorialID, eng::Vector3 kiterStartPos, KiteSurfManager* kiteSurfManager,
                    GameControlsManager* controlsManager, TerrainManager* terrainManager,
                    ReplayManager* replayManager, FollowCam* followCam,
                    UIManager_InGame* uiManagerInGame) override;
    void SkipToState() override { ChangeTutorialState(AdvancedJumpingState::YourTurn); }

    AdvancedJumpingState State() const { return mState; }
    bool HeelBack180Done() const { return mHeelBack180Done; }
    bool HeelFront360Done() const { return mHeelFront360Done; }
    bool ToeBack360Done() const { return mToeBack360Done; }

    // A clean landing, heard in Normal: the rider's jump is read for its trick and take-off side.
    void HandleJumpSuccess(float maxHeight, float airTime);
    // The landed trick marked; the third of the three asks for the end in Normal's next frame.
    void MarkTrick(AirTrickType trick, bool toeside);

protected:
    void OnDisable() override;

private:
    void EnterState(AdvancedJumpingState state) override;
    void ExitState(AdvancedJumpingState state) override;
    void RunCurrentState(float frameTime) override;
    void ShowStatePanel(AdvancedJumpingState state, bool show);
    void PressCycleButton(bool& pressed);

    eng::Ref<Tutorial_AdvancedJumping_UI> mUI;
    bool mHeelBack180Done = false, mHeelFront360Done = false, mToeBack360Done = false;
    bool mCycleButtonPressed1 = false, mCycleButtonPressed2 = false, mCycleButtonPressed3 = false;
};
