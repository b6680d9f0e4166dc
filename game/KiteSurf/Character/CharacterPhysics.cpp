/*
 * Sets up the rider's motion models, returns them to a starting pose, and passes commands and
 * queries between the rider manager and those models. Initialise gives the models the session's
 * board, kite and conditions and makes new statistics; Reset then puts the rider standing, body
 * dragging or riding. Heading, lean and speed are held here and shared with the physics step,
 * while jump, pop and carve values stay in their models. A missing model is tolerated: its
 * commands do nothing and its queries give a neutral value.
 */
#include "game/KiteSurf/Character/CharacterPhysics.h"

#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "game/KiteSurf/Character/BodyDragPhysics.h"
#include "game/KiteSurf/Character/JumpPhysics.h"
#include "game/KiteSurf/Character/LandingPhysics.h"
#include "game/KiteSurf/Character/OnBoardPhysics.h"
#include "game/KiteSurf/Character/StandingPhysics.h"
#include "game/QVA/QVAMath.h"
#include "game/Shared/EquipmentLoader.h"
#include "game/Types/BoardSettings.h"

using eng::Quaternion;
using eng::Vector3;
namespace mathf = eng::mathf;

// Looks the models up on the rider's own object. Each may come back null, so the code here tests a
// model before using it.
void CharacterPhysics::FindSiblings() {
    const eng::GameObject& o = GetGameObject();
    mOnBoard = o.GetComponent<OnBoardPhysics>();
    mJump = o.GetComponent<JumpPhysics>();
    mStanding = o.GetComponent<StandingPhysics>();
    mBodyDrag = o.GetComponent<BodyDragPhysics>();
    mLanding = o.GetComponent<LandingPhysics>();
}

// Reads the profile's conditions at the time of the call and hands them to the full overload.
void CharacterPhysics::Initialise(const KiteSettings* kiteSettings, const BoardSettings* boardSettings,
                                  bool boardCanSwitchToeside, bool boardCanTurnUpwind) {
    Initialise(kiteSettings, boardSettings, boardCanSwitchToeside, boardCanTurnUpwind,
               RidingConditions::FromProfile());
}

void CharacterPhysics::Initialise(const KiteSettings* kiteSettings, const BoardSettings* boardSettings,
                                  bool boardCanSwitchToeside, bool boardCanTurnUpwind,
                                  const RidingConditions& conditions) {
    FindSiblings();
    if (boardSettings != nullptr && kiteSettings != nullptr) {
        if (mJump) mJump->Initialise(*boardSettings, *kiteSettings, conditions);
        if (mOnBoard)
            mOnBoard->Initialise(*boardSettings, *kiteSettings, boardCanSwitchToeside, boardCanTurnUpwind,
                                 conditions);
    }
    // Made even when the settings are null. It replaces the previous record, so a pointer taken
    // earlier from GetSessionStats dangles after this call.
    mStats = std::make_unique<SessionStats>();
}

// The result refers into the caller's list, so it must not outlive or survive a resize of that
// list. The default board is static and stays valid.
const BoardSettings& CharacterPhysics::SessionBoardSettings(const std::vector<BoardSettings>& boards,
                                                            int chosenBoardID) {
    static const BoardSettings cDefaultBoard;
    const int index = EquipmentIndex(static_cast<int>(boards.size()), chosenBoardID,
                                     "Board id out of range - using the first board");
    return index >= 0 ? boards[static_cast<size_t>(index)] : cDefaultBoard;
}

void CharacterPhysics::Reset(Vector3 resetPosition, bool isStanding, bool isBodyDragging) {
    // Lets Reset work before Initialise has found the models.
    if (!mOnBoard) FindSiblings();
    eng::GameObject& o = GetGameObject();
    mRigidbody = o.GetComponent<eng::Rigidbody>();
    mBoxCollider = o.GetComponent<eng::BoxCollider>();
    // A trigger box reports overlaps without pushing back, and a kinematic body ignores forces, so
    // the rider moves by its transform. This also undoes whatever a crash left on them.
    if (mBoxCollider) mBoxCollider->SetTrigger(true);
    if (mRigidbody) mRigidbody->SetKinematic(true);
    mInCollisionWithTerrain = false;

    mCharacterSpeed = 0.0f;
    mRightFootDir = Vector3::Right();
    mRightFootAng = 0.0f;
    mRightFootAngDelta = 0.0f;

    eng::Transform& t = GetTransform();
    // Height is kept for a standing rider; otherwise the rider starts at local height 0, whatever
    // height was passed.
    t.SetLocalPosition({resetPosition.x, isStanding ? resetPosition.y : 0.0f, resetPosition.z});
    mSeaPositionUnderBoard = t.Position();
    mSeaNormalUnderBoard = Vector3::Up();

    if (mOnBoard) mOnBoard->Reset();
    if (mLanding) mLanding->Reset();
    if (mJump) mJump->Reset();

    // The models are reset before their default lean is read. Standing wins if both flags are set.
    if (isStanding) {
        if (mStanding) mStanding->Reset();
        mLeanAng = mStanding ? mStanding->DefaultLeanAngle() : 0.0f;
    } else if (isBodyDragging) {
        // Direction and angle must agree: headings grow toward -z, so a right foot along +z is -90
        // degrees.
        mRightFootDir = Vector3::Forward();
        mRightFootAng = -90.0f;
        mRightFootAngDelta = 0.0f;
        if (mBodyDrag) mBodyDrag->Reset();
        mLeanAng = mBodyDrag ? mBodyDrag->DefaultLeanAngle() : 0.0f;
    } else {
        mLeanAng = mOnBoard ? mOnBoard->DefaultLeanAngle() : 0.0f;
    }
    mLeanAngDelta = 0.0f;
    mLeanSpeed = 0.0f;
    mInWaterResetAng = 0.0f;
    mInWaterResetAngDelta = 0.0f;

    // The rider faces downwind for a right foot along +x; the lean tilts it about +x.
    mLocalRotation = Quaternion::AngleAxis(mLeanAng, Vector3::Right());
    t.SetLocalRotation(mLocalRotation);
    mPreviousPosition = t.Position();
}

bool CharacterPhysics::PrepareToJump(AirTrickType requestedTrick, const KiteData& kiteData) {
    bool prepared = false;
    if (mJump && mOnBoard) {
        // The pop score is handed over before it is cleared below. It is cleared even when no jump
        // was prepared, so a failed attempt leaves nothing for the next one.
        prepared = mJump->PrepareToJump(requestedTrick, kiteData, mRightFootDir, mCharacterSpeed, mLeanAng,
                                        mOnBoard->PopScore());
    }
    if (mOnBoard) mOnBoard->ResetPopScore();
    return prepared;
}

// Clears the pop score, so a load starts without what an earlier one built up.
void CharacterPhysics::StartLoading() {
    if (mOnBoard) mOnBoard->ResetPopScore();
}

void CharacterPhysics::StartBoardGrab(BoardGrabType requestedGrab) {
    if (mJump) mJump->StartBoardGrab(requestedGrab);
}

void CharacterPhysics::EndBoardGrab() {
    if (mJump) mJump->EndBoardGrab();
}

// The heading angle is derived from the recorded direction to keep the two in step. Velocity and
// NormalisedSpeed then follow the replay, while lean and position are left alone.
void CharacterPhysics::SetPhysicsDataFromReplay(Vector3 rightFootDir, float characterSpeed) {
    mRightFootDir = rightFootDir;
    mCharacterSpeed = characterSpeed;
    mRightFootAng = QVAMath::Vector3_AngleXZ(rightFootDir);
}

// Like the other session calls, does nothing until Initialise has made the statistics.
void CharacterPhysics::OnKiteSessionStarted() {
    if (mStats) mStats->StartSession();
}

void CharacterPhysics::OnKiteSessionEnded() {
    if (mStats) mStats->EndSession();
}

void CharacterPhysics::OnKiteSessionRestarted() {
    if (mStats) mStats->RestartSession();
}

bool CharacterPhysics::KiteSessionRunning() const {
    return mStats && mStats->SessionRunning();
}

void CharacterPhysics::KiteDropped() {
    if (mStats) mStats->KiteDropped();
}

// Gives a fraction from 0 to 1, not a percentage. Speed is signed, so -6 m/s with a maximum of 12
// gives 0.5, and 15 gives 1. The negated test also turns away a NaN maximum, and a zero one before
// the division.
float CharacterPhysics::CharacterSpeedAsPercentage() const {
    if (!mOnBoard || !(mOnBoard->MaxSpeed() > 0.0f)) return 0.0f;
    return mathf::Min(mathf::Abs(mCharacterSpeed) / mOnBoard->MaxSpeed(), 1.0f);
}

float CharacterPhysics::NormalisedCarveSpeed() const {
    return mOnBoard ? mOnBoard->NormalisedCarveSpeed() : 0.0f;
}

// Without an on-board model the rider counts as up on the board and out of the water.
bool CharacterPhysics::RiderIsUpOnBoard() const {
    return mOnBoard ? mOnBoard->IsUpOnBoard() : true;
}

bool CharacterPhysics::RiderIsInWater() const {
    return mOnBoard ? mOnBoard->IsInWater() : false;
}

float CharacterPhysics::PopScore() const {
    return mOnBoard ? mOnBoard->PopScore() : 0.0f;
}

float CharacterPhysics::AbsorbtionPerc() const {
    return mLanding ? mLanding->AbsorbtionPerc() : 0.0f;
}

const JumpData* CharacterPhysics::GetJumpData() const {
    return mJump ? mJump->GetJumpData() : nullptr;
}

const AirTrickDescriptor* CharacterPhysics::GetAirTrickDescriptor(AirTrickType trick) const {
    return mJump ? mJump->GetAirTrickDescriptor(trick) : nullptr;
}

// Gives what the physics allows in this state; states not listed offer nothing.
TrickSelectionType CharacterPhysics::TrickAvailabilityBasedOnPhysics(CharacterState characterState) const {
    switch (characterState) {
        case CharacterState::OnBoard:
        case CharacterState::Loading:
            if (mOnBoard && mOnBoard->IsUpOnBoard() && mOnBoard->CanShowTrickSelector()) {
                // The sign of the right foot's x picks the side: (-0.8, 0, 0.6) gives Toe, while
                // exactly 0 gives Heel.
                return mRightFootDir.x < 0.0f ? TrickSelectionType::Toe : TrickSelectionType::Heel;
            }
            return TrickSelectionType::None;
        case CharacterState::InAir:
        case CharacterState::Popping: {
            // In the air the trick is already chosen, so the one thing left to offer is a grab,
            // and just when the current trick has one.
            const AirTrickDescriptor* trick = mJump ? mJump->GetCurrentAirTrickDescriptor() : nullptr;
            return (trick != nullptr && trick->HasGrab()) ? TrickSelectionType::Grab
                                                          : TrickSelectionType::None;
        }
        default:
            return TrickSelectionType::None;
    }
}
