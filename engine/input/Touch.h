#pragma once
// One finger on the screen in the current frame.
#include "engine/math/Vector2.h"

namespace eng {

enum class TouchPhase {
    Began,       // first frame of the finger
    Moved,       // moved since the last frame
    Stationary,  // down and not moved since the last frame
    Ended,       // lifted; listed for this one frame, then gone
    Cancelled,   // taken away by the system (focus lost); listed for one frame, then gone
};

struct Touch {
    int fingerId = -1;  // stable while the finger is down; the smallest free id at its start
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;       // pixels, x from the left, y up from the bottom of the screen
    Vector2 deltaPosition;  // pixels moved since the last frame (zero when it began)
};

}  // namespace eng
