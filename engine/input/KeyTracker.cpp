#include "engine/input/KeyTracker.h"

namespace eng {

bool KeyTracker::LastQueued() const {
    return mCount > 0 ? mQueue[(mFirst + mCount - 1) % cMaxQueued] : mHeld;
}

void KeyTracker::Queue(bool press) {
    if (LastQueued() == press) return;  // a repeat of the key's state (a held key's repeats)
    if (mCount == cMaxQueued) {
        // Changes alternate, so dropping the oldest two keeps the order of the rest.
        mFirst = (mFirst + 2) % cMaxQueued;
        mCount -= 2;
    }
    mQueue[(mFirst + mCount) % cMaxQueued] = press;
    ++mCount;
}

void KeyTracker::Press() {
    Queue(true);
}

void KeyTracker::Release() {
    Queue(false);
}

void KeyTracker::ReleaseAll() {
    mCount = 0;
    if (mHeld) Queue(false);
}

void KeyTracker::Update() {
    mDown = mUp = false;
    if (mCount == 0) return;
    const bool press = mQueue[mFirst];
    mFirst = (mFirst + 1) % cMaxQueued;
    --mCount;
    mHeld = press;
    mDown = press;
    mUp = !press;
}

}  // namespace eng
