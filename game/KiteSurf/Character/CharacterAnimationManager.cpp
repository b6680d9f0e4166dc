/*
 * Turns the rider's physics state, or a recorded frame, into animator parameters, a look-at goal
 * and hand goals, and owns the link to the board and the held bar. Initialise finds both scene
 * objects, loads their models and wraps them as parts; resets and pauses then go through the
 * parts, while textures, materials and removal go to the objects directly. Live steps enter by
 * FixedUpdateAnimation and replayed ones by Replay_UpdateAnimation, and both share
 * SetSharedParameters. Cleanup undoes Initialise.
 */
#include "game/KiteSurf/Character/CharacterAnimationManager.h"

#include <cmath>
#include <iterator>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/loop/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/KiteSurf/Board/BoardManager.h"
#include "game/KiteSurf/Character/CharacterControlBarManager.h"
#include "game/KiteSurf/Character/HandController.h"
#include "game/KiteSurf/Character/RiderPoseLibrary.h"
#include "game/Shared/EquipmentLoader.h"
#include "game/Shared/Pallix.h"
#include "game/Types/AirTrickDescriptor.h"
#include "game/Types/AnimData_Replay.h"
#include "game/Types/GameParameters.h"
#include "game/Types/JumpData.h"

using eng::Quaternion;
using eng::Transform;
using eng::Vector3;

namespace {

bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool BodyDragging(CharacterState s) {
    return s == CharacterState::BodyDragging || s == CharacterState::BodyDraggingOnBeach;
}

// A jump without a description counts as NONE, which GetJumpAnimType turns into the standard jump.
AirTrickType TrickOf(const JumpData_Replay& j) {
    return j.TrickDescription() ? j.TrickDescription()->TrickType() : AirTrickType::NONE;
}

// Replaces an unusable weight with 0, which switches its effect off. The flag is set but never
// cleared here, so one flag can collect the result of a whole frame's checks.
float RecordedWeight(float w, bool& bad) {
    if (std::isfinite(w) && w >= 0.0f && w <= 1.0f) return w;
    bad = true;
    return 0.0f;
}

// Callers pass the point they used last as the fallback, so a broken value holds the old goal
// instead of jumping to the origin.
Vector3 RecordedPoint(Vector3 p, Vector3 fallback, bool& bad) {
    if (Finite(p)) return p;
    bad = true;
    return fallback;
}

Quaternion RecordedRotation(Quaternion q, bool& bad) {
    // The squared length decides: above 1e-12 the quaternion can be normalised without dividing by
    // almost nothing. A NaN fails both this test and the zero test below, and so ends up flagged
    // as bad.
    const float n = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
    if (std::isfinite(n) && n > 1e-12f) return Quaternion::Normalize(q);
    // An empty hand goal is recorded as the zero quaternion: no rotation, and nothing wrong.
    if (n == 0.0f) return Quaternion::Identity();
    bad = true;
    return Quaternion::Identity();
}

// The board object as the animation sees it; reads nothing once the object is gone.
class BoardPart : public RiderBoard {
public:
    explicit BoardPart(BoardManager* board) : mBoard(board) {}
    Transform* LeftFootLocator() const override { return mBoard ? mBoard->LeftFootLocator() : nullptr; }
    Transform* RightFootLocator() const override { return mBoard ? mBoard->RightFootLocator() : nullptr; }
    Transform* GetGrabLocator(bool positiveSpeed, int grabID) const override {
        return mBoard ? mBoard->GetGrabLocator(positiveSpeed, grabID) : nullptr;
    }
    void SetBoardPose(Vector3 position, Quaternion rotation) override {
        if (BoardManager* board = mBoard.Get()) {
            board->UpdateBoardPositionFromAbsolute(position);
            board->UpdateBoardRotationsFromAbsolute(rotation);
        }
    }
    void Reset() override {
        if (BoardManager* board = mBoard.Get()) board->Reset();
    }
    void OnPauseGame() override {
        if (BoardManager* board = mBoard.Get()) board->OnPauseGame();
    }
    void OnResumeGame() override {
        if (BoardManager* board = mBoard.Get()) board->OnResumeGame();
    }

private:
    eng::Ref<BoardManager> mBoard;
};

// The held bar as the animation sees it; reads nothing once the object is gone.
class BarPart : public RiderBar {
public:
    explicit BarPart(CharacterControlBarManager* bar) : mBar(bar) {}
    Transform* LeftHandLocator() const override { return mBar ? mBar->LeftHandLocator() : nullptr; }
    Transform* RightHandLocator() const override { return mBar ? mBar->RightHandLocator() : nullptr; }
    void UpdateControlBar(float barOffset, float barAngle, Vector3 kitePosition) override {
        if (CharacterControlBarManager* bar = mBar.Get())
            bar->UpdateControlBar(barOffset, barAngle, kitePosition);
    }
    void Reset() override {
        if (CharacterControlBarManager* bar = mBar.Get()) bar->Reset();
    }

private:
    eng::Ref<CharacterControlBarManager> mBar;
};

// Indexed by Parameter, so the order must follow that enum; the assertion in BindAnimator compares
// only the counts and would miss two swapped names. The strings are lookup keys, so their spelling
// matters, AbsorbtionPerc included.
constexpr const char* cParameterNames[] = {"KiteAngle",    "OneHandedness",  "GrabID",      "ToesideTakeoff",
                                           "TakeoffSpeed", "LandingSpeed",   "PercRotated", "JumpID",
                                           "Speed",        "AbsorbtionPerc", "LeanAngle",   "InAirPerc"};

}  // namespace

// Reduces the tricks to the few animation kinds. BACK_180 has a kind of its own, while FRONT_180
// shares one with the longer front rotations. The result is written as a number to JumpID and also
// picks the look direction in UpdateLookAt.
JumpAnimType CharacterAnimationManager::GetJumpAnimType(AirTrickType trick) {
    switch (trick) {
        case AirTrickType::BACK_180:
            return JumpAnimType::BACK180;
        case AirTrickType::BACK_360:
        case AirTrickType::BACK_540:
            return JumpAnimType::BACK;
        case AirTrickType::FRONT_180:
        case AirTrickType::FRONT_360:
        case AirTrickType::FRONT_540:
            return JumpAnimType::FRONT;
        case AirTrickType::HOOKED_RALEY:
            return JumpAnimType::RALEY;
        default:
            return JumpAnimType::STANDARD;
    }
}

void CharacterAnimationManager::Initialise(const std::string& barFilepath, int boardID) {
    eng::Scene& scene = GetGameObject().GetScene();
    eng::GameObject* boardObject = scene.Find("BoardRoot");
    eng::GameObject* barObject = scene.Find("Bar");
    mBoardObject = boardObject ? boardObject->GetComponent<BoardManager>() : nullptr;
    mBarObject = barObject ? barObject->GetComponent<CharacterControlBarManager>() : nullptr;
    if (BoardManager* board = mBoardObject.Get()) {
        bool boardInUse = true;
        // Without a profile the board counts as in use.
        if (Pallix* profile = Pallix::instance()) boardInUse = profile->GameSettings()->BoardInUse();
        // Set on both paths, so the trigger is also switched off when the rider has no board.
        board->SetColliderState(boardInUse);
        if (boardInUse) {
            const int id = EquipmentIndex(static_cast<int>(board->pBoards.size()), boardID,
                                          "Board id out of range - using the first board");
            // A negative index means there is nothing to load. The board object is still wrapped
            // below, and its lookups then return null.
            if (id >= 0) board->LoadBoard(id);
        }
    }
    if (CharacterControlBarManager* bar = mBarObject.Get()) {
        // Without an authored locator the bar is given the rider's own transform.
        eng::Transform* locator = pBarLocator ? &pBarLocator->GetTransform() : &GetTransform();
        bar->LoadBar(barFilepath, locator);
        bar->Reset();
    }
    // The parts depend on the scene objects, not on a loaded model. A missing object leaves a null
    // part, which the later calls check for.
    mBoardPart = mBoardObject ? std::make_unique<BoardPart>(mBoardObject.Get()) : nullptr;
    mBarPart = mBarObject ? std::make_unique<BarPart>(mBarObject.Get()) : nullptr;
    SetParts(mBoardPart.get(), mBarPart.get(), std::make_unique<HandController>(),
             std::make_unique<HandController>());

    BindAnimator();
    if (eng::Animator* animator = mAnimator.Get())
        animator->SetPoseFunction(
            [](const eng::Animator& a, eng::HumanPose& pose) { RiderPoseLibrary::Shared().Pose(a, pose); });
    // A new session starts with both hands on the bar and no grab, whatever the last one ended
    // with.
    mCurrentHandedness = Hands::BOTH;
    mHandednessPerc = 0.0f;
    mComingFromBoardGrab = false;
    mGrabID = 0;
    mBarOffset = cDefaultBarOffset;
}

// The board and bar are borrowed and must outlive their use here; Initialise keeps them alive in
// mBoardPart and mBarPart. The two hands are handed over for good, left at index 0 and right at
// index 1.
void CharacterAnimationManager::SetParts(RiderBoard* board, RiderBar* bar,
                                         std::unique_ptr<RiderHand> leftHand,
                                         std::unique_ptr<RiderHand> rightHand) {
    mBoardManager = board;
    mBarManager = bar;
    mHandControllers[0] = std::move(leftHand);
    mHandControllers[1] = std::move(rightHand);
}

void CharacterAnimationManager::BindAnimator() {
    static_assert(std::size(cParameterNames) == static_cast<size_t>(Parameter::Count));
    // Looked up again on each call, from Initialise and from Reset, so the cached ids belong to
    // the animator found this time.
    mAnimator = GetGameObject().GetComponent<eng::Animator>();
    // Every parameter exists from the start (at 0), so the first jump's steps add none.
    if (eng::Animator* animator = mAnimator.Get())
        for (size_t i = 0; i < mParameterIds.size(); ++i)
            mParameterIds[i] = animator->ParameterIndex(cParameterNames[i]);
}

// Relies on the ids cached by BindAnimator, which has to have run for this animator.
void CharacterAnimationManager::Set(eng::Animator& animator, Parameter parameter, float value) const {
    animator.SetFloat(mParameterIds[static_cast<size_t>(parameter)], value);
}

void CharacterAnimationManager::Reset() {
    BindAnimator();
    // A restart pauses the animation behind the fade; the reset is what lets it move again.
    if (eng::Animator* animator = mAnimator.Get()) animator->SetSpeed(1.0f);
    if (mBoardManager) mBoardManager->Reset();
    if (mBarManager) mBarManager->Reset();
    // Both flags get the same value, so no change of side is pending after a reset.
    mKiteAnglePositive = mLastKiteAnglePositive = true;
    mTimeKiteAngleOnSameSide = 0.0f;
}

void CharacterAnimationManager::Cleanup() {
    // The models are removed first, while the references still lead to their objects. The parts
    // are freed next and the borrowed pointers cleared, since they would otherwise dangle; a later
    // Reset or pause then skips the board and bar.
    if (BoardManager* board = mBoardObject.Get()) board->RemoveCurrentBoard();
    if (CharacterControlBarManager* bar = mBarObject.Get()) bar->RemoveCurrentBar();
    mBoardObject.Reset();
    mBarObject.Reset();
    mBoardPart.reset();
    mBarPart.reset();
    mBoardManager = nullptr;
    mBarManager = nullptr;
    mHandControllers[0].reset();
    mHandControllers[1].reset();
}

void CharacterAnimationManager::OnPauseGame() {
    if (eng::Animator* animator = GetAnimator()) animator->SetSpeed(0.0f);
    // Stopping the animator doesn't stop the board's rigidbody, so the board gets its own pause.
    if (mBoardManager) mBoardManager->OnPauseGame();
}

void CharacterAnimationManager::OnResumeGame() {
    if (eng::Animator* animator = GetAnimator()) animator->SetSpeed(1.0f);
    if (mBoardManager) mBoardManager->OnResumeGame();
}

// Freezes only the animation and leaves the board's body alone. OnResumeGame, Reset or a replayed
// step sets the speed back to 1.
void CharacterAnimationManager::PauseUntilCalled() {
    if (eng::Animator* animator = GetAnimator()) animator->SetSpeed(0.0f);
}

std::shared_ptr<eng::Texture> CharacterAnimationManager::LoadBoardTexture(int boardID) const {
    const BoardManager* board = mBoardObject.Get();
    if (!board) return nullptr;
    // Picks the index the same way as Initialise, so a bad id gives the texture of the same board
    // that was loaded.
    const int id = EquipmentIndex(static_cast<int>(board->pBoards.size()), boardID,
                                  "Board id out of range - using the first board");
    return id < 0 ? nullptr : board->LoadTexture(id);
}

std::shared_ptr<eng::Texture> CharacterAnimationManager::LoadBarTexture(
    const std::string& barTexturePath) const {
    const CharacterControlBarManager* bar = mBarObject.Get();
    return bar ? bar->LoadBarTexture(barTexturePath) : nullptr;
}

void CharacterAnimationManager::ApplySharedMaterial(const std::shared_ptr<eng::Material>& material) {
    if (BoardManager* board = mBoardObject.Get()) board->ApplySharedMaterial(material);
    if (CharacterControlBarManager* bar = mBarObject.Get()) bar->ApplySharedMaterial(material);
}

void CharacterAnimationManager::FixedUpdateAnimation(CharacterState state, Vector3 rightFootDirection,
                                                     float normalisedSpeed, float leanAngle, float absorption,
                                                     Vector3 kitePosition, bool riderInWater,
                                                     const JumpData* jumpData) {
    eng::Animator* animator = GetAnimator();
    // The angle and handedness come before the grab id, which depends on this step's handedness.
    mKiteAngle = KiteAngle(state, rightFootDirection, kitePosition, riderInWater, jumpData);
    mHandednessPerc = OneHandedness(state, normalisedSpeed, jumpData);
    if (jumpData) {
        // The id outlasts the grab until the hand is back: with the grab at NONE and handedness at
        // 0.6 the old id stays, and at 0 it is cleared. Clearing it at once would drop the grab's
        // pose halfway through the release. Without jump data the id is left as it is.
        if (jumpData->CurrentGrab() != BoardGrabType::NONE)
            mGrabID = static_cast<int>(jumpData->CurrentGrab());
        else if (mHandednessPerc == 0.0f)
            mGrabID = 0;
    }
    if (animator) {
        Set(*animator, Parameter::KiteAngle, mKiteAngle);
        Set(*animator, Parameter::OneHandedness, mHandednessPerc);
        Set(*animator, Parameter::GrabID, static_cast<float>(mGrabID));
    }
    SetSharedParameters(state, normalisedSpeed, leanAngle, absorption, jumpData);
    UpdateLookAt(state, rightFootDirection, normalisedSpeed, kitePosition, jumpData);
    mIKReplay = false;
    // Zero on the ground and from the moment the jump has landed, so the air share counts only in
    // flight.
    mIKAirPerc = (jumpData && !jumpData->HasLanded()) ? jumpData->AnimInAirPerc() : 0.0f;
}

// Writes the parameters that live and replayed steps have in common. JumpData_Replay is enough for
// it, so both callers can pass their own jump.
void CharacterAnimationManager::SetSharedParameters(CharacterState state, float normalisedSpeed,
                                                    float leanAngle, float absorption,
                                                    const JumpData_Replay* jumpData) {
    eng::Animator* animator = GetAnimator();
    if (!animator) return;
    // Written only in the air, so the landing and a wipeout still see the last jump's values.
    if (state == CharacterState::InAir && jumpData) {
        Set(*animator, Parameter::ToesideTakeoff, jumpData->ToesideTakeoff() ? 1.0f : 0.0f);
        Set(*animator, Parameter::TakeoffSpeed, jumpData->TakeoffSpeed());
        Set(*animator, Parameter::LandingSpeed, jumpData->LandingSpeed());
        Set(*animator, Parameter::PercRotated, jumpData->RotationAchievedPerc());
        Set(*animator, Parameter::JumpID, static_cast<float>(GetJumpAnimType(TrickOf(*jumpData))));
    }
    if (state == CharacterState::InAir) {
        // Speed fades out over the takeoff and back in over the landing: at an air share of 0.25
        // and a speed of 0.8 it is 0.75 * 0.8 = 0.6. Between the two phases nothing is written and
        // the last value stays.
        if (jumpData && (jumpData->AnimTakingOff() || jumpData->AnimLanding()))
            Set(*animator, Parameter::Speed, (1.0f - jumpData->AnimInAirPerc()) * normalisedSpeed);
    } else if (state == CharacterState::Wipeout && jumpData) {
        // A wipeout keeps showing the speed of the landing that caused it, not the current speed.
        Set(*animator, Parameter::Speed, jumpData->LandingSpeed());
    } else {
        Set(*animator, Parameter::Speed, normalisedSpeed);
    }
    Set(*animator, Parameter::AbsorbtionPerc, absorption);
    Set(*animator, Parameter::LeanAngle, leanAngle);
    // Three cases share this parameter: a valid jump gives its air share, body dragging without
    // one gives -1, and everything else gives 0. The jump is tested first and wins over the state.
    float inAir = 0.0f;
    if (jumpData && jumpData->DataValid())
        inAir = jumpData->AnimInAirPerc();
    else if (BodyDragging(state))
        inAir = -1.0f;
    Set(*animator, Parameter::InAirPerc, inAir);
}

// Picks a look direction and a target weight from the state, then eases the stored weight and
// direction toward them. The weight moves by a fixed rate and the direction by a blend, so a
// change of state doesn't snap the head round.
void CharacterAnimationManager::UpdateLookAt(CharacterState state, Vector3 rightFootDirection,
                                             float normalisedSpeed, Vector3 kitePosition,
                                             const JumpData* jumpData) {
    const Vector3 riderPosition = GetTransform().Position();
    // The default is level and square to the foot direction: a foot along +x gives +z. Its target
    // weight is 0, so it only steers the look while the weight fades out.
    Vector3 direction = Vector3::Cross(rightFootDirection, Vector3::Up()).Normalized();
    float targetWeight = 0.0f;
    if (state == CharacterState::InAir && jumpData) {
        switch (GetJumpAnimType(TrickOf(*jumpData))) {
            case JumpAnimType::STANDARD:
            case JumpAnimType::RALEY: {
                Vector3 v = jumpData->Velocity().Normalized();
                // Cutting off the upward part makes the rider look level while rising and down
                // along the path while falling. A purely vertical rise leaves a zero vector, which
                // the check further down ignores.
                v.y = std::fmin(v.y, 0.0f);
                direction = v;
                targetWeight = 1.0f;
                break;
            }
            case JumpAnimType::BACK180:
                // Looks toward the side the rider will face after landing; the sign of the takeoff
                // speed picks left or right.
                direction = jumpData->LandingRotation() *
                            (jumpData->TakeoffSpeed() >= 0.0f ? Vector3::Left() : Vector3::Right());
                targetWeight = 1.0f;
                break;
            case JumpAnimType::FRONT:
            case JumpAnimType::BACK:
                // Full rotations set no look, so the weight runs down to 0 and the head follows
                // the animation.
                break;
        }
    } else if (BodyDragging(state)) {
        // Halfway between the world's forward axis and the direction to the kite, so the rider
        // doesn't stare straight at it.
        direction = Vector3::Slerp(Vector3::Forward(), (kitePosition - riderPosition).Normalized(), 0.5f);
        targetWeight = 1.0f;
    } else if (std::fabs(normalisedSpeed) >= 0.15f) {
        // The signed speed turns the look with the travel: at -0.5 a foot direction of +x gives
        // -x. Below 0.15 either way the look fades out instead.
        direction = (rightFootDirection * normalisedSpeed).Normalized();
        targetWeight = 1.0f;
    }
    const float dt = eng::Time::FixedDeltaTime();
    // With a weight speed of 2 and a step of 0.02 s the weight moves by at most 0.04. The fmin and
    // fmax stop it exactly on the target, so 0.98 goes to 1 and not to 1.02.
    const float step = mLookAtWeightSpeed * dt;
    mLookAtWeight = targetWeight > mLookAtWeight ? std::fmin(targetWeight, mLookAtWeight + step)
                                                 : std::fmax(targetWeight, mLookAtWeight - step);
    // A zero direction (no foot, no speed) keeps the last look.
    if (direction == Vector3::Zero() || !Finite(direction)) return;
    // The first usable direction is taken whole, as there is no earlier one to blend from.
    if (mLookAtDirection == Vector3::Zero())
        mLookAtDirection = direction;
    else
        mLookAtDirection = Vector3::Slerp(mLookAtDirection, direction, dt * mLookAtDirectionSpeed);
    // The goal is a point ahead of the rider, moved along with him on each step, so the stored
    // direction stays the thing that is smoothed.
    mLookAtPosition = riderPosition + mLookAtDirection * 10.0f;
}

// Plays one recorded frame. Each value is checked and replaced if unusable before any of it
// reaches the members or the animator, and the look and hand goals are taken from the recording
// instead of being worked out.
void CharacterAnimationManager::Replay_UpdateAnimation(CharacterState state, float normalisedSpeed,
                                                       float leanAngle, float absorption,
                                                       const AnimData_Replay& animData,
                                                       const JumpData_Replay* jumpData) {
    eng::Animator* animator = GetAnimator();
    // Undoes an earlier freeze, since a replay can start while the animator is still stopped.
    if (animator) animator->SetSpeed(1.0f);
    // Shared by all the checks below, so a frame with several bad values logs one error.
    bool bad = false;
    float kiteAngle = animData.KiteAngle();
    if (!std::isfinite(kiteAngle) || std::fabs(kiteAngle) > 360.0f) {
        bad = true;
        kiteAngle = 0.0f;
    }
    int grab = animData.GrabID();
    // FRONT_MELON is the highest id accepted. The id is tested as an integer before it is stored
    // or sent to the animator.
    if (grab < 0 || grab > static_cast<int>(BoardGrabType::FRONT_MELON)) {
        bad = true;
        grab = 0;
    }
    const float handedness = RecordedWeight(animData.HandednessPerc(), bad);
    const float lookAtWeight = RecordedWeight(animData.LookAtWeight(), bad);
    const Vector3 lookAt = RecordedPoint(animData.LookAtPosition(), mLookAtPosition, bad);
    const Quaternion leftRot = RecordedRotation(animData.LeftHandRotation(), bad);
    const Quaternion rightRot = RecordedRotation(animData.RightHandRotation(), bad);
    const Vector3 leftPos = RecordedPoint(animData.LeftHandPosition(), mLeftHandTargetPos, bad);
    const Vector3 rightPos = RecordedPoint(animData.RightHandPosition(), mRightHandTargetPos, bad);
    float leftWeight = RecordedWeight(animData.LeftHandWeight(), bad);
    float rightWeight = RecordedWeight(animData.RightHandWeight(), bad);
    // The position was replaced by the last goal above, so the weight goes to 0 and the hand isn't
    // pulled to an outdated point.
    if (!Finite(animData.LeftHandPosition())) leftWeight = 0.0f;
    if (!Finite(animData.RightHandPosition())) rightWeight = 0.0f;
    if (bad) eng::log::Error("anim", "Recorded animation values out of range - using safe values");

    mKiteAngle = kiteAngle;
    mHandednessPerc = handedness;
    mGrabID = grab;
    if (animator) {
        Set(*animator, Parameter::KiteAngle, mKiteAngle);
        Set(*animator, Parameter::OneHandedness, mHandednessPerc);
        Set(*animator, Parameter::GrabID, static_cast<float>(mGrabID));
    }
    SetSharedParameters(state, normalisedSpeed, leanAngle, absorption, jumpData);
    // Set directly, without UpdateLookAt's easing, because the recorded values already hold the
    // result.
    mLookAtWeight = lookAtWeight;
    mLookAtPosition = lookAt;
    mLeftHandTargetRot = leftRot;
    mLeftHandTargetPos = leftPos;
    mLeftHandTargetWeight = leftWeight;
    mRightHandTargetRot = rightRot;
    mRightHandTargetPos = rightPos;
    mRightHandTargetWeight = rightWeight;
    // Marks the hand goals as coming from the recording; FixedUpdateAnimation clears it on the
    // next live step.
    mIKReplay = true;
    const bool flying = jumpData && jumpData->DataValid() && !jumpData->HasLanded();
    const float airPerc = flying ? jumpData->AnimInAirPerc() : 0.0f;
    // A recorded share may lie outside 0 to 1: 1.2 becomes 1, -0.1 becomes 0 and a NaN becomes 0.
    mIKAirPerc = std::isfinite(airPerc) ? std::fmin(std::fmax(airPerc, 0.0f), 1.0f) : 0.0f;
}
