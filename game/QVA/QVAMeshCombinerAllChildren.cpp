/*
 * Gathers the filters with a mesh below this object, leaving out its own, and hands them with its
 * settings to QVAMeshCombiner::CombineInto.
 */
#include "game/QVA/QVAMeshCombinerAllChildren.h"

#include <vector>

#include "engine/render/MeshFilter.h"
#include "engine/scene/GameObject.h"
#include "game/QVA/QVAMeshCombiner.h"

void QVAMeshCombinerAllChildren::CombineMeshes() {
    std::vector<eng::MeshFilter*> sources;
    for (eng::MeshFilter* f : GetGameObject().GetComponentsInChildren<eng::MeshFilter>())
        if (&f->GetGameObject() != &GetGameObject() && f->SharedMesh()) sources.push_back(f);
    QVAMeshCombiner::CombineInto(*this, sources, *this);
}
