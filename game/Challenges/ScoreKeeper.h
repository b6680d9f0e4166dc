#pragma once
// The trick scorer beside the session coordinator. For now the least that the ride needs: it hears the
// session's trick events, keeps a score in progress from the jump's rotation, air time, height and grab
// time, banks it times the power-up multiplier on a clean landing and drops it on anything else. The
// frequency tables that devalue repeated tricks are filled but not yet read.
#include <array>
#include <vector>

#include "engine/scene/Component.h"
#include "game/Types/BoardGrabType.h"

class JumpData;

class ScoreKeeper : public eng::Component {
public:
    void Initialise();
    void Cleanup();
    // A keeper destroyed with its scene (a session never cleaned up) stops hearing the ride.
    void OnDestroy() override {
        if (mSubscribed) Cleanup();
    }
    // Each physics step of the pop and the flight.
    void UpdateJumpScore(const JumpData* jumpData, bool isGrabbing, bool withinBoundary);

    int PowerUpMultiplier = 1;  // applied to trick scores (2 while a challenge's power-up runs)

    bool TrickScoreInProgress() const { return mInProgress; }
    float CurrentTrickScore() const { return mCurrentTrickScore; }
    float SessionTotal() const { return mSessionTotal; }
    int TricksLanded() const { return mTricksLanded; }
    int TricksFailed() const { return mTricksFailed; }

private:
    void HandleLoadingForJump(float popScore, bool withinBoundary);
    void HandleTrickCancelled();
    void HandleTrickSucceeded();
    void HandleTrickFailed();

    bool mSubscribed = false;
    bool mInProgress = false;
    float mCurrentTrickScore = 0.0f;  // points of the trick in progress
    float mSessionTotal = 0.0f;       // points banked this session
    int mTricksLanded = 0;
    int mTricksFailed = 0;
    float mLastTimeInAir = 0.0f;  // s, at the last update
    float mLastGrabTime = 0.0f;   // s
    std::array<int, 8> mHeelFrequency{};
    std::array<int, 8> mToeFrequency{};
    std::array<int, 12> mGrabFrequency{};
    std::vector<BoardGrabType> mGrabsUsed;
};
