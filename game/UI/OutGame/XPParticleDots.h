#pragma once
// The XP particles in flight, drawn as one mesh on their manager's element: a square of the dot's
// colour at each particle's canvas position, over the bar and under the burst labels.
#include "engine/scene/Object.h"
#include "engine/ui/Graphic.h"

class XPParticleManager;

class XPParticleDots : public eng::Graphic {
public:
    eng::Ref<XPParticleManager> pParticles;
    float pDotSize = 12.0f;  // canvas units

    void PopulateMesh(eng::UIMesh& mesh, const eng::UIMeshContext& ctx) override;
};
