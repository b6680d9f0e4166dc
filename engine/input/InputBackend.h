#pragma once
// Where the input of a frame comes from: the SDL devices, or a script (tests and tools). A backend
// keeps the state of the current frame; Input reads it.
#include <cstdint>
#include <vector>

#include "engine/input/KeyTracker.h"
#include "engine/input/TouchTracker.h"
#include "engine/math/Vector3.h"

namespace eng {

// What gives the tilt: the device's accelerometer, or on a machine without one (a desktop, where the
// mouse is a finger too) the arrow keys and W A S D, or a game pad's left stick while one is plugged in.
enum class TiltSource : uint8_t { Accelerometer, Keys, Pad };

class InputBackend {
public:
    // Gravity as the device feels it when held in landscape at 45 degrees, screen facing the player:
    // device axes x right, y up the screen, z out of the screen, in g.
    static constexpr Vector3 cNeutralAcceleration{0.0f, -0.70710678f, -0.70710678f};
    static constexpr int cDefaultScreenWidth = 1280;  // pixels, until the device reports its own
    static constexpr int cDefaultScreenHeight = 720;  // pixels

    InputBackend() = default;
    virtual ~InputBackend();
    InputBackend(const InputBackend&) = delete;
    InputBackend& operator=(const InputBackend&) = delete;

    // Reads the devices (or the script) for a new frame of `unscaledDelta` seconds.
    virtual void Poll(float unscaledDelta) = 0;

    const std::vector<Touch>& Touches() const { return mTouches.Touches(); }
    Vector3 Acceleration() const { return mAcceleration; }  // g, device axes
    bool BackKeyHeld() const { return mBackKey.Held(); }
    bool BackKeyPressed() const { return mBackKey.Down(); }  // in this frame
    bool BackKeyReleased() const { return mBackKey.Up(); }   // in this frame
    int ScreenWidth() const { return mScreenWidth; }         // pixels
    int ScreenHeight() const { return mScreenHeight; }       // pixels
    float Dpi() const { return mDpi; }                       // dots per inch; 0 when unknown
    TiltSource GetTiltSource() const { return mTiltSource; }

protected:
    TouchTracker mTouches;
    Vector3 mAcceleration = cNeutralAcceleration;
    KeyTracker mBackKey;
    int mScreenWidth = cDefaultScreenWidth;
    int mScreenHeight = cDefaultScreenHeight;
    float mDpi = 0.0f;
    TiltSource mTiltSource = TiltSource::Accelerometer;
};

}  // namespace eng
