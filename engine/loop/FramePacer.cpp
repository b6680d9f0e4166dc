/*
 * Paces frames against deadlines one period apart and measures the rate reached. WaitForFrame is
 * the only place that sleeps and records frame starts; TakeStretch and MeasuredRate work from
 * those records, so they know nothing of a frame until WaitForFrame has run for it.
 */
#include "engine/loop/FramePacer.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace eng {

namespace {
class SteadyClock final : public PacerClock {
public:
    double Now() override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }
    void SleepUntil(double t) override {
        const auto due = std::chrono::steady_clock::time_point(
            std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                std::chrono::duration<double>(t)));
        std::this_thread::sleep_until(due);
    }
};
}  // namespace

PacerClock& PacerClock::Steady() {
    static SteadyClock sClock;
    return sClock;
}

void FramePacer::SetTargetRate(int fps) {
    if (fps < 0) fps = 0;
    if (fps == mFps) return;
    mFps = fps;
    mAnchored = false;
}

double FramePacer::WaitForFrame() {
    double now = mClock->Now();
    if (mFps > 0) {
        const double period = 1.0 / mFps;
        const double next = mDeadline + period;
        if (!mAnchored || now > next + period) {
            // The first frame, or more than a frame behind (a stall): start the deadlines from here
            // rather than run frames back to back to catch up.
            mDeadline = now;
            mAnchored = true;
        } else {
            // A late frame within the limit keeps its slot. At 50 fps with the last deadline at
            // 1.00, a frame at 1.03 does not sleep and takes slot 1.02, so the next is due at 1.04
            // and wins the lost 0.01 s back.
            if (now < next - mLead) {
                mClock->SleepUntil(next - mLead);
                now = mClock->Now();
            }
            mDeadline = next;
        }
    }
    if (mFrames == 0) {
        mFirstStart = now;
        mStretchStart = now;
    } else {
        mSlowestGap = std::max(mSlowestGap, now - mLastStart);
    }
    mLastStart = now;
    ++mFrames;
    ++mStretchFrames;
    return now;
}

bool FramePacer::TakeStretch(double seconds, Stretch& out) {
    const double length = mLastStart - mStretchStart;
    if (mStretchFrames < 2 || length < seconds) return false;
    // The counter holds starts, and n starts span n - 1 periods: 61 starts over 1 s give 60 frames
    // per second.
    out.frames = mStretchFrames - 1;
    out.rate = static_cast<double>(out.frames) / length;
    out.slowest = mSlowestGap;
    // The last frame's start closes this stretch and opens the next.
    mStretchStart = mLastStart;
    mStretchFrames = 1;
    mSlowestGap = 0.0;
    return true;
}

double FramePacer::MeasuredRate() const {
    // Also 0 while no time lies between the first and last start, which avoids dividing by zero.
    if (mFrames < 2 || !(mLastStart > mFirstStart)) return 0.0;
    return static_cast<double>(mFrames - 1) / (mLastStart - mFirstStart);
}

}  // namespace eng
