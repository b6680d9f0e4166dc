#pragma once
// The board's spray. For now the least the coordinator calls: it keeps the board's last pose, speed,
// lean and air flag from each update and whether the spray is paused; the particles come later behind
// these same operations.
#include "engine/math/Quaternion.h"
#include "engine/scene/Component.h"

class JumpData_Replay;
class ReplayData;

class BoardEffectsManager : public eng::Component {
public:
    void Reset();
    void UpdateEffects(float currentGameTime, eng::Vector3 boardPosition, eng::Quaternion boardRotation,
                       eng::Vector3 boardVelocity, float boardSpeedNormalised, float boardLeanAngle,
                       bool boardInAir, const JumpData_Replay* jumpData);
    void OnPauseGame() { mPaused = true; }
    void OnResumeGame() {}
    void CleanUp() {}
    void Replay_PauseUntilCalled() { mPaused = true; }
    void RemoveAllEffects();
    void Replay_SimulateEffectsToTime(float requiredTime, const ReplayData* replayData);

    bool Paused() const { return mPaused; }
    int UpdateCount() const { return mUpdates; }  // updates since the last reset or clear
    float LastUpdateTime() const { return mLastTime; }
    eng::Vector3 LastBoardPosition() const { return mBoardPosition; }
    bool LastBoardInAir() const { return mBoardInAir; }

private:
    bool mPaused = false;
    int mUpdates = 0;
    float mLastTime = 0.0f;  // s of game time
    eng::Vector3 mBoardPosition;
    bool mBoardInAir = false;
};
