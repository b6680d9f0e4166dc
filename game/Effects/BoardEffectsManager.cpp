#include "game/Effects/BoardEffectsManager.h"

void BoardEffectsManager::Reset() {
    RemoveAllEffects();
    mPaused = false;
}

void BoardEffectsManager::UpdateEffects(float currentGameTime, eng::Vector3 boardPosition,
                                        eng::Quaternion /*boardRotation*/, eng::Vector3 /*boardVelocity*/,
                                        float /*boardSpeedNormalised*/, float /*boardLeanAngle*/,
                                        bool boardInAir, const JumpData_Replay* /*jumpData*/) {
    mPaused = false;  // an update resumes a paused spray
    ++mUpdates;
    mLastTime = currentGameTime;
    mBoardPosition = boardPosition;
    mBoardInAir = boardInAir;
}

void BoardEffectsManager::RemoveAllEffects() {
    mUpdates = 0;
}

void BoardEffectsManager::Replay_SimulateEffectsToTime(float requiredTime, const ReplayData* /*replayData*/) {
    RemoveAllEffects();
    mLastTime = requiredTime;
}
