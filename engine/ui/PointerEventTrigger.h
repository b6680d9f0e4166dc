#pragma once
// Binds functions to an object's pointer events, for screens that wire handlers in their templates.
// It takes part only in the events that have a function bound, so unbound ones still reach the
// parents.
#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/ui/PointerEvents.h"
#include "engine/ui/UIBehaviour.h"

namespace eng {

class PointerCallback;
// Anything a pointer callback can be made from (but not a callback itself, which copies).
template <class F>
concept BindablePointerFunction = !std::same_as<std::remove_cvref_t<F>, PointerCallback> &&
                                  std::invocable<std::remove_cvref_t<F>&, const PointerEventData&>;

// A bound function, held shared: a call takes a second hold instead of a copy, so it allocates
// nothing however much the function captures, and a function that rebinds itself lives until it
// returns.
class PointerCallback {
public:
    using Function = std::function<void(const PointerEventData&)>;

    PointerCallback() = default;
    PointerCallback(std::nullptr_t) {}
    template <BindablePointerFunction F>
    PointerCallback(F&& f) {
        Function function(std::forward<F>(f));
        if (function) mFunction = std::make_shared<const Function>(std::move(function));
    }

    explicit operator bool() const { return mFunction != nullptr; }
    void operator()(const PointerEventData& e) const {
        if (const std::shared_ptr<const Function> keep = mFunction) (*keep)(e);
    }

private:
    std::shared_ptr<const Function> mFunction;
};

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
    using Callback = PointerCallback;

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
    static void Call(const Callback& cb, const PointerEventData& e) { cb(e); }
};

}  // namespace eng
