#pragma once
// The edging slider's knob: a finger drags it up or down within its travel (up edges toe side,
// down heel side) and on release it comes back by 15% of its distance each frame. In demonstrations
// a finger marker rides on the knob while it is off the centre.

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/PointerEvents.h"

namespace eng {
class CanvasScaler;
class RectTransform;
}  // namespace eng

class ControlBarTouch;

class BoardController_EdgingSlider : public eng::Component {
public:
    static constexpr const char* cKnobName = "BoardController_EdgingSlider";  // the hit test looks for it
    static constexpr float cDefaultTravel =
        48.0f;  // canvas units each way when the knob has no parent rectangle
    static constexpr float cReturnShare = 0.15f;   // of the knob's distance from the centre, per frame
    static constexpr float cReturnSnap = 0.1f;     // canvas units: closer than this snaps to the centre
    static constexpr float cBoardEdgeShow = 0.1f;  // the demonstration marker shows beyond this edge

    eng::Ref<eng::CanvasScaler> pIngameCanvasScalar;
    eng::Ref<ControlBarTouch> pMovingTouch;  // the demonstration finger

    void Initialise(bool usesDemoTouches);
    void Cleanup(bool usesDemoTouches);
    // Shows the value: the knob at -travel x e; in a demonstration the marker shows on the knob
    // while |e| is beyond cBoardEdgeShow.
    void SetEdgeForce(float boardEdge, bool isDemo);
    // The marker's trail cleared and the marker put on the knob.
    void ResetForDemo();
    void ShowDemoTouches();
    void HideDemoTouches();
    // The edge force the fingers give this frame, -1..+1.
    float UpdateFromTouches(bool controlEnabled);
    // The knob's pointer events, bound in the scene.
    void OnDragStart(const eng::PointerEventData& e);
    void OnDrag();
    void OnDragEnd();

    float MaxTravel() const { return mMaxTravel; }
    int DragFingerID() const { return mDragFingerID; }

private:
    float EdgeFromProposed() const;
    // How far up the knob's units a thumb moved from `from` to `to` (screen pixels).
    float DragDistance(eng::Vector2 from, eng::Vector2 to);
    eng::RectTransform* Knob();

    float mMaxTravel = cDefaultTravel;  // canvas units each way from the centre
    float mCanvasScale = 1.0f;          // screen pixels per canvas unit
    float mBoardEdge = 0.0f;            // the last value shown
    int mDragFingerID = -1;             // -1 when no finger drags
    eng::Vector2 mDragFingerStartPos;   // pixels
    eng::Vector2 mControllerStartPos;   // the knob's anchored position when the drag started
    eng::Vector2 mProposedPosition;     // where the input would put the knob
    bool mNeutralise = false;           // returning to the centre
};
