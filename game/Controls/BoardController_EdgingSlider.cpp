/*
 * Turns a finger's drag on the knob into an edge force and draws the knob for the force it is
 * given. The drag events only set mProposedPosition; UpdateFromTouches turns that into an edge,
 * and SetEdgeForce then moves the knob. The caller has to pass the result back to SetEdgeForce
 * each frame, since the return to the centre works from where the knob actually stands. Initialise
 * comes first, as it measures the travel and the canvas scale.
 */
#include "game/Controls/BoardController_EdgingSlider.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/Controls/ControlBarTouch.h"

eng::RectTransform* BoardController_EdgingSlider::Knob() {
    return eng::RectTransform::Of(GetGameObject());
}

void BoardController_EdgingSlider::Initialise(bool usesDemoTouches) {
    eng::RectTransform* knob = Knob();
    eng::RectTransform* parent = knob ? knob->ParentRect() : nullptr;
    // A parent 300 high with a knob 50 high gives 0.4 x 250 = 100 units each way.
    mMaxTravel = parent ? 0.4f * (parent->Height() - knob->Height()) : cDefaultTravel;
    if (knob) knob->SetAnchoredPosition({0.0f, 0.0f});
    mProposedPosition = {0.0f, 0.0f};
    const float reference = pIngameCanvasScalar ? pIngameCanvasScalar->ReferenceResolution().y : 0.0f;
    mCanvasScale = reference > 0.0f ? static_cast<float>(eng::Input::ScreenHeight()) / reference : 1.0f;
    if (usesDemoTouches && pMovingTouch) pMovingTouch->Initialise();
    mBoardEdge = 0.0f;
    mDragFingerID = -1;
    mNeutralise = false;
}

void BoardController_EdgingSlider::Cleanup(bool usesDemoTouches) {
    if (!usesDemoTouches || !pMovingTouch) return;
    pMovingTouch->HideImmediate();
    pMovingTouch->Cleanup();
}

float BoardController_EdgingSlider::EdgeFromProposed() const {
    // A knob with no room to travel edges nothing.
    return mMaxTravel > 0.0f ? -mProposedPosition.y / mMaxTravel : 0.0f;
}

void BoardController_EdgingSlider::SetEdgeForce(float boardEdge, bool isDemo) {
    eng::RectTransform* knob = Knob();
    if (knob) {
        // The inverse of EdgeFromProposed: with a travel of 100, an edge of 0.5 puts the knob at y
        // = -50, which reads back as 0.5.
        const eng::Vector2 at{knob->AnchoredPosition().x, -mMaxTravel * boardEdge};
        knob->SetAnchoredPosition(at);
        mProposedPosition = at;
    }
    mBoardEdge = boardEdge;
    if (!isDemo || !pMovingTouch) return;
    if (std::fabs(boardEdge) > cBoardEdgeShow)
        pMovingTouch->ShowImmediate();
    else
        pMovingTouch->HideImmediate();
    // Runs after the knob has moved, and while the marker is hidden too, so the trail keeps
    // following.
    if (knob) pMovingTouch->UpdatePosition2D(*knob);
}

void BoardController_EdgingSlider::ResetForDemo() {
    eng::RectTransform* knob = Knob();
    if (pMovingTouch && knob) pMovingTouch->ResetBarTouch2D(*knob);
}

void BoardController_EdgingSlider::ShowDemoTouches() {
    if (pMovingTouch && std::fabs(mBoardEdge) > cBoardEdgeShow) pMovingTouch->ShowImmediate();
}

void BoardController_EdgingSlider::HideDemoTouches() {
    if (pMovingTouch) pMovingTouch->HideImmediate();
}

// The drag belongs to the finger that pressed the knob, wherever it is by the time it has moved far
// enough to count as a drag: a quick thumb is past the knob's edge by then.
void BoardController_EdgingSlider::OnDragStart(const eng::PointerEventData& e) {
    // A second finger can't take over a drag in progress.
    if (mDragFingerID != -1) return;
    eng::RectTransform* knob = Knob();
    if (!knob) return;
    mDragFingerID = e.pointerId;
    mNeutralise = false;
    mDragFingerStartPos = e.pressPosition;
    mControllerStartPos = knob->AnchoredPosition();
    mProposedPosition = mControllerStartPos;
}

// In the knob's own units: the slider is drawn shrunk on a narrow screen and at the player's size,
// and the knob is to stay under the thumb whatever its scale.
float BoardController_EdgingSlider::DragDistance(eng::Vector2 from, eng::Vector2 to) {
    eng::RectTransform* knob = Knob();
    eng::RectTransform* parent = knob ? knob->ParentRect() : nullptr;
    eng::Vector2 a, b;
    if (parent && parent->ScreenPointToLocalPoint(from, a) && parent->ScreenPointToLocalPoint(to, b))
        return b.y - a.y;
    // When the points can't be projected into the parent, pixels are divided by the canvas scale:
    // 90 pixels at 2 pixels a unit make 45 units.
    return (to.y - from.y) / mCanvasScale;
}

void BoardController_EdgingSlider::OnDrag() {
    for (const eng::Touch& touch : eng::Input::Touches()) {
        if (touch.fingerId != mDragFingerID) continue;
        // Measured from the start of the drag, not from the last frame, so a thumb that overruns
        // the end has to come back as far before the knob moves again. With a travel of 100, a
        // knob that started at 20 and a thumb 120 units up give 140, held to 100.
        float y = mControllerStartPos.y + DragDistance(mDragFingerStartPos, touch.position);
        y = std::fmax(-mMaxTravel, std::fmin(mMaxTravel, y));
        mProposedPosition = {mControllerStartPos.x, y};
    }
}

void BoardController_EdgingSlider::OnDragEnd() {
    for (const eng::Touch& touch : eng::Input::Touches())
        if (touch.fingerId == mDragFingerID) {
            mDragFingerID = -1;
            mNeutralise = true;
        }
}

float BoardController_EdgingSlider::UpdateFromTouches(bool controlEnabled) {
    if (!controlEnabled || mDragFingerID == -1) {
        // Turning the controls off drops the finger, which then needs a new drag to take hold
        // again.
        mDragFingerID = -1;
        mNeutralise = true;
    }
    if (mNeutralise) {
        eng::RectTransform* knob = Knob();
        const eng::Vector2 now = knob ? knob->AnchoredPosition() : mProposedPosition;
        // From y = -50 the knob goes to -42.5, then -36.125; the ever smaller steps would linger
        // near 0, hence the snap.
        float y = now.y + (0.0f - now.y) * cReturnShare;
        if (std::fabs(y) < cReturnSnap) {
            mNeutralise = false;
            y = 0.0f;
        }
        mProposedPosition = {now.x, y};
    }
    return EdgeFromProposed();
}
