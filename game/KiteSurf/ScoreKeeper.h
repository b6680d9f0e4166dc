#pragma once
// The trick scorer beside the session coordinator. A trick score opens when the rider loads inside the
// riding area, grows every physics step of the pop and flight from the degrees turned, the seconds in
// the air and the metres climbed, is shaped by the jump's factor, a repeat factor per take-off side, a
// grab multiplier, the toeside bonus and the power-up, and closes as a success (banked), a failure or a
// cancellation. The challenge interface hears its four events.
#include <array>
#include <cstddef>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "game/Types/AirTrickType.h"
#include "game/Types/BoardGrabType.h"

class JumpData;

class ScoreKeeper : public eng::Component {
public:
    static inline eng::StaticEvent<> TrickScoreStarted;
    // Also raised for a failure worth 1 point or less.
    static inline eng::StaticEvent<> TrickScoreCancelled;
    static inline eng::StaticEvent<int> TrickScoreEndedSuccess;  // the trick total
    static inline eng::StaticEvent<int> TrickScoreEndedFail;     // the trick total

    // The scored jump types JUMP..HOOKED_RALEY and grabs NONE..FRONT_MELON: the repeat tables' sizes.
    static constexpr std::size_t cNumScoredJumps = 8;
    static constexpr std::size_t cNumScoredGrabs = 12;

    float pPointsPerDegreeOfRotation = 100.0f;
    float pPointsPerMetreOfHeight = 100.0f;    // only upward movement counts
    float pPointsPerSecondOfAirtime = 100.0f;  // of pop and flight
    float pMultiplierRatePerSecond = 1.0f;     // grab multiplier growth per second held, before grab factors
    float pHeelsideJumpFrequencyMultiplier = 0.85f;  // repeat decay per heelside trick of a jump type
    float pToesideJumpFrequencyMultiplier = 0.925f;  // repeat decay per toeside trick of a jump type
    float pGrabFrequencyMultiplier = 0.85f;          // repeat decay per trick that used a grab
    float pToesideMultiplier = 1.15f;                // bonus on a toeside take-off's total

    void Initialise();
    void Cleanup();
    // A keeper destroyed with its scene (a session never cleaned up) stops hearing the ride.
    void OnDestroy() override {
        if (mSubscribed) Cleanup();
    }
    // Each physics step of the pop and the flight.
    void UpdateJumpScore(const JumpData* jumpData, bool isGrabbing, bool withinBoundary);

    // Written by the challenge base through the coordinator: 2 while a power-up runs, else 1.
    int PowerUpMultiplier = 1;

    static float MultiplierForJump(AirTrickType type);
    static float MultiplierForGrab(BoardGrabType type);

    float JumpScore() const { return mTrickScore; }
    float JumpMultiplier() const { return mTrickMultiplier; }
    int TrickTotal() const { return mTrickTotal; }
    int SessionTotal() const { return mSessionTotal; }
    bool TrickScoreInProgress() const { return mScoreInProgress; }
    // The repeat factor the next trick of this type and side, or with this grab, would score with.
    float JumpFrequency(AirTrickType type, bool toeside) const;
    float GrabFrequency(BoardGrabType type) const;

private:
    void StartNewTrickScore(float loadBarPerc, bool withinBoundary);
    void CancelNewTrickScore();
    void TrickScoreSuccess();
    void TrickScoreFail();
    void UpdateFrequencies();
    // The entry of a value the tables cover, else null (logged): such a value scores with factor 1
    // and decays nothing.
    float* JumpEntry(AirTrickType type, bool toeside);
    float* GrabEntry(BoardGrabType type);

    bool mSubscribed = false;
    std::array<float, cNumScoredJumps> mHeelsideJumpFrequencies{};
    std::array<float, cNumScoredJumps> mToesideJumpFrequencies{};
    std::array<float, cNumScoredGrabs> mGrabFrequencies{};
    // The distinct grabs held in the open trick, in first-use order; fixed storage so a step allocates
    // nothing. One slot more than the table for ALL, kept so that it is logged once a trick.
    std::array<BoardGrabType, cNumScoredGrabs + 1> mGrabsUsed{};
    std::size_t mNumGrabsUsed = 0;
    AirTrickType mJumpUsed = AirTrickType::NONE;  // NONE until the trick's first update
    bool mJumpRead = false;         // the first update has read the jump (a NONE trick stays NONE)
    float mRotationTotal = 0.0f;    // points
    float mAirTimeTotal = 0.0f;     // points
    float mHeightTotal = 0.0f;      // points
    float mTrickScore = 0.0f;       // before the grab multiplier, toeside bonus and power-up
    float mTrickMultiplier = 1.0f;  // the grab multiplier
    int mTrickTotal = 0;
    int mSessionTotal = 0;
    bool mToesideTakeoff = false;
    bool mScoreInProgress = false;
};
