/*
 * Keeps the list of live renderers and each renderer's material slots. Construction and
 * destruction keep the list current. mMaterials and mOwn run in parallel, and the setters mark
 * slots as shared until GetMaterial or GetMaterials swaps in a copy.
 */
#include "engine/render/RendererComponent.h"

#include <algorithm>

#include "engine/render/Material.h"

namespace eng {
namespace {
std::vector<RendererComponent*>& Registry() {
    static std::vector<RendererComponent*> sRenderers;
    return sRenderers;
}
}  // namespace

RendererComponent::RendererComponent() {
    Registry().push_back(this);
}

RendererComponent::~RendererComponent() {
    // Erasing keeps the order of the remaining entries, so All stays in creation order.
    std::erase(Registry(), this);
}

const std::vector<RendererComponent*>& RendererComponent::All() {
    return Registry();
}

void RendererComponent::SetSharedMaterial(std::shared_ptr<Material> m) {
    if (mMaterials.empty()) {
        mMaterials.push_back(std::move(m));
        mOwn.push_back(false);
    } else {
        mMaterials[0] = std::move(m);
        // With the flag cleared, the next GetMaterial copies the new material instead of handing
        // out the shared one.
        mOwn[0] = false;
    }
}

void RendererComponent::SetSharedMaterials(std::vector<std::shared_ptr<Material>> m) {
    mMaterials = std::move(m);
    mOwn.assign(mMaterials.size(), false);
}

std::shared_ptr<Material> RendererComponent::GetMaterial() {
    if (mMaterials.empty() || !mMaterials[0]) return nullptr;
    if (!mOwn[0]) {
        auto copy = Material::Create(*mMaterials[0]);
        copy->SetName(mMaterials[0]->Name() + " (Instance)");
        // The copy takes over the slot, so SharedMaterial and MaterialFor return it from now on
        // too.
        mMaterials[0] = std::move(copy);
        mOwn[0] = true;
    }
    return mMaterials[0];
}

std::vector<std::shared_ptr<Material>> RendererComponent::GetMaterials() {
    // Null slots stay null in the result, so its indices still match the sub-meshes.
    for (size_t i = 0; i < mMaterials.size(); ++i)
        if (mMaterials[i] && !mOwn[i]) {
            auto copy = Material::Create(*mMaterials[i]);
            copy->SetName(mMaterials[i]->Name() + " (Instance)");
            mMaterials[i] = std::move(copy);
            mOwn[i] = true;
        }
    return mMaterials;
}

bool RendererComponent::HasOwnMaterial(int slot) const {
    return slot >= 0 && slot < static_cast<int>(mOwn.size()) && mOwn[static_cast<size_t>(slot)];
}

}  // namespace eng
