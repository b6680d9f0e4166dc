#pragma once
// Turns finger downs, moves and lifts (as they happen between frames) into the per-frame touch
// list with phases. A finger that goes down and up between two frames still shows as Began in one
// frame and Ended in the next, so a quick tap is never lost.
#include <vector>

#include "engine/input/Touch.h"

namespace eng {

class TouchTracker {
public:
    // A finger is down at `position` (a finger already down just moves there).
    void Press(int fingerId, Vector2 position);
    void Move(int fingerId, Vector2 position);
    void Release(int fingerId, Vector2 position);
    void Release(int fingerId);  // at its last position
    void Cancel(int fingerId);
    void CancelAll();
    // Down and not yet lifted or cancelled.
    bool IsDown(int fingerId) const;

    // Builds this frame's list from what happened since the last call.
    void Update();
    const std::vector<Touch>& Touches() const { return mTouches; }

private:
    struct Finger {
        int id;
        Vector2 position;     // latest, pixels
        Vector2 reported;     // position in the last list
        bool listed = false;  // has appeared in a list (its Began is out)
        bool lifted = false;  // released, Ended still to report
        bool cancelled = false;
        bool finished = false;  // Ended or Cancelled was reported: drop at the next update
    };
    Finger* Active(int fingerId);
    const Finger* Active(int fingerId) const;

    std::vector<Finger> mFingers;  // in order of first contact
    std::vector<Touch> mTouches;
};

}  // namespace eng
