#pragma once
// The main camera while riding: keeps the rider and the kite's wind window in view as a vertical
// band from a margin below the sea to a margin above the kite's framing height, fitted to the
// screen's aspect ratio. It always looks along the world's forward axis (+z) with a fixed pitch; with
// tilt steering the horizon may roll with the device instead. The fly-ins animate the same object
// from the pose its first update gives it.
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/Types/CustomUserSetting.h"

class KiteData;

namespace eng {
class Camera;
}

class FollowCam : public eng::Component {
public:
    static constexpr float cFieldOfView = 65.0f;  // degrees, vertical

    eng::Ref<eng::GameObject> pTarget;  // the rider's object: its position is the framing target
    // Margin sets (m): normal, the kite-control lesson's beach, and the clock of the early water lessons
    // (its above-kite margin also serves challenges).
    float pAboveKiteMargin = 2.0f;
    float pBelowSeaMargin = 2.0f;
    float pSideKiteMargin = 2.0f;  // beside the kite's framing height, for the aspect fit
    float pAboveKiteMarginBeach = 0.0f;
    float pBelowSeaMarginBeach = 0.0f;
    float pSideKiteMarginBeach = 0.0f;
    float pAboveKiteMarginClock = 0.0f;
    float pBelowSeaMarginClock = 0.0f;
    float pSideKiteMarginClock = 0.0f;
    float pWindWindowFactor = 2.0f;    // m taken off the line length to give the kite's framing height
    float pCameraTilt = 0.0f;          // degrees; positive pitches the camera upward
    float pPhoneBarDampFactor = 0.1f;  // share per frame of the way toward the horizon roll

    // Once per session load: chooses the margins, fixes the field of view and tilt terms, and fits
    // the band to the screen for the kite's line length.
    void InitialiseCamera(const KiteData& kiteData);
    // Once per frame: places and turns the camera. `horizonTilt` is the roll the player chose, Off
    // unless the kite is steered by tilt; only accelVec.x is read (the device's sideways tilt).
    void UpdateCamera(const KiteData& kiteData, eng::Vector3 accelVec, HorizonTilt horizonTilt);

    float TopBottomMargin() const { return mTopBottomMargin; }
    // The screen (pixels) the band is fitted to; zero before the session's camera is set up.
    int FittedWidth() const { return mFittedWidth; }
    int FittedHeight() const { return mFittedHeight; }
    float TargetFloorHeight() const { return mTargetFloorHeight; }
    float MaxTargetHeight() const { return mMaxTargetHeight; }

private:
    void CalculateMarginsToFitTargetInCamera(float kiteHeight);

    float mBelowSeaMargin = 0.0f;   // m, the set chosen for this session
    float mAboveKiteMargin = 0.0f;  // m
    float mSideKiteMargin = 0.0f;   // m
    eng::Camera* mCamera = nullptr;
    float mTopBottomMargin = 0.0f;  // m of extra height for the aspect fit, half below, half above
    float mKiteHeight = 0.0f;       // m, the kite's framing height the band was fitted for
    bool mFitted = false;           // the band was fitted once this session's camera was set up
    int mFittedWidth = 0;           // pixels of the screen the band was fitted to
    int mFittedHeight = 0;
    float mMaxTargetHeight = 0.0f;    // m, kite framing height + above and below margins
    float mTargetFloorHeight = 0.0f;  // m, world height of the bottom of the band
    eng::Vector3 mCameraTilt;         // degrees, Euler angles of the fixed pitch: (-pCameraTilt, 0, 0)
    float mTanTilt = 0.0f;            // of pCameraTilt
    float mSinTilt = 0.0f;            // of pCameraTilt
    float mTanHalfFOV = 0.0f;         // of half the vertical field of view
};
