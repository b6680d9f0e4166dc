#pragma once
// The board-control lesson: an introduction with a short demonstration of edging both ways, a tilt
// practice for players who steer the board by tilting, then two legs, to the left and to the right,
// of four headings each, alternately downwind and upwind, with 20 m to cover along the wind on each.
// A marker 100 m ahead shows the heading to hold; straying brings a warning, riding the wrong way,
// the board into land, a reset or a kite crash restart the leg after a failure panel.
#include <cstdint>
#include <string>

#include "engine/math/Vector3.h"
#include "engine/scene/Object.h"
#include "game/Tutorials/LessonRiderSample.h"
#include "game/Tutorials/VZLLesson.h"

namespace eng {
class GameObject;
}
class Tutorial_BoardControl_UI;

enum class BoardControlState : int32_t {
    None = 0,
    Entry = 1,
    Normal = 2,
    ResetAfterCollision = 3,
    Accelerometer = 4,
    YourTurnTilt = 5,
    YourTurnLeft = 6,
    YourTurnRight = 7,
    End = 8,
    Restarting = 9,
    Skipping = 10
};

class Tutorial_BoardControl : public VZLLesson<BoardControlState, LessonEntryOrder::BeforeChange> {
public:
    static constexpr const char* cReplayPath = "TutorialReplays/BoardControl/BoardControl";
    // Degrees about the vertical from world +Z (downwind): toward -X on the left leg, +X on the right.
    static constexpr float cDownwindAngle = 60.0f;
    static constexpr float cUpwindAngle = 120.0f;
    static constexpr float cBoardStartAngle = 90.0f;
    static constexpr float cUserSettlingPeriod = 2.0f;       // s up on the board before a heading counts
    static constexpr float cHeadingMarkerDistance = 100.0f;  // m ahead of the rider
    static constexpr float cHeadingTolerance = 20.0f;        // degrees off the heading still on it
    static constexpr float cWrongWayWarnTime = 0.5f;         // s riding the wrong way before the warning
    static constexpr float cWrongWayFailTime = 1.5f;         // s before it fails
    static constexpr float cOffHeadingWarnTime = 2.5f;       // s off the heading before the hint
    static constexpr float cTiltWindowStart = 2.0f;          // s of the demonstration: it drives the gauge
    static constexpr float cTiltWindowEnd = 34.2f;

    eng::Ref<eng::GameObject> pHeadingObj;
    float pShowAccelerometerTime = 5.0f;       // s the demonstration plays
    float pDistanceToCoverPerHeading = 20.0f;  // m along Z

    void Initialise(TutorialType tutorialID, eng::Vector3 kiterStartPos, KiteSurfManager* kiteSurfManager,
                    GameControlsManager* controlsManager, TerrainManager* terrainManager,
                    ReplayManager* replayManager, FollowCam* followCam,
                    UIManager_InGame* uiManagerInGame) override;
    void OnControlSettingsChanged(CustomUserSetting theSettingChanged) override;
    void SkipReplay() override;
    void SkipToState() override { ChangeTutorialState(BoardControlState::YourTurnLeft); }

    // The heading of a leg's frame, from `rider`.
    void UpdateHeading(float frameTime, const LessonRiderSample& rider);
    void OnKiteCollidedWithTerrain(const std::string& colliderTag);

    BoardControlState State() const { return mState; }
    float StateTimer() const { return mStateTimer; }
    bool GoneLeft() const { return mGoneLeft; }
    bool HeadDownwind() const { return mHeadDownwind; }
    int TimesHeadingChanged() const { return mTimesHeadingChanged; }
    float DistanceCoveredZ() const { return mDistanceCoveredZ; }
    float CurrentHeading() const { return mCurrentHeading; }
    float UpOnBoardTime() const { return mUpOnBoardTime; }
    float WrongWayTime() const { return mWrongWayTime; }
    float IncorrectHeadingTime() const { return mIncorrectHeadingTime; }
    bool UpdatingAccelerometerDisplay() const { return mUpdateAccelerometerDisplay; }
    // The unit direction `heading` degrees from world +Z about the vertical (-90: toward -X).
    static eng::Vector3 HeadingDirection(float heading);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void EnterState(BoardControlState state) override;
    void ExitState(BoardControlState state) override;
    void RunCurrentState(float frameTime) override;
    void StartNewHeading();
    bool SteeringByTilt() const;
    void SetResetPositionToRider();
    void ShowWarning(bool show);

    eng::Ref<Tutorial_BoardControl_UI> mUI;
    bool mYourTurnStarted = false;
    bool mHeadDownwind = false;
    float mDistanceCoveredZ = 0.0f;
    int mTimesHeadingChanged = 0;
    bool mGoneLeft = false;
    bool mForcingGameStateChange = false;
    float mCurrentHeading = 0.0f;
    float mPreviousHeading = 0.0f;
    float mUpOnBoardTime = 0.0f;
    float mWrongWayTime = 0.0f;
    float mIncorrectHeadingTime = 0.0f;
    float mThisHeadingTime = 0.0f;
};
