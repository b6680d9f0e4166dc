/*
 * Passes the board's state to a spray manager during play and rebuilds the spray for a chosen time
 * in a replay. Updating, pausing and clearing are plain hand-ons that do nothing without a spray
 * manager. Replay_SimulateEffectsToTime clears the spray, then runs it through the recorded frames
 * of about one spray lifetime up to the wanted frame, skipping or replacing times, positions and
 * rotations that cannot be used.
 */
#include "game/Effects/BoardEffectsManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/Replay/ReplayData.h"

namespace {
constexpr float cAssumedFramesPerSecond = 60.0f;

bool Finite(eng::Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// A recorded rotation the spray can take: finite and not the empty record's zero quaternion.
bool Usable(eng::Quaternion q) {
    // One non-finite component makes the whole sum non-finite, so a single test covers all four.
    const float lengthSquared = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
    return std::isfinite(lengthSquared) && lengthSquared > 1e-6f;
}
}  // namespace

void BoardEffectsManager::Reset() {
    BoardSprayManager* spray = pBoardSprayManager.Get();
    if (!spray) return;
    eng::GameObject& object = spray->GetGameObject();
    if (object.IsActiveSelf())
        spray->Reset();
    else
        object.SetActive(true);  // the particles stay as they were
}

void BoardEffectsManager::UpdateEffects(float currentGameTime, eng::Vector3 boardPosition,
                                        eng::Quaternion boardRotation, eng::Vector3 /*boardVelocity*/,
                                        float boardSpeedNormalised, float boardLeanAngle, bool boardInAir,
                                        const JumpData_Replay* jumpData) {
    if (BoardSprayManager* spray = pBoardSprayManager.Get())
        spray->UpdateBoardSpray(currentGameTime, boardPosition, boardRotation, boardSpeedNormalised,
                                boardLeanAngle, boardInAir, jumpData);
}

void BoardEffectsManager::OnPauseGame() {
    if (BoardSprayManager* spray = pBoardSprayManager.Get()) spray->PauseUntilCalled();
}

void BoardEffectsManager::Replay_PauseUntilCalled() {
    if (BoardSprayManager* spray = pBoardSprayManager.Get()) spray->PauseUntilCalled();
}

void BoardEffectsManager::RemoveAllEffects() {
    if (BoardSprayManager* spray = pBoardSprayManager.Get()) spray->Reset();
}

void BoardEffectsManager::Replay_SimulateEffectsToTime(float requiredTime, const ReplayData* replayData) {
    BoardSprayManager* spray = pBoardSprayManager.Get();
    // A recording without frames has nothing to rebuild from: the spray stays as it is.
    if (!spray || !replayData || replayData->CurrentSaveFrame() <= 0) return;
    const int end = replayData->FrameForRequiredTime(requiredTime);
    // Clears only after the checks above, as the frames below build the spray up again.
    RemoveAllEffects();
    // One lifetime back, never more than the whole ring (an authored life could be anything).
    const float life = spray->BoardSprayMaxLifeInSeconds();
    const float ringSeconds = static_cast<float>(ReplayData::cFrameCount) / cAssumedFramesPerSecond;
    // The finite test comes first because clamp would let a NaN through to the integer cast below.
    const float covered = std::isfinite(life) ? std::clamp(life, 0.0f, ringSeconds) : ringSeconds;
    const int back = static_cast<int>(covered * cAssumedFramesPerSecond);
    // A life of 1.5 s gives back = 90, so with end at 200 the loop starts at frame 109, or at the
    // earliest frame kept if that is later.
    const int first = std::max(replayData->EarliestFrameIndex(), end - 1 - back);
    bool badTimes = false;
    for (int i = first; i <= end; ++i) {
        const ReplayFrameData& frame = *replayData->GetFrameForIndex(i);
        const float time = frame.GameTime();
        const CharacterData_Replay& rider = frame.CharacterData();
        if (!std::isfinite(time) || !Finite(rider.Position())) {
            badTimes = true;
            continue;
        }
        float timeDelta = 0.0f;
        // The last frame has no successor to measure against and is simulated with a step of 0.
        if (i < end) {
            timeDelta = replayData->GetFrameForIndex(i + 1)->GameTime() - time;
            // Time running backwards, say 10.0 s and then 9.9 s, becomes a step of 0; a gap that
            // is too long becomes a fixed step.
            if (!std::isfinite(timeDelta) || timeDelta < 0.0f) {
                timeDelta = 0.0f;
                badTimes = true;
            } else if (timeDelta > cMaxRecordedFrameGap) {
                timeDelta = cDamagedFrameGapStep;
                badTimes = true;
            }
        }
        // A bad rotation costs only the rotation: the frame still counts with its time and
        // position.
        const eng::Quaternion rotation =
            Usable(rider.Rotation()) ? rider.Rotation() : eng::Quaternion::Identity();
        spray->SimulateBoardSpray(time, timeDelta, rider.Position(), rotation, rider.BoardSpeedNormalised(),
                                  rider.BoardLeanAngle(), rider.CharacterState() == CharacterState::InAir,
                                  &rider.JumpData());
    }
    // Logged once after the loop, not for each bad frame.
    if (badTimes)
        eng::log::Error("effects", "Recorded spray frames out of order or not finite - clamped or skipped");
}
