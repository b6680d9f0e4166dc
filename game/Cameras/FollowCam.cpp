#include "game/Cameras/FollowCam.h"

#include <cmath>
#include <numbers>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"

#include "game/Shared/Pallix.h"
#include "game/Types/GameParameters.h"
#include "game/Types/KiteData.h"

namespace {
constexpr float cDegToRad = std::numbers::pi_v<float> / 180.0f;
}

void FollowCam::InitialiseCamera(const KiteData& kiteData) {
    mCamera = GetGameObject().GetComponent<eng::Camera>();
    if (!mCamera) return;

    mAboveKiteMargin = pAboveKiteMargin;
    mBelowSeaMargin = pBelowSeaMargin;
    mSideKiteMargin = pSideKiteMargin;
    Pallix* profile = Pallix::instance();
    const std::shared_ptr<GameParameters> settings = profile ? profile->GameSettings() : nullptr;
    const GameMode mode = settings ? settings->GameMode() : GameMode::None;
    const TutorialType tutorial = settings ? settings->Tutorial() : TutorialType::None;
    if (mode == GameMode::Tutorial && tutorial == TutorialType::KiteControl) {
        mAboveKiteMargin = pAboveKiteMarginBeach;
        mBelowSeaMargin = pBelowSeaMarginBeach;
        mSideKiteMargin = pSideKiteMarginBeach;
    } else if (mode == GameMode::Tutorial &&
               (tutorial == TutorialType::BodyDragging || tutorial == TutorialType::BoardStarts ||
                tutorial == TutorialType::BoardControl)) {
        mAboveKiteMargin = pAboveKiteMarginClock;
        mBelowSeaMargin = pBelowSeaMarginClock;
        mSideKiteMargin = pSideKiteMarginClock;
    } else if (mode == GameMode::ChallengeMode) {
        mAboveKiteMargin = pAboveKiteMarginClock;
    }

    mCamera->SetFieldOfView(cFieldOfView);
    mTanHalfFOV = std::tan(0.5f * mCamera->FieldOfView() * cDegToRad);
    mCameraTilt = {-pCameraTilt, 0.0f, 0.0f};
    mTanTilt = std::tan(pCameraTilt * cDegToRad);
    mSinTilt = std::sin(pCameraTilt * cDegToRad);
    mKiteHeight = kiteData.LineLength() - pWindWindowFactor;
    CalculateMarginsToFitTargetInCamera(mKiteHeight);
}

void FollowCam::CalculateMarginsToFitTargetInCamera(float kiteHeight) {
    mTopBottomMargin = 0.0f;
    mMaxTargetHeight = kiteHeight + mAboveKiteMargin + mBelowSeaMargin;
    mFitted = true;
    mFittedWidth = eng::Input::ScreenWidth();
    mFittedHeight = eng::Input::ScreenHeight();
    const float w = static_cast<float>(mFittedWidth);
    const float s = static_cast<float>(mFittedHeight);
    if (w <= 0.0f || s <= 0.0f) {
        eng::log::Error("camera", "Screen has no size: the follow camera fits the band by its height");
    } else if ((kiteHeight + mSideKiteMargin) / (0.5f * w) > mMaxTargetHeight / s) {
        // A narrow screen: add the height that lets a band of half-width k + side margin fill its width.
        mTopBottomMargin = 2.0f * (kiteHeight + mSideKiteMargin) / (w / s) - mMaxTargetHeight;
    }
    mTargetFloorHeight = -0.5f * mTopBottomMargin - mBelowSeaMargin;
}

void FollowCam::UpdateCamera(const KiteData& /*kiteData*/, eng::Vector3 accelVec, HorizonTilt horizonTilt) {
    if (!mCamera) return;
    // A window resized or a device turned during the session: the band is fitted to the new shape.
    if (mFitted && (mFittedWidth != eng::Input::ScreenWidth() || mFittedHeight != eng::Input::ScreenHeight()))
        CalculateMarginsToFitTargetInCamera(mKiteHeight);
    eng::Transform& t = GetTransform();
    const eng::Vector3 r = pTarget ? pTarget->GetTransform().Position() : eng::Vector3::Zero();

    // The band grows upward with the rider's height; its floor stays at a fixed world height.
    const float bandHeight = mTopBottomMargin + r.y + mMaxTargetHeight;
    const float h = 0.5f * bandHeight;
    const eng::Vector3 floor{r.x, mTargetFloorHeight, r.z};
    const eng::Vector3 pivot =
        pCameraTilt > 0.0f ? eng::Vector3{r.x, mTargetFloorHeight + bandHeight, r.z} : floor;
    const eng::Vector3 focal{r.x, floor.y + h, r.z + mTanHalfFOV * h};
    const eng::Vector3 axisPoint{r.x, focal.y - mTanTilt * (focal.z - r.z), r.z};
    // The foot of the perpendicular from the pivot onto the pitched view axis.
    const eng::Vector3 aim =
        axisPoint + (focal - axisPoint).Normalized() * ((pivot.y - axisPoint.y) * mSinTilt);
    // Far enough back along the axis that the pivot lies on the view's edge.
    const float distance = (pivot - aim).Magnitude() / mTanHalfFOV;
    const eng::Vector3 position = aim + (axisPoint - focal).Normalized() * distance;
    t.SetPosition(position);

    if (horizonTilt != HorizonTilt::Off) {
        eng::Vector3 axis;
        switch (horizonTilt) {
            case HorizonTilt::Rider:
                axis = (r - position).Normalized();
                break;
            case HorizonTilt::Screen:
                axis = eng::Vector3::Forward();
                break;
            default:
                eng::log::Error("camera", "Invalid Horizon Tilt Setting");
                return;
        }
        // The roll alone: the fixed pitch is not part of the target in these modes.
        const eng::Quaternion target = eng::Quaternion::AngleAxis(-90.0f * accelVec.x, axis);
        t.SetRotation(eng::Quaternion::Lerp(t.Rotation(), target, pPhoneBarDampFactor));
    } else {
        t.SetEulerAngles(mCameraTilt);
    }
}
