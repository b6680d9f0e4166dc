#pragma once
// Sits on a camera that draws the sea: it keeps the depth texture the see-through sea reads, unless
// the profile's pink-sea workaround asks for none.
#include "engine/scene/Component.h"

class QVAWaterCamera : public eng::Component {
protected:
    void OnCreate() override;
};
