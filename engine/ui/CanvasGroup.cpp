/*
 * Folds the alpha and the two flags of nested groups into one state, outermost group first, so
 * that each group works on what its ancestors left.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/scene/GameObject.h"

namespace eng {

void CanvasGroup::SetAlpha(float a) {
    // NaN fails the self-comparison and becomes 0.
    mAlpha = (a == a) ? mathf::Clamp01(a) : 0.0f;
}

CanvasGroup::State CanvasGroup::Apply(State in) const {
    if (mIgnoreParentGroups) in = State{};
    in.alpha *= mAlpha;
    in.interactable = in.interactable && mInteractable;
    in.blocksRaycasts = in.blocksRaycasts && mBlocksRaycasts;
    return in;
}

// Two nested groups of alpha 0.5 give 0.25. At most 64 groups count, and those nearest the object
// are the ones kept.
CanvasGroup::State CanvasGroup::Effective(const GameObject& obj) {
    // Collect upwards, apply downwards: an ignoring group cuts off everything above it.
    const CanvasGroup* chain[64];
    int n = 0;
    for (const Transform* t = &obj.GetTransform(); t && n < 64; t = t->Parent()) {
        for (const CanvasGroup* g : t->GetGameObject().GetComponents<CanvasGroup>()) {
            if (!g->IsEnabled() || n >= 64) continue;
            chain[n++] = g;
        }
    }
    State s;
    for (int i = n - 1; i >= 0; --i) s = chain[i]->Apply(s);
    return s;
}

}  // namespace eng
