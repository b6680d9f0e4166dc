/*
 * Fills one recorded rider frame, either when the record is built or later in place. Both routes
 * write the same thirteen members, but they take their arguments in different orders. The
 * constructor copies a finished jump summary, while the update has the record's own summary
 * refresh itself from a jump pointer.
 */
#include "game/Types/CharacterData_Replay.h"

CharacterData_Replay::CharacterData_Replay(
    eng::Quaternion rotation, eng::Vector3 position, eng::Vector3 boardVelocity, float popScoreDuringLoad,
    float boardSpeed, float boardSpeedNormalised, float boardCarveSpeedNormalised, float boardLeanAngle,
    float absorbtionPerc, bool riderInWater, ::CharacterState characterState,
    TrickSelectionType tricksAvailable, const JumpData_Replay& jumpData)
    : mRotation(rotation),
      mPosition(position),
      mBoardVelocity(boardVelocity),
      mPopScoreDuringLoad(popScoreDuringLoad),
      mBoardSpeed(boardSpeed),
      mBoardSpeedNormalised(boardSpeedNormalised),
      mBoardCarveSpeedNormalised(boardCarveSpeedNormalised),
      mBoardLeanAngle(boardLeanAngle),
      mAbsorbtionPerc(absorbtionPerc),
      mRiderInWater(riderInWater),
      mCharacterState(characterState),
      mTricksAvailable(tricksAvailable),
      mJumpData(jumpData) {}

// Position comes before rotation here and the pop score near the end, unlike in the constructor.
// The five floats in a row convert silently if a caller swaps them.
void CharacterData_Replay::UpdateCharacterData_Replay(
    eng::Vector3 position, eng::Quaternion rotation, ::CharacterState characterState,
    eng::Vector3 boardVelocity, float boardSpeed, float boardSpeedNormalised, float boardCarveSpeedNormalised,
    float boardLeanAngle, float absorbtionPerc, bool riderInWater, TrickSelectionType tricksAvailable,
    float popScore, const JumpData_Replay* jumpData) {
    mRotation = rotation;
    mPosition = position;
    mBoardVelocity = boardVelocity;
    mPopScoreDuringLoad = popScore;
    mBoardSpeed = boardSpeed;
    mBoardSpeedNormalised = boardSpeedNormalised;
    mBoardCarveSpeedNormalised = boardCarveSpeedNormalised;
    mBoardLeanAngle = boardLeanAngle;
    mAbsorbtionPerc = absorbtionPerc;
    mRiderInWater = riderInWater;
    mCharacterState = characterState;
    mTricksAvailable = tricksAvailable;
    // The pointer is passed on untested, null included. The summary object stays the same one, so
    // a reference from JumpData() remains valid.
    mJumpData.UpdateJumpData_Replay(jumpData);
}
