#pragma once
// Base of every component that draws (mesh renderer, line renderer): its materials, the enable
// flag (the component's own), world bounds for culling and the draws it adds for a camera.
#include <memory>
#include <vector>

#include "engine/math/Geometry.h"
#include "engine/render/RenderBackend.h"
#include "engine/scene/Component.h"

namespace eng {

class Material;

class RendererComponent : public Component {
public:
    RendererComponent();
    ~RendererComponent() override;
    // Every live renderer, in creation order.
    static const std::vector<RendererComponent*>& All();

    // Shared materials: other renderers may hold the same ones. Slot i draws sub-mesh i.
    std::shared_ptr<Material> SharedMaterial() const { return mMaterials.empty() ? nullptr : mMaterials[0]; }
    void SetSharedMaterial(std::shared_ptr<Material> m);
    const std::vector<std::shared_ptr<Material>>& SharedMaterials() const { return mMaterials; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> m);
    // This renderer's own copy of slot 0 (or every slot), made on first request and used from then
    // on; later requests return the same copies. Null / empty without materials.
    std::shared_ptr<Material> GetMaterial();
    std::vector<std::shared_ptr<Material>> GetMaterials();
    bool HasOwnMaterial(int slot) const;

    // Axis-aligned world box for culling; kept until the object or its mesh moves, so every camera
    // of a frame culls against the same box.
    virtual Bounds WorldBounds() const = 0;
    // Something to draw at all (a mesh, two line points).
    virtual bool HasGeometry() const = 0;
    // The draws for `camera`, whose world-to-camera matrix is `view` (called after culling and the
    // objects' OnWillRender calls).
    virtual void AppendDrawItems(const Camera& camera, const Matrix4x4& view, std::vector<DrawItem>& out) = 0;
    // The most draws AppendDrawItems adds in one call, so a camera's lists can be sized up front.
    virtual size_t MaxDrawItems() const = 0;
    // A mesh renderer on a static object not yet in a static batch.
    virtual bool MayJoinStaticBatch() const { return false; }

protected:
    // No shared_ptr copy: a draw list reads every slot of every renderer each camera.
    const Material* MaterialFor(int slot) const {
        return slot >= 0 && slot < static_cast<int>(mMaterials.size())
                   ? mMaterials[static_cast<size_t>(slot)].get()
                   : nullptr;
    }

private:
    std::vector<std::shared_ptr<Material>> mMaterials;
    std::vector<bool> mOwn;  // slot holds this renderer's own copy
};

}  // namespace eng
