#pragma once
// The rider-physics tests' stand-in for the rider manager and the coordinator: keeps the rider's
// state, derives it each step from a small action state, runs the rider physics with the animation
// values it reads (the kite side, the grab), and turns the physics' requests into state changes the
// way the rider manager does, so one physics model can be tested without a session around it. Trick
// input arrives as the trick selector would send it.
#include "game/KiteSurf/Character/CharacterRequest.h"
#include "game/Types/AirTrickType.h"
#include "game/Types/BoardGrabType.h"
#include "game/Types/CharacterState.h"
#include "game/Types/TrickSelectionType.h"

class CharacterPhysics;
class GameControlsData;
class KiteData;
class TerrainManager;
namespace eng {
struct Vector3;
}

namespace ridertest {

class RideDriver {
public:
    // The coordinator's action states the rider reads.
    enum class Action { Default, Load, Pop, Jump, Wipeout, ResetAfterFall };

    // What a ride did, counted as the coordinator's listeners would hear it.
    struct Counts {
        int loads = 0;           // loads started
        int loadsCancelled = 0;  // cancelled by the board physics
        int pops = 0;            // jumps prepared
        int airTimeStarted = 0;  // take-offs
        int jumpsLanded = 0;     // clean landings
        int wipeouts = 0;        // landings in a wipeout
        int wipeoutsEnded = 0;
        int inWaterResets = 0;  // in-water turns asked for
        int inWaterResetsEnded = 0;
        float lastMaxHeight = 0.0f;  // m, of the last clean landing
        float lastAirTime = 0.0f;    // s
    };

    explicit RideDriver(CharacterPhysics& physics);
    ~RideDriver();
    RideDriver(const RideDriver&) = delete;
    RideDriver& operator=(const RideDriver&) = delete;

    // The rider manager's reset: a fresh state for a start in the water, standing or body dragging.
    void Reset(eng::Vector3 position, bool isStanding, bool isBodyDragging);
    // One rider step after the kite's, with the kite record of this step.
    CharacterRequest Step(float gameTime, const TerrainManager* terrain, const GameControlsData& controls,
                          const KiteData& kiteData);

    // Trick input. A press loads only when the rider is up on the board; a release pops.
    void PressTrick();
    void ReleaseTrick(AirTrickType trick, const KiteData& kiteData);
    void CancelTrick();
    void PressGrab(BoardGrabType grab);
    void ReleaseGrab();

    CharacterState State() const { return mState; }
    float StateTimer() const { return mStateTimer; }
    Action CurrentAction() const { return mAction; }
    TrickSelectionType TricksAvailable() const { return mTricksAvailable; }
    const Counts& GetCounts() const { return mCounts; }
    CharacterRequest LastRequest() const { return mLastRequest; }
    bool RiderIsGrabbingBoard() const { return mGrabbing; }
    // The coordinator holds the bar in neutral through a wipeout and an in-water turn.
    bool ForceNeutralBar() const { return mAction == Action::Wipeout || mAction == Action::ResetAfterFall; }

private:
    void ChangeState(CharacterState s);
    void UpdateCharacterState();
    void HandleRequest(CharacterRequest request);
    void HandleCancelLoad();

    CharacterPhysics& mPhysics;
    CharacterState mState = CharacterState::None;
    float mStateTimer = 0.0f;  // s in the current state
    Action mAction = Action::Default;
    TrickSelectionType mTricksAvailable = TrickSelectionType::None;
    CharacterRequest mLastRequest = CharacterRequest::None;
    bool mStanding = false;
    bool mBodyDragging = false;
    bool mGrabbing = false;
    Counts mCounts;
};

}  // namespace ridertest
