#pragma once
// The replay panel's time bar: its pointer rises from the recording's start (bottom) to its end
// (top) with the time still to run beside it, and a drag begun on "TimeBarButton" scrubs. It holds
// no playback logic: the game flow hears its events and drives the recorder.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/PointerEvents.h"

namespace eng {
class CanvasScaler;
class Label;
class RectTransform;
}  // namespace eng

class ReplayTimeBar : public eng::Component {
public:
    using ReplayTimeDragStartEvent = eng::StaticEvent<>;
    using ReplayTimeDragEvent = eng::StaticEvent<float>;
    static inline ReplayTimeDragStartEvent ScrubStarted;
    static inline ReplayTimeDragEvent Scrubbing;  // the game time under the pointer (s)
    static inline ReplayTimeDragStartEvent ScrubEnded;

    // --- Authored ---
    eng::Ref<eng::CanvasScaler> pIngameCanvasScalar;
    eng::Ref<eng::RectTransform> pTimePointer;
    float pTopBottomMargin = 10.0f;  // canvas units kept free at both ends of the bar
    eng::Ref<eng::Label> pTimeText;

    void InitialiseForReplay(float startReplayTime, float endReplayTime);
    void UpdateForTime(float currentTime);
    // Bound to the bar's pointer down, drag and up.
    void OnDragStart(const eng::PointerEventData& e);
    void OnDrag(const eng::PointerEventData& e);
    void OnDragEnd(const eng::PointerEventData& e);

    bool IsScrubbing() const { return mDragFingerID != -1; }
    float BottomLimit() const { return mBottomLimit; }
    float TopLimit() const { return mTopLimit; }

    // "-SS:HH": whole seconds and hundredths still to run, both cut rather than rounded.
    static std::string RemainingTimeText(float remaining);

private:
    // The pointer height for a game time, and back; a recording of no length maps to the bottom.
    float HeightForTime(float t) const;
    float TimeForHeight(float h) const;

    float mBottomLimit = 0.0f, mTopLimit = 0.0f;  // canvas units: pointer heights at start and end
    float mTopTime = 0.0f, mBottomTime = 0.0f;    // s, game times of the end and the start
    float mCanvasScale = 1.0f;                    // screen pixels per canvas unit, vertically
    int mDragFingerID = -1;
    float mStartDragFingerY = 0.0f;   // px
    float mStartDragPointerY = 0.0f;  // canvas units
    std::vector<eng::RaycastResult> mUiTouches;
};
