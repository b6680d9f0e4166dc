#include "game/Challenges/TimeTrialGate.h"

#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

void TimeTrialGate::PointArrowsToTarget(const eng::Transform* target) {
    if (!target) return;
    const eng::Vector3 aim = target->Position();
    for (eng::GameObject* obj : {pArrow1.Get(), pArrow2.Get()}) {
        if (!obj) continue;
        eng::Transform* arrow = &obj->GetTransform();
        eng::Vector3 direction = aim - arrow->Position();
        direction.y = 0.0f;
        // A target straight above or below gives no level direction: the arrow keeps its heading.
        if (direction.SqrMagnitude() < 1e-8f) continue;
        arrow->SetRotation(eng::Quaternion::LookRotation(direction.Normalized(), eng::Vector3::Up()));
    }
}
