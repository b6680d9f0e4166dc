#pragma once
// The stored control configuration: how the kite is steered, how the board is edged for each kite
// choice, the tilt sensitivities, the horizon tilt, and where the thumb bar, the edging widget and
// the trick selector sit (with the bar's size) for each combination of choices. A plain object that
// the profile creates on first use and initialises once; every setter writes its key at once.
#include <string>

#include "engine/core/Event.h"
#include "engine/math/Vector3.h"
#include "game/Types/CustomUserSetting.h"

// Handler type of the layout events: no arguments.
using ControlLayoutEvent = eng::StaticEvent<>;

class ControlParameters {
public:
    // Raised on every write of TrickSelectorOnLeft, also when the value is unchanged.
    static inline ControlLayoutEvent TrickSelectorLayoutChanged;
    // Raised when the per-scheme layouts are first set up over a bar position an older version stored.
    static inline ControlLayoutEvent ReplicatePreV111ControlLayout;
    // Raised on every write of the kite control and once the stored one is read.
    static inline eng::StaticEvent<CustomUserSetting_Options> KiteControlChanged;

    // Reads the stored control settings, writing first-run defaults. Called once by the profile.
    void Initialise();
    // Tells the preference store the type and the values each stored control key is read with
    // (Pallix::DeclareStoredKeys).
    static void DeclareStoredKeys();
    bool Initialised() const { return mInitialised; }
    // Defaults of a first install (sensitivities, legacy bar size, no legacy bar position).
    void SetDefaults();
    // Defaults of the per-scheme settings (kite sensitivity, horizon tilt, layouts).
    void SetDefaultsV111();

    // The display text of a horizon-tilt choice.
    static std::string HorizonTiltText(::HorizonTilt value);

    CustomUserSetting_Options kiteControlSetting() const { return mKiteControl; }
    void SetKiteControlSetting(CustomUserSetting_Options value);
    // The board choice in force: the thumb-bar one while the kite is steered by the bar.
    CustomUserSetting_Options boardControlSetting() const;
    CustomUserSetting_Options boardControlSetting_ThumbBar() const { return mBoardControl_ThumbBar; }
    void SetBoardControlSetting_ThumbBar(CustomUserSetting_Options value);
    CustomUserSetting_Options boardControlSetting_Accelerometer() const {
        return mBoardControl_Accelerometer;
    }
    void SetBoardControlSetting_Accelerometer(CustomUserSetting_Options value);
    float boardSensitivity() const { return mBoardSensitivity; }
    void SetBoardSensitivity(float value);
    float kiteSensitivity() const { return mKiteSensitivity; }
    void SetKiteSensitivity(float value);
    ::HorizonTilt horizonTilt() const { return mHorizonTilt; }
    void SetHorizonTilt(::HorizonTilt value);

    // The layout an older version kept for its one thumb bar.
    float barSize() const { return mBarSize; }
    void SetBarSize(float value);
    eng::Vector3 barPosition() const { return mBarPosition; }
    void SetBarPosition(eng::Vector3 value);
    bool userDefinedBarPosition() const { return mUserDefinedBarPosition; }

    // Thumb bar: world position of the bar model and its size, with board by tilt (BA) or widget (BB).
    eng::Vector3 position_TB_BA() const { return mPosition_TB_BA; }
    void SetPosition_TB_BA(eng::Vector3 value);
    eng::Vector3 position_TB_BB() const { return mPosition_TB_BB; }
    void SetPosition_TB_BB(eng::Vector3 value);
    bool userDefinedPosition_TB_BA() const { return mUserDefinedPosition_TB_BA; }
    bool userDefinedPosition_TB_BB() const { return mUserDefinedPosition_TB_BB; }
    float size_TB_BA() const { return mSize_TB_BA; }
    void SetSize_TB_BA(float value);
    float size_TB_BB() const { return mSize_TB_BB; }
    void SetSize_TB_BB(float value);

    // Edging widget and trick selector: anchored positions, read as (x, y, 0); a write keeps x and y.
    eng::Vector3 position_ESB_KA() const { return mPosition_ESB_KA; }
    void SetPosition_ESB_KA(eng::Vector3 value);
    eng::Vector3 position_ESB_KB() const { return mPosition_ESB_KB; }
    void SetPosition_ESB_KB(eng::Vector3 value);
    eng::Vector3 position_TS_KB_BA() const { return mPosition_TS_KB_BA; }
    void SetPosition_TS_KB_BA(eng::Vector3 value);
    eng::Vector3 position_TS_KB_BB() const { return mPosition_TS_KB_BB; }
    void SetPosition_TS_KB_BB(eng::Vector3 value);
    eng::Vector3 position_TS_KA_BB() const { return mPosition_TS_KA_BB; }
    void SetPosition_TS_KA_BB(eng::Vector3 value);
    bool userDefinedPosition_ESB_KA() const { return mUserDefinedPosition_ESB_KA; }
    bool userDefinedPosition_ESB_KB() const { return mUserDefinedPosition_ESB_KB; }
    bool userDefinedPosition_TS_KB_BA() const { return mUserDefinedPosition_TS_KB_BA; }
    bool userDefinedPosition_TS_KB_BB() const { return mUserDefinedPosition_TS_KB_BB; }
    bool userDefinedPosition_TS_KA_BB() const { return mUserDefinedPosition_TS_KA_BB; }

    // The trick selector sits on the left half of the screen. Not stored.
    bool TrickSelectorOnLeft() const { return mTrickSelectorOnLeftSide; }
    void SetTrickSelectorOnLeft(bool value);

    // The stored text of a vector: each component in the classic decimal form followed by "|".
    static std::string VectorText(const eng::Vector3& v, int components);
    // Parses the first `components` parts of such a text; false when one is missing, not a number
    // or not finite.
    static bool ParseVector(const std::string& text, int components, eng::Vector3& out);

private:
    // One stored position: its defined flag and its vector (zero while undefined).
    void ReadPosition(const char* definedKey, const char* positionKey, int components, bool& defined,
                      eng::Vector3& position);
    void WritePosition(const char* definedKey, const char* positionKey, int components, eng::Vector3 value,
                       bool& defined, eng::Vector3& position);
    // A stored size of 0..1 read through its setter; false when the value was refused.
    bool SetSize(const char* key, float value, float& field);

    bool mInitialised = false;             // Initialise has run
    float mBoardSensitivity = 0.5f;        // 0..1, board tilt sensitivity
    float mBarSize = 0.5f;                 // 0..1, legacy thumb-bar size
    bool mUserDefinedBarPosition = false;  // a legacy bar position was stored
    eng::Vector3 mBarPosition;             // legacy thumb-bar world position
    float mKiteSensitivity = 0.5f;         // 0..1, kite tilt sensitivity
    CustomUserSetting_Options mKiteControl = CustomUserSetting_Options::Invalid;                 // 1 or 2
    CustomUserSetting_Options mBoardControl_Accelerometer = CustomUserSetting_Options::Invalid;  // 4 or 5
    CustomUserSetting_Options mBoardControl_ThumbBar = CustomUserSetting_Options::Invalid;       // 3, 4 or 5
    ::HorizonTilt mHorizonTilt = ::HorizonTilt::Off;
    bool mUserDefinedPosition_TB_BA = false;
    eng::Vector3 mPosition_TB_BA;  // world position of the bar model
    float mSize_TB_BA = 0.5f;      // 0..1
    bool mUserDefinedPosition_TB_BB = false;
    eng::Vector3 mPosition_TB_BB;
    float mSize_TB_BB = 0.5f;
    bool mUserDefinedPosition_ESB_KA = false;
    eng::Vector3 mPosition_ESB_KA;  // anchored interface position, z 0
    bool mUserDefinedPosition_ESB_KB = false;
    eng::Vector3 mPosition_ESB_KB;
    bool mUserDefinedPosition_TS_KB_BA = false;
    eng::Vector3 mPosition_TS_KB_BA;
    bool mUserDefinedPosition_TS_KB_BB = false;
    eng::Vector3 mPosition_TS_KB_BB;
    bool mUserDefinedPosition_TS_KA_BB = false;
    eng::Vector3 mPosition_TS_KA_BB;
    bool mTrickSelectorOnLeftSide = false;  // the trick selector sits on the left half of the screen
};
