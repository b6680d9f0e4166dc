/*
 * Holds the player's control settings in memory and keeps them in ProfilePrefs. Initialise loads
 * them, or chooses and stores defaults for what has not been saved yet; each setter then writes
 * the member and its key together, so the two agree. Two flags mark which groups of settings have
 * been stored, while the kite and board options use Invalid as their own sign of not being set.
 * The board control is kept twice, once for each way of steering the kite.
 */
#include "game/Controls/ControlParameters.h"

#include "game/Core/ProfilePrefs.h"

namespace {
// These strings are the names the values are saved under, so any change of spelling makes a
// player's stored settings read as missing.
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

constexpr float cDefaultSensitivity = 0.5f;  // 0..1, the middle of the slider
constexpr float cDefaultBarSize = 0.5f;      // 0..1

// An option outside the enumeration reads as not set, so the caller's first-run choice applies.
CustomUserSetting_Options ReadOption(const char* key) {
    return static_cast<CustomUserSetting_Options>(
        ProfilePrefs::GetIntInRange(key, static_cast<int>(CustomUserSetting_Options::Invalid),
                                    static_cast<int>(CustomUserSetting_Options::BoardControl_EdgingButtons),
                                    static_cast<int>(CustomUserSetting_Options::Invalid)));
}
}  // namespace

void ControlParameters::Initialise() {
    // Taken before the flag is set below, because the option defaults further down still need to
    // know whether this was a first run.
    const bool firstInstall = !ProfilePrefs::GetBool(cConfigured);
    if (!firstInstall) {
        mBoardSensitivity = ProfilePrefs::GetFloat(cBoardSensitivity, cDefaultSensitivity);
        mBarSize = ProfilePrefs::GetFloat(cBarSize, cDefaultBarSize);
        mUserDefinedBarPosition = ProfilePrefs::GetBool(cBarPositionDefined);
    } else {
        SetDefaults();
        ProfilePrefs::SetBool(cConfigured, true);
    }
    // This group has its own flag because it can be missing when the first is present: such a
    // player keeps board sensitivity and bar size and gets defaults only for kite sensitivity and
    // horizon tilt.
    if (ProfilePrefs::GetBool(cConfiguredV111)) {
        mKiteSensitivity = ProfilePrefs::GetFloat(cKiteSensitivity, cDefaultSensitivity);
        // Last is a count, never a setting.
        mHorizonTilt = static_cast<::HorizonTilt>(ProfilePrefs::GetIntInRange(
            cHorizonTilt, static_cast<int>(::HorizonTilt::Off), static_cast<int>(::HorizonTilt::Last) - 1,
            static_cast<int>(::HorizonTilt::Off)));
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
    // On a first run this is the choice waiting should the player move from tilt to the thumb bar.
    // An earlier player, kept on the thumb bar, edges by tilt, which is free there.
    if (mBoardControl_ThumbBar == CustomUserSetting_Options::Invalid)
        SetBoardControlSetting_ThumbBar(firstInstall ? CustomUserSetting_Options::BoardControl_EdgingSlider
                                                     : CustomUserSetting_Options::BoardControl_Accelerometer);
    mBoardControl_Accelerometer = ReadOption(cBoardControlAccelerometer);
    // Tilt already steers the kite in this mode, so the board gets the slider for new and earlier
    // players alike.
    if (mBoardControl_Accelerometer == CustomUserSetting_Options::Invalid)
        SetBoardControlSetting_Accelerometer(CustomUserSetting_Options::BoardControl_EdgingSlider);
    mInitialised = true;
}

void ControlParameters::SetDefaults() {
    SetBoardSensitivity(cDefaultSensitivity);
    SetBarSize(cDefaultBarSize);
    // Member and key are cleared together, or the old mark would come back at the next load.
    mUserDefinedBarPosition = false;
    ProfilePrefs::SetBool(cBarPositionDefined, false);
}

// Covers just the group behind the second flag; a full reset of the sensitivities needs
// SetDefaults too.
void ControlParameters::SetDefaultsV111() {
    SetKiteSensitivity(cDefaultSensitivity);
    SetHorizonTilt(::HorizonTilt::Off);
}

// Switching the kite control brings back the board choice last made for it. Any kite setting but
// the thumb bar, Invalid included, uses the accelerometer's choice.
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

// Stored as given: keeping to 0..1 is up to the caller, as in the kite sensitivity and bar size
// setters.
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
