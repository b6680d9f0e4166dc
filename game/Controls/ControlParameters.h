#pragma once
// The stored control configuration: how the kite is steered, how the board is edged for each kite
// choice, the tilt sensitivities and the horizon tilt. A plain object that the profile creates on
// first use and initialises once; every setter writes its key at once. The per-scheme layouts of
// the on-screen controls join it with the controls' own work.
#include "engine/core/Event.h"
#include "game/Controls/CustomUserSetting.h"

class ControlParameters {
public:
    // Raised when the per-scheme layouts are first set up over a bar position an older version stored.
    static inline eng::Event<> ReplicatePreV111ControlLayout;

    // Reads the stored control settings, writing first-run defaults. Called once by the profile.
    void Initialise();
    bool Initialised() const { return mInitialised; }
    // Defaults of a first install (sensitivities, legacy bar size, no legacy bar position).
    void SetDefaults();
    // Defaults of the per-scheme settings (kite sensitivity, horizon tilt).
    void SetDefaultsV111();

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
    float barSize() const { return mBarSize; }
    void SetBarSize(float value);
    ::HorizonTilt horizonTilt() const { return mHorizonTilt; }
    void SetHorizonTilt(::HorizonTilt value);

private:
    bool mInitialised = false;             // Initialise has run
    float mBoardSensitivity = 0.5f;        // 0..1, board tilt sensitivity
    float mBarSize = 0.5f;                 // 0..1, legacy thumb-bar size
    bool mUserDefinedBarPosition = false;  // a legacy bar position was stored
    float mKiteSensitivity = 0.5f;         // 0..1, kite tilt sensitivity
    CustomUserSetting_Options mKiteControl = CustomUserSetting_Options::Invalid;
    CustomUserSetting_Options mBoardControl_Accelerometer = CustomUserSetting_Options::Invalid;  // 4 or 5
    CustomUserSetting_Options mBoardControl_ThumbBar = CustomUserSetting_Options::Invalid;       // 3, 4 or 5
    ::HorizonTilt mHorizonTilt = ::HorizonTilt::Off;
};
