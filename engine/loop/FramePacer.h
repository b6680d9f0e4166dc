#pragma once
// Holds a windowed run to the target frame rate. Frames are paced against a running deadline (the
// first frame's start plus whole frame periods), not against each frame's own start, so that the
// time a sleep overruns is taken back by the next frame instead of adding up. Where the display's
// vsync paces the swaps, the pacer wakes a little before the deadline and leaves the rest to the
// swap. The clock is injected, so tests pace on a fake one.
#include <cstdint>

namespace eng {

class PacerClock {
public:
    virtual ~PacerClock() = default;
    virtual double Now() = 0;               // s, monotonic
    virtual void SleepUntil(double t) = 0;  // s; may wake late, never early
    // The process's steady clock.
    static PacerClock& Steady();
};

class FramePacer {
public:
    explicit FramePacer(PacerClock& clock) : mClock(&clock) {}

    // Frames per second; 0 or less: no cap. A change starts a new run of deadlines.
    void SetTargetRate(int fps);
    // s before each deadline at which to wake when the display's vsync does the last wait (0: none).
    void SetLeadTime(double seconds) { mLead = seconds > 0.0 ? seconds : 0.0; }

    // Call at the start of each frame: waits for the frame's slot and returns the time it starts.
    double WaitForFrame();

    // Frames per second from the first frame's start to the last one's.
    double MeasuredRate() const;
    int64_t Frames() const { return mFrames; }

    // One stretch of the run: its frames per second and its longest gap between frame starts.
    struct Stretch {
        double rate = 0.0;     // frames per second
        double slowest = 0.0;  // s
        int64_t frames = 0;
    };
    // Once the stretch since the last one taken (or the first frame) has lasted `seconds`, gives it
    // and starts the next; false before that. A slow patch shows while the run goes on.
    bool TakeStretch(double seconds, Stretch& out);

private:
    PacerClock* mClock;
    int mFps = 0;
    double mLead = 0.0;
    double mDeadline = 0.0;  // s, the start slot of the last frame
    double mFirstStart = 0.0;
    double mLastStart = 0.0;
    int64_t mFrames = 0;
    bool mAnchored = false;
    double mStretchStart = 0.0;  // s, the start of the stretch's first frame
    int64_t mStretchFrames = 0;  // frames started since, the first one included
    double mSlowestGap = 0.0;    // s
};

}  // namespace eng
