// Replays: the record of each frame taken from the kite and the rider, a recorded frame shown with
// its pose checked first, the board's effects rebuilt to a time, and the hand-over of a shown frame
// back to the player.
#include <cmath>

#include "engine/core/Log.h"
#include "game/Effects/BoardEffectsManager.h"
#include "game/KiteSurf/Character/CharacterManager.h"
#include "game/KiteSurf/Kite/KiteManager.h"
#include "game/KiteSurf/KiteSurfManager.h"
#include "game/Types/AnimData_Replay.h"
#include "game/Types/CharacterData_Replay.h"
#include "game/Types/InputData_Replay.h"
#include "game/Types/JumpData.h"
#include "game/Types/KiteData_Replay.h"

using eng::Quaternion;
using eng::Vector3;

namespace {
bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

Quaternion PlayableRotation(Quaternion q) {
    const float n = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
    if (!std::isfinite(n) || !(n > 1e-12f)) {
        eng::log::Error("ride", "Recorded kite rotation is not a rotation - using no rotation");
        return Quaternion::Identity();
    }
    return q.Normalized();
}
}  // namespace

void KiteSurfManager::PopulateReplayData(CharacterData_Replay& characterRecord, KiteData_Replay& kiteRecord,
                                         AnimData_Replay& animRecord) {
    if (KiteManager* kite = pKiteManager.Get()) kite->PopulateReplayData(kiteRecord);
    if (CharacterManager* rider = pCharacterManager.Get())
        rider->PopulateReplayData(characterRecord, animRecord);
}

void KiteSurfManager::Replay_UpdateKiteSurfer(float replayGameTime, const InputData_Replay& inputRecord,
                                              const KiteData_Replay& kiteRecord,
                                              const CharacterData_Replay& characterRecord,
                                              const AnimData_Replay& animRecord,
                                              bool boardEffectsJustSimulated) {
    CharacterManager* rider = pCharacterManager.Get();
    if (rider) rider->Replay_UpdateCharacter(inputRecord, characterRecord, kiteRecord, animRecord);
    const Vector3 harness = RiderTransform().Position();
    if (KiteManager* kite = pKiteManager.Get()) {
        // A file's pose is checked before the kite takes it.
        KiteData_Replay shown = kiteRecord;
        if (!Finite(shown.mPosition)) {
            eng::log::Error("ride", "Recorded kite position is not finite - using the harness");
            shown.mPosition = harness;
        }
        shown.mRotation = PlayableRotation(shown.mRotation);
        shown.mLinesRotation = PlayableRotation(shown.mLinesRotation);
        kite->Replay_UpdateKite(shown, harness);
    }
    BoardEffectsManager* effects = pBoardEffectsManager.Get();
    if (boardEffectsJustSimulated || !BoardInUse() || !effects) return;
    const Vector3 position = Finite(characterRecord.Position()) ? characterRecord.Position() : harness;
    effects->UpdateEffects(
        replayGameTime, position, RiderTransform().Rotation(), characterRecord.BoardVelocity(),
        characterRecord.BoardSpeedNormalised(), characterRecord.BoardLeanAngle(),
        characterRecord.CharacterState() == ::CharacterState::InAir, &characterRecord.JumpData());
}

void KiteSurfManager::Replay_PauseUntilCalled() {
    if (CharacterManager* rider = pCharacterManager.Get()) rider->Replay_PauseUntilCalled();
    if (BoardEffectsManager* effects = pBoardEffectsManager.Get()) effects->Replay_PauseUntilCalled();
}

void KiteSurfManager::Replay_RemoveBoardEffects() {
    if (BoardEffectsManager* effects = pBoardEffectsManager.Get()) effects->RemoveAllEffects();
}

void KiteSurfManager::Replay_SimulateBoardEffectsToTime(float timeRequired, const ReplayData* replayData) {
    if (BoardEffectsManager* effects = pBoardEffectsManager.Get())
        effects->Replay_SimulateEffectsToTime(timeRequired, replayData);
}

void KiteSurfManager::Replay_HandOverToPlayer() {
    // A shown frame moves only transforms: the rider's physics still holds the session start (in the
    // water, at rest) beside a recorded speed and action state, a mix that never rides. Both start
    // afresh where the frame put them, as a reset in place.
    KiteManager* kite = pKiteManager.Get();
    CharacterManager* rider = pCharacterManager.Get();
    KiteData_Replay shownKite;
    if (kite) kite->PopulateReplayData(shownKite);
    if (rider) {
        const Vector3 at = rider->GetTransform().Position();
        mCharacterResetPosition = at;
        rider->Reset(at, mCharacterStanding, mCharacterBodyDragging);
    }
    if (kite) kite->ResetToPose(shownKite, RiderTransform().Position());
}
