/*
 * Tracks whether a pointer is down on and over the button, runs the click handlers, and tints one
 * graphic to match the state. Pointer events only change flags or call handlers; the colour
 * reaches the graphic when ApplyTint runs, except for the resets to white.
 */
#include "engine/ui/Button.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace eng {

bool Button::IsInteractableInHierarchy() const {
    return mInteractable && IsActiveAndEnabled() && CanvasGroup::Effective(GetGameObject()).interactable;
}

int Button::AddClickHandler(std::function<void()> handler) {
    const int id = mNextHandlerId++;
    mHandlers.push_back({id, std::move(handler)});
    return id;
}

void Button::RemoveClickHandler(int id) {
    std::erase_if(mHandlers, [id](const Handler& h) { return h.id == id; });
}

Graphic* Button::TargetGraphic() const {
    // An explicit target wins even when it was set to null, so a button can be told to tint
    // nothing.
    if (mTargetSet) return mTarget.Get();
    // From the object's listed interface components (the first graphic, as a cast through every
    // component finds it): the draw asks every button each frame.
    if (const RectTransform* rt = RectTransform::Of(GetGameObject())) {
        for (UIBehaviour* ub : rt->UIComponents())
            if (ub->Kind() == UIKind::Graphic && !ub->IsDestroyRequested()) return static_cast<Graphic*>(ub);
        return nullptr;
    }
    return GetGameObject().GetComponent<Graphic>();
}

void Button::SetTargetGraphic(Graphic* g) {
    // The old graphic must be found and reset before mTarget changes; afterwards this button no
    // longer reaches it and its tint would stay.
    if (Graphic* old = TargetGraphic(); old && old != g) old->SetStateTint(Color::White());
    mTarget = g;
    mTargetSet = true;
}

Color Button::CurrentTint(bool groupsInteractable) const {
    // Disabled takes precedence over pressed, even while a pointer is held down.
    if (!mInteractable || !groupsInteractable) return mDisabled;
    return IsPressed() ? mPressed : mNormal;
}

void Button::ApplyTint(bool groupsInteractable) {
    if (Graphic* g = TargetGraphic()) g->SetStateTint(CurrentTint(groupsInteractable));
}

void Button::OnPointerDown(const PointerEventData& /*e*/) {
    if (!IsInteractableInHierarchy()) return;
    mPointerDown = true;
    mPointerInside = true;
}

void Button::OnPointerUp(const PointerEventData& /*e*/) {
    // Not gated on interactability, so a press ends even if the button was disabled while held.
    mPointerDown = false;
}

void Button::OnPointerClick(const PointerEventData& /*e*/) {
    if (!IsInteractableInHierarchy()) return;
    // A snapshot: a handler may add or remove handlers, or switch this button off.
    const std::vector<Handler> handlers = mHandlers;
    // A handler removed by an earlier one still runs for this click, and one added now waits for
    // the next.
    for (const Handler& h : handlers)
        if (h.fn) h.fn();
}

void Button::OnPointerEnter(const PointerEventData& /*e*/) {
    mPointerInside = true;
}
void Button::OnPointerExit(const PointerEventData& /*e*/) {
    // mPointerDown is kept, so sliding back over the button shows it pressed again.
    mPointerInside = false;
}

void Button::OnDisable() {
    mPointerDown = false;
    mPointerInside = false;
    if (Graphic* g = TargetGraphic()) g->SetStateTint(Color::White());
}

}  // namespace eng
