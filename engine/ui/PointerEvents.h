#pragma once
// What the event system reads (pointer samples, one per finger per frame) and what it tells the
// interface: ray-cast results, the pointer record, and the handler interfaces components implement.
#include "engine/math/Vector2.h"

namespace eng {

class Canvas;
class GameObject;
class Graphic;

// Same phases as a touch of the input devices.
enum class PointerPhase { Began, Moved, Stationary, Ended, Cancelled };

// One finger (or the mouse) in one frame. An ended or cancelled sample is the finger's last.
struct PointerSample {
    int pointerId = 0;
    PointerPhase phase = PointerPhase::Began;
    Vector2 position;  // screen pixels, y up from the bottom
};

struct RaycastResult {
    GameObject* gameObject = nullptr;  // the graphic's object
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;  // the root canvas
    int depth = 0;             // draw index within the root canvas; larger is in front
    Vector2 screenPosition;
};

// The state of one pointer, handed to every handler call.
struct PointerEventData {
    int pointerId = 0;
    Vector2 position;                    // screen pixels
    Vector2 delta;                       // since the previous sample
    Vector2 pressPosition;               // where the pointer went down
    RaycastResult currentRaycast;        // front hit under the pointer now (object null when none)
    RaycastResult pressRaycast;          // front hit when the pointer went down
    GameObject* pointerPress = nullptr;  // receives up (and click); null once a drag took over
    GameObject* pointerDrag = nullptr;   // receives begin-drag, drag and end-drag
    bool dragging = false;
    bool eligibleForClick = false;
};

// Handlers: implement on a component; an event goes to the nearest object, from the hit object up
// through its parents, that has an active and enabled handler for it, and to every such handler
// on that object.
class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& e) = 0;
};
class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& e) = 0;
};
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& e) = 0;
};
class BeginDragHandler {
public:
    virtual ~BeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& e) = 0;
};
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnDrag(const PointerEventData& e) = 0;
};
class EndDragHandler {
public:
    virtual ~EndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& e) = 0;
};
// Enter and exit go to every object from the front hit up to the root that has a handler, as the
// pointer comes over or leaves it; a lifted pointer leaves everything.
class PointerEnterHandler {
public:
    virtual ~PointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEventData& e) = 0;
};
class PointerExitHandler {
public:
    virtual ~PointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEventData& e) = 0;
};

enum class PointerEventType { Down, Up, Click, BeginDrag, Drag, EndDrag, Enter, Exit };

}  // namespace eng
