#pragma once
// The changing-direction lesson: two instructions, each before one part of the demonstration, then
// two tacks. On the right tack the rider goes out through the finish line right of the start, turns,
// comes back through it and on to the come-back line a few metres inside; the left tack is the same
// on the other side. A buoy, leaving the riding area, a fall while turning or a kite crash sends him
// back to where the tack began.
#include <cstdint>
#include <string>

#include "engine/math/Vector3.h"
#include "engine/scene/Object.h"
#include "game/Tutorials/LessonRiderSample.h"
#include "game/Tutorials/VZLLesson.h"

namespace eng {
class Collider;
class GameObject;
}  // namespace eng
class Tutorial_ChangingDirection_UI;

enum class ChangingDirectionState : int32_t {
    None = 0,
    Entry = 1,
    Normal = 2,
    ResetAfterCollision = 3,
    GiveInstructionRight = 4,
    GiveInstructionLeft = 5,
    YourTurnLeft = 6,
    YourTurnRight = 7,
    TutorialEnd = 8,
    Restarting = 9,
    Skipping = 10
};

class Tutorial_ChangingDirection : public VZLLesson<ChangingDirectionState, LessonEntryOrder::BeforeChange> {
public:
    static constexpr const char* cReplayPath = "TutorialReplays/ChangingDirection/ChangingDirection";
    // The lesson's riding area: this much wider than the lines' span, this deep along the wind.
    static constexpr float cBoundaryExtraX = 80.0f;
    static constexpr float cBoundarySizeZ = 48.0f;
    static constexpr float cBoundaryInnerToMiddle = 5.0f;
    static constexpr float cBoundaryMiddleToOuter = 10.0f;

    std::string pFinishLinePrefab;
    std::string pComeBackLinePrefab;
    eng::Vector3 pFinishLineOffsetRight;  // m from the kiter start
    eng::Vector3 pFinishLineOffsetLeft;
    float pComeBackDistance = 5.0f;               // m inside each finish line along X
    float pInstructionRightCutsceneTime = 25.0f;  // s of the first demonstration part
    float pInstructionLeftCutsceneTime = 25.0f;   // s of the second

    void Initialise(TutorialType tutorialID, eng::Vector3 kiterStartPos, KiteSurfManager* kiteSurfManager,
                    GameControlsManager* controlsManager, TerrainManager* terrainManager,
                    ReplayManager* replayManager, FollowCam* followCam,
                    UIManager_InGame* uiManagerInGame) override;
    void Cleanup() override;
    void SkipReplay() override;
    void SkipToState() override { ChangeTutorialState(ChangingDirectionState::YourTurnRight); }

    // The rider's trigger, heard in Normal only, at `rider` moving at `velocity` (m/s).
    void CrossFinishLine(eng::Vector3 rider, eng::Vector3 velocity);
    void TouchComeBackLine(eng::Vector3 rider);
    void TouchBuoy();
    void OnCharacterCollidedWithTerrain(const eng::Collider& collider);
    void OnCharacterStoppedCollidingWithTerrain(const eng::Collider& collider);
    void OnKiteCollidedWithTerrain(const std::string& colliderTag);

    // Normal's frame with the rider as `rider`.
    void RunNormal(const LessonRiderSample& rider);
    bool InTurningZone() const;
    ChangingDirectionState State() const { return mState; }
    ChangingDirectionState NextState() const { return mNextState; }
    bool GoneThroughRight() const { return mGoneThroughRight; }
    bool ComingBackRight() const { return mComingBackRight; }
    bool GoneThroughLeft() const { return mGoneThroughLeft; }
    bool ComingBackLeft() const { return mComingBackLeft; }
    bool CompletedRightTack() const { return mCompletedRightTack; }
    bool CompletedLeftTack() const { return mCompletedLeftTack; }
    eng::GameObject* FinishLineRight() const { return mFinishLineRight.Get(); }
    eng::GameObject* FinishLineLeft() const { return mFinishLineLeft.Get(); }
    eng::GameObject* ComeBackLineRight() const { return mComeBackLineRight.Get(); }
    eng::GameObject* ComeBackLineLeft() const { return mComeBackLineLeft.Get(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void EnterState(ChangingDirectionState state) override;
    void ExitState(ChangingDirectionState state) override;
    void RunCurrentState(float frameTime) override;
    void StopListeningToRider();
    void SetTutorialResetPosition();
    eng::GameObject* MakeLine(const std::string& prefab, eng::Vector3 at);
    // Whether `rider` is at the right-hand one of two places; ties count as the right.
    static bool NearerRight(eng::Vector3 rider, const eng::GameObject* right, const eng::GameObject* left);

    eng::Ref<Tutorial_ChangingDirection_UI> mUI;
    eng::Ref<eng::GameObject> mFinishLineRight;
    eng::Ref<eng::GameObject> mFinishLineLeft;
    eng::Ref<eng::GameObject> mComeBackLineRight;
    eng::Ref<eng::GameObject> mComeBackLineLeft;
    bool mGoneThroughRight = false;
    bool mComingBackRight = false;
    bool mGoneThroughLeft = false;
    bool mComingBackLeft = false;
    bool mCompletedRightTack = false;
    bool mCompletedLeftTack = false;
    bool mListeningToRider = false;
};
