// The competition zone: jumps inside the zone until the countdown ends. The rider tacks back and
// forth across the zone and steers back toward its middle, so his jumps land inside it.
#pragma once

#include "game/Terrain/TerrainBoundary.h"

namespace flowtest {

inline void CourseRideFixture::RideZone(Challenge_CompZone& kind, RideStyle style, RunOutcome& out) {
    const TerrainBoundary* area = kind.Boundaries();
    if (!area || !area->pMiddleCollider) {
        ADD_FAILURE() << "the zone has no boundary";
        return;
    }
    const eng::Transform& zone = area->GetTransform();
    const eng::Vector3 size = area->pMiddleCollider->GetTransform().LocalScale();
    const bool fast = style == RideStyle::Fast;
    // A jump carries some 10 m and a tack some 15 m more: turn well short of the edge.
    const float tackAt = size.x / 2.0f - 25.0f;  // m from the middle along the reach
    // Sent across at speed the kite drags the rider down: a landing or a slow board turns best.
    constexpr float cTackSpeed = 5.0f;  // m/s
    constexpr float cTackLate = 10.0f;  // m past the turn: turned whatever the speed
    constexpr float cSpinRoom = 10.0f;  // m short of the turn a spin still lands inside
    constexpr int cGrabThumb = 5;
    // The fast rider's rotations in turn, so none loses worth by repetition.
    constexpr int cSpins[] = {3, 2, 4};  // back 360, back 180, back 540
    jumpEvery = fast ? 3.0f : 6.0f;
    int jumps = 0;
    bool stood = false, grabbing = false, grabbed = false, wasAirborne = false;
    float airFor = 0.0f;
    eng::Vector2 grabAt;
    pilot.Plan().course = -12.0f;  // the water start's broad reach
    FlyFor(kind.Descriptor().timeLimit + 5.0f, [&] {
        const eng::Vector3 p = zone.InverseTransformPoint(Coordinator()->RiderTransform().Position());
        const float along =
            p.x * zone.InverseTransformDirection(eng::Vector3::Right() * pilot.Plan().travelSide).x;
        const ActionState a = Action();
        stood = stood || upFor >= 2.0f;
        // Jumps carry the rider upwind: ride down again on the way back, toward the zone's middle.
        if (stood) pilot.Plan().course = std::clamp(0.6f * p.z - 4.0f, -15.0f, 8.0f);
        const bool landed = a == ActionState::Default && wasAirborne;
        wasAirborne = a == ActionState::Pop || a == ActionState::Jump;
        if (a == ActionState::Default && along > tackAt) {
            if (std::fabs(Rider().Speed()) < cTackSpeed || landed || along > tackAt + cTackLate) {
                pilot.Plan().travelSide = -pilot.Plan().travelSide;
                lastJump = rideTime;  // no pop in the turn
            } else {
                lastJump = std::min(lastJump, rideTime - jumpEvery);  // a jump now, to slow down
            }
        }
        if (fast && a == ActionState::Load && trickHeld && heldFor == 0.0f) ++jumps;
        // Near the turn only straight jumps: a spin carries further and lands faster.
        trickButton = fast && along < tackAt - cSpinRoom ? cSpins[jumps % 3] : 1;
        // The fast rider holds a front grab through the first part of each flight, the two in turn.
        Panel_TrickSelection* fan = Controls()->TrickSelection();
        airFor = a == ActionState::Jump ? airFor + harness->FrameTime() : 0.0f;
        if (a != ActionState::Jump) grabbed = false;
        if (fast && !grabbed && airFor > 0.15f && fan && fan->SelectorAvailable() &&
            fan->CurrentTrickAvailability() == TrickSelectionType::Grab &&
            harness->GetEngine().GetUI().ElementScreenCentre(
                std::string(cTrickButtonName) + std::to_string(3 + jumps % 2), grabAt)) {
            harness->Input().SetTouch(cGrabThumb, grabAt);
            grabbing = grabbed = true;
        } else if (grabbing && (a != ActionState::Jump || airFor > 0.8f)) {
            // Let go before the landing, or the fan turns the held thumb into the next trick.
            harness->Input().ReleaseTouch(cGrabThumb, grabAt);
            grabbing = false;
        }
        return kind.ChallengeInEndState();
    });
    if (grabbing) harness->Input().ReleaseTouch(cGrabThumb, grabAt);
    out.score = kind.ResultTotal();
}

}  // namespace flowtest
