// The sliding-window score: window size from the step, one trim per addition, and the guarded
// windows (shorter than a step, no step at all).
#include <gtest/gtest.h>

#include <limits>

#include "game/QVA/QVATimedScore.h"

namespace {

constexpr float cStep = 0.02f;  // s, the physics step

TEST(QVATimedScore, EmptyScoresZero) {
    const QVATimedScore score;
    EXPECT_EQ(score.GetScore(), 0.0f);
    EXPECT_EQ(score.Count(), 0);
}

TEST(QVATimedScore, HoldsTheLastWindowOfSamples) {
    QVATimedScore score;  // 1 s at 0.02 s: 50 samples
    for (int i = 0; i < 60; ++i) score.AddScore(1.0f, cStep);
    EXPECT_EQ(score.GetScore(), 50.0f);
    EXPECT_EQ(score.Count(), 50);

    score.ResetScore();
    score.AddScore(0.3f, cStep);
    EXPECT_FLOAT_EQ(score.GetScore(), 0.3f);
}

TEST(QVATimedScore, DropsTheOldestFirst) {
    QVATimedScore score(0.1f);  // 0.1 / 0.02 truncates to 4 or 5; samples are distinct to show which go
    const int window = score.WindowSamples(cStep);
    for (int i = 1; i <= window + 2; ++i) score.AddScore(static_cast<float>(i), cStep);
    // The newest `window` samples remain: 3 .. window + 2.
    float expected = 0.0f;
    for (int i = 3; i <= window + 2; ++i) expected += static_cast<float>(i);
    EXPECT_EQ(score.GetScore(), expected);
}

TEST(QVATimedScore, NegateFlipsTheSum) {
    QVATimedScore score;
    for (float s : {0.5f, -2.0f, 4.0f}) score.AddScore(s, cStep);
    const float before = score.GetScore();
    score.NegateScore();
    EXPECT_EQ(score.GetScore(), -before);
}

TEST(QVATimedScore, LongerStepTrimsOneSamplePerCall) {
    QVATimedScore score;
    for (int i = 0; i < 50; ++i) score.AddScore(1.0f, cStep);
    // At 0.1 s the window is 10 samples, but each call removes only one before appending: the list
    // keeps its 50 samples and the sum still covers 1 s of old steps.
    for (int i = 0; i < 45; ++i) score.AddScore(2.0f, 0.1f);
    EXPECT_EQ(score.Count(), 50);
    EXPECT_EQ(score.GetScore(), 5.0f + 90.0f);
    // A shorter step lets it grow again, up to the new window.
    for (int i = 0; i < 80; ++i) score.AddScore(1.0f, 0.01f);
    EXPECT_EQ(score.Count(), 100);
}

TEST(QVATimedScore, WindowShorterThanAStep) {
    // Empty: only the newest sample is kept (no removal from an empty list).
    QVATimedScore empty(0.01f);
    empty.AddScore(2.0f, cStep);
    empty.AddScore(3.0f, cStep);
    EXPECT_EQ(empty.Count(), 1);
    EXPECT_EQ(empty.GetScore(), 3.0f);

    // Already holding samples: each addition swaps the oldest for the newest, the count stays.
    QVATimedScore full;
    for (int i = 0; i < 5; ++i) full.AddScore(1.0f, cStep);
    full.timeToScore = 0.0f;
    full.AddScore(10.0f, cStep);
    EXPECT_EQ(full.Count(), 5);
    EXPECT_EQ(full.GetScore(), 14.0f);
}

TEST(QVATimedScore, StepWithoutDurationKeepsTheLastWindow) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (float badStep : {0.0f, -0.02f, nan}) {
        QVATimedScore score;
        for (int i = 0; i < 50; ++i) score.AddScore(1.0f, cStep);
        for (int i = 0; i < 20; ++i) score.AddScore(1.0f, badStep);
        EXPECT_EQ(score.Count(), 50) << badStep;
        EXPECT_EQ(score.GetScore(), 50.0f) << badStep;
    }
    // Never a real step yet: the physics step's window.
    QVATimedScore fresh;
    for (int i = 0; i < 60; ++i) fresh.AddScore(1.0f, 0.0f);
    EXPECT_EQ(fresh.Count(), 50);
}

TEST(QVATimedScore, BadWindowsStayBounded) {
    const float inf = std::numeric_limits<float>::infinity();
    QVATimedScore negative(-1.0f);
    negative.AddScore(1.0f, cStep);
    negative.AddScore(1.0f, cStep);
    EXPECT_EQ(negative.Count(), 1);
    QVATimedScore huge;
    huge.timeToScore = inf;
    EXPECT_EQ(huge.WindowSamples(cStep), QVATimedScore::cMaxWindowSamples);
    EXPECT_EQ(huge.WindowSamples(1e-30f), QVATimedScore::cMaxWindowSamples);
}

}  // namespace
