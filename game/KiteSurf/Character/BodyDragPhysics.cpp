/*
 * Works out the speed and heading of a rider whom the kite drags through the water.
 * CalculateSpeedAndDirection takes the pull from the kite's power and the drag from the heading
 * table, advances the speed by one fixed step and then applies the limit. It moves nothing itself;
 * the results go back through its two reference parameters.
 */
#include "game/KiteSurf/Character/BodyDragPhysics.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/loop/Time.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "game/QVA/QVAMath.h"
#include "game/Types/KiteData.h"

using eng::Vector3;
namespace mathf = eng::mathf;

void BodyDragPhysics::Reset() {
    eng::Transform& t = GetTransform();
    const Vector3 p = t.LocalPosition();
    t.SetLocalPosition({p.x, pStartingPositionY, p.z});
}

float BodyDragPhysics::CalculateForceOnCharacter(const KiteData& kiteData, Vector3 /*currentDir*/) const {
    // With a threshold of 0.25, a power of 0.75 pulls with 0.5 and a power of 0.2 with nothing.
    return mathf::Max(kiteData.Power() - pMinKitePowerRequired, 0.0f);
}

float BodyDragPhysics::CalculateDragOnCharacter(Vector3 currentVelocity) const {
    const float a = PointOfSailDragTable::FoldedHeading(QVAMath::Vector3_AngleXZ(currentVelocity));
    float drag = 0.0f;
    int segment = 0;
    if (!PointOfSailDragTable::Lookup(pPosDrag, a, drag, segment)) {
        eng::log::Error("rider", "No point of sail found with a velocity of (" +
                                     std::to_string(currentVelocity.x) + ", " +
                                     std::to_string(currentVelocity.y) + ", " +
                                     std::to_string(currentVelocity.z) + ")");
        // Without a table entry the step goes on undamped.
        return 0.0f;
    }
    return drag;
}

void BodyDragPhysics::CalculateSpeedAndDirection(const KiteData& kiteData, Vector3 currentDir,
                                                 float currentSpeed, float& desiredAng,
                                                 float& desiredSpeed) const {
    const float dt = eng::Time::FixedDeltaTime();
    const float v = currentSpeed;
    const float force = CalculateForceOnCharacter(kiteData, currentDir);
    const float drag = CalculateDragOnCharacter(currentDir * v);
    // At v = 10, force 0.5, drag 1 and a step of 0.02 s, the pull adds 0.5 * 12 * 0.02 * 0.98 =
    // 0.1176 and drag leaves 9.8, so s = 9.9176.
    float s = force * pAcceleration * dt * (1.0f - drag * dt) + (1.0f - drag * dt) * v;
    // A kite in the water sets the limit to 0, so the rider is slowed to a stop.
    const float limit = kiteData.CollidingWithWater() ? 0.0f : pMaxSpeed;
    if (mathf::Abs(s) > limit) {
        const float slow = pDeacceleration * dt;
        // The clamp at zero stops the slowing from reversing the rider. At v = 0 the second branch
        // applies, so a small positive s also becomes 0 and a resting rider stays at rest.
        s = v > 0.0f ? mathf::Max(s - slow, 0.0f) : mathf::Min(s + slow, 0.0f);
    }
    desiredSpeed = s;
    // The body always points at the kite: no turn rate while dragged.
    desiredAng = QVAMath::Vector3_AngleXZ(kiteData.Position() - GetTransform().Position());
}

std::vector<PointOfSailDrag> BodyDragPhysics::DefaultDragTable() {
    using P = PointsOfSail;
    return {
        {.zone = P::NoGo, .angle = 90.0f, .drag = 2.0f},
        {.zone = P::UpwindNoGo, .angle = 45.0f, .drag = 1.6f},
        {.zone = P::UpwindBeam, .angle = 20.0f, .drag = 1.2f},
        {.zone = P::BeamReach, .angle = 0.0f, .drag = 1.0f},
        {.zone = P::BroadReach, .angle = -45.0f, .drag = 0.8f},
        {.zone = P::DeadRun, .angle = -90.0f, .drag = 0.7f},
    };
}
