#pragma once
// The rider model's named parts, on the model's root, for the animation and the equipment: where the
// bar hangs, the sides the elbows bend toward, and the board's place under the feet.
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class RiderModel : public eng::Component {
public:
    eng::Ref<eng::GameObject> pBarLocator;     // in front of the harness, facing the rider's forward
    eng::Ref<eng::GameObject> pLeftElbowHint;  // behind and out from each elbow
    eng::Ref<eng::GameObject> pRightElbowHint;
    eng::Ref<eng::GameObject> pHarness;  // the harness part, round the hips
    eng::Vector3 pBoardPositionOffset;   // m, the board from the rider's object on the water
    eng::Vector3 pBoardRotationOffset;   // Euler degrees, the board's turn from the rider's
};
