/*
 * Keeps a record for each finger contact. Calls between frames only change its position or mark it
 * lifted or cancelled; Update turns that into one phase per record and frame, and drops the record
 * one update after its end was listed.
 */
#include "engine/input/TouchTracker.h"

#include <algorithm>

namespace eng {

// Skips contacts that are over, so an id can be pressed again while its old record still waits to
// report Ended; the new press gets its own record.
TouchTracker::Finger* TouchTracker::Active(int fingerId) {
    for (Finger& f : mFingers)
        if (f.id == fingerId && !f.lifted && !f.cancelled && !f.finished) return &f;
    return nullptr;
}

const TouchTracker::Finger* TouchTracker::Active(int fingerId) const {
    return const_cast<TouchTracker*>(this)->Active(fingerId);
}

void TouchTracker::Press(int fingerId, Vector2 position) {
    if (Finger* f = Active(fingerId)) {
        f->position = position;
        return;
    }
    Finger f;
    f.id = fingerId;
    f.position = f.reported = position;
    mFingers.push_back(f);
}

void TouchTracker::Move(int fingerId, Vector2 position) {
    if (Finger* f = Active(fingerId)) f->position = position;
}

void TouchTracker::Release(int fingerId, Vector2 position) {
    if (Finger* f = Active(fingerId)) {
        f->position = position;
        f->lifted = true;
    }
}

void TouchTracker::Release(int fingerId) {
    if (Finger* f = Active(fingerId)) f->lifted = true;
}

void TouchTracker::Cancel(int fingerId) {
    if (Finger* f = Active(fingerId)) f->cancelled = true;
}

void TouchTracker::CancelAll() {
    for (Finger& f : mFingers)
        if (!f.finished && !f.lifted) f.cancelled = true;
}

bool TouchTracker::IsDown(int fingerId) const {
    return Active(fingerId) != nullptr;
}

void TouchTracker::Update() {
    std::erase_if(mFingers, [](const Finger& f) { return f.finished; });
    mTouches.clear();
    for (Finger& f : mFingers) {
        Touch t;
        t.fingerId = f.id;
        t.position = f.position;
        if (!f.listed) {
            // A finger lifted before it was ever listed reports its end next frame.
            t.phase = TouchPhase::Began;
            f.listed = true;
        } else {
            // Ended and Cancelled carry the last movement too. Pressed at x = 10 and released at x
            // = 14 before any update, a finger lists Began at 14 with no delta, then Ended at 14
            // with delta 0.
            t.deltaPosition = f.position - f.reported;
            if (f.cancelled) {
                t.phase = TouchPhase::Cancelled;
                f.finished = true;
            } else if (f.lifted) {
                t.phase = TouchPhase::Ended;
                f.finished = true;
            } else {
                t.phase = t.deltaPosition == Vector2::Zero() ? TouchPhase::Stationary : TouchPhase::Moved;
            }
        }
        f.reported = f.position;
        mTouches.push_back(t);
    }
}

}  // namespace eng
