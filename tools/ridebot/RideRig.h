#pragma once
// A whole ride in a scene of its own, headless, through the real session coordinator: the flat sea with
// its collider, the rider as the main scene builds it (physics models, tuning, rider manager), the kite
// rig, board effects and the score keeper. Each Step is one frame's rig move and one physics step of
// the coordinator (kite, rider, action state), then the physics world.
#include <memory>

#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"
#include "game/KiteSurf/Character/RiderTuning.h"
#include "game/Types/ActionState.h"
#include "game/Types/BoardSettings.h"
#include "game/Types/GameControlsData.h"
#include "game/Types/GameEnums.h"
#include "game/Types/KiteSettings.h"

class CharacterManager;
class CharacterPhysics;
class KiteManager;
class KiteData;
class KiteSurfManager;
class TerrainManager;

namespace ridebot {

struct RideOptions {
    WindSpeed windSpeed = WindSpeed::kt16;
    float normalisedXP = 1.0f;                               // 0..1
    float normalisedXPWhenJumpsUnlocked = 375.0f / 3500.0f;  // the profile's level where jumps unlock
    int kiteID = 1;                                          // into the content's kite list (0: the trainer)
    int boardID = 0;                                         // into the content's board list
    bool boardCanSwitchToeside = true;
    eng::Vector3 start;                         // m
    std::shared_ptr<const RiderTuning> tuning;  // null: the content's tuning
};

// What a ride did, as the coordinator's listeners heard it.
struct RideCounts {
    int loads = 0;           // LoadingForJump at the start of a load
    int loadsCancelled = 0;  // LoadingForJumpCancelled
    int airTimeStarted = 0;  // take-offs
    int jumpsLanded = 0;     // JumpLandedInSuccess
    int wipeouts = 0;        // JumpLandedInWipeout
    int wipeoutsEnded = 0;
    int inWaterResets = 0;  // in-water turns asked for
    int inWaterResetsEnded = 0;
    int resets = 0;              // KitesurfManagerReset after the start
    float lastMaxHeight = 0.0f;  // m, of the last clean landing
    float lastAirTime = 0.0f;    // s
};

class RideRig {
public:
    explicit RideRig(const RideOptions& options = {});
    ~RideRig();
    RideRig(const RideRig&) = delete;
    RideRig& operator=(const RideRig&) = delete;

    // One step with this control record: the models, then the physics world.
    void Step(GameControlsData& controls);
    // The coordinator's part of a step alone (the physics world not stepped).
    void StepModels(GameControlsData& controls);
    // The rider's reset, kite and all, at `position` (what the fade-out does in the game).
    void Reset(eng::Vector3 position);

    KiteSurfManager& Coordinator() { return *mCoordinator; }
    CharacterManager& RiderManager() { return *mRiderManager; }
    CharacterPhysics& Rider() { return *mRider; }
    KiteManager& Kite() { return *mKite; }
    const KiteData& KiteState() const { return *mKiteData; }
    TerrainManager& Terrain() { return *mTerrain; }
    eng::Scene& GetScene() { return mScene; }
    eng::PhysicsWorld& World() { return mWorld; }
    float GameTime() const { return mGameTime; }
    const RideOptions& Options() const { return mOptions; }
    const KiteSettings& KiteRecord() const;
    const RideCounts& GetCounts() const { return mCounts; }
    ActionState Action() const;
    // The rider's velocity as the kite reads it: the jump's in the air.
    eng::Vector3 RiderVelocity() const;
    // The direction the kite drives in (world): its lines root's -z.
    eng::Vector3 KiteNose() const;

    static constexpr float cStep = 0.02f;  // s, one physics step

private:
    void Listen(bool on);
    void OnLoad(float popScore, bool withinBoundary);
    void OnCancelled() { ++mCounts.loadsCancelled; }
    void OnAirTime() { ++mCounts.airTimeStarted; }
    void OnLanded(float maxHeight, float airTime);
    void OnWipeout() { ++mCounts.wipeouts; }
    void OnWipeoutEnded() { ++mCounts.wipeoutsEnded; }
    void OnInWaterReset() { ++mCounts.inWaterResets; }
    void OnInWaterResetEnded() { ++mCounts.inWaterResetsEnded; }
    void OnReset() { ++mCounts.resets; }

    RideOptions mOptions;
    eng::PhysicsWorld mWorld;  // before the scene: components join it when enabled
    eng::Scene mScene;
    KiteSurfManager* mCoordinator = nullptr;
    CharacterManager* mRiderManager = nullptr;
    CharacterPhysics* mRider = nullptr;
    KiteManager* mKite = nullptr;
    TerrainManager* mTerrain = nullptr;
    KiteData* mKiteData = nullptr;
    RideCounts mCounts;
    float mGameTime = 0.0f;  // s
};

}  // namespace ridebot
