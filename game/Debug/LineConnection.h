#pragma once
// Test rig: each frame draws its line renderer from the board to the sphere.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

class LineConnection : public eng::Component {
public:
    eng::Ref<eng::GameObject> pBoard;
    eng::Ref<eng::GameObject> pSphere;

protected:
    void OnFrame() override;
};
