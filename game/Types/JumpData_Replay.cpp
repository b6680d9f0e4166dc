/*
 * Overwrites a jump record with another's summary field by field, or marks it as holding no jump
 * when there is none to copy.
 */
#include "game/Types/JumpData_Replay.h"

void JumpData_Replay::UpdateJumpData_Replay(const JumpData_Replay* jumpData) {
    if (jumpData == nullptr) {
        // Earlier values stay in place, so readers check DataValid() before trusting them.
        mDataValid = false;
        return;
    }
    // Set outright, not copied: the source's own flag is ignored.
    mDataValid = true;
    mTrickDescription = jumpData->mTrickDescription;
    mCurrentGrab = jumpData->mCurrentGrab;
    mTakeoffSpeed = jumpData->mTakeoffSpeed;
    mLandingSpeed = jumpData->mLandingSpeed;
    mTimeInAir = jumpData->mTimeInAir;
    mAnimInAirPerc = jumpData->mAnimInAirPerc;
    mTimeLanded = jumpData->mTimeLanded;
    mRotAchievedPerc = jumpData->mRotAchievedPerc;
    mAnimTakingOff = jumpData->mAnimTakingOff;
    mAnimLanding = jumpData->mAnimLanding;
    mHasLanded = jumpData->mHasLanded;
    mToesideTakeoff = jumpData->mToesideTakeoff;
}
