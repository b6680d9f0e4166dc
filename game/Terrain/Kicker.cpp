/*
 * Moves a wave ramp along a straight line and scales its height over its life. Spawn fixes the
 * direction and speed, so it must run before UpdateKickerForTime, which recomputes position and
 * growth from the elapsed time instead of adding to the last state. The local y scale stores the
 * growth, and scaleFactor reads it back.
 */
#include "game/Terrain/Kicker.h"

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/scene/GameObject.h"
#include "game/QVA/QVAMath.h"

using eng::Vector3;

void Kicker::Spawn(Vector3 position, float lifetime, Vector3 direction, float speed) {
    mLifeTotal = lifetime;
    mDirection = direction;
    mSpeed = speed;
    if (lifetime < pRampUpTime + pRampDnTime)
        eng::log::Error("terrain", "Not enough time for kicker to live");
    eng::Transform& t = GetTransform();
    t.SetPosition(position);
    if (eng::MeshCollider* mesh = pMeshCollider.Get()) mesh->SetEnabled(true);
    // Only the horizontal part gives a heading; for a vertical or zero direction the old rotation
    // stays.
    const Vector3 flat{direction.x, 0.0f, direction.z};
    if (flat.SqrMagnitude() > 1e-8f) t.SetRotation(eng::Quaternion::LookRotation(flat, Vector3::Up()));
}

void Kicker::UpdateKickerForTime(float currentTime, float lifeTime, Vector3 position, Vector3 /*direction*/,
                                 float /*speed*/) {
    eng::Transform& t = GetTransform();
    t.SetPosition(position + mDirection * mSpeed * currentTime);
    mLifeRemain = lifeTime - currentTime;
    mLifeTotal = lifeTime;
    const float age = mLifeTotal - mLifeRemain;
    float s = 1.0f;
    // With 3 s ramps and a 30 s life, age 1.5 gives 1.5 / 3 = 0.5, and so does age 28.5 with 1.5 s
    // left. Growth wins where the two spans overlap.
    if (age < pRampUpTime && pRampUpTime > 0.0f) {
        s = age / pRampUpTime;
    } else if (mLifeRemain < pRampDnTime && pRampDnTime > 0.0f) {
        s = mLifeRemain / pRampDnTime;
    }
    const Vector3 scale = t.LocalScale();
    t.SetLocalScale({scale.x, s, scale.z});
}

float Kicker::scaleFactor() const {
    return GetTransform().LocalScale().y;
}

bool Kicker::PointIsOnKicker(Vector3 point) const {
    const eng::BoxCollider* box = pBoxCollider.Get();
    if (box == nullptr) return false;
    const Vector3 p = box->GetTransform().InverseTransformPoint(point) - box->Center();
    const Vector3 half = box->Size() * 0.5f;
    return eng::mathf::Abs(p.x) < half.x && eng::mathf::Abs(p.y) < half.y && eng::mathf::Abs(p.z) < half.z;
}

bool Kicker::PointsOverlapCrest(Vector3 point1, Vector3 point2) const {
    // Testing i + 1 keeps the unsigned count from wrapping on an empty list; fewer than two points
    // give no crossing.
    for (size_t i = 0; i + 1 < pCrestPoints.size(); ++i) {
        const eng::GameObject* a = pCrestPoints[i].Get();
        const eng::GameObject* b = pCrestPoints[i + 1].Get();
        // A missing point drops the segments that touch it.
        if (a == nullptr || b == nullptr) continue;
        if (QVAMath::FasterLineSegmentIntersectionXZ(a->GetTransform().Position(),
                                                     b->GetTransform().Position(), point1, point2)) {
            return true;
        }
    }
    return false;
}
