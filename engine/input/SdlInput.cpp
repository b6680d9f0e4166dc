/*
 * Translates SDL events into calls on the touch and back-key trackers, and sensor, key or stick
 * readings into the tilt. Poll runs PumpEvents and then UpdateTilt. PumpEvents refreshes the
 * screen size first, since mouse and finger points are scaled by it, then sends each event through
 * HandleEvent and at the end updates both trackers once. Impl keeps what must last between events:
 * keys held, stick position, fingers down and open devices. Built without SDL, the class gets
 * empty bodies instead and Available returns false.
 */
#include "engine/input/SdlInput.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"

#if KS_HAVE_SDL2
#include <SDL2/SDL.h>
#endif

namespace eng {

#if KS_HAVE_SDL2

namespace {
// Stick travel ignored around the centre: worn pads rest a little off zero.
constexpr float cStickDeadZone = 0.15f;
// Shares the id range of real fingers, so AllocateFingerId has to pass over it while the mouse
// button is down.
constexpr int cMouseFinger = 0;

// Held states rather than presses, so a key's repeats just write the same value again. The three
// back keys have a flag each because SyncBackKey combines them: letting go of one must not release
// the back key while another is held.
struct Keys {
    bool left = false, right = false, up = false, down = false;
    bool escape = false, platformBack = false, padBack = false;
};

// Arrows and WASD tilt; Escape and the platform's back key are the back key.
void SetKey(Keys& keys, const SDL_Keysym& key, bool down) {
    // Scancodes name positions on the keyboard, so the WASD block stays in one place whatever the
    // layout.
    switch (key.scancode) {
        case SDL_SCANCODE_LEFT:
        case SDL_SCANCODE_A:
            keys.left = down;
            break;
        case SDL_SCANCODE_RIGHT:
        case SDL_SCANCODE_D:
            keys.right = down;
            break;
        case SDL_SCANCODE_UP:
        case SDL_SCANCODE_W:
            keys.up = down;
            break;
        case SDL_SCANCODE_DOWN:
        case SDL_SCANCODE_S:
            keys.down = down;
            break;
        case SDL_SCANCODE_ESCAPE:
            keys.escape = down;
            break;
        case SDL_SCANCODE_AC_BACK:
            keys.platformBack = down;
            break;
        default:
            // Some platforms send the back button with a key code only.
            if (key.sym == SDLK_AC_BACK) keys.platformBack = down;
            break;
    }
}

// A stick axis as -1..1, with the dead zone cut out and the rest stretched to full travel.
float StickValue(Sint16 raw) {
    float v = static_cast<float>(raw) / 32767.0f;
    // Subtracting the dead zone before stretching makes the value start from 0 at its edge instead
    // of jumping to 0.15. A raw 16384 is about 0.5 and gives (0.5 - 0.15) / 0.85 = 0.41; a raw
    // 4000 is about 0.12 and gives 0.
    v = mathf::Abs(v) < cStickDeadZone
            ? 0.0f
            : mathf::Sign(v) * (mathf::Abs(v) - cStickDeadZone) / (1.0f - cStickDeadZone);
    // A raw -32768 divided by 32767 lands slightly below -1.
    return mathf::Clamp(v, -1.0f, 1.0f);
}
}  // namespace

struct SdlInput::Impl {
    bool events = false;   // SDL's event part started by us
    bool pads = false;     // game-pad part started by us
    bool sensors = false;  // sensor part started by us
    SDL_Sensor* accel = nullptr;
    SDL_GameController* pad = nullptr;
    // The instance id that pad events carry, kept to ignore events from other pads; -1 while no
    // pad is open.
    SDL_JoystickID padId = -1;
    float stickX = 0.0f, stickY = 0.0f;  // -1..1, y up
    Keys keys;
    bool backDown = false;  // any of the back keys, as last handed to the tracker
    bool mouseDown = false;
    struct Finger {
        SDL_TouchID device;
        SDL_FingerID finger;
        int id;
    };
    std::vector<Finger> fingers;         // real fingers down
    float scaleX = 1.0f, scaleY = 1.0f;  // pixels per window unit

    // The smallest id that neither the mouse nor a real finger holds. With the mouse down as 0 and
    // one finger down as 1, the next finger gets 2; if finger 1 lifts first, the next one gets 1
    // again. The loop ends because only finitely many ids are in use.
    int AllocateFingerId() const {
        for (int id = 0;; ++id) {
            bool used = mouseDown && id == cMouseFinger;
            for (const Finger& f : fingers) used = used || f.id == id;
            if (!used) return id;
        }
    }
    // Finger ids are matched together with their touch device, as two devices may use the same
    // one. The pointer is into the vector, so it is good only until a finger is added or erased.
    const Finger* FindFinger(SDL_TouchID device, SDL_FingerID finger) const {
        for (const Finger& f : fingers)
            if (f.device == device && f.finger == finger) return &f;
        return nullptr;
    }
    void OpenPad(int deviceIndex) {
        // One pad at a time: while one is open, others are passed over, and so is an added event
        // for the pad that the constructor already opened.
        if (pad || !SDL_IsGameController(deviceIndex)) return;
        pad = SDL_GameControllerOpen(deviceIndex);
        if (pad) padId = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    }
    // An accelerometer outranks a pad, and a pad outranks the keys. Ask again whenever a pad is
    // opened or closed, as the answer is copied into mTiltSource.
    TiltSource Source() const {
        if (accel) return TiltSource::Accelerometer;
        return pad ? TiltSource::Pad : TiltSource::Keys;
    }
    void ClosePad() {
        if (pad) SDL_GameControllerClose(pad);
        pad = nullptr;
        padId = -1;
        // No further events come from a closed pad, so a stick left tilted or a back button left
        // down would otherwise stay that way.
        stickX = stickY = 0.0f;
        keys.padBack = false;
    }
};

SdlInput::SdlInput() : mImpl(std::make_unique<Impl>()) {
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
        log::Error("input", "SDL events could not start");
        return;
    }
    mImpl->events = true;
    // Pads and sensors are optional: a failure here only leaves the flag false, so the destructor
    // doesn't quit a part that was not started.
    mImpl->pads = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    mImpl->sensors = SDL_InitSubSystem(SDL_INIT_SENSOR) == 0;
    if (mImpl->sensors) {
        for (int i = 0; i < SDL_NumSensors(); ++i) {
            if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL) continue;
            mImpl->accel = SDL_SensorOpen(i);
            // A sensor that fails to open is passed over and the next accelerometer is tried.
            if (mImpl->accel) break;
        }
    }
    if (mImpl->pads)
        for (int i = 0; i < SDL_NumJoysticks() && !mImpl->pad; ++i) mImpl->OpenPad(i);
    mTiltSource = mImpl->Source();
    RefreshScreen();
}

SdlInput::~SdlInput() {
    // Devices are closed before the SDL parts they belong to are shut down.
    if (mImpl->accel) SDL_SensorClose(mImpl->accel);
    mImpl->ClosePad();
    if (mImpl->sensors) SDL_QuitSubSystem(SDL_INIT_SENSOR);
    if (mImpl->pads) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    if (mImpl->events) SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

bool SdlInput::Available() const {
    return mImpl->events;
}

bool SdlInput::HasAccelerometer() const {
    return mImpl->accel != nullptr;
}

// Sets the screen size in pixels, the scale from window units to pixels and the DPI. A window 1280
// units wide with 2560 pixels gives scaleX = 2. Without a window the current mode of display 0
// stands in at scale 1, and without SDL's video part size and scale stay as they were.
void SdlInput::RefreshScreen() {
    SDL_Window* window = mWindowId ? SDL_GetWindowFromID(mWindowId) : nullptr;
    if (window) {
        int w = 0, h = 0, pw = 0, ph = 0;
        SDL_GetWindowSize(window, &w, &h);
        SDL_GetWindowSizeInPixels(window, &pw, &ph);
        // A zero size is not taken over: the last good size and scale stay, and the divisions
        // below never see a zero.
        if (w > 0 && h > 0 && pw > 0 && ph > 0) {
            mScreenWidth = pw;
            mScreenHeight = ph;
            mImpl->scaleX = static_cast<float>(pw) / static_cast<float>(w);
            mImpl->scaleY = static_cast<float>(ph) / static_cast<float>(h);
        }
    } else if (SDL_WasInit(SDL_INIT_VIDEO)) {
        SDL_DisplayMode mode;
        if (SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.w > 0 && mode.h > 0) {
            mScreenWidth = mode.w;
            mScreenHeight = mode.h;
        }
        mImpl->scaleX = mImpl->scaleY = 1.0f;
    }
    // Zero stands for unknown, so a value from an earlier display doesn't outlive a failed query.
    mDpi = 0.0f;
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        // SDL returns a negative index on failure; display 0 is used then.
        const int display = window ? std::max(0, SDL_GetWindowDisplayIndex(window)) : 0;
        float diagonal = 0.0f, horizontal = 0.0f, vertical = 0.0f;
        // The screen's height in inches is what the controls size themselves by.
        if (SDL_GetDisplayDPI(display, &diagonal, &horizontal, &vertical) == 0)
            mDpi = vertical > 0.0f ? vertical : (diagonal > 0.0f ? diagonal : 0.0f);
    }
}

void SdlInput::Poll(float unscaledDelta) {
    if (!Available()) return;
    PumpEvents();
    UpdateTilt(unscaledDelta);
}

// Call it once a frame, either directly or through Poll: each call also moves both trackers on by
// a frame, so a second one would replace the touch list and take another queued back-key change.
void SdlInput::PumpEvents() {
    if (!Available()) return;
    RefreshScreen();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (mOnEvent) mOnEvent(&event);
        HandleEvent(&event);
    }
    mTouches.Update();
    mBackKey.Update();
}

// Runs after each event rather than once per pump, so an Escape pressed and released within one
// pump reaches the tracker as two changes. Comparing with backDown passes on only real changes:
// with Escape and a pad's back button both held, releasing one does nothing.
void SdlInput::SyncBackKey() {
    const Keys& k = mImpl->keys;
    const bool down = k.escape || k.platformBack || k.padBack;
    if (down == mImpl->backDown) return;
    mImpl->backDown = down;
    down ? mBackKey.Press() : mBackKey.Release();
}

// Forgets all that is held, since the matching releases may never arrive. If they do come later,
// they are ignored: the finger is no longer found and mouseDown is false. A second call before the
// next update changes nothing more, so going to the background and losing the window's focus may
// both lead here.
void SdlInput::LoseFocus() {
    mTouches.CancelAll();
    mImpl->fingers.clear();
    mImpl->mouseDown = false;
    mImpl->keys = Keys{};
    mImpl->backDown = false;
    mBackKey.ReleaseAll();
    mImpl->stickX = mImpl->stickY = 0.0f;
}

void SdlInput::HandleEvent(const void* raw) {
    const SDL_Event& e = *static_cast<const SDL_Event*>(raw);
    switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            if (mOnQuit) mOnQuit();
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            LoseFocus();
            if (mOnFocus) mOnFocus(false);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            if (mOnFocus) mOnFocus(true);
            break;
        case SDL_WINDOWEVENT:
            HandleWindowEvent(raw);
            break;
        case SDL_DISPLAYEVENT:
            RefreshScreen();
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            SetKey(mImpl->keys, e.key.keysym, e.type == SDL_KEYDOWN);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONUP:
            HandleMouse(raw);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            HandleFinger(raw);
            break;
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
        case SDL_CONTROLLERAXISMOTION:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            HandlePad(raw);
            break;
        default:
            break;
    }
    SyncBackKey();
}

void SdlInput::LearnWindow(uint32_t id) {
    // An id already set is kept. The refresh comes at once so that the event being handled is
    // mapped with the new window's size.
    if (mWindowId == 0 && id != 0 && SDL_GetWindowFromID(id)) {
        mWindowId = id;
        RefreshScreen();
    }
}

void SdlInput::HandleWindowEvent(const void* raw) {
    const SDL_WindowEvent& w = static_cast<const SDL_Event*>(raw)->window;
    LearnWindow(w.windowID);
    switch (w.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            if (mOnFocus) mOnFocus(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            LoseFocus();
            if (mOnFocus) mOnFocus(false);
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            if (w.windowID == mWindowId) {
                // Refreshed before the handler runs, so that it is given the new size.
                RefreshScreen();
                if (mOnResize) mOnResize(mScreenWidth, mScreenHeight);
            }
            break;
        case SDL_WINDOWEVENT_CLOSE:
            if (w.windowID == mWindowId && mOnQuit) mOnQuit();
            break;
        default:
            break;
    }
}

void SdlInput::HandleMouse(const void* raw) {
    const SDL_Event& e = *static_cast<const SDL_Event*>(raw);
    Impl& s = *mImpl;
    // Window units, y down, to pixels, y up: with a height of 1440 and scaleY 2, y = 100 becomes
    // 1440 - 200 = 1240. Scale and height are read at the call, so a window learned just before it
    // counts.
    auto windowPoint = [&](Sint32 x, Sint32 y) {
        return Vector2(static_cast<float>(x) * s.scaleX,
                       static_cast<float>(mScreenHeight) - static_cast<float>(y) * s.scaleY);
    };
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            // SDL also makes mouse events out of touches; those are skipped, or a finger would be
            // counted twice.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            LearnWindow(e.button.windowID);
            if (!s.fingers.empty() || s.mouseDown) break;
            s.mouseDown = true;
            mTouches.Press(cMouseFinger, windowPoint(e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !s.mouseDown) break;
            mTouches.Move(cMouseFinger, windowPoint(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !s.mouseDown)
                break;
            s.mouseDown = false;
            mTouches.Release(cMouseFinger, windowPoint(e.button.x, e.button.y));
            break;
        default:
            break;
    }
}

void SdlInput::HandleFinger(const void* raw) {
    const SDL_Event& e = *static_cast<const SDL_Event*>(raw);
    Impl& s = *mImpl;
    if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;  // the mouse is mapped already
    LearnWindow(e.tfinger.windowID);
    // Finger coordinates are 0..1 across the window, y down.
    const Vector2 p(mathf::Clamp01(e.tfinger.x) * static_cast<float>(mScreenWidth),
                    (1.0f - mathf::Clamp01(e.tfinger.y)) * static_cast<float>(mScreenHeight));
    const Impl::Finger* f = s.FindFinger(e.tfinger.touchId, e.tfinger.fingerId);
    if (e.type == SDL_FINGERDOWN) {
        // A second down for a finger already known keeps its id and position.
        if (f) return;
        const int id = s.AllocateFingerId();
        s.fingers.push_back({e.tfinger.touchId, e.tfinger.fingerId, id});
        mTouches.Press(id, p);
    } else if (f) {
        // Copied because erasing the finger below leaves f dangling.
        const int id = f->id;
        if (e.type == SDL_FINGERMOTION) {
            mTouches.Move(id, p);
        } else {
            mTouches.Release(id, p);
            std::erase_if(s.fingers, [id](const Impl::Finger& g) { return g.id == id; });
        }
    }
}

void SdlInput::HandlePad(const void* raw) {
    const SDL_Event& e = *static_cast<const SDL_Event*>(raw);
    Impl& s = *mImpl;
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // An added event carries a device index, while the other pad events carry an instance
            // id; hence OpenPad here and the comparison with padId below.
            s.OpenPad(e.cdevice.which);
            mTiltSource = s.Source();
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (e.cdevice.which == s.padId) s.ClosePad();
            mTiltSource = s.Source();
            break;
        case SDL_CONTROLLERAXISMOTION: {
            if (e.caxis.which != s.padId) break;
            const float v = StickValue(e.caxis.value);
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) s.stickX = v;
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) s.stickY = -v;  // SDL's stick y grows downward
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (e.cbutton.which == s.padId && e.cbutton.button == SDL_CONTROLLER_BUTTON_BACK)
                s.keys.padBack = e.type == SDL_CONTROLLERBUTTONDOWN;
            break;
        default:
            break;
    }
}

void SdlInput::UpdateTilt(float seconds) {
    Impl& s = *mImpl;
    if (s.accel) {
        float v[3] = {0.0f, 0.0f, 0.0f};
        // If the read fails, the last acceleration stays, and the return below still keeps keys
        // and stick out of it.
        if (SDL_SensorGetData(s.accel, v, 3) == 0) {
            // SDL reports the push that holds the device up (m/s^2, natural portrait axes); the
            // game wants gravity itself, in g, in the axes of the screen as it is turned.
            const float gx = -v[0] / SDL_STANDARD_GRAVITY;
            const float gy = -v[1] / SDL_STANDARD_GRAVITY;
            const float gz = -v[2] / SDL_STANDARD_GRAVITY;
            // In each case a device held upright for its orientation reads gravity as (0, -1, 0).
            // In landscape with gx = -1 and gy = 0, {-gy, gx, gz} gives just that.
            switch (SDL_GetDisplayOrientation(0)) {
                case SDL_ORIENTATION_LANDSCAPE:
                    mAcceleration = {-gy, gx, gz};
                    break;
                case SDL_ORIENTATION_LANDSCAPE_FLIPPED:
                    mAcceleration = {gy, -gx, gz};
                    break;
                case SDL_ORIENTATION_PORTRAIT_FLIPPED:
                    mAcceleration = {-gx, -gy, gz};
                    break;
                default:
                    mAcceleration = {gx, gy, gz};
                    break;
            }
        }
        return;
    }
    // Keys and stick add up, opposite keys cancel, and SetTarget clamps the sum: the right key
    // with the stick at 0.5 makes 1.5, which counts as 1.
    const float x = (s.keys.right ? 1.0f : 0.0f) - (s.keys.left ? 1.0f : 0.0f) + s.stickX;
    const float y = (s.keys.up ? 1.0f : 0.0f) - (s.keys.down ? 1.0f : 0.0f) + s.stickY;
    mTilt.SetTarget(x, y);
    mAcceleration = mTilt.Step(seconds);
}

#else  // built without SDL: a backend that never reports anything

// Empty but defined, because make_unique and the unique_ptr's destructor need a complete type.
struct SdlInput::Impl {};
SdlInput::SdlInput() : mImpl(std::make_unique<Impl>()) {
    log::Warning("input", "Built without SDL: no device input");
    mTiltSource = TiltSource::Keys;  // no sensor to read
}
SdlInput::~SdlInput() = default;
bool SdlInput::Available() const {
    return false;
}
bool SdlInput::HasAccelerometer() const {
    return false;
}
// The trackers aren't updated here either, so polling leaves the touch list and back key
// untouched.
void SdlInput::Poll(float) {}
void SdlInput::PumpEvents() {}
void SdlInput::HandleEvent(const void*) {}
void SdlInput::HandleWindowEvent(const void*) {}
void SdlInput::HandleMouse(const void*) {}
void SdlInput::HandleFinger(const void*) {}
void SdlInput::HandlePad(const void*) {}
void SdlInput::LearnWindow(uint32_t) {}
void SdlInput::RefreshScreen() {}
void SdlInput::LoseFocus() {}
void SdlInput::SyncBackKey() {}
void SdlInput::UpdateTilt(float) {}

#endif

}  // namespace eng
