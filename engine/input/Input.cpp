/*
 * Static queries forward to one registered backend and answer with fixed fallbacks when there is
 * none, so callers need no null check. Poll refreshes the backend's state, and between polls the
 * queries only read it.
 */
#include "engine/input/Input.h"

#include "engine/core/Log.h"
#include "engine/input/InputBackend.h"
#include "engine/loop/Loop.h"
#include "engine/loop/Time.h"

namespace eng {
namespace {
// Touches() returns a reference, so the empty list must outlive the call.
const std::vector<Touch> cNoTouches;
// Poll before every other hook of the input phase, so they see this frame's devices.
constexpr int cPollHookOrder = -1000;
}  // namespace

InputBackend::~InputBackend() {
    // Destroying a backend that was already replaced leaves its successor registered.
    if (Input::sBackend == this) Input::sBackend = nullptr;
}

void Input::SetBackend(InputBackend* backend) {
    sBackend = backend;
}

int Input::Attach(Loop& loop) {
    // The hook captures no backend: Poll looks it up each frame, so one may be set or swapped
    // after attaching.
    return loop.AddHook(
        Loop::Phase::Input, [] { Poll(Time::UnscaledDeltaTime()); }, cPollHookOrder);
}

void Input::Poll(float unscaledDelta) {
    if (sBackend) sBackend->Poll(unscaledDelta);
}

const std::vector<Touch>& Input::Touches() {
    return sBackend ? sBackend->Touches() : cNoTouches;
}

Touch Input::GetTouch(int index) {
    const std::vector<Touch>& touches = Touches();
    // With two touches, 0 and 1 are valid; -1 and 2 take the error path.
    if (index < 0 || index >= static_cast<int>(touches.size())) {
        log::Error("input", "Touch index out of range");
        Touch none;
        none.phase = TouchPhase::Cancelled;
        return none;
    }
    return touches[static_cast<size_t>(index)];
}

Vector3 Input::Acceleration() {
    return sBackend ? sBackend->Acceleration() : InputBackend::cNeutralAcceleration;
}

bool Input::BackKey() {
    return sBackend && sBackend->BackKeyHeld();
}

bool Input::BackKeyDown() {
    return sBackend && sBackend->BackKeyPressed();
}

bool Input::BackKeyUp() {
    return sBackend && sBackend->BackKeyReleased();
}

int Input::ScreenWidth() {
    return sBackend ? sBackend->ScreenWidth() : InputBackend::cDefaultScreenWidth;
}

int Input::ScreenHeight() {
    return sBackend ? sBackend->ScreenHeight() : InputBackend::cDefaultScreenHeight;
}

float Input::Dpi() {
    // Zero can come from a missing backend or from one that doesn't know its density, so check it
    // before dividing.
    return sBackend ? sBackend->Dpi() : 0.0f;
}

TiltSource Input::GetTiltSource() {
    return sBackend ? sBackend->GetTiltSource() : TiltSource::Accelerometer;
}

}  // namespace eng
