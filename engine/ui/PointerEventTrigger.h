#pragma once
// Binds functions to an object's pointer events, for screens that wire handlers in their templates.
// It takes part only in the events that have a function bound, so unbound ones still reach the
// parents.
#include <functional>

#include "engine/ui/PointerEvents.h"
#include "engine/ui/UIBehaviour.h"

namespace eng {

class PointerEventTrigger : public UIBehaviour,
                            public PointerDownHandler,
                            public PointerUpHandler,
                            public PointerClickHandler,
                            public BeginDragHandler,
                            public DragHandler,
                            public EndDragHandler,
                            public PointerEnterHandler,
                            public PointerExitHandler {
public:
    using Callback = std::function<void(const PointerEventData&)>;

    Callback onPointerDown;
    Callback onPointerUp;
    Callback onPointerClick;
    Callback onBeginDrag;
    Callback onDrag;
    Callback onEndDrag;
    Callback onPointerEnter;
    Callback onPointerExit;

    bool Handles(PointerEventType type) const;

    void OnPointerDown(const PointerEventData& e) override { Call(onPointerDown, e); }
    void OnPointerUp(const PointerEventData& e) override { Call(onPointerUp, e); }
    void OnPointerClick(const PointerEventData& e) override { Call(onPointerClick, e); }
    void OnBeginDrag(const PointerEventData& e) override { Call(onBeginDrag, e); }
    void OnDrag(const PointerEventData& e) override { Call(onDrag, e); }
    void OnEndDrag(const PointerEventData& e) override { Call(onEndDrag, e); }
    void OnPointerEnter(const PointerEventData& e) override { Call(onPointerEnter, e); }
    void OnPointerExit(const PointerEventData& e) override { Call(onPointerExit, e); }

private:
    static void Call(const Callback& cb, const PointerEventData& e) {
        if (cb) {
            const Callback keep = cb;  // the callback may rebind itself
            keep(e);
        }
    }
};

}  // namespace eng
