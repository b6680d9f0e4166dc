#pragma once
// The burst behind the feature-unlock window: plays while the window is up.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace eng {
class ParticleSystem;
}

class UnlockRewardPS : public eng::Component {
protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void StartParticles();
    void StopParticles();
    eng::ParticleSystem* Particles();

    eng::Ref<eng::ParticleSystem> mParticleSystem;
};
