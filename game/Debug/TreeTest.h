#pragma once
// Test rig: static-batches its own object at creation.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

class TreeTest : public eng::Component {
public:
    std::vector<eng::Ref<eng::GameObject>> trunks;  // not used
    std::vector<eng::Ref<eng::GameObject>> fronds;  // not used

protected:
    void OnCreate() override;
};
