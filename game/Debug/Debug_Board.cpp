/*
 * Does all its work once, in OnCreate: it gathers the filters that have a mesh, makes sure the
 * object has a filter and renderer of its own, merges, and then switches the source objects off.
 */
#include "game/Debug/Debug_Board.h"

#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/QVA/QVAMeshCombiner.h"

void Debug_Board::OnCreate() {
    eng::GameObject& self = GetGameObject();
    std::vector<eng::MeshFilter*> sources;
    for (eng::MeshFilter* f : self.GetComponentsInChildren<eng::MeshFilter>())
        if (f->SharedMesh()) sources.push_back(f);
    if (!self.GetComponent<eng::MeshFilter>()) self.AddComponent<eng::MeshFilter>();
    // Only a renderer added here starts disabled; one already present keeps its state.
    if (!self.GetComponent<eng::MeshRenderer>()) self.AddComponent<eng::MeshRenderer>()->SetEnabled(false);
    // The merged mesh takes the first source's material.
    QVAMeshCombineSettings settings;
    settings.pLocalPosition = cLocalPosition;
    settings.pLocalRotation = cLocalRotation;
    for (eng::MeshFilter* f : sources)
        if (auto* r = f->GetGameObject().GetComponent<eng::MeshRenderer>(); r && r->SharedMaterial()) {
            settings.pCombinedMaterial = r->SharedMaterial();
            break;
        }
    QVAMeshCombiner::CombineInto(*this, sources, settings);
    for (eng::MeshFilter* f : sources) f->GetGameObject().SetActive(false);
    // Its own filter can be among the sources, and then the loop above has switched this object
    // off too.
    self.SetActive(true);
}
