#pragma once
// A kite rig in a scene with a physics world stepped by its loop: the kite manager on the rig root at
// the harness, its lines root, the trainer kite model and the trainer kite's tuning. Steps are the
// physics step, 0.02 s, with a scripted control record and rider.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Mathf.h"

#include "engine/loop/Loop.h"
#include "engine/loop/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "game/KiteSurf/Kite/KiteManager.h"
#include "game/KiteSurf/Kite/KiteTemplates.h"
#include "game/Types/GameControlsData.h"
#include "game/Types/JumpData.h"

namespace kitetest {

constexpr float cStep = 0.02f;  // s

class KiteFixture : public ::testing::Test {
protected:
    KiteFixture() {
        eng::Time::Reset();
        world.Attach(loop);
        RegisterKiteTemplates();
        eng::GameObject* rig = scene.CreateObject("KiteRig");
        kite = rig->AddComponent<KiteManager>();
        kite->pLinesRoot = scene.CreateObject("LinesRoot", &rig->GetTransform());
        eng::GameObject* model = eng::Templates::Instantiate(scene, cTrainerKiteModelPath);
        kite->AttachKiteModel(*model);
        kite->SetTrainerKiteParameters();
        kite->mLineLength = 20.0f;
        kite->UpdateKitePositionFromAbsolute(harness);
        kite->Reset();
    }
    ~KiteFixture() override { eng::Time::Reset(); }

    // One kite step with the fixture's scripted rider, then one physics step of the world.
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            gameTime += cStep;
            kite->FixedUpdateKiteDynamics(gameTime, controls, state, jump, boardVelocity, normalisedSpeed,
                                          cStep);
            world.Step(cStep);
        }
    }
    // Bar held at `degrees` (the record as the thumb bar reports a held bar).
    void HoldBar(float degrees) { controls.UpdateGameControlsData(degrees, false, false, false, 0.0f); }
    void ReleaseBar() { controls.UpdateGameControlsData(0.0f, true, false, false, 0.0f); }

    // Puts the kite at `elevation` degrees above the horizon, `bearing` degrees from downwind toward +x,
    // facing its heading of rest (the lines root's yaw 0 at that place).
    void PlaceKite(float elevationDeg, float bearingDeg = 0.0f) {
        const eng::Quaternion yaw = eng::Quaternion::AngleAxis(bearingDeg, eng::Vector3::Up());
        const eng::Quaternion pitch = eng::Quaternion::AngleAxis(90.0f - elevationDeg, eng::Vector3::Right());
        kite->pLinesRoot->GetTransform().SetLocalRotation(yaw * pitch);
        kite->mLastKitePosition = kite->KiteOffset();
    }
    // Puts the kite straight downwind at a depth (m) below the line length.
    void PlaceAtDepth(float depth) { PlaceKite(std::acos(depth / kite->mLineLength) * eng::mathf::cRad2Deg); }
    // The kite's depth downwind of the harness (m).
    float Depth() const { return kite->Position().z - harness.z; }

    eng::Scene scene;
    eng::Loop loop{scene};
    eng::PhysicsWorld world;
    KiteManager* kite = nullptr;
    eng::Vector3 harness{0.0f, 1.0f, 0.0f};
    GameControlsData controls{0.0f, true, false, false, 0.0f};
    CharacterState state = CharacterState::OnBoard;
    const JumpData* jump = nullptr;
    eng::Vector3 boardVelocity;
    float normalisedSpeed = 0.0f;
    float gameTime = 0.0f;
};

}  // namespace kitetest
