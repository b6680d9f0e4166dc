#pragma once
// A pressable element: calls its click handlers when a pointer goes down and comes up over it while
// it is interactable (its own flag, every canvas group above it, active and enabled). It tints its
// target graphic (by default the graphic on its own object) for the normal, pressed and disabled
// states.
#include <functional>
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Object.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UIBehaviour.h"

namespace eng {

class Graphic;

class Button : public UIBehaviour,
               public PointerDownHandler,
               public PointerUpHandler,
               public PointerClickHandler,
               public PointerEnterHandler,
               public PointerExitHandler {
public:
    UIKind Kind() const override { return UIKind::Button; }

    bool Interactable() const { return mInteractable; }
    void SetInteractable(bool v) { mInteractable = v; }
    // Own flag, canvas groups, and active and enabled.
    bool IsInteractableInHierarchy() const;

    // Returns an id for RemoveClickHandler. Handlers run in the order added.
    int AddClickHandler(std::function<void()> handler);
    void RemoveClickHandler(int id);
    void ClearClickHandlers() { mHandlers.clear(); }
    size_t ClickHandlerCount() const { return mHandlers.size(); }

    Graphic* TargetGraphic() const;
    void SetTargetGraphic(Graphic* g);

    Color NormalColor() const { return mNormal; }
    Color PressedColor() const { return mPressed; }
    Color DisabledColor() const { return mDisabled; }
    void SetNormalColor(Color c) { mNormal = c; }
    void SetPressedColor(Color c) { mPressed = c; }
    void SetDisabledColor(Color c) { mDisabled = c; }
    // A pointer is down on it and still over it.
    bool IsPressed() const { return mPointerDown && mPointerInside; }
    // The tint for the current state, given whether the groups above allow interaction.
    Color CurrentTint(bool groupsInteractable) const;
    // Writes the tint to the target graphic; the canvas walk calls it each frame.
    void ApplyTint(bool groupsInteractable);

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnPointerClick(const PointerEventData& e) override;
    void OnPointerEnter(const PointerEventData& e) override;
    void OnPointerExit(const PointerEventData& e) override;

protected:
    void OnDisable() override;

private:
    struct Handler {
        int id;
        std::function<void()> fn;
    };
    bool mInteractable = true;
    std::vector<Handler> mHandlers;
    int mNextHandlerId = 1;
    Ref<Graphic> mTarget;
    bool mTargetSet = false;  // an explicit target (possibly none) replaces the default
    bool mPointerDown = false;
    bool mPointerInside = false;
    Color mNormal = Color::White();
    Color mPressed{0.78f, 0.78f, 0.78f, 1.0f};
    Color mDisabled{0.78f, 0.78f, 0.78f, 0.5f};
};

}  // namespace eng
