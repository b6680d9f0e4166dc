#pragma once
// The ear of the scene, usually on the main camera. Sounds are not placed in space, so it carries
// no settings of its own; the master volume and mute are the Audio service's.
#include "engine/scene/Component.h"

namespace eng {

class AudioListener : public Component {
protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace eng
