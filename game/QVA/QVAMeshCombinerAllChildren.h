#pragma once
// Merges every active mesh filter below its own object (in hierarchy order) into one mesh on its own
// filter and renderer, as QVAMeshCombiner does for its list. Acts once, when its owner calls
// CombineMeshes.
#include <memory>

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace eng {
class Material;
}

class QVAMeshCombinerAllChildren : public eng::Component {
public:
    std::shared_ptr<eng::Material> pCombinedMaterial;    // material of the merged mesh
    eng::Vector3 pLocalPosition{0.0f, -0.025f, 0.025f};  // m, given to this object after merging
    eng::Vector3 pLocalRotation{0.0f, -90.0f, 0.0f};     // Euler degrees, given after merging
    bool pDestroyMeshesAfterCombine = false;             // destroy the sources' objects afterwards
    bool pDestroyCombinedMaterialAfterCombine = false;   // forget the material reference afterwards

    void CombineMeshes();
};
