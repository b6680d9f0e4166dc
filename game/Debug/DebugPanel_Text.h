#pragma once
// What the developer overlays share: writing a label that may be unset, and the texts of their values
// in the current culture.
#include <string>

#include "engine/math/Vector2.h"
#include "engine/scene/Object.h"

namespace eng {
class Label;
}

namespace debugpanel {

// An overlay's labels are scene-authored and may be missing; a missing one is left out.
void Write(const eng::Ref<eng::Label>& label, std::string text);
// Fixed point with two decimals ("F2").
std::string F2(float value);
// The bar overlay's flags: "true" or "false".
std::string LowerBool(bool value);
// A touch position: "[0,0]" without a finger, else the vector's own text in brackets, "[(x, y)]".
std::string TouchPosition(int fingerId, eng::Vector2 position);

}  // namespace debugpanel
