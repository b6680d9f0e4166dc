/*
 * Turns the overlays' values into text and puts that text on labels, skipping labels that are
 * unset.
 */
#include "game/Debug/DebugPanel_Text.h"

#include <utility>

#include "engine/core/TextFormat.h"
#include "engine/ui/Label.h"
#include "game/Shared/Constants.h"

namespace debugpanel {

void Write(const eng::Ref<eng::Label>& label, std::string text) {
    if (label) label->SetText(std::move(text));
}

std::string F2(float value) {
    return eng::fmt::Number(value, "F2");
}

std::string LowerBool(bool value) {
    return value ? "true" : "false";
}

std::string TouchPosition(int fingerId, eng::Vector2 position) {
    // The finger id decides, not the position: a real touch at the origin still reads "[(0.0,
    // 0.0)]", and (12, 3.5) reads "[(12.0, 3.5)]".
    if (fingerId == Constants::QVA_INPUT_FINGER_NOT_TOUCHING) return "[0,0]";
    // A 2-vector's default text has one decimal per component.
    std::string text = "[";
    text += eng::fmt::Composite("({0:F1}, {1:F1})", position.x, position.y);
    text += ']';
    return text;
}

}  // namespace debugpanel
