/*
 * Reports whether a function is bound for a given pointer event type, by testing the callback that
 * the matching handler method would call.
 */
#include "engine/ui/PointerEventTrigger.h"

namespace eng {

bool PointerEventTrigger::Handles(PointerEventType type) const {
    switch (type) {
        case PointerEventType::Down:
            return static_cast<bool>(onPointerDown);
        case PointerEventType::Up:
            return static_cast<bool>(onPointerUp);
        case PointerEventType::Click:
            return static_cast<bool>(onPointerClick);
        case PointerEventType::BeginDrag:
            return static_cast<bool>(onBeginDrag);
        case PointerEventType::Drag:
            return static_cast<bool>(onDrag);
        case PointerEventType::EndDrag:
            return static_cast<bool>(onEndDrag);
        case PointerEventType::Enter:
            return static_cast<bool>(onPointerEnter);
        case PointerEventType::Exit:
            return static_cast<bool>(onPointerExit);
    }
    // Each of the eight enumerators returns above, so only a value outside them gets here, and it
    // counts as not handled.
    return false;
}

}  // namespace eng
