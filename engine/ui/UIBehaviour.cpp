/*
 * Finds the rectangle of a component's object, and adds one on creation when the object has none.
 */
#include "engine/ui/UIBehaviour.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace eng {

RectTransform* UIBehaviour::GetRectTransform() const {
    return RectTransform::Of(GetGameObject());
}

void UIBehaviour::OnCreate() {
    if (!RectTransform::Of(GetGameObject())) GetGameObject().AddComponent<RectTransform>();
}

}  // namespace eng
