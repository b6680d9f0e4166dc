#pragma once
// One of the home page's buttons in one of its three looks. The canvas group, button and pulse on
// its object are fetched on first use; a missing one is skipped.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace eng {
class Button;
class CanvasGroup;
}  // namespace eng
class QVAObjectPulse;

class MainMenuButton : public eng::Component {
public:
    static constexpr float cLockedOpacity = 0.5f;

    void ShowAsAvailable();
    void ShowAsPulsing();
    // Half opacity and not pressable; a running pulse goes on.
    void ShowAsLocked();

private:
    void SetLook(float opacity, bool interactable);
    void FetchParts();

    eng::Ref<eng::CanvasGroup> mCanvasGroup;
    eng::Ref<eng::Button> mButton;
    eng::Ref<QVAObjectPulse> mPulser;
    bool mFetched = false;
};
