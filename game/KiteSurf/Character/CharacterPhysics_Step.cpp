// One physics step of the rider physics driver.
#include <string>

#include "engine/core/Log.h"
#include "engine/loop/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "game/Controls/GameControlsData.h"
#include "game/KiteSurf/Character/BodyDragPhysics.h"
#include "game/KiteSurf/Character/CharacterPhysics.h"
#include "game/KiteSurf/Character/JumpPhysics.h"
#include "game/KiteSurf/Character/LandingPhysics.h"
#include "game/KiteSurf/Character/OnBoardPhysics.h"
#include "game/KiteSurf/Kite/KiteData.h"
#include "game/QVA/QVAMath.h"
#include "game/Terrain/TerrainManager.h"

using eng::Quaternion;
using eng::Vector3;
namespace mathf = eng::mathf;

namespace {

enum class Branch { Jump, Standing, BodyDrag, Crashing, Wipeout, OnBoard };

Vector3 HeadingDirection(float heading) {
    const float r = heading * mathf::kDeg2Rad;
    return {mathf::Cos(r), 0.0f, -mathf::Sin(r)};
}

// Heading brought into [-180, 180).
float NormaliseHeading(float a) {
    a = mathf::Repeat(a + 180.0f, 360.0f) - 180.0f;
    return a >= 180.0f ? a - 360.0f : a;
}

}  // namespace

void CharacterPhysics::SetLandingSpeed() {
    const JumpData* jump = GetJumpData();
    if (jump == nullptr) return;
    if (mLanding) mLanding->InitiatePostLanding(jump->Velocity());
    const Vector3 v = jump->Velocity();
    const Vector3 h{v.x, 0.0f, v.z};
    const float diff = Vector3::Angle(h, mRightFootDir);
    if (diff < 45.0f) {
        mCharacterSpeed = h.Magnitude();
    } else if (diff > 135.0f) {
        mCharacterSpeed = -h.Magnitude();
    } else {
        eng::log::Error("This should never happen! - diffAng = " + std::to_string(diff));
    }
}

CharacterRequest CharacterPhysics::FixedUpdateCharacterPhysics(
    float currentGameTime, const TerrainManager* terrainManager, CharacterState characterState,
    float characterStateTimer, const GameControlsData& gameControlsData, const KiteData& kiteData,
    bool animationKiteAnglePositive, bool riderIsGrabbingBoard) {
    if (!mOnBoard || !mJump || !mBodyDrag || !mLanding) return CharacterRequest::None;
    OnBoardPhysics& onBoard = *mOnBoard;
    JumpPhysics& jump = *mJump;
    const float dt = eng::Time::FixedDeltaTime();
    eng::Transform& t = GetTransform();

    // 1. The sea under the rider.
    Vector3 seaNormal = Vector3::Up();
    const Vector3 riderPosition = t.Position();
    if (terrainManager != nullptr) {
        Kicker* onKicker = nullptr;
        mSeaPositionUnderBoard =
            terrainManager->PositionAndNormalOfSeaFloor(riderPosition, seaNormal, onKicker);
    } else {
        mSeaPositionUnderBoard = riderPosition;
    }
    mSeaNormalUnderBoard = characterState == CharacterState::InAir
                               ? Vector3::Up()
                               : Vector3::Slerp(mSeaNormalUnderBoard, seaNormal, 0.2f);
    const float seaHeight = mSeaPositionUnderBoard.y;

    // 2.
    mPreviousPosition = t.LocalPosition();

    // 3. The branch.
    Branch branch = Branch::OnBoard;
    bool landingStep = false;
    bool wipeoutLandingStep = false;
    const JumpData* jumpData = jump.GetJumpData();
    switch (characterState) {
        case CharacterState::InAir: {
            const bool landed = jump.FixedUpdateJumpPosition(currentGameTime, kiteData, mRightFootDir,
                                                             riderIsGrabbingBoard, seaHeight);
            jumpData = jump.GetJumpData();
            if (jumpData == nullptr) {
                branch = Branch::OnBoard;  // no jump to fly: ride on
            } else if (jumpData->HasLanded()) {
                if (jumpData->Wipeout() != WipeoutType::None) {
                    onBoard.Reset();
                    branch = Branch::Wipeout;
                    wipeoutLandingStep = landed;
                } else {
                    if (landed) {
                        mLeanAng = 0.0f;
                        mLeanAngDelta = 0.0f;
                        mLeanSpeed = 0.0f;
                        SetLandingSpeed();
                        landingStep = true;
                    }
                    branch = Branch::OnBoard;
                }
            } else {
                branch = Branch::Jump;
            }
            break;
        }
        case CharacterState::Popping:
            branch = jumpData != nullptr ? Branch::Jump : Branch::OnBoard;
            break;
        case CharacterState::Standing:
            branch = Branch::Standing;
            break;
        case CharacterState::BodyDragging:
        case CharacterState::BodyDraggingOnBeach:
            branch = Branch::BodyDrag;
            break;
        case CharacterState::Wipeout:
            branch = Branch::Wipeout;
            break;
        case CharacterState::Crashing:
            branch = Branch::Crashing;
            break;
        default:
            branch = Branch::OnBoard;
            break;
    }
    if (branch != Branch::Jump && mRigidbody && mRigidbody->IsKinematic()) t.SetLocalRotation(mLocalRotation);

    // 4. What the model asks for.
    float desiredAng = mRightFootAng;
    float desiredSpeed = mCharacterSpeed;
    float desiredLean = 0.0f;
    float desiredLeanSpeed = 0.0f;
    bool jumpStarted = false;
    bool wipeoutEnded = false;
    bool resetRequired = false;
    bool turnComplete = false;
    float turnAngle = 0.0f;
    switch (branch) {
        case Branch::Jump: {
            jumpStarted = jump.FixedUpdateJumpRotation(kiteData, mRightFootDir,
                                                       onBoard.AngleDistanceToUpwindCap(), false);
            jump.CalculateSpeedAndDirection(mRightFootDir, mCharacterSpeed, desiredAng, desiredSpeed);
            jump.CalculateLeanAngleAndSpeed(mLeanAng, desiredLean, desiredLeanSpeed);
            if (const JumpData* j = jump.GetJumpData()) {
                const Vector3 landingDir = j->LandingRotation() * Vector3::Right();
                float landingSpeed = j->Velocity().Magnitude();
                if (Vector3::Angle(j->Velocity(), landingDir) > 90.0f) landingSpeed = -landingSpeed;
                onBoard.UpdatePullUpScoreDuringJump(kiteData, landingDir, landingSpeed);
            }
            break;
        }
        case Branch::Standing:
            desiredAng = mRightFootAng;
            desiredSpeed = 0.0f;
            break;
        case Branch::BodyDrag:
            mBodyDrag->CalculateSpeedAndDirection(kiteData, mRightFootDir, mCharacterSpeed, desiredAng,
                                                  desiredSpeed);
            if (characterState == CharacterState::BodyDraggingOnBeach) {
                if (mBoxCollider) mBoxCollider->SetTrigger(false);
                desiredSpeed = 0.0f;
            }
            break;
        case Branch::Crashing:
            if (mRigidbody && mRigidbody->IsKinematic()) {
                mRigidbody->SetKinematic(false);
                mRigidbody->AddVelocityChange(Velocity());
            }
            mInCollisionWithTerrain = true;
            if (mBoxCollider) mBoxCollider->SetTrigger(false);
            desiredAng = mRightFootAng;
            desiredSpeed = 0.0f;
            break;
        case Branch::Wipeout:
            wipeoutEnded = jump.FixedUpdateWipeout(seaHeight);
            if (characterState != CharacterState::InAir) {
                jump.CalculateSpeedAndDirection(mRightFootDir, mCharacterSpeed, desiredAng, desiredSpeed);
            }
            jump.CalculateLeanAngleAndSpeed(mLeanAng, desiredLean, desiredLeanSpeed);
            break;
        case Branch::OnBoard: {
            const bool loading = characterState == CharacterState::Loading;
            if (characterState == CharacterState::ResettingInWater) {
                onBoard.CalculateResetAngle(characterStateTimer, mInWaterResetKiteAnglePositive, turnAngle,
                                            turnComplete, mInWaterResetLeanAngForAnimation);
            } else if (!loading) {
                jump.FixedUpdatePostLanding();
            }
            if (const JumpData* j = jump.GetJumpData();
                j && j->HasLanded() && j->Wipeout() == WipeoutType::None) {
                mLanding->FixedUpdatePostLanding();
            }
            onBoard.CalculateSpeedAndDirection(characterState, kiteData, gameControlsData, loading,
                                               mRightFootDir, mCharacterSpeed, mLeanAng, desiredAng,
                                               desiredSpeed);
            onBoard.CalculateLeanAngleAndSpeed(gameControlsData.BoardEdgeForce(), kiteData, t.Forward(),
                                               loading, mLeanAng, mLeanSpeed, mRightFootDir, mCharacterSpeed,
                                               desiredLean, desiredLeanSpeed, resetRequired);
            if (resetRequired && characterState != CharacterState::ResettingInWater) {
                mInWaterResetKiteAnglePositive = animationKiteAnglePositive;
            }
            break;
        }
    }

    // 5. Heading. The step's change is kept wrapped; the turn it applies is the same either way.
    if (turnComplete) {
        mRightFootAng = NormaliseHeading(mRightFootAng - 180.0f);
        mRightFootAngDelta = 0.0f;
    } else {
        mCharacterSpeed = desiredSpeed;
        mRightFootAngDelta = mathf::DeltaAngle(mRightFootAng, desiredAng);
        mRightFootAng = NormaliseHeading(desiredAng);
    }
    mRightFootDir = HeadingDirection(mRightFootAng);

    // 6. Lean.
    const bool modelTurnsBody = branch == Branch::Jump || branch == Branch::Wipeout;
    if (turnComplete) {
        mLeanAng = -onBoard.pInWaterLeanAng;
        mLeanAngDelta = 0.0f;
        mLeanSpeed = 0.0f;
    } else {
        mLeanSpeed = desiredLeanSpeed;
        if (modelTurnsBody) {
            mLeanAng = desiredLean;
            mLeanAngDelta = 0.0f;
        } else {
            float s = mLeanSpeed * dt;
            const float diff = desiredLean - mLeanAng;
            if ((diff <= 0.0f && mLeanAng + s <= desiredLean) ||
                (diff >= 0.0f && mLeanAng + s >= desiredLean)) {
                s = diff;
                mLeanSpeed = 0.0f;
            }
            mLeanAng += s;
            mLeanAngDelta = s;
        }
    }

    // 7. In-water turn.
    mInWaterResetAngDelta = turnAngle - mInWaterResetAng;
    mInWaterResetAng = turnComplete ? 0.0f : turnAngle;

    // 8. Pop score while loading.
    if (characterState == CharacterState::Loading) {
        onBoard.UpdatePopScore(mRightFootDir * mCharacterSpeed, mRightFootAngDelta, NormalisedSpeed(),
                               characterStateTimer);
    }

    // 9. Place the rider.
    if (!mInCollisionWithTerrain) {
        if (wipeoutEnded) {
            // The wipeout left the body lying; riding on starts from the heading and lean alone, or the
            // lean would be composed onto a body turned 90 degrees.
            mLocalRotation = Quaternion::AngleAxis(mRightFootAng, Vector3::Up()) *
                             Quaternion::AngleAxis(mLeanAng, Vector3::Right());
            t.SetLocalRotation(mLocalRotation);
        } else if (modelTurnsBody) {
            mLocalRotation = t.LocalRotation();
        } else {
            const Vector3 localUp = Quaternion::Inverse(mLocalRotation) * Vector3::Up();
            mLocalRotation = mLocalRotation * Quaternion::AngleAxis(mRightFootAngDelta, localUp) *
                             Quaternion::AngleAxis(mInWaterResetAngDelta, Vector3::Up()) *
                             Quaternion::AngleAxis(mLeanAngDelta, Vector3::Right());
            mLocalRotation = mLocalRotation.Normalized();  // keep the product of many steps a unit turn
            t.SetLocalRotation(mLocalRotation);
        }
        if (branch != Branch::Jump) {
            t.SetLocalRotation(Quaternion::FromToRotation(Vector3::Up(), mSeaNormalUnderBoard) *
                               t.LocalRotation());
        }
        const bool heldInAir = characterState == CharacterState::InAir && !landingStep;
        if (!heldInAir && branch != Branch::Wipeout) {
            t.SetLocalPosition(t.LocalPosition() + mRightFootDir * (mCharacterSpeed * dt));
        }
    }

    // 10. Statistics.
    const bool landedClean = landingStep;
    if (mStats) {
        mStats->UpdateSessionTime(dt);
        if (onBoard.IsUpOnBoard()) {
            mStats->RiderIsUpOnBoard();
        } else if (onBoard.IsInWater()) {
            mStats->RiderInWater();
        }
        if (jumpStarted) {
            mStats->JumpStarted();
        } else if (landedClean) {
            if (const JumpData* j = jump.GetJumpData()) {
                mStats->JumpLanded(j->MaxHeight(), j->TimeInAir(), j->TimeGrabbing(),
                                   j->GroundDistanceCovered());
            }
        }
        if (characterState == CharacterState::OnBoard) mStats->UpdateSpeedStat(mCharacterSpeed);
        switch (characterState) {
            case CharacterState::OnBoard:
            case CharacterState::InAir:
            case CharacterState::Loading:
            case CharacterState::Popping:
            case CharacterState::Landing: {
                const Vector3 moved = mPreviousPosition - t.LocalPosition();
                mStats->UpdateGroundDistanceStat(Vector3(moved.x, 0.0f, moved.z).Magnitude());
                break;
            }
            default:
                break;
        }
    }

    // 11. What the step asks of the rider manager.
    if (turnComplete) return CharacterRequest::EndResetAfterFallInWater;
    if (resetRequired) return CharacterRequest::ResetAfterFallInWater;
    if (jumpStarted) return CharacterRequest::InAirStart;
    if (landingStep) return CharacterRequest::InAirEndSuccess;
    if (wipeoutLandingStep) {
        if (mStats) mStats->RiderWipeout();
        if (QVAMath::Approximately(NormalisedSpeed(), 0.0f)) {
            eng::log::Error("How?  CharacterSpeed is " + std::to_string(mCharacterSpeed));
        }
        return CharacterRequest::InAirEndWipeout;
    }
    return wipeoutEnded ? CharacterRequest::WipeoutEnd : CharacterRequest::None;
}
