#pragma once
// Merges an authored list of mesh filters into one mesh with one material on this object's own
// filter and renderer, then gives this object its authored local pose. The merged vertices are in
// world coordinates of the moment of merging, so later moves of the sources do not move it. Acts
// once, when its owner calls CombineMeshes.
#include <memory>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace eng {
class Material;
class MeshFilter;
}  // namespace eng

// How a combiner merges, authored on each kind of combiner: the material, the pose the combiner
// takes afterwards and the clean-up.
struct QVAMeshCombineSettings {
    std::shared_ptr<eng::Material> pCombinedMaterial;    // material of the merged mesh
    eng::Vector3 pLocalPosition{0.0f, -0.025f, 0.025f};  // m, given to this object after merging
    eng::Vector3 pLocalRotation{0.0f, -90.0f, 0.0f};     // Euler degrees, given after merging
    bool pDestroyMeshesAfterCombine = false;             // destroy the sources' objects afterwards
    bool pDestroyCombinedMaterialAfterCombine = false;   // forget the material reference afterwards
};

class QVAMeshCombiner : public eng::Component, public QVAMeshCombineSettings {
public:
    std::vector<eng::Ref<eng::MeshFilter>> pMeshesToCombine;  // the sources, in order

    // Sources without a mesh are skipped and left as they are; a source on this object is merged but
    // never destroyed.
    void CombineMeshes();

    // The shared merge, place and clean-up, for the list given.
    static void CombineInto(eng::Component& combiner, const std::vector<eng::MeshFilter*>& sources,
                            QVAMeshCombineSettings& settings);
};
