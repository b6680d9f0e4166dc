#pragma once
// Merges every active mesh filter below its own object (in hierarchy order) into one mesh on its own
// filter and renderer, as QVAMeshCombiner does for its list. Acts once, when its owner calls
// CombineMeshes.
#include "engine/scene/Component.h"
#include "game/QVA/QVAMeshCombiner.h"

class QVAMeshCombinerAllChildren : public eng::Component, public QVAMeshCombineSettings {
public:
    void CombineMeshes();
};
