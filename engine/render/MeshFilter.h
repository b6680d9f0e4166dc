#pragma once
// Holds the mesh a mesh renderer on the same object draws.
#include <memory>

#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace eng {

class MeshFilter : public Component {
public:
    const std::shared_ptr<Mesh>& SharedMesh() const { return mMesh; }
    void SetSharedMesh(std::shared_ptr<Mesh> m) { mMesh = std::move(m); }

private:
    std::shared_ptr<Mesh> mMesh;
};

}  // namespace eng
