#pragma once
// One gate of a time trial's course: its place in the course order and the two arrows that point the
// rider on to what comes after it.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

class TimeTrialGate : public eng::Component {
public:
    eng::Ref<eng::GameObject> pArrow1;  // the two arrows' objects
    eng::Ref<eng::GameObject> pArrow2;

    int GateID() const { return mGateID; }
    void SetGateID(int id) { mGateID = id; }

    // Each arrow turned to look level at the target; nothing without a target.
    void PointArrowsToTarget(const eng::Transform* target);

private:
    int mGateID = 0;  // index in the course
};
