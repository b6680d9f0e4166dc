// One physics step of the rider physics driver.
#include <string>

#include "engine/core/Log.h"
#include "engine/loop/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "game/KiteSurf/Character/BodyDragPhysics.h"
#include "game/KiteSurf/Character/CharacterPhysics.h"
#include "game/KiteSurf/Character/JumpPhysics.h"
#include "game/KiteSurf/Character/LandingPhysics.h"
#include "game/KiteSurf/Character/OnBoardPhysics.h"
#include "game/QVA/QVAMath.h"
#include "game/Terrain/TerrainManager.h"
#include "game/Types/GameControlsData.h"
#include "game/Types/KiteData.h"

using eng::Quaternion;
using eng::Vector3;
namespace mathf = eng::mathf;

namespace {

// Heading 0 gives +x and heading 90 gives -z, the same turn a positive angle about up makes of the
// right axis. The y part is 0, so motion along the result stays horizontal.
Vector3 HeadingDirection(float heading) {
    const float r = heading * mathf::cDeg2Rad;
    return {mathf::Cos(r), 0.0f, -mathf::Sin(r)};
}

// Heading brought into [-180, 180).
float NormaliseHeading(float a) {
    // The shift by 180 lets Repeat do the wrapping: 190 becomes 370, then 10, then -170. An input
    // of 180 comes out as -180.
    a = mathf::Repeat(a + 180.0f, 360.0f) - 180.0f;
    // Keeps the upper end open should rounding in the line above leave exactly 180.
    return a >= 180.0f ? a - 360.0f : a;
}

}  // namespace

// Turns the jump's velocity into the signed riding speed. With velocity (6, -3, 0), a right foot
// pointing along +x gives 6 and one along -x gives -6, which is riding backwards. Without jump
// data the speed stays as it was.
void CharacterPhysics::SetLandingSpeed() {
    const JumpData* jump = GetJumpData();
    if (jump == nullptr) return;
    // The landing model gets the full velocity, vertical part included, while the riding speed
    // below uses the horizontal part alone.
    if (mLanding) mLanding->InitiatePostLanding(jump->Velocity());
    const Vector3 v = jump->Velocity();
    const Vector3 h{v.x, 0.0f, v.z};
    const float diff = Vector3::Angle(h, mRightFootDir);
    if (diff < 45.0f) {
        mCharacterSpeed = h.Magnitude();
    } else if (diff > 135.0f) {
        mCharacterSpeed = -h.Magnitude();
    } else {
        // From 45 to 135 degrees, both ends included, the motion is too far sideways to pick a
        // sign, so the old speed is kept.
        eng::log::Error("rider", "This should never happen! - diffAng = " + std::to_string(diff));
    }
}

// Runs in a fixed order: sea, choice of model, the model's wishes, integration, placing,
// statistics, request. The models fill in a StepAsk, and the Integrate methods then bring heading,
// speed and lean up to date before PlaceRider uses them.
CharacterRequest CharacterPhysics::FixedUpdateCharacterPhysics(
    float currentGameTime, const TerrainManager* terrainManager, CharacterState characterState,
    float characterStateTimer, const GameControlsData& gameControlsData, const KiteData& kiteData,
    bool animationKiteAnglePositive, bool riderIsGrabbingBoard) {
    // The helpers below use these models without testing them again, so a rider lacking one of
    // them skips the whole step and keeps its state.
    if (!mOnBoard || !mJump || !mBodyDrag || !mLanding) return CharacterRequest::None;

    const float seaHeight = FindSeaUnderRider(terrainManager, characterState);
    mPreviousPosition = GetTransform().LocalPosition();  // where the step starts, for the statistics
    const StepPlan plan =
        ChooseMotionModel(currentGameTime, characterState, kiteData, riderIsGrabbingBoard, seaHeight);
    const StepAsk ask = AskMotionModel(plan.branch, characterState, characterStateTimer, gameControlsData,
                                       kiteData, animationKiteAnglePositive, seaHeight);

    // In these two branches the model's rotation is read back from the transform, so lean must not
    // be applied to the body a second time.
    const bool modelTurnsBody = plan.branch == StepBranch::Jump || plan.branch == StepBranch::Wipeout;
    IntegrateHeading(ask);
    IntegrateLean(ask, modelTurnsBody);
    IntegrateInWaterTurn(ask);
    // While loading, the carve upwind builds the pop.
    if (characterState == CharacterState::Loading) {
        // Comes after IntegrateHeading, so the score sees this step's direction, speed and heading
        // change.
        mOnBoard->UpdatePopScore(mRightFootDir * mCharacterSpeed, mRightFootAngDelta, NormalisedSpeed(),
                                 characterStateTimer);
    }

    // A crashing rider is the physics' to move.
    if (!mInCollisionWithTerrain) {
        const bool seaTilt = plan.branch != StepBranch::Jump;  // a jump holds its own attitude
        // In flight the riding speed must not push the rider along as well. The landing step is
        // exempt, so the rider moves over the water in the very step it touches down.
        const bool heldInAir = characterState == CharacterState::InAir && !plan.landingStep;
        const bool moves = !heldInAir && plan.branch != StepBranch::Wipeout;
        PlaceRider(ask.wipeoutEnded, modelTurnsBody, seaTilt, moves);
    }
    // Must follow PlaceRider, because the distance covered is measured from mPreviousPosition to
    // the new position.
    FeedSessionStats(characterState, ask.jumpStarted, plan.landingStep);
    return RequestOfStep(plan, ask);
}

// Updates the sea point and the smoothed normal under the board and returns the sea's height.
// Without a terrain manager the rider's own position stands in for the sea, with a normal straight
// up.
float CharacterPhysics::FindSeaUnderRider(const TerrainManager* terrainManager,
                                          CharacterState characterState) {
    Vector3 seaNormal = Vector3::Up();
    const Vector3 riderPosition = GetTransform().Position();
    if (terrainManager != nullptr) {
        Kicker* onKicker = nullptr;
        mSeaPositionUnderBoard =
            terrainManager->PositionAndNormalOfSeaFloor(riderPosition, seaNormal, onKicker);
    } else {
        mSeaPositionUnderBoard = riderPosition;
    }
    // Closes a fifth of the gap each step, so a 10 degree change of slope leaves 8, then 6.4
    // degrees, and the board doesn't snap to each wave. In the air the normal is set upright at
    // once, and smoothing after a landing starts from there.
    mSeaNormalUnderBoard = characterState == CharacterState::InAir
                               ? Vector3::Up()
                               : Vector3::Slerp(mSeaNormalUnderBoard, seaNormal, 0.2f);
    return mSeaPositionUnderBoard.y;
}

// Picks the one model that drives this step. For a rider in the air it also advances the jump,
// because whether and how the rider landed decides the branch.
CharacterPhysics::StepPlan CharacterPhysics::ChooseMotionModel(float currentGameTime,
                                                               CharacterState characterState,
                                                               const KiteData& kiteData,
                                                               bool riderIsGrabbingBoard, float seaHeight) {
    JumpPhysics& jump = *mJump;
    StepPlan plan;
    const JumpData* jumpData = jump.GetJumpData();
    switch (characterState) {
        case CharacterState::InAir: {
            const bool landed = jump.FixedUpdateJumpPosition(currentGameTime, kiteData, mRightFootDir,
                                                             riderIsGrabbingBoard, seaHeight);
            // Read again because the update above may have changed which jump data there is.
            jumpData = jump.GetJumpData();
            if (jumpData == nullptr) {
                plan.branch = StepBranch::OnBoard;  // no jump to fly: ride on
            } else if (jumpData->HasLanded()) {
                if (jumpData->Wipeout() != WipeoutType::None) {
                    mOnBoard->Reset();
                    plan.branch = StepBranch::Wipeout;
                    // True just in the step of touchdown, so RequestOfStep reports the wipeout
                    // once even if the state stays InAir for longer.
                    plan.wipeoutLandingStep = landed;
                } else {
                    if (landed) {
                        mLeanAng = 0.0f;
                        mLeanAngDelta = 0.0f;
                        mLeanSpeed = 0.0f;
                        // Has to happen before AskMotionModel, which hands mCharacterSpeed to the
                        // on-board model as the speed to start from.
                        SetLandingSpeed();
                        plan.landingStep = true;
                    }
                    plan.branch = StepBranch::OnBoard;
                }
            } else {
                plan.branch = StepBranch::Jump;
            }
            break;
        }
        case CharacterState::Popping:
            // The jump model already turns the rider during the pop, but since the state isn't
            // InAir, PlaceRider still moves it along at its speed.
            plan.branch = jumpData != nullptr ? StepBranch::Jump : StepBranch::OnBoard;
            break;
        case CharacterState::Standing:
            plan.branch = StepBranch::Standing;
            break;
        case CharacterState::BodyDragging:
        case CharacterState::BodyDraggingOnBeach:
            plan.branch = StepBranch::BodyDrag;
            break;
        case CharacterState::Wipeout:
            plan.branch = StepBranch::Wipeout;
            break;
        case CharacterState::Crashing:
            plan.branch = StepBranch::Crashing;
            break;
        default:
            plan.branch = StepBranch::OnBoard;
            break;
    }
    // Every model but the jump's starts from the rider's own turn, without what the last step tilted.
    if (plan.branch != StepBranch::Jump && mRigidbody && mRigidbody->IsKinematic())
        GetTransform().SetLocalRotation(mLocalRotation);
    return plan;
}

CharacterPhysics::StepAsk CharacterPhysics::AskMotionModel(StepBranch branch, CharacterState characterState,
                                                           float characterStateTimer,
                                                           const GameControlsData& gameControlsData,
                                                           const KiteData& kiteData,
                                                           bool animationKiteAnglePositive, float seaHeight) {
    // Standing, body dragging and crashing ask for no lean: the lean speed becomes 0 and the lean stays.
    StepAsk ask;
    // Starts from the present heading and speed, so a branch that sets neither leaves both
    // unchanged.
    ask.desiredAng = mRightFootAng;
    ask.desiredSpeed = mCharacterSpeed;
    switch (branch) {
        case StepBranch::Jump:
            AskJumpModel(kiteData, ask);
            break;
        case StepBranch::Standing:
            ask.desiredAng = mRightFootAng;
            ask.desiredSpeed = 0.0f;
            break;
        case StepBranch::BodyDrag:
            AskBodyDragModel(characterState, kiteData, ask);
            break;
        case StepBranch::Crashing:
            AskCrashing(ask);
            break;
        case StepBranch::Wipeout:
            AskWipeoutModel(characterState, seaHeight, ask);
            break;
        case StepBranch::OnBoard:
            AskOnBoardModel(characterState, characterStateTimer, gameControlsData, kiteData,
                            animationKiteAnglePositive, ask);
            break;
    }
    return ask;
}

void CharacterPhysics::AskJumpModel(const KiteData& kiteData, StepAsk& ask) {
    JumpPhysics& jump = *mJump;
    ask.jumpStarted =
        jump.FixedUpdateJumpRotation(kiteData, mRightFootDir, mOnBoard->AngleDistanceToUpwindCap(), false);
    jump.CalculateSpeedAndDirection(mRightFootDir, mCharacterSpeed, ask.desiredAng, ask.desiredSpeed);
    jump.CalculateLeanAngleAndSpeed(mLeanAng, ask.desiredLean, ask.desiredLeanSpeed);
    // The board keeps its pull-up momentum in the air as if pulled along the landing direction.
    if (const JumpData* j = jump.GetJumpData()) {
        const Vector3 landingDir = j->LandingRotation() * Vector3::Right();
        float landingSpeed = j->Velocity().Magnitude();
        // The speed is signed against the landing direction: 8 m/s at 120 degrees to it counts as
        // -8.
        if (Vector3::Angle(j->Velocity(), landingDir) > 90.0f) landingSpeed = -landingSpeed;
        mOnBoard->UpdatePullUpScoreDuringJump(kiteData, landingDir, landingSpeed);
    }
}

void CharacterPhysics::AskBodyDragModel(CharacterState characterState, const KiteData& kiteData,
                                        StepAsk& ask) {
    mBodyDrag->CalculateSpeedAndDirection(kiteData, mRightFootDir, mCharacterSpeed, ask.desiredAng,
                                          ask.desiredSpeed);
    if (characterState == CharacterState::BodyDraggingOnBeach) {
        if (mBoxCollider) mBoxCollider->SetTrigger(false);
        // Overrides the drag model's speed but keeps its heading, so on the beach the rider can
        // turn without sliding.
        ask.desiredSpeed = 0.0f;
    }
}

void CharacterPhysics::AskCrashing(StepAsk& ask) {
    // The body takes over with the rider's speed; from now on the driver no longer places it.
    if (mRigidbody && mRigidbody->IsKinematic()) {
        mRigidbody->SetKinematic(false);
        mRigidbody->AddVelocityChange(Velocity());
    }
    // Set before the driver tests it, so PlaceRider is already skipped in this same step.
    mInCollisionWithTerrain = true;
    if (mBoxCollider) mBoxCollider->SetTrigger(false);
    ask.desiredAng = mRightFootAng;
    ask.desiredSpeed = 0.0f;
}

void CharacterPhysics::AskWipeoutModel(CharacterState characterState, float seaHeight, StepAsk& ask) {
    JumpPhysics& jump = *mJump;
    ask.wipeoutEnded = jump.FixedUpdateWipeout(seaHeight);
    // In the landing step the rider keeps its heading and speed.
    if (characterState != CharacterState::InAir) {
        jump.CalculateSpeedAndDirection(mRightFootDir, mCharacterSpeed, ask.desiredAng, ask.desiredSpeed);
    }
    jump.CalculateLeanAngleAndSpeed(mLeanAng, ask.desiredLean, ask.desiredLeanSpeed);
}

void CharacterPhysics::AskOnBoardModel(CharacterState characterState, float characterStateTimer,
                                       const GameControlsData& gameControlsData, const KiteData& kiteData,
                                       bool animationKiteAnglePositive, StepAsk& ask) {
    OnBoardPhysics& onBoard = *mOnBoard;
    const bool loading = characterState == CharacterState::Loading;
    if (characterState == CharacterState::ResettingInWater) {
        onBoard.CalculateResetAngle(characterStateTimer, mInWaterResetKiteAnglePositive, ask.turnAngle,
                                    ask.turnComplete, mInWaterResetLeanAngForAnimation);
    } else if (!loading) {
        mJump->FixedUpdatePostLanding();
    }
    // Jump data can outlast the landing, so this keeps running on later on-board steps, also while
    // loading or resetting, for as long as a clean landing is on record.
    if (const JumpData* j = mJump->GetJumpData(); j && j->HasLanded() && j->Wipeout() == WipeoutType::None) {
        mLanding->FixedUpdatePostLanding();
    }
    onBoard.CalculateSpeedAndDirection(characterState, kiteData, gameControlsData, loading, mRightFootDir,
                                       mCharacterSpeed, mLeanAng, ask.desiredAng, ask.desiredSpeed);
    // Lean is worked out from the speed and direction the step began with, not from the new values
    // just written to ask.
    onBoard.CalculateLeanAngleAndSpeed(gameControlsData.BoardEdgeForce(), kiteData, GetTransform().Forward(),
                                       loading, mLeanAng, mLeanSpeed, mRightFootDir, mCharacterSpeed,
                                       ask.desiredLean, ask.desiredLeanSpeed, ask.resetRequired);
    if (ask.resetRequired && characterState != CharacterState::ResettingInWater) {
        // The kite's side is stored when the reset is asked for and stays fixed during it, so the
        // turn can't change sides halfway.
        mInWaterResetKiteAnglePositive = animationKiteAnglePositive;
    }
}

void CharacterPhysics::IntegrateHeading(const StepAsk& ask) {
    // The step's change is kept wrapped; the turn it applies is the same either way.
    if (ask.turnComplete) {
        // The body has already been turned by the in-water deltas, so the heading just catches up,
        // for example from 30 to -150, with no heading change left to apply.
        mRightFootAng = NormaliseHeading(mRightFootAng - 180.0f);
        mRightFootAngDelta = 0.0f;
    } else {
        mCharacterSpeed = ask.desiredSpeed;
        // The shortest signed change: from 170 to a desired 190 it is 20, and the stored heading
        // becomes -170.
        mRightFootAngDelta = mathf::DeltaAngle(mRightFootAng, ask.desiredAng);
        mRightFootAng = NormaliseHeading(ask.desiredAng);
    }
    mRightFootDir = HeadingDirection(mRightFootAng);
}

void CharacterPhysics::IntegrateLean(const StepAsk& ask, bool modelTurnsBody) {
    if (ask.turnComplete) {
        // After a half turn about up, the same tilt has the opposite sign about the right axis: a
        // lean of 20 becomes -20. The body itself doesn't tilt, hence the zero delta.
        mLeanAng = -mOnBoard->pInWaterLeanAng;
        mLeanAngDelta = 0.0f;
        mLeanSpeed = 0.0f;
        return;
    }
    mLeanSpeed = ask.desiredLeanSpeed;
    if (modelTurnsBody) {
        mLeanAng = ask.desiredLean;
        mLeanAngDelta = 0.0f;
        return;
    }
    // Move toward the desired lean at the lean speed, stopping on it.
    float s = mLeanSpeed * eng::Time::FixedDeltaTime();
    const float diff = ask.desiredLean - mLeanAng;
    // With lean 10, target 12 and a step of 3, the sum 13 passes the target, so the step is cut to
    // 2 and the lean speed drops to 0.
    if ((diff <= 0.0f && mLeanAng + s <= ask.desiredLean) ||
        (diff >= 0.0f && mLeanAng + s >= ask.desiredLean)) {
        s = diff;
        mLeanSpeed = 0.0f;
    }
    mLeanAng += s;
    mLeanAngDelta = s;
}

void CharacterPhysics::IntegrateInWaterTurn(const StepAsk& ask) {
    // PlaceRider needs the change since the last step: 60 after 50 gives 10. On completion the
    // last part is still applied, but the stored angle returns to 0 so the next reset starts
    // afresh.
    mInWaterResetAngDelta = ask.turnAngle - mInWaterResetAng;
    mInWaterResetAng = ask.turnComplete ? 0.0f : ask.turnAngle;
}

void CharacterPhysics::PlaceRider(bool wipeoutEnded, bool turnedByModel, bool seaTilt, bool moves) {
    eng::Transform& t = GetTransform();
    if (wipeoutEnded) {
        // The wipeout left the body lying; riding on starts from the heading and lean alone, or the
        // lean would be composed onto a body turned 90 degrees.
        mLocalRotation = Quaternion::AngleAxis(mRightFootAng, Vector3::Up()) *
                         Quaternion::AngleAxis(mLeanAng, Vector3::Right());
        t.SetLocalRotation(mLocalRotation);
    } else if (turnedByModel) {
        mLocalRotation = t.LocalRotation();
    } else {
        // Up as seen from the rider's own frame. Turning about it on the right side equals turning
        // about the vertical, so a leaning rider changes heading without tipping over.
        const Vector3 localUp = Quaternion::Inverse(mLocalRotation) * Vector3::Up();
        mLocalRotation = mLocalRotation * Quaternion::AngleAxis(mRightFootAngDelta, localUp) *
                         Quaternion::AngleAxis(mInWaterResetAngDelta, Vector3::Up()) *
                         Quaternion::AngleAxis(mLeanAngDelta, Vector3::Right());
        mLocalRotation = mLocalRotation.Normalized();  // keep the product of many steps a unit turn
        t.SetLocalRotation(mLocalRotation);
    }
    // The tilt goes on the transform alone and never into mLocalRotation, so it is made anew each
    // step from the untilted turn.
    if (seaTilt) {
        t.SetLocalRotation(Quaternion::FromToRotation(Vector3::Up(), mSeaNormalUnderBoard) *
                           t.LocalRotation());
    }
    if (moves) {
        // Uses the heading and speed just integrated: 10 m/s over a 0.02 s step moves the rider
        // 0.2 m. A negative speed moves it against the right foot.
        t.SetLocalPosition(t.LocalPosition() +
                           mRightFootDir * (mCharacterSpeed * eng::Time::FixedDeltaTime()));
    }
}

void CharacterPhysics::FeedSessionStats(CharacterState characterState, bool jumpStarted, bool landedClean) {
    if (!mStats) return;
    mStats->UpdateSessionTime(eng::Time::FixedDeltaTime());
    if (mOnBoard->IsUpOnBoard()) {
        mStats->RiderIsUpOnBoard();
    } else if (mOnBoard->IsInWater()) {
        mStats->RiderInWater();
    }
    if (jumpStarted) {
        mStats->JumpStarted();
    } else if (landedClean) {
        if (const JumpData* j = mJump->GetJumpData()) {
            mStats->JumpLanded(j->MaxHeight(), j->TimeInAir(), j->TimeGrabbing(), j->GroundDistanceCovered());
        }
    }
    if (characterState == CharacterState::OnBoard) mStats->UpdateSpeedStat(mCharacterSpeed);
    switch (characterState) {
        case CharacterState::OnBoard:
        case CharacterState::InAir:
        case CharacterState::Loading:
        case CharacterState::Popping:
        case CharacterState::Landing: {
            // Height is dropped, so a move of (3, 1, 4) counts as 5 m. The reversed subtraction
            // doesn't matter to a length.
            const Vector3 moved = mPreviousPosition - GetTransform().LocalPosition();
            mStats->UpdateGroundDistanceStat(Vector3(moved.x, 0.0f, moved.z).Magnitude());
            break;
        }
        default:
            break;
    }
}

// One request leaves per step, and the order of the tests is the priority: the in-water reset
// comes first, the end of a wipeout last.
CharacterRequest CharacterPhysics::RequestOfStep(const StepPlan& plan, const StepAsk& ask) {
    if (ask.turnComplete) return CharacterRequest::EndResetAfterFallInWater;
    if (ask.resetRequired) return CharacterRequest::ResetAfterFallInWater;
    if (ask.jumpStarted) return CharacterRequest::InAirStart;
    if (plan.landingStep) return CharacterRequest::InAirEndSuccess;
    if (plan.wipeoutLandingStep) {
        if (mStats) mStats->RiderWipeout();
        // A wipeout at no speed is merely logged; the request is still sent.
        if (QVAMath::Approximately(NormalisedSpeed(), 0.0f)) {
            eng::log::Error("rider", "How?  CharacterSpeed is " + std::to_string(mCharacterSpeed));
        }
        return CharacterRequest::InAirEndWipeout;
    }
    return ask.wipeoutEnded ? CharacterRequest::WipeoutEnd : CharacterRequest::None;
}
