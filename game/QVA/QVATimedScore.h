#pragma once
// Sums the samples of a sliding window of time: the owner adds one sample per physics step and reads
// the sum of those inside the last `timeToScore` seconds. The samples live in a ring that grows only
// while the window is first filling, so a running owner allocates nothing per step.
#include <vector>

#include "engine/loop/Time.h"

class QVATimedScore {
public:
    // Most samples a window may ask for; keeps a tiny step from asking for an absurd ring.
    static constexpr int cMaxWindowSamples = 100000;

    QVATimedScore() { Reserve(); }
    explicit QVATimedScore(float windowSeconds) : timeToScore(windowSeconds) { Reserve(); }

    // Appends one sample, first dropping the oldest when the window is full. The window holds
    // timeToScore / deltaTime samples (truncated); a zero-length window keeps only the newest one.
    void AddScore(float aScore, float deltaTime = eng::Time::DeltaTime());
    // Sum of the samples held, oldest first, in single precision; 0 when empty.
    float GetScore() const;
    void ResetScore();
    void NegateScore();

    int Count() const { return mCount; }
    // Samples the window holds at this time step (what AddScore trims to).
    int WindowSamples(float deltaTime) const;
    // Makes room for a window of timeToScore at the fixed physics step.
    void Reserve();

    float timeToScore = 1.0f;  // s, length of the window

private:
    void Grow();

    std::vector<float> mScores;  // ring storage; its size is the capacity
    int mHead = 0;               // index of the oldest sample
    int mCount = 0;              // samples held
    int mLastWindow = -1;        // window of the last valid step, used when a step is not positive
};
