#pragma once
// Turns a key's presses and releases, as they happen between frames, into what each frame sees:
// held, pressed this frame, released this frame. The changes are queued as they come and each frame
// takes one, so a key pressed and released between two frames is still pressed in one frame and
// released in the next, as a quick tap on the touch screen is.
#include <array>
#include <cstddef>

namespace eng {

class KeyTracker {
public:
    void Press();
    void Release();
    // Focus lost: what is queued is dropped, and a held key is released in the next frame.
    void ReleaseAll();

    // Takes the next queued change for the frame starting.
    void Update();
    bool Held() const { return mHeld; }
    bool Down() const { return mDown; }  // pressed in this frame
    bool Up() const { return mUp; }      // released in this frame

private:
    // Taps queued faster than frames take them: past this many changes the oldest tap is dropped.
    static constexpr std::size_t cMaxQueued = 8;
    bool LastQueued() const;  // held once every queued change is taken
    void Queue(bool press);

    std::array<bool, cMaxQueued> mQueue{};  // true for a press; a ring from mFirst
    std::size_t mFirst = 0;
    std::size_t mCount = 0;
    bool mHeld = false;
    bool mDown = false;
    bool mUp = false;
};

}  // namespace eng
