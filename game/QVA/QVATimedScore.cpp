#include "game/QVA/QVATimedScore.h"

int QVATimedScore::WindowSamples(float deltaTime) const {
    if (!(deltaTime > 0.0f)) {
        // No step to divide by: keep the window of the last real step, or the physics step's.
        if (mLastWindow >= 0) return mLastWindow;
        deltaTime = eng::Time::cFixedDeltaTime;
    }
    const float ratio = timeToScore / deltaTime;
    if (!(ratio > 0.0f)) return 0;  // a zero, negative or NaN window
    if (ratio >= static_cast<float>(cMaxWindowSamples)) return cMaxWindowSamples;
    return static_cast<int>(ratio);
}

void QVATimedScore::Reserve() {
    const int want = WindowSamples(eng::Time::cFixedDeltaTime) + 1;
    while (static_cast<int>(mScores.size()) < want) Grow();
}

void QVATimedScore::Grow() {
    const int oldSize = static_cast<int>(mScores.size());
    std::vector<float> bigger(oldSize < 8 ? 8 : oldSize * 2);
    for (int i = 0; i < mCount; ++i) bigger[i] = mScores[(mHead + i) % oldSize];
    mScores.swap(bigger);
    mHead = 0;
}

void QVATimedScore::AddScore(float aScore, float deltaTime) {
    const int window = WindowSamples(deltaTime);
    if (deltaTime > 0.0f) mLastWindow = window;
    // One sample only, even when more are over the limit: a lengthened step shrinks the list slowly.
    if (mCount > 0 && mCount >= window) {
        mHead = (mHead + 1) % static_cast<int>(mScores.size());
        --mCount;
    }
    if (mCount == static_cast<int>(mScores.size())) Grow();
    mScores[(mHead + mCount) % static_cast<int>(mScores.size())] = aScore;
    ++mCount;
}

float QVATimedScore::GetScore() const {
    // Oldest first as two runs of the ring, without a division per sample: this runs every step.
    float sum = 0.0f;
    const int size = static_cast<int>(mScores.size());
    const int firstRun = mCount < size - mHead ? mCount : size - mHead;
    const float* scores = mScores.data();
    for (int i = mHead; i < mHead + firstRun; ++i) sum += scores[i];
    for (int i = 0; i < mCount - firstRun; ++i) sum += scores[i];
    return sum;
}

void QVATimedScore::ResetScore() {
    mHead = 0;
    mCount = 0;
}

void QVATimedScore::NegateScore() {
    const int size = static_cast<int>(mScores.size());
    for (int i = 0; i < mCount; ++i) {
        float& s = mScores[(mHead + i) % size];
        s = -s;
    }
}
