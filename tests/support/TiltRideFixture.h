#pragma once
// A free ride of the real game flown the way a player holds the device: the bar set by tipping it
// sideways, the kite steered by the rule-based pilot, buttons reached by taps where they are drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/input/ScriptedInput.h"
#include "engine/ui/UISystem.h"
#include "game/KiteSurf/Character/CharacterManager.h"
#include "game/KiteSurf/Kite/KiteManager.h"
#include "game/Replay/ReplayData.h"
#include "game/Types/KiteData.h"
#include "support/GameFlowFixture.h"
#include "tools/ridebot/RideBot.h"

namespace flowtest {

class TiltRideFixture : public GameFlowFixture {
protected:
    // The device held still at 45 degrees, tipped sideways for a bar of `bar` degrees: full steering
    // needs 0.3 g at the default sensitivity, after a dead zone of 0.1 g; tipping right pulls left.
    void TiltFor(float bar) {
        const float r = -bar / 55.0f;
        const float x = std::fabs(r) < 1e-3f ? 0.0f : std::copysign(0.1f + 0.2f * std::fabs(r), r);
        harness->Input().SetAcceleration({x, -0.7f, -0.7f});
    }
    bool Up() const { return Coordinator()->pCharacterManager->RiderIsUpOnBoard(); }
    KiteManager* Kite() const { return harness->FindObjectOfType<KiteManager>(); }
    // One frame with the kite flown by the pilot through the tilt.
    void Fly() {
        KiteSurfManager* k = Coordinator();
        const eng::Vector3 offset = k->GetKiteData().Position() - k->RiderTransform().Position();
        const eng::Vector3 nose = Kite()->pLinesRoot->GetTransform().Rotation() * eng::Vector3::Back();
        TiltFor(pilot.SteerKite(offset, nose, Up(), false, harness->FrameTime()));
        harness->Step();
    }
    // The live recording's newest frame: the rider as this frame left it.
    const ReplayFrameData* Newest() const {
        const ReplayData* recording = Recorder()->AllReplayData();
        return recording ? recording->GetFrameLast() : nullptr;
    }
    float Speed() const { return Newest() ? Newest()->CharacterData().BoardSpeedNormalised() : 0.0f; }
    // A tap where the named element is drawn, and the frame after it.
    void Tap(const std::string& name) {
        eng::Vector2 at;
        ASSERT_TRUE(harness->GetEngine().GetUI().ElementScreenCentre(name, at)) << name;
        harness->TapScreenPoint(at);
        harness->Step();
    }

    ridebot::RideBot pilot;
};

}  // namespace flowtest
