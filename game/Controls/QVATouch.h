#pragma once
// One tracked finger: the platform's finger id (free when QVA_INPUT_FINGER_NOT_TOUCHING), its last
// screen position and whether it is down.
#include "engine/math/Vector2.h"
#include "game/Shared/Constants.h"

class QVATouch {
public:
    int FingerID() const { return mFingerId; }
    eng::Vector2 Position() const { return mTapPos; }
    bool IsTouching() const { return mIsTouching; }
    void Reset() {
        mFingerId = Constants::QVA_INPUT_FINGER_NOT_TOUCHING;
        mTapPos = {};
        mIsTouching = false;
    }

    int mFingerId = Constants::QVA_INPUT_FINGER_NOT_TOUCHING;
    eng::Vector2 mTapPos;  // pixels, y up from the bottom
    bool mIsTouching = false;
};
