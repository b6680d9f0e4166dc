#pragma once
// Opacity, interactability and hit blocking for an object and everything below it. Nested groups
// multiply their alpha and both flags must allow; a group that ignores parent groups starts afresh.
// Alpha does not affect hits: a fully transparent group still blocks unless blocksRaycasts is off.
#include "engine/ui/UIBehaviour.h"

namespace eng {

class CanvasGroup : public UIBehaviour {
public:
    UIKind Kind() const override { return UIKind::Group; }

    float Alpha() const { return mAlpha; }
    void SetAlpha(float a);
    bool Interactable() const { return mInteractable; }
    void SetInteractable(bool v) { mInteractable = v; }
    bool BlocksRaycasts() const { return mBlocksRaycasts; }
    void SetBlocksRaycasts(bool v) { mBlocksRaycasts = v; }
    bool IgnoreParentGroups() const { return mIgnoreParentGroups; }
    void SetIgnoreParentGroups(bool v) { mIgnoreParentGroups = v; }

    struct State {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    // The combined state of the enabled groups on `obj` and its ancestors.
    static State Effective(const GameObject& obj);
    // Folds this group into the state inherited from the parents.
    State Apply(State inherited) const;

private:
    float mAlpha = 1.0f;
    bool mInteractable = true;
    bool mBlocksRaycasts = true;
    bool mIgnoreParentGroups = false;
};

}  // namespace eng
