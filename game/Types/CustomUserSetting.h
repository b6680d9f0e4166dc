#pragma once
// The control-scheme choices the settings screens offer and the control configuration stores. The
// values are stored in preferences: never renumber them.
#include <cstdint>

enum class CustomUserSetting : int32_t {
    KiteControl = 0,
    BoardControl_KiteThumb = 1,
    BoardControl_KiteAccelerometer = 2
};

enum class CustomUserSetting_Options : int32_t {
    Invalid = 0,  // not set (a missing preference reads as 0)
    KiteControl_ThumbBar = 1,
    KiteControl_Accelerometer = 2,
    BoardControl_Accelerometer = 3,  // only with the thumb bar
    BoardControl_EdgingSlider = 4,
    BoardControl_EdgingButtons = 5
};

// How the follow camera's horizon follows the device; Last is a count, never stored.
enum class HorizonTilt : int32_t { Off = 0, Rider = 1, Screen = 2, Last = 3 };
