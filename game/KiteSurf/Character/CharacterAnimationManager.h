#pragma once
// The rider's animation, on the rider model's root beside its animator. Each physics step it turns
// the rider's state, the jump record and the kite's position into the animator's parameters and a
// head look-at; each frame it sets the bar's offset; in the animator's IK pass it places the board
// and the bar and sets the hand, elbow, foot and look-at goals. In a replay the same values come
// from the recorded frame, checked before use.
// Topic files: _KiteAngle (the kite's side and smoothing), _Hands (hand targets, one-handedness,
// bar offset, the IK pass).
#include <array>
#include <memory>
#include <string>

#include "engine/math/Quaternion.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/KiteSurf/Character/RiderAnimationParts.h"
#include "game/Types/AirTrickType.h"
#include "game/Types/BoardGrabType.h"
#include "game/Types/CharacterState.h"
#include "game/Types/Hands.h"
#include "game/Types/JumpAnimType.h"

namespace eng {
class Animator;
class GameObject;
class Material;
class Texture;
}  // namespace eng
class AnimData_Replay;
class BoardManager;
class CharacterControlBarManager;
class JumpData;
class JumpData_Replay;

class CharacterAnimationManager : public eng::Component {
public:
    static constexpr float cMaxLookAtAngle = 80.0f;      // degrees, the dormant look clamp
    static constexpr float cBarOffsetSpeed = 0.35f;      // m/s the handle slides
    static constexpr float cDefaultBarOffset = 0.25f;    // m, the handle at rest
    static constexpr float cBodyDragBarOffset = 0.625f;  // m, arms out while dragged

    // --- Authored ---
    eng::Ref<eng::GameObject> pElbowHintLeft, pElbowHintRight;
    eng::Ref<eng::GameObject> pBarLocator;
    eng::Vector3 pBoardRotationOffset;              // Euler degrees, the board against the feet in the air
    eng::Vector3 pBoardPositionOffset;              // m, in the feet's frame
    float pMinKiteAngleDeltaToInterpolate = 2.0f;   // degrees: smaller changes pass
    float pMaxKiteAngleDeltaToInterpolate = 15.0f;  // degrees: larger ones move the slowest
    float pMinKiteAngleInterpolate = 0.1f;          // share per step of the largest changes
    float pMaxKiteAngleInterpolate = 1.0f;          // share per step of the smallest

    // --- Session life cycle ---
    // Finds "BoardRoot" and "Bar" in the scene, loads the board (when the session uses one) and the
    // bar hung at the bar locator, and makes the two hands.
    void Initialise(const std::string& barFilepath, int boardID);
    void Reset();
    void Cleanup();
    // The board, the bar and the two hands (left, right) the animation poses; any may be null.
    void SetParts(RiderBoard* board, RiderBar* bar, std::unique_ptr<RiderHand> leftHand,
                  std::unique_ptr<RiderHand> rightHand);
    void OnPauseGame();
    void OnResumeGame();
    void PauseUntilCalled();
    // Each null when that object is missing.
    std::shared_ptr<eng::Texture> LoadBoardTexture(int boardID) const;
    std::shared_ptr<eng::Texture> LoadBarTexture(const std::string& barTexturePath) const;
    void ApplySharedMaterial(const std::shared_ptr<eng::Material>& material);

    // --- Passes ---
    void FixedUpdateAnimation(CharacterState state, eng::Vector3 rightFootDirection, float normalisedSpeed,
                              float leanAngle, float absorption, eng::Vector3 kitePosition, bool riderInWater,
                              const JumpData* jumpData);
    void Replay_UpdateAnimation(CharacterState state, float normalisedSpeed, float leanAngle,
                                float absorption, const AnimData_Replay& animData,
                                const JumpData_Replay* jumpData);
    void UpdateControlBar(CharacterState state, float barAngle, eng::Vector3 kitePosition,
                          const JumpData* jumpData);
    void Replay_UpdateControlBar(CharacterState state, float barAngle, eng::Vector3 kitePosition,
                                 const AnimData_Replay& animData);

    // --- Queries ---
    bool AnimationKiteAnglePositive() const { return mKiteAnglePositive; }
    float AnimKiteAngle() const { return mKiteAngle; }
    int AnimGrabID() const { return mGrabID; }
    float AnimHandednessPerc() const { return mHandednessPerc; }
    float AnimBarOffset() const { return mBarOffset; }
    float LookAtWeight() const { return mLookAtWeight; }
    eng::Vector3 LookAtPosition() const { return mLookAtPosition; }
    eng::Quaternion LeftHandTargetRotation() const { return mLeftHandTargetRot; }
    eng::Vector3 LeftHandTargetPosition() const { return mLeftHandTargetPos; }
    float LeftHandWeight() const { return mLeftHandTargetWeight; }
    eng::Quaternion RightHandTargetRotation() const { return mRightHandTargetRot; }
    eng::Vector3 RightHandTargetPosition() const { return mRightHandTargetPos; }
    float RightHandWeight() const { return mRightHandTargetWeight; }
    Hands CurrentHandedness() const { return mCurrentHandedness; }
    // The session's board object and held bar; null when missing or gone.
    BoardManager* BoardObject() const { return mBoardObject.Get(); }
    CharacterControlBarManager* BarObject() const { return mBarObject.Get(); }
    float IKAirPerc() const { return mIKAirPerc; }
    bool RiderHasBothHandsOnTheBar() const;
    // The grabbing flag of the rider: the hand fully on the board.
    bool RiderIsGrabbing() const { return mHandednessPerc > 1.0f - 0.0001f; }

    static JumpAnimType GetJumpAnimType(AirTrickType trick);
    // The hand that stays on the bar during a grab, by the sign of the normalised speed.
    static Hands BarHandForGrab(BoardGrabType grab, float normalisedSpeed);
    // How far the handle is pulled in the air (m): the grab's value where it has one, else the trick's.
    static float AirBarOffset(AirTrickType trick, BoardGrabType grab);

protected:
    void OnAnimatorIK() override;

private:
    float KiteAngle(CharacterState state, eng::Vector3 rightFootDirection, eng::Vector3 kitePosition,
                    bool riderInWater, const JumpData* jumpData);
    float OneHandedness(CharacterState state, float normalisedSpeed, const JumpData* jumpData);
    Hands HandTargets(CharacterState state, float normalisedSpeed, const JumpData* jumpData,
                      eng::Transform*& left, eng::Transform*& right) const;
    void SetSharedParameters(CharacterState state, float normalisedSpeed, float leanAngle, float absorption,
                             const JumpData_Replay* jumpData);
    void UpdateLookAt(CharacterState state, eng::Vector3 rightFootDirection, float normalisedSpeed,
                      eng::Vector3 kitePosition, const JumpData* jumpData);
    void PlaceBoard();
    eng::Animator* GetAnimator() const { return mAnimator.Get(); }
    // The animator's parameters the rider sets, in the order of their names in the .cpp.
    enum class Parameter : int {
        KiteAngle,
        OneHandedness,
        GrabID,
        ToesideTakeoff,
        TakeoffSpeed,
        LandingSpeed,
        PercRotated,
        JumpID,
        Speed,
        AbsorbtionPerc,
        LeanAngle,
        InAirPerc,
        Count
    };
    // Finds this object's animator and resolves the parameter names once: they are set every step.
    void BindAnimator();
    void Set(eng::Animator& animator, Parameter parameter, float value) const;

    eng::Ref<eng::Animator> mAnimator;
    std::array<int, static_cast<size_t>(Parameter::Count)> mParameterIds{};  // the animator's indices
    eng::Ref<BoardManager> mBoardObject;
    eng::Ref<CharacterControlBarManager> mBarObject;
    std::unique_ptr<RiderBoard> mBoardPart;  // adapts mBoardObject
    std::unique_ptr<RiderBar> mBarPart;      // adapts mBarObject
    RiderBoard* mBoardManager = nullptr;
    RiderBar* mBarManager = nullptr;
    float mKiteAngle = 0.0f;  // degrees
    bool mKiteAnglePositive = true;
    bool mLastKiteAnglePositive = true;
    bool mLockLandingAngleSign = false;
    float mTimeKiteAngleOnSameSide = 0.0f;  // s
    float mKiteAngleIntermediate = 0.0f;    // degrees, last smoothed
    int mGrabID = 0;                        // a BoardGrabType value
    bool mIKReplay = false;
    float mHandednessPerc = 0.0f;
    Hands mCurrentHandedness = Hands::BOTH;
    std::array<std::unique_ptr<RiderHand>, 2> mHandControllers;  // left, right
    eng::Quaternion mLeftHandTargetRot, mRightHandTargetRot;
    eng::Vector3 mLeftHandTargetPos, mRightHandTargetPos;
    float mLeftHandTargetWeight = 0.0f, mRightHandTargetWeight = 0.0f;
    float mIKAirPerc = 0.0f;
    bool mComingFromBoardGrab = false;
    float mLookAtWeight = 0.0f;
    float mLookAtWeightSpeed = 1.0f;     // per second
    float mLookAtDirectionSpeed = 5.0f;  // share per second
    eng::Vector3 mLookAtPosition, mLookAtDirection;
    float mBarAngle = 0.0f;                // degrees
    float mBarOffset = cDefaultBarOffset;  // m
    eng::Vector3 mKitePosition;
};
