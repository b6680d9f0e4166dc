#pragma once
// Input from a script: tests and recording tools say which fingers are down where, and how the
// device is tilted, before each frame. Phases follow from what changed between polls.
#include "engine/input/InputBackend.h"

namespace eng {

class ScriptedInput : public InputBackend {
public:
    // Finger `fingerId` is down at `position` (pixels, y up); an existing finger moves there and
    // stays down until released.
    void SetTouch(int fingerId, Vector2 position);
    void ReleaseTouch(int fingerId);
    void ReleaseTouch(int fingerId, Vector2 position);
    void CancelTouch(int fingerId);
    void ReleaseAllTouches();
    bool IsTouchDown(int fingerId) const { return mTouches.IsDown(fingerId); }

    void SetAcceleration(Vector3 g) { mAcceleration = g; }  // g, device axes
    // Pressed or released now; the game sees it from the next poll, each change in a frame of its own.
    void SetBackKey(bool held) { held ? mBackKey.Press() : mBackKey.Release(); }
    void SetScreenSize(int width, int height);  // pixels
    void SetDpi(float dpi) { mDpi = dpi < 0.0f ? 0.0f : dpi; }
    // The device the script plays: a phone's accelerometer unless told that keys or a pad stand in.
    void SetTiltSource(TiltSource source) { mTiltSource = source; }

    void Poll(float unscaledDelta) override;

private:
    std::vector<int> mDown;  // finger ids down, for ReleaseAllTouches
};

}  // namespace eng
