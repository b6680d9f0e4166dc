/*
 * Keeps the player's control settings and control layouts in fields and mirrors them in
 * ProfilePrefs. Initialise loads them in two generations, first the legacy single-bar settings and
 * then the per-scheme ones, writing defaults for a generation the profile does not have yet.
 * ReadUnit, ReadChoice and ReadPosition bring bad stored values back into range or to not set,
 * while the setters write the field and its key together. DeclareStoredKeys describes the same
 * keys to ProfilePrefs and has to agree with what the readers accept. Other code learns of changes
 * through the events raised here.
 */
#include "game/Shared/ControlParameters.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/loc/Localization.h"
#include "game/Shared/ProfilePrefs.h"

namespace {
// These strings are the keys in players' stored profiles, so their spelling has to stay as it is.
// With another text for cConfigured, an existing player would read as a first install and have the
// legacy settings overwritten with defaults.
constexpr const char* cConfigured = "ControlConfigfured";
constexpr const char* cConfiguredV111 = "ControlConfigfuredV111";
constexpr const char* cBoardSensitivity = "BoardSensitivity";
constexpr const char* cKiteSensitivity = "KiteSensitivity";
constexpr const char* cBarSize = "BarSize";
constexpr const char* cBarPositionDefined = "BarPositionDefined";
constexpr const char* cBarPosition = "BarPosition";
constexpr const char* cHorizonTilt = "HorizonTilt";
constexpr const char* cKiteControl = "KiteControlSetting";
constexpr const char* cBoardControlThumbBar = "BoardControlSetting_ThumbBar";
constexpr const char* cBoardControlAccelerometer = "BoardControlSetting_Accelerometer";
// A position takes two keys: a flag that says whether it was ever placed, and the vector text,
// which is read only when the flag is set. The TB layouts hold world positions and have a size
// too; the ESB and TS ones hold interface positions without a size.
constexpr const char* cDefined_TB_BA = "PositionDefined_TB_BA";
constexpr const char* cPosition_TB_BA = "Position_TB_BA";
constexpr const char* cSize_TB_BA = "Size_TB_BA";
constexpr const char* cDefined_TB_BB = "PositionDefined_TB_BB";
constexpr const char* cPosition_TB_BB = "Position_TB_BB";
constexpr const char* cSize_TB_BB = "Size_TB_BB";
constexpr const char* cDefined_ESB_KA = "PositionDefined_ESB_KA";
constexpr const char* cPosition_ESB_KA = "Position_ESB_KA";
constexpr const char* cDefined_ESB_KB = "PositionDefined_ESB_KB";
constexpr const char* cPosition_ESB_KB = "Position_ESB_KB";
constexpr const char* cDefined_TS_KB_BA = "PositionDefined_TS_KB_BA";
constexpr const char* cPosition_TS_KB_BA = "Position_TS_KB_BA";
constexpr const char* cDefined_TS_KB_BB = "PositionDefined_TS_KB_BB";
constexpr const char* cPosition_TS_KB_BB = "Position_TS_KB_BB";
constexpr const char* cDefined_TS_KA_BB = "PositionDefined_TS_KA_BB";
constexpr const char* cPosition_TS_KA_BB = "Position_TS_KA_BB";

constexpr int cWorldVector = 3;      // components of a world position
constexpr int cInterfaceVector = 2;  // components of an anchored interface position

// Serves both as the fallback for a missing key and as the value the defaults write, so the two
// cases give the same setting.
constexpr float cDefaultSensitivity = 0.5f;  // 0..1, the middle of the slider
constexpr float cDefaultBarSize = 0.5f;      // 0..1, the middle of the size range

// A stored 0..1 value is outside input: the tilt maths divide by ranges built from it, so a value
// past either end is clamped and written back.
float ReadUnit(const char* key, float fallback) {
    const float stored = ProfilePrefs::GetFloat(key, fallback);
    // A stored 1.4 becomes 1.0 and is written back, so the next start finds a value in range and
    // logs nothing.
    const float clamped = std::clamp(stored, 0.0f, 1.0f);
    if (clamped != stored) {
        eng::log::Error("controls", "Stored setting outside 0..1 - clamped");
        ProfilePrefs::SetFloat(key, clamped);
    }
    return clamped;
}

// A stored choice outside its set reads as not set (and is written so), so the default applies.
CustomUserSetting_Options ReadChoice(const char* key, CustomUserSetting_Options first,
                                     CustomUserSetting_Options last) {
    // Not set is a normal state of a choice, so it is taken out before the range check, which is
    // there for values that are wrong.
    if (ProfilePrefs::GetInt(key) == static_cast<int>(CustomUserSetting_Options::Invalid))
        return CustomUserSetting_Options::Invalid;
    // The check is a plain range, so the choices of one key have to keep consecutive values in the
    // enumeration, from first to last.
    return static_cast<CustomUserSetting_Options>(
        ProfilePrefs::GetIntInRange(key, static_cast<int>(first), static_cast<int>(last),
                                    static_cast<int>(CustomUserSetting_Options::Invalid)));
}
}  // namespace

// Writes each component followed by a bar, the last one included: x 1.5 and y -2 with two
// components give "1.5|-2|". ParseVector relies on that closing bar.
std::string ControlParameters::VectorText(const eng::Vector3& v, int components) {
    std::string text;
    for (int i = 0; i < components; ++i) {
        // to_chars writes the shortest text that reads back as the same float, which takes far
        // fewer than 32 characters.
        char buffer[32];
        // to_chars ignores the global locale: a comma-decimal device still writes "0.5".
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, v[i]);
        text.append(buffer, result.ptr);
        text += '|';
    }
    return text;
}

// Reads the form VectorText writes. With two components "0.5|-2|" gives x 0.5 and y -2, while
// "0.5|-2" fails for want of the closing bar. Text after the last bar needed is not looked at.
bool ControlParameters::ParseVector(const std::string& text, int components, eng::Vector3& out) {
    eng::Vector3 parsed;
    std::string_view rest = text;
    for (int i = 0; i < components; ++i) {
        const std::size_t bar = rest.find('|');
        if (bar == std::string_view::npos) return false;
        const std::string_view part = rest.substr(0, bar);
        float value = 0.0f;
        const auto result = std::from_chars(part.data(), part.data() + part.size(), value);
        // The number has to fill the whole part: "1.5x" stops early and an empty part has no
        // number, so both fail. from_chars accepts "inf" and "nan", hence the separate test for a
        // finite value.
        if (result.ec != std::errc{} || result.ptr != part.data() + part.size() || !std::isfinite(value))
            return false;
        parsed[i] = value;
        rest.remove_prefix(bar + 1);
    }
    // Assigned only once every component has been read, so a failure leaves the caller's vector as
    // it was.
    out = parsed;
    return true;
}

// The ranges and tests here repeat those Initialise reads with, so a change to a setting's range
// or to a vector's component count has to be made in both places.
void ControlParameters::DeclareStoredKeys() {
    for (const char* key :
         {cConfigured, cConfiguredV111, cBarPositionDefined, cDefined_TB_BA, cDefined_TB_BB, cDefined_ESB_KA,
          cDefined_ESB_KB, cDefined_TS_KB_BA, cDefined_TS_KB_BB, cDefined_TS_KA_BB})
        ProfilePrefs::DeclareBool(key);
    // The 0..1 values ReadUnit takes as they are.
    for (const char* key : {cBoardSensitivity, cKiteSensitivity, cBarSize, cSize_TB_BA, cSize_TB_BB})
        ProfilePrefs::DeclareFloat(key, 0.0f, 1.0f);
    // Not set, or one of the choices ReadChoice takes for the key.
    const auto choice = [](const char* key, CustomUserSetting_Options first, CustomUserSetting_Options last) {
        // The bounds are copied into the test, since the parameters they come from are gone once
        // this helper returns.
        ProfilePrefs::DeclareInt(
            key, [first = static_cast<int>(first), last = static_cast<int>(last)](int v) {
                return v == static_cast<int>(CustomUserSetting_Options::Invalid) || (v >= first && v <= last);
            });
    };
    choice(cKiteControl, CustomUserSetting_Options::KiteControl_ThumbBar,
           CustomUserSetting_Options::KiteControl_Accelerometer);
    choice(cBoardControlThumbBar, CustomUserSetting_Options::BoardControl_Accelerometer,
           CustomUserSetting_Options::BoardControl_EdgingButtons);
    // Starts at EdgingSlider, not at BoardControl_Accelerometer as for the thumb bar: tilting is
    // no board choice while it steers the kite.
    choice(cBoardControlAccelerometer, CustomUserSetting_Options::BoardControl_EdgingSlider,
           CustomUserSetting_Options::BoardControl_EdgingButtons);
    ProfilePrefs::DeclareInt(cHorizonTilt, static_cast<int>(::HorizonTilt::Off),
                             static_cast<int>(::HorizonTilt::Last) - 1);
    // Positions: a vector text ParseVector reads back, of a world position or an interface one.
    const auto position = [](const char* key, int components) {
        // Uses ParseVector itself as the test, so a text that passes here is one ReadPosition can
        // read.
        ProfilePrefs::DeclareString(key, [components](std::string_view text) {
            eng::Vector3 parsed;
            return ParseVector(std::string(text), components, parsed);
        });
    };
    for (const char* key : {cBarPosition, cPosition_TB_BA, cPosition_TB_BB}) position(key, cWorldVector);
    for (const char* key :
         {cPosition_ESB_KA, cPosition_ESB_KB, cPosition_TS_KB_BA, cPosition_TS_KB_BB, cPosition_TS_KA_BB})
        position(key, cInterfaceVector);
}

// Two stored flags tell three kinds of player apart: neither set is a first install, cConfigured
// alone is someone coming from an older version, and both set is a profile already converted. The
// first flag is read into firstInstall before it is set below, because the choice of default
// controls at the end still depends on it. The legacy part has to run first, as the per-scheme
// defaults are built from the bar it loads.
void ControlParameters::Initialise() {
    // Which install this is and its legacy layout.
    const bool firstInstall = !ProfilePrefs::GetBool(cConfigured);
    if (!firstInstall) {
        mBoardSensitivity = ReadUnit(cBoardSensitivity, cDefaultSensitivity);
        mBarSize = ReadUnit(cBarSize, cDefaultBarSize);
        ReadPosition(cBarPositionDefined, cBarPosition, cWorldVector, mUserDefinedBarPosition, mBarPosition);
    } else {
        SetDefaults();
        ProfilePrefs::SetBool(cConfigured, true);
    }

    // The stored choices are read before the replication below can run: it saves and restores them.
    mKiteControl = ReadChoice(cKiteControl, CustomUserSetting_Options::KiteControl_ThumbBar,
                              CustomUserSetting_Options::KiteControl_Accelerometer);
    mBoardControl_ThumbBar =
        ReadChoice(cBoardControlThumbBar, CustomUserSetting_Options::BoardControl_Accelerometer,
                   CustomUserSetting_Options::BoardControl_EdgingButtons);
    mBoardControl_Accelerometer =
        ReadChoice(cBoardControlAccelerometer, CustomUserSetting_Options::BoardControl_EdgingSlider,
                   CustomUserSetting_Options::BoardControl_EdgingButtons);

    // The per-scheme settings and layouts.
    if (ProfilePrefs::GetBool(cConfiguredV111)) {
        mKiteSensitivity = ReadUnit(cKiteSensitivity, cDefaultSensitivity);
        // Last is a count, never a setting.
        mHorizonTilt = static_cast<::HorizonTilt>(ProfilePrefs::GetIntInRange(
            cHorizonTilt, static_cast<int>(::HorizonTilt::Off), static_cast<int>(::HorizonTilt::Last) - 1,
            static_cast<int>(::HorizonTilt::Off)));
        ReadPosition(cDefined_ESB_KA, cPosition_ESB_KA, cInterfaceVector, mUserDefinedPosition_ESB_KA,
                     mPosition_ESB_KA);
        ReadPosition(cDefined_ESB_KB, cPosition_ESB_KB, cInterfaceVector, mUserDefinedPosition_ESB_KB,
                     mPosition_ESB_KB);
        ReadPosition(cDefined_TS_KB_BA, cPosition_TS_KB_BA, cInterfaceVector, mUserDefinedPosition_TS_KB_BA,
                     mPosition_TS_KB_BA);
        ReadPosition(cDefined_TS_KB_BB, cPosition_TS_KB_BB, cInterfaceVector, mUserDefinedPosition_TS_KB_BB,
                     mPosition_TS_KB_BB);
        ReadPosition(cDefined_TS_KA_BB, cPosition_TS_KA_BB, cInterfaceVector, mUserDefinedPosition_TS_KA_BB,
                     mPosition_TS_KA_BB);
        // Goes through the setter, which stores the size again; ReadUnit has already brought it
        // into the range SetSize accepts.
        SetSize_TB_BA(ReadUnit(cSize_TB_BA, cDefaultBarSize));
        SetSize_TB_BB(ReadUnit(cSize_TB_BB, cDefaultBarSize));
        ReadPosition(cDefined_TB_BA, cPosition_TB_BA, cWorldVector, mUserDefinedPosition_TB_BA,
                     mPosition_TB_BA);
        ReadPosition(cDefined_TB_BB, cPosition_TB_BB, cWorldVector, mUserDefinedPosition_TB_BB,
                     mPosition_TB_BB);
    } else {
        // Copies mBarSize and, if the bar was placed, mBarPosition, so both must hold their final
        // values by now.
        SetDefaultsV111();
        ProfilePrefs::SetBool(cConfiguredV111, true);
        // Raised only for a player who had placed the bar in an older version; on a first install
        // SetDefaults has just cleared the flag. The setters have already stored the copied layout
        // when listeners are called.
        if (mUserDefinedBarPosition) ReplicatePreV111ControlLayout.Raise();
    }

    // A new player steers by tilting; someone who played an older version keeps the thumb bar.
    if (mKiteControl == CustomUserSetting_Options::Invalid)
        SetKiteControlSetting(firstInstall ? CustomUserSetting_Options::KiteControl_Accelerometer
                                           : CustomUserSetting_Options::KiteControl_ThumbBar);
    // The board choice is kept for each kite control. A first install starts on tilt, so the
    // slider set here shows only once the player changes to the thumb bar.
    if (mBoardControl_ThumbBar == CustomUserSetting_Options::Invalid)
        SetBoardControlSetting_ThumbBar(firstInstall ? CustomUserSetting_Options::BoardControl_EdgingSlider
                                                     : CustomUserSetting_Options::BoardControl_Accelerometer);
    if (mBoardControl_Accelerometer == CustomUserSetting_Options::Invalid)
        SetBoardControlSetting_Accelerometer(CustomUserSetting_Options::BoardControl_EdgingSlider);
    mInitialised = true;
    // A profile without a kite choice has already raised this event through SetKiteControlSetting,
    // at a point where the board choices could still be unset. This raise comes after every
    // setting has its value, so listeners end up with the complete state.
    KiteControlChanged.Raise(mKiteControl);
}

// Covers the legacy settings alone; SetDefaultsV111 does the per-scheme ones and builds on the
// values set here.
void ControlParameters::SetDefaults() {
    SetBoardSensitivity(cDefaultSensitivity);
    SetBarSize(cDefaultBarSize);
    mBarPosition = eng::Vector3::Zero();
    mUserDefinedBarPosition = false;
    // Clearing the flag is enough: ReadPosition does not look at the position text without it.
    ProfilePrefs::SetBool(cBarPositionDefined, false);
}

// Needs the legacy bar position, its flag and the bar size already loaded or defaulted, because
// they are the starting values for both thumb bar layouts.
void ControlParameters::SetDefaultsV111() {
    SetKiteSensitivity(cDefaultSensitivity);
    SetHorizonTilt(::HorizonTilt::Off);
    // Undefined positions are not written: each control stores its default the first time it is laid
    // out for a scheme.
    const auto clear = [](const char* definedKey, bool& defined, eng::Vector3& position) {
        defined = false;
        position = eng::Vector3::Zero();
        ProfilePrefs::SetBool(definedKey, false);
    };
    clear(cDefined_ESB_KA, mUserDefinedPosition_ESB_KA, mPosition_ESB_KA);
    clear(cDefined_ESB_KB, mUserDefinedPosition_ESB_KB, mPosition_ESB_KB);
    clear(cDefined_TS_KB_BA, mUserDefinedPosition_TS_KB_BA, mPosition_TS_KB_BA);
    clear(cDefined_TS_KB_BB, mUserDefinedPosition_TS_KB_BB, mPosition_TS_KB_BB);
    clear(cDefined_TS_KA_BB, mUserDefinedPosition_TS_KA_BB, mPosition_TS_KA_BB);
    // The one bar an older version stored becomes the bar of both board schemes.
    if (mUserDefinedBarPosition) {
        // The setters also mark the positions as placed, so the copied bar is kept and not
        // replaced by a default layout.
        SetPosition_TB_BA(mBarPosition);
        SetPosition_TB_BB(mBarPosition);
    } else {
        clear(cDefined_TB_BA, mUserDefinedPosition_TB_BA, mPosition_TB_BA);
        clear(cDefined_TB_BB, mUserDefinedPosition_TB_BB, mPosition_TB_BB);
    }
    // Done whether or not the bar was ever moved: an older player's size of 0.8 goes to both
    // schemes, and a first install passes on the 0.5 from SetDefaults.
    SetSize_TB_BA(mBarSize);
    SetSize_TB_BB(mBarSize);
}

// The default case takes Last, which is a count, and any value outside the enumeration. A new tilt
// setting needs its own case here, or it shows as "Unknown" and logs an error.
std::string ControlParameters::HorizonTiltText(::HorizonTilt value) {
    switch (value) {
        case ::HorizonTilt::Off:
            return eng::Localization::Translate("ButtonOff");
        case ::HorizonTilt::Rider:
            return eng::Localization::Translate("Preferences/HorizonTiltRider");
        case ::HorizonTilt::Screen:
            return eng::Localization::Translate("Preferences/HorizonTiltScreen");
        default:
            eng::log::Error("controls", "Unknown horizon tilt");
            return "Unknown";
    }
}

// Sets both outputs on every path: either the flag is true and the position was parsed, or the
// flag is false and the position is zero.
void ControlParameters::ReadPosition(const char* definedKey, const char* positionKey, int components,
                                     bool& defined, eng::Vector3& position) {
    position = eng::Vector3::Zero();
    defined = ProfilePrefs::GetBool(definedKey);
    if (!defined) return;
    if (ParseVector(ProfilePrefs::GetString(positionKey), components, position)) return;
    // Read as never placed: the control stores its default the next time it is laid out.
    eng::log::Error("controls", "Stored control position is not a vector - the default is used");
    position = eng::Vector3::Zero();
    defined = false;
    // The flag is cleared in the store too, so the bad text is reported once and not at every
    // start.
    ProfilePrefs::SetBool(definedKey, false);
}

// The single way a position is stored: field, flag and both keys change together, so the setters
// below differ only in their keys, fields and component count.
void ControlParameters::WritePosition(const char* definedKey, const char* positionKey, int components,
                                      eng::Vector3 value, bool& defined, eng::Vector3& position) {
    // Only x and y of an interface position are stored. Dropping z here keeps the field from
    // holding a depth that would be gone after the next load.
    if (components == cInterfaceVector) value.z = 0.0f;
    position = value;
    defined = true;
    ProfilePrefs::SetString(positionKey, VectorText(value, components));
    ProfilePrefs::SetBool(definedKey, true);
}

bool ControlParameters::SetSize(const char* key, float value, float& field) {
    // Written as a negated range so that NaN is refused too: its comparisons are false, and a test
    // for below 0 or above 1 would let it through. A refused size leaves the field and the stored
    // value as they were.
    if (!(value >= 0.0f && value <= 1.0f)) {
        eng::log::Error("controls", "BarSize is invalid!");
        return false;
    }
    field = value;
    ProfilePrefs::SetFloat(key, value);
    return true;
}

// Each kite control remembers its own board choice, so changing the kite control and back brings
// the earlier board control back. A kite control other than the thumb bar, Invalid included, gives
// the accelerometer's choice.
CustomUserSetting_Options ControlParameters::boardControlSetting() const {
    return mKiteControl == CustomUserSetting_Options::KiteControl_ThumbBar ? mBoardControl_ThumbBar
                                                                           : mBoardControl_Accelerometer;
}

// The field is set before the event goes out, so a listener that asks boardControlSetting gets the
// answer for the new kite control.
void ControlParameters::SetKiteControlSetting(CustomUserSetting_Options value) {
    mKiteControl = value;
    ProfilePrefs::SetInt(cKiteControl, static_cast<int>(value));
    KiteControlChanged.Raise(value);
}

// Takes effect in boardControlSetting only while the kite is on the thumb bar. No event is raised
// for a board choice.
void ControlParameters::SetBoardControlSetting_ThumbBar(CustomUserSetting_Options value) {
    mBoardControl_ThumbBar = value;
    ProfilePrefs::SetInt(cBoardControlThumbBar, static_cast<int>(value));
}

void ControlParameters::SetBoardControlSetting_Accelerometer(CustomUserSetting_Options value) {
    mBoardControl_Accelerometer = value;
    ProfilePrefs::SetInt(cBoardControlAccelerometer, static_cast<int>(value));
}

// Takes 0 to 1, the range ReadUnit and DeclareStoredKeys hold this key to; keeping to it is the
// caller's part.
void ControlParameters::SetBoardSensitivity(float value) {
    mBoardSensitivity = value;
    ProfilePrefs::SetFloat(cBoardSensitivity, value);
}

void ControlParameters::SetKiteSensitivity(float value) {
    mKiteSensitivity = value;
    ProfilePrefs::SetFloat(cKiteSensitivity, value);
}

// Takes a real setting, not Last, which both the stored range and HorizonTiltText leave out.
void ControlParameters::SetHorizonTilt(::HorizonTilt value) {
    mHorizonTilt = value;
    ProfilePrefs::SetInt(cHorizonTilt, static_cast<int>(value));
}

// SetSize's result is dropped: a size outside 0 to 1 is logged and the bar keeps the one it had.
void ControlParameters::SetBarSize(float value) {
    SetSize(cBarSize, value, mBarSize);
}

// This is the legacy bar. SetDefaultsV111 copies it to the two schemes when a profile is
// converted, so a later change here does not move theirs.
void ControlParameters::SetBarPosition(eng::Vector3 value) {
    WritePosition(cBarPositionDefined, cBarPosition, cWorldVector, value, mUserDefinedBarPosition,
                  mBarPosition);
}

// A world position, stored with all three components; z counts here, unlike in the ESB and TS
// layouts.
void ControlParameters::SetPosition_TB_BA(eng::Vector3 value) {
    WritePosition(cDefined_TB_BA, cPosition_TB_BA, cWorldVector, value, mUserDefinedPosition_TB_BA,
                  mPosition_TB_BA);
}

void ControlParameters::SetPosition_TB_BB(eng::Vector3 value) {
    WritePosition(cDefined_TB_BB, cPosition_TB_BB, cWorldVector, value, mUserDefinedPosition_TB_BB,
                  mPosition_TB_BB);
}

void ControlParameters::SetSize_TB_BA(float value) {
    SetSize(cSize_TB_BA, value, mSize_TB_BA);
}

void ControlParameters::SetSize_TB_BB(float value) {
    SetSize(cSize_TB_BB, value, mSize_TB_BB);
}

// An interface position: the z passed in is replaced by 0 before it is kept.
void ControlParameters::SetPosition_ESB_KA(eng::Vector3 value) {
    WritePosition(cDefined_ESB_KA, cPosition_ESB_KA, cInterfaceVector, value, mUserDefinedPosition_ESB_KA,
                  mPosition_ESB_KA);
}

void ControlParameters::SetPosition_ESB_KB(eng::Vector3 value) {
    WritePosition(cDefined_ESB_KB, cPosition_ESB_KB, cInterfaceVector, value, mUserDefinedPosition_ESB_KB,
                  mPosition_ESB_KB);
}

void ControlParameters::SetPosition_TS_KB_BA(eng::Vector3 value) {
    WritePosition(cDefined_TS_KB_BA, cPosition_TS_KB_BA, cInterfaceVector, value,
                  mUserDefinedPosition_TS_KB_BA, mPosition_TS_KB_BA);
}

void ControlParameters::SetPosition_TS_KB_BB(eng::Vector3 value) {
    WritePosition(cDefined_TS_KB_BB, cPosition_TS_KB_BB, cInterfaceVector, value,
                  mUserDefinedPosition_TS_KB_BB, mPosition_TS_KB_BB);
}

void ControlParameters::SetPosition_TS_KA_BB(eng::Vector3 value) {
    WritePosition(cDefined_TS_KA_BB, cPosition_TS_KA_BB, cInterfaceVector, value,
                  mUserDefinedPosition_TS_KA_BB, mPosition_TS_KA_BB);
}

// Held in the field alone and not written to ProfilePrefs here. The event is raised even when the
// side stays the same, and after the field is set, so listeners can read the new side from it.
void ControlParameters::SetTrickSelectorOnLeft(bool value) {
    mTrickSelectorOnLeftSide = value;
    TrickSelectorLayoutChanged.Raise();
}
