#pragma once
// Clips what lies below it (drawing and hits) to its rectangle's screen bounds, for scrolling strips.
#include "engine/ui/UIBehaviour.h"

namespace eng {

class RectMask : public UIBehaviour {
public:
    UIKind Kind() const override { return UIKind::Mask; }
};

}  // namespace eng
