#pragma once
// The game's view of the device for the current frame: touches, tilt, the back key and the
// screen. Everything reads one backend, polled once at the start of each frame.
#include <cstdint>
#include <vector>

#include "engine/input/Touch.h"
#include "engine/math/Vector3.h"

namespace eng {

class InputBackend;
class Loop;
enum class TiltSource : uint8_t;

class Input {
public:
    // The backend to read; not owned (a backend clears itself here when destroyed). With none,
    // there are no touches, the tilt is neutral and the screen has the default size.
    static void SetBackend(InputBackend* backend);
    static InputBackend* Backend() { return sBackend; }

    // Adds the hook that polls the backend at the start of every frame of `loop` (with the frame's
    // unscaled time step). Returns the hook id.
    static int Attach(Loop& loop);
    // Polls once; the hook calls it, tools without a loop may call it themselves.
    static void Poll(float unscaledDelta);

    // Touches of this frame in order of first contact; an ended touch is listed for its last frame.
    static const std::vector<Touch>& Touches();
    static int TouchCount() { return static_cast<int>(Touches().size()); }
    // Touch `index` of the list; out of range logs an error and gives a cancelled touch with id -1.
    static Touch GetTouch(int index);

    // Acceleration in g in device axes (x right, y up the screen, z out of the screen).
    static Vector3 Acceleration();
    // The back key (Escape, the platform's back button) is held down; a press shorter than a frame
    // still holds it for one frame.
    static bool BackKey();
    static bool BackKeyDown();  // pressed in this frame
    static bool BackKeyUp();    // released in this frame
    static int ScreenWidth();   // pixels
    static int ScreenHeight();  // pixels
    static float Dpi();         // dots per inch; 0 when unknown
    // What gives the tilt; a real accelerometer when there is no backend (nothing stands in for it).
    static TiltSource GetTiltSource();

private:
    friend class InputBackend;
    static inline InputBackend* sBackend = nullptr;
};

}  // namespace eng
