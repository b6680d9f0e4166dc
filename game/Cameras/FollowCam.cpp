#include "game/Cameras/FollowCam.h"

#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "game/Controls/ControlParameters.h"
#include "game/Core/Pallix.h"

void FollowCam::InitialiseCamera(const KiteData& /*kiteData*/) {
    mRoll = 0.0f;
    if (eng::Camera* camera = GetGameObject().GetComponent<eng::Camera>())
        camera->SetFieldOfView(cFieldOfView);
    GetTransform().SetRotation(eng::Quaternion::Euler(-pCameraTilt, 0.0f, 0.0f));
    if (pTarget) GetTransform().SetPosition(pTarget->GetTransform().Position() + pOffset);
}

void FollowCam::UpdateCamera(const KiteData& /*kiteData*/, eng::Vector3 accelVec) {
    if (pTarget) GetTransform().SetPosition(pTarget->GetTransform().Position() + pOffset);
    // The horizon rolls with the device only when the kite is steered by tilt and the player asked.
    float wantedRoll = 0.0f;
    if (Pallix* profile = Pallix::instance()) {
        ControlParameters& controls = profile->ControlSettings();
        if (controls.kiteControlSetting() == CustomUserSetting_Options::KiteControl_Accelerometer) {
            switch (controls.horizonTilt()) {
                case HorizonTilt::Off:
                    break;
                case HorizonTilt::Rider:
                case HorizonTilt::Screen:
                    wantedRoll = accelVec.x * -90.0f;
                    break;
                default:
                    eng::log::Error("Invalid Horizon Tilt Setting");
                    wantedRoll = mRoll;
                    break;
            }
        }
    }
    mRoll += (wantedRoll - mRoll) * pPhoneBarDampFactor;
    GetTransform().SetRotation(eng::Quaternion::Euler(-pCameraTilt, 0.0f, mRoll));
}
