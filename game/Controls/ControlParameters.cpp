#include "game/Controls/ControlParameters.h"

#include "game/Core/ProfilePrefs.h"

namespace {
constexpr const char* cConfigured = "ControlConfigfured";
constexpr const char* cConfiguredV111 = "ControlConfigfuredV111";
constexpr const char* cBoardSensitivity = "BoardSensitivity";
constexpr const char* cKiteSensitivity = "KiteSensitivity";
constexpr const char* cBarSize = "BarSize";
constexpr const char* cBarPositionDefined = "BarPositionDefined";
constexpr const char* cHorizonTilt = "HorizonTilt";
constexpr const char* cKiteControl = "KiteControlSetting";
constexpr const char* cBoardControlThumbBar = "BoardControlSetting_ThumbBar";
constexpr const char* cBoardControlAccelerometer = "BoardControlSetting_Accelerometer";

CustomUserSetting_Options ReadOption(const char* key) {
    return static_cast<CustomUserSetting_Options>(ProfilePrefs::GetInt(key));
}
}  // namespace

void ControlParameters::Initialise() {
    const bool firstInstall = !ProfilePrefs::GetBool(cConfigured);
    if (!firstInstall) {
        mBoardSensitivity = ProfilePrefs::GetFloat(cBoardSensitivity);
        mBarSize = ProfilePrefs::GetFloat(cBarSize);
        mUserDefinedBarPosition = ProfilePrefs::GetBool(cBarPositionDefined);
    } else {
        SetDefaults();
        ProfilePrefs::SetBool(cConfigured, true);
    }
    if (ProfilePrefs::GetBool(cConfiguredV111)) {
        mKiteSensitivity = ProfilePrefs::GetFloat(cKiteSensitivity);
        mHorizonTilt = static_cast<::HorizonTilt>(ProfilePrefs::GetInt(cHorizonTilt));
    } else {
        SetDefaultsV111();
        ProfilePrefs::SetBool(cConfiguredV111, true);
    }
    // A new player steers by tilting; someone who played an older version keeps the thumb bar.
    mKiteControl = ReadOption(cKiteControl);
    if (mKiteControl == CustomUserSetting_Options::Invalid)
        SetKiteControlSetting(firstInstall ? CustomUserSetting_Options::KiteControl_Accelerometer
                                           : CustomUserSetting_Options::KiteControl_ThumbBar);
    mBoardControl_ThumbBar = ReadOption(cBoardControlThumbBar);
    if (mBoardControl_ThumbBar == CustomUserSetting_Options::Invalid)
        SetBoardControlSetting_ThumbBar(firstInstall ? CustomUserSetting_Options::BoardControl_EdgingSlider
                                                     : CustomUserSetting_Options::BoardControl_Accelerometer);
    mBoardControl_Accelerometer = ReadOption(cBoardControlAccelerometer);
    if (mBoardControl_Accelerometer == CustomUserSetting_Options::Invalid)
        SetBoardControlSetting_Accelerometer(CustomUserSetting_Options::BoardControl_EdgingSlider);
    mInitialised = true;
}

void ControlParameters::SetDefaults() {
    SetBoardSensitivity(0.5f);
    SetBarSize(0.5f);
    mUserDefinedBarPosition = false;
    ProfilePrefs::SetBool(cBarPositionDefined, false);
}

void ControlParameters::SetDefaultsV111() {
    SetKiteSensitivity(0.5f);
    SetHorizonTilt(::HorizonTilt::Off);
}

CustomUserSetting_Options ControlParameters::boardControlSetting() const {
    return mKiteControl == CustomUserSetting_Options::KiteControl_ThumbBar ? mBoardControl_ThumbBar
                                                                           : mBoardControl_Accelerometer;
}

void ControlParameters::SetKiteControlSetting(CustomUserSetting_Options value) {
    mKiteControl = value;
    ProfilePrefs::SetInt(cKiteControl, static_cast<int>(value));
}

void ControlParameters::SetBoardControlSetting_ThumbBar(CustomUserSetting_Options value) {
    mBoardControl_ThumbBar = value;
    ProfilePrefs::SetInt(cBoardControlThumbBar, static_cast<int>(value));
}

void ControlParameters::SetBoardControlSetting_Accelerometer(CustomUserSetting_Options value) {
    mBoardControl_Accelerometer = value;
    ProfilePrefs::SetInt(cBoardControlAccelerometer, static_cast<int>(value));
}

void ControlParameters::SetBoardSensitivity(float value) {
    mBoardSensitivity = value;
    ProfilePrefs::SetFloat(cBoardSensitivity, value);
}

void ControlParameters::SetKiteSensitivity(float value) {
    mKiteSensitivity = value;
    ProfilePrefs::SetFloat(cKiteSensitivity, value);
}

void ControlParameters::SetBarSize(float value) {
    mBarSize = value;
    ProfilePrefs::SetFloat(cBarSize, value);
}

void ControlParameters::SetHorizonTilt(::HorizonTilt value) {
    mHorizonTilt = value;
    ProfilePrefs::SetInt(cHorizonTilt, static_cast<int>(value));
}
