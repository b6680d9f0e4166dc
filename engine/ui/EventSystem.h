#pragma once
// Routes pointers to interface elements. Per pointer: down goes to the nearest handler above the
// front hit; up goes to that same object wherever the pointer is by then; click follows only when
// the pointer comes up over the element it went down on (a cancelled touch never clicks); a drag
// begins once the pointer has moved DragThreshold pixels from where it went down, and drag and
// end-drag go to the object chosen then. When the drag belongs to another object than the press
// (a pager around a button), the press is let go and cannot click. Enter and exit follow the
// element under the pointer while it is down.
#include <unordered_map>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/ui/PointerEvents.h"

namespace eng {

class GameObject;
class UISystem;

class EventSystem {
public:
    static constexpr float cDefaultDragThreshold = 10.0f;  // px, so a tap that wobbles stays a tap

    explicit EventSystem(UISystem& ui) : mUi(&ui) {}

    float DragThreshold() const { return mDragThreshold; }
    void SetDragThreshold(float px) { mDragThreshold = px < 0.0f ? 0.0f : px; }

    // Runs the handlers for one sample now. A sample for a pointer not yet down counts as its
    // press unless it ends it. Samples fed from inside a handler run after the current one.
    void Process(const PointerSample& sample);
    // Lets every pointer go as if its touch were cancelled.
    void CancelAll();

    bool IsPointerDown(int pointerId) const { return mPointers.count(pointerId) != 0; }
    // The record of a pointer that is down, or null.
    const PointerEventData* Pointer(int pointerId) const;
    size_t PointerCount() const { return mPointers.size(); }

private:
    struct PointerState {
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

    UISystem* mUi;
    float mDragThreshold = cDefaultDragThreshold;
    std::unordered_map<int, PointerState> mPointers;
    std::vector<RaycastResult> mHits;  // reused for every ray cast
    int mDepth = 0;                    // nesting of Process: handlers that feed pointers are deferred
    std::vector<PointerSample> mDeferred;
    bool mCancelPending = false;
};

}  // namespace eng
