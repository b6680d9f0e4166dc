#pragma once
// Routes pointers to interface elements. Per pointer: down goes to the nearest handler above the
// front hit; up goes to that same object wherever the pointer is by then; click follows only when
// the pointer comes up over the element it went down on (a cancelled touch never clicks); a drag
// begins once the pointer has moved DragThreshold pixels from where it went down, and drag and
// end-drag go to the object chosen then. When the drag belongs to another object than the press
// (a pager around a button), the press is let go and cannot click. Enter and exit follow the
// element under the pointer while it is down.
#include <array>
#include <deque>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/ui/PointerEvents.h"

namespace eng {

class Component;
class GameObject;
class UISystem;

class EventSystem {
public:
    static constexpr float cDefaultDragThreshold = 10.0f;  // px, so a tap that wobbles stays a tap
    // Pointers down at once: ten fingers, and a press beyond them is ignored.
    static constexpr size_t cMaxPointers = 10;

    explicit EventSystem(UISystem& ui);

    float DragThreshold() const { return mDragThreshold; }
    void SetDragThreshold(float px) { mDragThreshold = px < 0.0f ? 0.0f : px; }

    // Runs the handlers for one sample now. A sample for a pointer not yet down counts as its
    // press unless it ends it. Samples fed from inside a handler run after the current one.
    void Process(const PointerSample& sample);
    // Lets every pointer go as if its touch were cancelled.
    void CancelAll();

    bool IsPointerDown(int pointerId) const { return Find(pointerId) != nullptr; }
    // The record of a pointer that is down, or null.
    const PointerEventData* Pointer(int pointerId) const;
    size_t PointerCount() const;

private:
    // One finger slot. A slot outlives its presses so the next finger reuses its lists' storage.
    struct PointerState {
        bool down = false;
        PointerEventData data;
        Ref<GameObject> press;  // receives up
        Ref<GameObject> click;  // must be under the pointer again at release
        Ref<GameObject> drag;
        std::vector<Ref<GameObject>> hovered;          // front hit and its ancestors
        std::vector<Ref<GameObject>> previousHovered;  // the last chain, kept for its storage
    };

    void Press(PointerState& p, const PointerSample& s);
    void Move(PointerState& p, const PointerSample& s);
    void Release(PointerState& p, const PointerSample& s, bool cancelled);
    void Aim(PointerState& p, Vector2 position);
    void UpdateHover(PointerState& p, GameObject* front);
    void Fill(PointerState& p);
    void ProcessOne(const PointerSample& s);
    PointerState* Find(int pointerId);
    const PointerState* Find(int pointerId) const;
    // Calls every handler of type H on `go` that takes `type`, over a snapshot.
    template <class H, class Call>
    void Execute(GameObject* go, PointerEventType type, Call call);

    UISystem* mUi;
    float mDragThreshold = cDefaultDragThreshold;
    std::array<PointerState, cMaxPointers> mPointers;
    std::vector<RaycastResult> mHits;  // reused for every ray cast
    // Snapshots of the handlers being called, one per nesting level of Execute; a deque so a deeper
    // level never moves the list an outer call is walking.
    std::deque<std::vector<Ref<Component>>> mHandlerLists;
    size_t mExecuteDepth = 0;
    int mDepth = 0;  // nesting of Process: handlers that feed pointers are deferred
    std::vector<PointerSample> mDeferred;
    bool mCancelPending = false;
};

}  // namespace eng
