#pragma once
// A whole ride in a scene of its own, headless: the flat sea, the rider with its physics models and
// tuning, the kite rig, and the stand-in driver. Each Step is one physics step of kite then rider then
// the physics world, in the order the session coordinator runs them.
#include <memory>

#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"
#include "game/KiteSurf/Character/RiderTuning.h"
#include "game/Types/BoardSettings.h"
#include "game/Types/GameControlsData.h"
#include "game/Types/GameEnums.h"
#include "game/Types/KiteSettings.h"
#include "tools/ridebot/RideDriver.h"

class CharacterPhysics;
class KiteManager;
class KiteData;
class TerrainManager;

namespace ridebot {

struct RideOptions {
    WindSpeed windSpeed = WindSpeed::kt16;
    float normalisedXP = 1.0f;                               // 0..1
    float normalisedXPWhenJumpsUnlocked = 375.0f / 3500.0f;  // the profile's level where jumps unlock
    int kiteID = 1;                                          // into the content's kite list (0: the trainer)
    int boardID = 0;                                         // into the content's board list
    bool boardCanSwitchToeside = true;
    bool boardCanTurnUpwind = true;
    eng::Vector3 start;  // m
    bool standing = false;
    bool bodyDragging = false;
    std::shared_ptr<const RiderTuning> tuning;  // null: the content's tuning
};

class RideRig {
public:
    explicit RideRig(const RideOptions& options = {});
    ~RideRig();
    RideRig(const RideRig&) = delete;
    RideRig& operator=(const RideRig&) = delete;

    // One physics step with this control record: the models, then the physics world.
    void Step(const GameControlsData& controls);
    // The kite's and the rider's part of a step alone (the physics world not stepped).
    void StepModels(const GameControlsData& controls);
    // The rider's reset, kite and all, at `position`.
    void Reset(eng::Vector3 position);

    RideDriver& Driver() { return *mDriver; }
    CharacterPhysics& Rider() { return *mRider; }
    KiteManager& Kite() { return *mKite; }
    const KiteData& KiteState() const { return *mKiteData; }
    TerrainManager& Terrain() { return *mTerrain; }
    eng::Scene& GetScene() { return mScene; }
    eng::PhysicsWorld& World() { return mWorld; }
    float GameTime() const { return mGameTime; }
    const RideOptions& Options() const { return mOptions; }
    const BoardSettings& Board() const { return mBoard; }
    const KiteSettings& KiteRecord() const;
    // The rider's velocity as the kite reads it: the jump's in the air.
    eng::Vector3 RiderVelocity() const;
    // The direction the kite drives in (world): its lines root's -z.
    eng::Vector3 KiteNose() const;

    static constexpr float cStep = 0.02f;  // s, one physics step

private:
    RideOptions mOptions;
    BoardSettings mBoard;      // the session's board record
    eng::PhysicsWorld mWorld;  // before the scene: components join it when enabled
    eng::Scene mScene;
    CharacterPhysics* mRider = nullptr;
    KiteManager* mKite = nullptr;
    TerrainManager* mTerrain = nullptr;
    KiteData* mKiteData = nullptr;
    std::unique_ptr<RideDriver> mDriver;
    float mGameTime = 0.0f;  // s
};

}  // namespace ridebot
