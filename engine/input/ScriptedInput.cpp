/*
 * Passes a script's touches and back key to the trackers that turn changes into phases, so calls
 * made between polls show up at the next Poll. The ids in mDown follow each press, release and
 * cancel, so that all fingers can be lifted at once.
 */
#include "engine/input/ScriptedInput.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace eng {

void ScriptedInput::SetTouch(int fingerId, Vector2 position) {
    mTouches.Press(fingerId, position);
    if (std::find(mDown.begin(), mDown.end(), fingerId) == mDown.end()) mDown.push_back(fingerId);
}

void ScriptedInput::ReleaseTouch(int fingerId) {
    mTouches.Release(fingerId);
    std::erase(mDown, fingerId);
}

void ScriptedInput::ReleaseTouch(int fingerId, Vector2 position) {
    mTouches.Release(fingerId, position);
    std::erase(mDown, fingerId);
}

void ScriptedInput::CancelTouch(int fingerId) {
    mTouches.Cancel(fingerId);
    std::erase(mDown, fingerId);
}

void ScriptedInput::ReleaseAllTouches() {
    for (int id : mDown) mTouches.Release(id);
    mDown.clear();
}

void ScriptedInput::SetScreenSize(int width, int height) {
    // A refused size leaves both old values in place.
    if (width <= 0 || height <= 0) {
        log::Error("input", "Scripted screen size must be positive");
        return;
    }
    mScreenWidth = width;
    mScreenHeight = height;
}

void ScriptedInput::Poll(float /*unscaledDelta*/) {
    mTouches.Update();
    mBackKey.Update();
}

}  // namespace eng
