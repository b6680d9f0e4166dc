/*
 * Turns pointer samples into handler calls on scene objects. Process is the gate: it runs one
 * sample at a time and queues those fed by handlers, so slot state is never changed under a
 * running call. ProcessOne finds the pointer's slot and passes it to Press, Move or Release, which
 * first use Aim to cast a ray and then call handlers through Execute. Press fixes the targets for
 * up, click and drag; later samples use these, whatever lies under the pointer. Targets are held
 * as Ref and read again before use, because a handler may destroy them.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/PointerEventTrigger.h"
#include "engine/ui/UISystem.h"

namespace eng {

namespace {

constexpr size_t cHoverDepth = 16;        // objects from a hit up to its canvas, ample for our screens
constexpr size_t cHandlersPerObject = 8;  // handlers of one kind on one object

// A component counts if it is enabled, not about to be destroyed and implements H. A
// PointerEventTrigger must also say that it handles this type, since the cast alone does not tell
// which events it wants.
template <class H>
bool Accepts(Component* c, PointerEventType type, H*& out) {
    if (c->IsDestroyRequested() || !c->IsEnabled()) return false;
    out = dynamic_cast<H*>(c);
    if (!out) return false;
    if (auto* trigger = dynamic_cast<PointerEventTrigger*>(c)) return trigger->Handles(type);
    return true;
}

template <class H>
bool HasHandler(const GameObject& go, PointerEventType type) {
    if (!go.IsActiveInHierarchy()) return false;
    for (const auto& c : go.Components()) {
        H* h = nullptr;
        if (Accepts(c.get(), type, h)) return true;
    }
    return false;
}

// The nearest object from `start` up through its parents with a handler of that type.
template <class H>
GameObject* FindHandler(GameObject* start, PointerEventType type) {
    // A null start, as after a ray that hit nothing, skips the loop and gives null.
    for (Transform* t = start ? &start->GetTransform() : nullptr; t; t = t->Parent())
        if (HasHandler<H>(t->GetGameObject(), type)) return &t->GetGameObject();
    return nullptr;
}

bool HasAnyDragHandler(const GameObject& go) {
    return HasHandler<BeginDragHandler>(go, PointerEventType::BeginDrag) ||
           HasHandler<DragHandler>(go, PointerEventType::Drag) ||
           HasHandler<EndDragHandler>(go, PointerEventType::EndDrag);
}

GameObject* FindDragHandler(GameObject* start) {
    for (Transform* t = start ? &start->GetTransform() : nullptr; t; t = t->Parent())
        if (t->GetGameObject().IsActiveInHierarchy() && HasAnyDragHandler(t->GetGameObject()))
            return &t->GetGameObject();
    return nullptr;
}

// Any one of down, up or click makes an object the press target. A button with only a click
// handler therefore takes the press, rather than letting it pass to a parent that handles down.
GameObject* FindPressHandler(GameObject* start) {
    for (Transform* t = start ? &start->GetTransform() : nullptr; t; t = t->Parent()) {
        const GameObject& go = t->GetGameObject();
        if (HasHandler<PointerDownHandler>(go, PointerEventType::Down) ||
            HasHandler<PointerUpHandler>(go, PointerEventType::Up) ||
            HasHandler<PointerClickHandler>(go, PointerEventType::Click))
            return &t->GetGameObject();
    }
    return nullptr;
}

}  // namespace

EventSystem::EventSystem(UISystem& ui) : mUi(&ui) {
    for (PointerState& p : mPointers) {
        p.hovered.reserve(cHoverDepth);
        p.previousHovered.reserve(cHoverDepth);
    }
}

// The down test matters because a free slot keeps the id of its last pointer.
EventSystem::PointerState* EventSystem::Find(int pointerId) {
    for (PointerState& p : mPointers)
        if (p.down && p.data.pointerId == pointerId) return &p;
    return nullptr;
}

const EventSystem::PointerState* EventSystem::Find(int pointerId) const {
    for (const PointerState& p : mPointers)
        if (p.down && p.data.pointerId == pointerId) return &p;
    return nullptr;
}

// Points into the slot. It is already null while the up, click and end-drag handlers of a release
// run, because the slot is marked as lifted before them.
const PointerEventData* EventSystem::Pointer(int pointerId) const {
    const PointerState* p = Find(pointerId);
    return p ? &p->data : nullptr;
}

size_t EventSystem::PointerCount() const {
    return static_cast<size_t>(
        std::count_if(mPointers.begin(), mPointers.end(), [](const PointerState& p) { return p.down; }));
}

// The snapshot lets a handler add or destroy components; each nesting level has its own list, kept
// with its storage for the next call.
template <class H, class Call>
void EventSystem::Execute(GameObject* go, PointerEventType type, Call call) {
    if (!go || !go->IsActiveInHierarchy()) return;
    // True only the first time this depth is reached; afterwards the list and its capacity are
    // reused.
    if (mExecuteDepth == mHandlerLists.size()) mHandlerLists.emplace_back().reserve(cHandlersPerObject);
    std::vector<Ref<Component>>& handlers = mHandlerLists[mExecuteDepth++];
    for (const auto& c : go->Components()) {
        H* h = nullptr;
        if (Accepts(c.get(), type, h)) handlers.emplace_back(c.get());
    }
    for (const Ref<Component>& r : handlers) {
        Component* c = r.Get();
        H* h = nullptr;
        // Checked a second time because an earlier handler in the list may have disabled or
        // destroyed this component.
        if (c && Accepts(c, type, h)) call(*h);
    }
    // The next call at this depth appends without clearing, so the list must be left empty.
    handlers.clear();
    --mExecuteDepth;
}

// The event data holds plain pointers. Refreshing them from the Refs turns a target destroyed
// meanwhile into null before handlers read it.
void EventSystem::Fill(PointerState& p) {
    p.data.pointerPress = p.press.Get();
    p.data.pointerDrag = p.drag.Get();
}

void EventSystem::Aim(PointerState& p, Vector2 position) {
    // The delta needs the old position, so it comes before the overwrite.
    p.data.delta = position - p.data.position;
    p.data.position = position;
    mUi->RaycastAll(position, mHits);
    p.data.currentRaycast = mHits.empty() ? RaycastResult{} : mHits.front();
    // Set on a miss too, when the rest of the result is empty.
    p.data.currentRaycast.screenPosition = position;
}

// Only the difference between the two chains is told. Sliding from one button to another in the
// same panel exits the first and enters the second, while the panel hears nothing. A null front
// empties the chain, so everything exits.
void EventSystem::UpdateHover(PointerState& p, GameObject* front) {
    // The last frame's chain moves into the spare list and the new one is built in place, so a held
    // pointer reuses both lists' storage and allocates nothing per frame.
    std::vector<Ref<GameObject>>& old = p.previousHovered;
    std::vector<Ref<GameObject>>& chain = p.hovered;
    old.swap(chain);
    chain.clear();
    for (Transform* t = front ? &front->GetTransform() : nullptr; t; t = t->Parent())
        chain.emplace_back(&t->GetGameObject());
    auto contains = [](const std::vector<Ref<GameObject>>& v, GameObject* g) {
        return std::any_of(v.begin(), v.end(), [g](const Ref<GameObject>& r) { return r.Get() == g; });
    };
    Fill(p);
    // Handlers that feed pointers are deferred (mDepth), so neither list changes while they run.
    for (const Ref<GameObject>& r : old)
        if (GameObject* g = r.Get(); g && !contains(chain, g))
            Execute<PointerExitHandler>(g, PointerEventType::Exit,
                                        [&](PointerExitHandler& h) { h.OnPointerExit(p.data); });
    // The chain runs from the hit upwards, so walking it backwards enters parents before children;
    // exits above go children first.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        if (GameObject* g = it->Get(); g && !contains(old, g))
            Execute<PointerEnterHandler>(g, PointerEventType::Enter,
                                         [&](PointerEnterHandler& h) { h.OnPointerEnter(p.data); });
}

void EventSystem::Press(PointerState& p, const PointerSample& s) {
    // Wipes what the slot's last pointer left, such as its drag state. The position is set before
    // Aim so that the first delta is zero.
    p.data = PointerEventData{};
    p.data.pointerId = s.pointerId;
    p.data.position = s.position;
    p.data.pressPosition = s.position;
    Aim(p, s.position);
    p.data.pressRaycast = p.data.currentRaycast;
    GameObject* front = p.data.currentRaycast.gameObject;
    p.press = FindPressHandler(front);
    // Looked up apart from the press target: a child with only a down handler can take the press
    // while its parent gets the click.
    p.click = FindHandler<PointerClickHandler>(front, PointerEventType::Click);
    p.drag = FindDragHandler(front);
    p.data.eligibleForClick = true;
    UpdateHover(p, front);
    // Enter handlers have just run and may have destroyed the press or drag target.
    Fill(p);
    if (GameObject* target = p.press.Get())
        Execute<PointerDownHandler>(target, PointerEventType::Down,
                                    [&](PointerDownHandler& h) { h.OnPointerDown(p.data); });
}

void EventSystem::Move(PointerState& p, const PointerSample& s) {
    Aim(p, s.position);
    UpdateHover(p, p.data.currentRaycast.gameObject);
    GameObject* drag = p.drag.Get();
    // Without a drag target a move only updates the aim and hover.
    if (!drag) return;
    bool moved = !(p.data.delta == Vector2::Zero());
    // At the default threshold of 10, a press at (100, 100) moved to (106, 108) is exactly 10 away
    // and starts the drag.
    if (!p.data.dragging && Vector2::Distance(s.position, p.data.pressPosition) >= mDragThreshold) {
        p.data.dragging = true;
        // Makes the first drag event follow begin-drag in this same sample, even with a zero
        // delta, as a threshold of 0 allows.
        moved = true;
        // If one object is both press and drag target it keeps the press, and a click can still
        // follow the drag.
        if (GameObject* press = p.press.Get(); press && press != drag) {
            // The drag takes the pointer over: the pressed element is let go and will not click.
            p.press.Reset();
            p.data.eligibleForClick = false;
            Fill(p);
            // Fill has just cleared this because the press was reset, yet the up handler should
            // still see which object is let go. The next Fill clears it again for begin-drag.
            p.data.pointerPress = press;
            Execute<PointerUpHandler>(press, PointerEventType::Up,
                                      [&](PointerUpHandler& h) { h.OnPointerUp(p.data); });
        }
        Fill(p);
        Execute<BeginDragHandler>(drag, PointerEventType::BeginDrag,
                                  [&](BeginDragHandler& h) { h.OnBeginDrag(p.data); });
    }
    Fill(p);
    // The target is read again because the begin-drag handler may have destroyed it.
    if (p.data.dragging && moved && (drag = p.drag.Get()))
        Execute<DragHandler>(drag, PointerEventType::Drag, [&](DragHandler& h) { h.OnDrag(p.data); });
}

// Handlers run in a fixed order: a last drag, up, click, end-drag, then the exits. A release never
// starts a drag, even if its own movement passes the threshold.
void EventSystem::Release(PointerState& p, const PointerSample& s, bool cancelled) {
    Aim(p, s.position);
    Fill(p);
    if (p.data.dragging && !(p.data.delta == Vector2::Zero()))
        if (GameObject* drag = p.drag.Get())
            Execute<DragHandler>(drag, PointerEventType::Drag, [&](DragHandler& h) { h.OnDrag(p.data); });
    if (GameObject* press = p.press.Get())
        Execute<PointerUpHandler>(press, PointerEventType::Up,
                                  [&](PointerUpHandler& h) { h.OnPointerUp(p.data); });
    if (!cancelled && p.data.eligibleForClick) {
        GameObject* click = p.click.Get();
        // Compares click handlers, not raw hits: pressing a button's label and releasing on its
        // icon still clicks, since both lead up to the button.
        if (click && FindHandler<PointerClickHandler>(p.data.currentRaycast.gameObject,
                                                      PointerEventType::Click) == click)
            Execute<PointerClickHandler>(click, PointerEventType::Click,
                                         [&](PointerClickHandler& h) { h.OnPointerClick(p.data); });
    }
    if (p.data.dragging)
        if (GameObject* drag = p.drag.Get())
            Execute<EndDragHandler>(drag, PointerEventType::EndDrag,
                                    [&](EndDragHandler& h) { h.OnEndDrag(p.data); });
    // Cleared after end-drag but before the exits, whose handlers therefore see no drag.
    p.data.dragging = false;
    UpdateHover(p, nullptr);
    // The slot keeps its lists' storage but no hold on the objects.
    p.previousHovered.clear();
    p.press.Reset();
    p.click.Reset();
    p.drag.Reset();
}

void EventSystem::Process(const PointerSample& s) {
    if (mDepth > 0) {
        // Fed from inside a handler: handled once the current sample is done.
        mDeferred.push_back(s);
        return;
    }
    ++mDepth;
    ProcessOne(s);
    // Loops because the samples handled here may queue more or ask for a cancel again.
    while (!mDeferred.empty() || mCancelPending) {
        if (mCancelPending) {
            mCancelPending = false;
            // Cancels join behind samples already queued. If one of those lifts the pointer first,
            // its cancel finds no slot and is dropped.
            for (const PointerState& p : mPointers)
                if (p.down) mDeferred.push_back({p.data.pointerId, PointerPhase::Cancelled, p.data.position});
        }
        // The batch is taken out of the member so that handlers can append to mDeferred while this
        // one is walked.
        const std::vector<PointerSample> batch = std::move(mDeferred);
        mDeferred.clear();
        for (const PointerSample& d : batch) ProcessOne(d);
    }
    --mDepth;
}

void EventSystem::ProcessOne(const PointerSample& s) {
    const bool ending = s.phase == PointerPhase::Ended || s.phase == PointerPhase::Cancelled;
    PointerState* p = Find(s.pointerId);
    if (s.phase == PointerPhase::Began && p) {
        // A new press of a finger we never saw lift: let the old one go first.
        p->down = false;
        Release(*p, {s.pointerId, PointerPhase::Cancelled, p->data.position}, true);
        p = nullptr;
    }
    if (!p) {
        if (ending) return;  // the end of a press that never reached us
        auto slot =
            std::find_if(mPointers.begin(), mPointers.end(), [](const PointerState& q) { return !q.down; });
        // A refused pointer is not remembered: its next move comes here again and counts as a
        // press if a slot has come free.
        if (slot == mPointers.end()) {
            log::Warning("ui", "too many pointers down: press ignored");
            return;
        }
        slot->data.pointerId = s.pointerId;
        // Set before Press so that handlers asking about this pointer find it down.
        slot->down = true;
        Press(*slot, s);
        return;
    }
    if (!ending) {
        Move(*p, s);
        return;
    }
    // Let go before its handlers run, as a finger already lifted.
    p->down = false;
    Release(*p, s, s.phase == PointerPhase::Cancelled);
}

void EventSystem::CancelAll() {
    if (mDepth > 0) {
        mCancelPending = true;
        return;
    }
    // Collected first, since each Process call changes the down flags this loop reads.
    std::vector<PointerSample> all;
    for (const PointerState& p : mPointers)
        if (p.down) all.push_back({p.data.pointerId, PointerPhase::Cancelled, p.data.position});
    for (const PointerSample& s : all) Process(s);
}

}  // namespace eng
