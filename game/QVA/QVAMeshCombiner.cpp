/*
 * Collects the listed filters that have a mesh, bakes them into a new mesh, then gives this object
 * the material and pose. CombineInto takes the component and its settings separately, so another
 * kind of combiner can run the same steps over a list it gathers itself. Source transforms are
 * read before the pose changes, and sources are destroyed last.
 */
#include "game/QVA/QVAMeshCombiner.h"

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

using eng::MeshFilter;

void QVAMeshCombiner::CombineMeshes() {
    std::vector<MeshFilter*> sources;
    for (const eng::Ref<MeshFilter>& filter : pMeshesToCombine)
        if (MeshFilter* f = filter.Get(); f && f->SharedMesh()) sources.push_back(f);
    CombineInto(*this, sources, *this);
}

void QVAMeshCombiner::CombineInto(eng::Component& combiner, const std::vector<MeshFilter*>& sources,
                                  QVAMeshCombineSettings& settings) {
    eng::GameObject& self = combiner.GetGameObject();
    MeshFilter* ownFilter = self.GetComponent<MeshFilter>();
    eng::MeshRenderer* ownRenderer = self.GetComponent<eng::MeshRenderer>();
    // Checked before any source is touched, so a combiner without its own pair leaves the sources
    // drawing as before.
    if (!ownFilter || !ownRenderer) {
        eng::log::Error("toolkit", "Mesh combiner needs its own mesh filter and renderer");
        return;
    }

    // The parts hold their meshes: a source on this object loses its mesh to the merged one below.
    std::vector<std::shared_ptr<eng::Mesh>> held;
    std::vector<eng::CombineInstance> parts;
    for (MeshFilter* source : sources) {
        held.push_back(source->SharedMesh());
        parts.push_back({held.back().get(), -1, source->GetTransform().LocalToWorld()});
        // Keeps a source from being drawn alongside the merged mesh. If it shares this object, its
        // renderer goes off here and is switched on again after the merge.
        if (auto* renderer = source->GetGameObject().GetComponent<eng::MeshRenderer>())
            renderer->SetEnabled(false);
    }

    auto merged = std::make_shared<eng::Mesh>();
    ownFilter->SetSharedMesh(merged);
    merged->CombineMeshes(parts, true, true);

    ownRenderer->SetSharedMaterial(settings.pCombinedMaterial);
    ownRenderer->SetEnabled(true);

    eng::Transform& t = self.GetTransform();
    t.SetLocalEulerAngles(settings.pLocalRotation);
    t.SetLocalPosition(settings.pLocalPosition);

    if (settings.pDestroyMeshesAfterCombine) {
        for (MeshFilter* source : sources) {
            eng::GameObject& obj = source->GetGameObject();
            // Destroying this object would take the merged mesh's filter and renderer with it.
            if (&obj != &self) obj.GetScene().Destroy(&obj);
        }
    }
    if (settings.pDestroyCombinedMaterialAfterCombine)
        settings.pCombinedMaterial.reset();  // the renderer keeps its own reference
}
