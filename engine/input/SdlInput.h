#pragma once
// Input from SDL, and the one place that pumps SDL's event queue. Each poll handles every pending
// event: touch-screen fingers; the left mouse button as finger 0 while no real finger is down;
// keys; game pads; window and application events, handed on through the handlers below. The tilt
// comes from a real accelerometer when SDL finds one, otherwise from the arrow keys / WASD or a
// game pad's left stick through a TiltEmulator. Escape, the platform back key and a game pad's
// back button are the back key.
//
// SDL's video part is the window's business: without it there are no mouse, key or window
// events, and the screen falls back to the default size.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/input/InputBackend.h"
#include "engine/input/TiltEmulator.h"

namespace eng {

class SdlInput : public InputBackend {
public:
    // Starts SDL's event, game-pad and sensor parts (the latter two when the machine has them).
    SdlInput();
    ~SdlInput() override;

    // False when the engine was built without SDL or SDL's events could not start; polling then
    // does nothing.
    bool Available() const;

    // PumpEvents, then the tilt for a frame of `unscaledDelta` seconds.
    void Poll(float unscaledDelta) override;
    // Handles every pending SDL event.
    void PumpEvents();

    // The application asked to close (window closed, system quit).
    void SetQuitHandler(std::function<void()> fn) { mOnQuit = std::move(fn); }
    // The application gained (true) or lost (false) focus; touches are cancelled and keys released
    // on a loss.
    void SetFocusHandler(std::function<void(bool)> fn) { mOnFocus = std::move(fn); }
    // The window's drawable size changed, in pixels.
    void SetResizeHandler(std::function<void(int, int)> fn) { mOnResize = std::move(fn); }
    // Every SDL event, before it is handled here (the argument points at an SDL_Event).
    void SetEventHandler(std::function<void(const void*)> fn) { mOnEvent = std::move(fn); }

    // The window whose size and coordinates the touches use (its SDL window id). Without one the
    // first window an event names is used.
    void SetWindowId(uint32_t id) { mWindowId = id; }
    uint32_t WindowId() const { return mWindowId; }

    bool HasAccelerometer() const;
    const TiltEmulator& Tilt() const { return mTilt; }

private:
    struct Impl;
    void HandleEvent(const void* event);
    // The parts of HandleEvent by kind of event (each argument points at an SDL_Event).
    void HandleWindowEvent(const void* event);
    void HandleMouse(const void* event);
    void HandleFinger(const void* event);
    void HandlePad(const void* event);
    // Adopts the first window an event names when none was set.
    void LearnWindow(uint32_t id);
    void RefreshScreen();
    void LoseFocus();
    // Hands a change of the back keys (Escape, the platform's, a pad's) to the tracker as it comes.
    void SyncBackKey();
    void UpdateTilt(float seconds);

    std::unique_ptr<Impl> mImpl;
    TiltEmulator mTilt;
    uint32_t mWindowId = 0;
    std::function<void()> mOnQuit;
    std::function<void(bool)> mOnFocus;
    std::function<void(int, int)> mOnResize;
    std::function<void(const void*)> mOnEvent;
};

}  // namespace eng
