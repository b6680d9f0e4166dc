#pragma once
// Base of the interface components. The canvas walk asks each component for its kind once instead
// of probing it for every type.
#include "engine/scene/Component.h"

namespace eng {

class RectTransform;

enum class UIKind { Rect, Canvas, Scaler, Group, Mask, Graphic, Button, Other };

class UIBehaviour : public Component {
public:
    virtual UIKind Kind() const { return UIKind::Other; }
    // The rectangle of this component's object (added on creation when missing); null only on an
    // object that has never been active.
    RectTransform* GetRectTransform() const;

protected:
    // Adds a RectTransform to the object when it has none. Subclasses that override OnCreate call it.
    void OnCreate() override;
};

}  // namespace eng
