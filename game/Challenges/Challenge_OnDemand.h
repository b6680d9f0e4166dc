#pragma once
// The on-demand tricks challenge: one trick request at a time, each on its own countdown; a request
// met by a clean landing earns the seconds left times the time bonus, and the next follows after a
// short pause. The run ends when a request's time runs out or the last one is met.
#include "game/Challenges/VZLChallenge.h"
#include "game/Types/ActionState.h"

class JumpData;

class Challenge_OnDemand : public VZLChallenge {
public:
    float pTimeBetweenTrickRequests = 1.0f;  // s from a met request to the showing of the next

    int TrickRequestIndex() const { return mTrickRequestIdx; }  // after the run: the requests met
    int TotalScore() const { return mTotalScore; }
    bool AwaitingTrickFulfillment() const { return mAwaitingTrickFulfillment; }
    bool AllRequirementsMet() const {
        return mMetHeightRequirement && mMetJumpRequirement && mMetGrabRequirement &&
               mMetBoardsideRequirement;
    }

protected:
    void InitialiseKind(TerrainManager* terrainManager) override;
    // A kind destroyed with its scene mid-run (a session never cleaned up) stops hearing the ride.
    void OnDestroy() override;
    void PostChallengePoints() override;
    void EnterEntry() override;
    void EnterChallenge() override;
    void Challenge() override;
    void ExitChallenge() override;
    void EnterChallengeEnd() override;
    // The rider as the requests see it: the coordinator's action state, jump record and grab.
    virtual ActionState RiderActionState() const;
    virtual const JumpData* RiderJump() const;
    virtual bool RiderGrabbingBoard() const;

private:
    void PrepareNextTrickRequest();
    void StartNextTrickRequest();
    void UpdateTrickFulfillment();
    void ClearRequirements();
    void HandleJumpSuccess(float maxHeight, float airTime);
    void HandleTrickCountdownEnded();

    int mTrickRequestIdx = 0;
    bool mMetHeightRequirement = false;
    bool mMetJumpRequirement = false;
    bool mMetGrabRequirement = false;
    bool mMetBoardsideRequirement = false;
    bool mAwaitingTrickFulfillment =
        false;  // a request's countdown has started (also through the pause after it)
    float mRequestNextTrickTime = 0.0f;  // s left of the pause before the next request
    bool mFirstRequestWaiting = false;   // the first request waits for the count's Go box to fade out
    int mTotalScore = 0;                 // points this attempt
};
