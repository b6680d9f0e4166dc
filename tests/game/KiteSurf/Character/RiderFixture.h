#pragma once
// The rider alone in a scene with a physics world: its body, box and the physics models with the
// built-in tuning, stepped at 0.02 s against a kite record the test sets (no kite model), with the
// controls the test sets. The rider's state is the test's to choose, or the stand-in driver's.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/loop/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "game/KiteSurf/Character/BodyDragPhysics.h"
#include "game/KiteSurf/Character/CharacterPhysics.h"
#include "game/KiteSurf/Character/JumpPhysics.h"
#include "game/KiteSurf/Character/LandingPhysics.h"
#include "game/KiteSurf/Character/OnBoardPhysics.h"
#include "game/KiteSurf/Character/RiderTuning.h"
#include "game/KiteSurf/Character/StandingPhysics.h"
#include "game/Terrain/KickerManager.h"
#include "game/Terrain/LocationManager.h"
#include "game/Terrain/TerrainManager.h"
#include "game/Types/BoardSettings.h"
#include "game/Types/GameControlsData.h"
#include "game/Types/JumpData.h"
#include "game/Types/KiteData.h"
#include "game/Types/KiteSettings.h"
#include "tests/game/KiteSurf/Character/RideDriver.h"

namespace ridertest {

constexpr float cStep = 0.02f;  // s, one physics step

inline eng::Vector3 HeadingDir(float heading) {
    const float r = heading * eng::mathf::cDeg2Rad;
    return {eng::mathf::Cos(r), 0.0f, -eng::mathf::Sin(r)};
}

class RiderFixture : public ::testing::Test {
protected:
    explicit RiderFixture(RidingConditions c = {WindSpeed::kt24, 1.0f, 375.0f / 3500.0f}) : conditions(c) {
        eng::Time::Reset();
        eng::GameObject* t = scene.CreateObject("Terrain");
        terrain = t->AddComponent<TerrainManager>();
        auto* location = t->AddComponent<LocationManager>();
        location->pKickerManagers.emplace_back(t->AddComponent<KickerManager>());
        terrain->SetLocationManager(location);

        rider = scene.CreateObject("Rider");
        body = rider->AddComponent<eng::Rigidbody>();
        body->SetMass(1.0f);
        body->SetKinematic(true);
        box = rider->AddComponent<eng::BoxCollider>();
        box->SetTrigger(true);
        onBoard = rider->AddComponent<OnBoardPhysics>();
        jump = rider->AddComponent<JumpPhysics>();
        rider->AddComponent<StandingPhysics>();
        bodyDrag = rider->AddComponent<BodyDragPhysics>();
        landing = rider->AddComponent<LandingPhysics>();
        physics = rider->AddComponent<CharacterPhysics>();
        tuning.ApplyTo(*onBoard);
        tuning.ApplyTo(*jump);
        tuning.ApplyTo(*bodyDrag);
        tuning.ApplyTo(*landing);
        Initialise();
        driver = std::make_unique<RideDriver>(*physics);
        driver->Reset({}, false, false);
        SetKite({10.0f, 8.0f, 14.0f}, {1.0f, 0.0f, 0.0f}, 0.8f);
    }
    ~RiderFixture() override { eng::Time::Reset(); }

    void Initialise() { physics->Initialise(&kite, &board, true, true, conditions); }

    // The kite `offset` metres from the rider, its plane facing `orientation`, pulling with `power`.
    void SetKite(eng::Vector3 offset, eng::Vector3 orientation, float power, float tension = 0.5f) {
        kiteOffset = offset;
        kiteData = KiteData(Rider().Position() + offset, orientation.Normalized(), 30.0f, power, tension,
                            0.0f, 0.5f, 0.5f, 20.0f, false);
    }
    void FollowKite() { kiteData.mPosition = Rider().Position() + kiteOffset; }

    // One physics step in `state` (the rider manager's part done by the test), then the world.
    CharacterRequest StepAs(CharacterState state, float stateTimer = 0.0f) {
        FollowKite();
        gameTime += cStep;
        const CharacterRequest r = physics->FixedUpdateCharacterPhysics(gameTime, terrain, state, stateTimer,
                                                                        controls, kiteData, true, grabbing);
        world.Step(cStep);
        return r;
    }
    // One physics step through the stand-in driver.
    CharacterRequest Step() {
        FollowKite();
        gameTime += cStep;
        const CharacterRequest r = driver->Step(gameTime, terrain, controls, kiteData);
        world.Step(cStep);
        return r;
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) Step();
    }
    void Controls(float edge, bool forcedNeutral = false) {
        controls.UpdateGameControlsData(0.0f, forcedNeutral, false, forcedNeutral, edge);
    }
    eng::Transform& Rider() const { return rider->GetTransform(); }

    // A rider stood up by the kite and then set going at `speed` m/s along heading `heading`.
    void RideAt(float heading, float speed) {
        physics->Reset({}, false, false);
        driver->Reset({}, false, false);
        for (int i = 0; i < 400 && !physics->RiderIsUpOnBoard(); ++i) Step();
        Steps(25);
        physics->SetPhysicsDataFromReplay(HeadingDir(heading), speed);
    }

    RidingConditions conditions;
    eng::PhysicsWorld world;
    eng::Scene scene;
    RiderTuning tuning = RiderTuning::Defaults();
    BoardSettings board;
    KiteSettings kite;
    TerrainManager* terrain = nullptr;
    eng::GameObject* rider = nullptr;
    eng::Rigidbody* body = nullptr;
    eng::BoxCollider* box = nullptr;
    OnBoardPhysics* onBoard = nullptr;
    JumpPhysics* jump = nullptr;
    BodyDragPhysics* bodyDrag = nullptr;
    LandingPhysics* landing = nullptr;
    CharacterPhysics* physics = nullptr;
    std::unique_ptr<RideDriver> driver;
    GameControlsData controls{0.0f, false, false, false, 0.0f};
    KiteData kiteData;
    eng::Vector3 kiteOffset;
    bool grabbing = false;
    float gameTime = 0.0f;
};

}  // namespace ridertest
