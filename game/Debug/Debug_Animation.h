#pragma once
// Test rig: an early stand-alone rider animation on a rider model with an animator. It finds the
// scene's "BoardRoot" and "Bar", loads board 0 and a bar into them, and each frame turns the values
// it is given into the animator's parameters, the hand targets and, in the IK pass, the poses of
// board and bar and the hand and foot goals.
#include <array>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "game/KiteSurf/Character/HandController.h"
#include "game/Types/BoardGrabType.h"
#include "game/Types/CharacterState.h"
#include "game/Types/Hands.h"

namespace eng {
class Animator;
}
class BoardManager;
class CharacterControlBarManager;

class Debug_Animation : public eng::Component {
public:
    static constexpr const char* cRigBarModelPath = "Kites/Kite_1/Bar_1";
    static constexpr float cRigBarOffset = 0.25f;  // m, the handle at rest

    eng::Ref<eng::GameObject> pKite;    // the point the bar aims at
    eng::Vector3 pBoardRotationOffset;  // Euler degrees, the board against the feet in the air
    eng::Vector3 pBoardPositionOffset;  // m, in the feet's frame

    void UpdateAnimation(CharacterState characterState, float speed, float leanAngle, float kiteAngle,
                         float inAirPerc, float jumpID, BoardGrabType grabID, float handedness);

    Hands CurrentHandedness() const { return mCurrentHandedness; }
    const HandController& LeftHand() const { return mHandControllers[0]; }
    const HandController& RightHand() const { return mHandControllers[1]; }
    BoardManager* Board() const { return mBoardManager.Get(); }
    CharacterControlBarManager* Bar() const { return mBarManager.Get(); }
    eng::Animator* GetAnimator() const { return mAnimator.Get(); }

protected:
    void OnCreate() override;
    void OnAnimatorIK() override;

    eng::Ref<eng::Animator> mAnimator;
    eng::Ref<BoardManager> mBoardManager;
    eng::Ref<CharacterControlBarManager> mBarManager;
    float mInAirPerc = 0.0f;  // 0..1, how far the board follows the feet

private:
    void UpdateHandTargets(float speed, BoardGrabType grab, eng::Vector3 rightFootDirection);
    void PlaceBoard();

    Hands mCurrentHandedness = Hands::BOTH;
    std::array<HandController, 2> mHandControllers;  // left, right
    eng::Vector3 mLeftHandTargetPos, mRightHandTargetPos;
    eng::Quaternion mLeftHandTargetRot, mRightHandTargetRot;
    float mLeftHandTargetWeight = 0.0f, mRightHandTargetWeight = 0.0f;
    bool mComingFromBoardGrab = false;
};
