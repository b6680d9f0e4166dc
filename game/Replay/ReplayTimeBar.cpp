/*
 * Maps playback time to a pointer height on a vertical bar and back, and turns a finger's drag
 * into scrub events. InitialiseForReplay sets the limits, times and scale that the other methods
 * read, so it must run first for each recording. A drag does not move the pointer here: it raises
 * a time, and the pointer moves at the next UpdateForTime.
 */
#include "game/Replay/ReplayTimeBar.h"

#include <algorithm>
#include <cstdio>

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace {
constexpr const char* cScrubTargetName = "TimeBarButton";
}

std::string ReplayTimeBar::RemainingTimeText(float remaining) {
    const float r = std::max(remaining, 0.0f);
    const int seconds = static_cast<int>(r);
    // 5.25 s leaves a fraction of 0.25, so 25 hundredths and the text "-05:25".
    const int hundredths = std::clamp(static_cast<int>((r - static_cast<float>(seconds)) * 100.0f), 0, 99);
    char text[24];
    std::snprintf(text, sizeof text, "-%02d:%02d", std::min(seconds, 9999999), hundredths);
    return text;
}

void ReplayTimeBar::InitialiseForReplay(float startReplayTime, float endReplayTime) {
    const eng::RectTransform* bar = eng::RectTransform::Of(GetGameObject());
    mBottomLimit = pTopBottomMargin;
    mTopLimit = (bar ? bar->Height() : 0.0f) - pTopBottomMargin;
    if (eng::RectTransform* pointer = pTimePointer.Get()) pointer->SetAnchoredPosition({0.0f, mBottomLimit});
    mBottomTime = startReplayTime;
    mTopTime = endReplayTime;
    const eng::UISystem* ui = eng::UISystem::ForScene(GetGameObject().GetScene());
    const float screenHeight = ui ? ui->ScreenSize().y : 0.0f;
    const eng::CanvasScaler* scaler = pIngameCanvasScalar.Get();
    const float reference = scaler ? scaler->ReferenceResolution().y : 0.0f;
    // Falls back to 1 when either height is unknown, so OnDrag never divides by zero. A 1440 px
    // screen over a reference of 720 gives 2: a drag of 100 px then moves 50 canvas units.
    mCanvasScale = screenHeight > 0.0f && reference > 0.0f ? screenHeight / reference : 1.0f;
}

float ReplayTimeBar::HeightForTime(float t) const {
    const float span = mTopTime - mBottomTime;
    if (span <= 0.0f) return mBottomLimit;
    // With limits 10 and 210 and times 0 to 20 s, t = 5 gives 10 + 5 * 200 / 20 = 60;
    // TimeForHeight(60) gives back 5.
    return mBottomLimit + (t - mBottomTime) * (mTopLimit - mBottomLimit) / span;
}

float ReplayTimeBar::TimeForHeight(float h) const {
    const float travel = mTopLimit - mBottomLimit;
    if (travel <= 0.0f) return mBottomTime;
    return mBottomTime + (h - mBottomLimit) * (mTopTime - mBottomTime) / travel;
}

void ReplayTimeBar::UpdateForTime(float currentTime) {
    // std::clamp needs its low bound no higher than its high one, hence the max.
    const float t = std::clamp(currentTime, mBottomTime, std::max(mBottomTime, mTopTime));
    if (eng::RectTransform* pointer = pTimePointer.Get())
        pointer->SetAnchoredPosition({0.0f, HeightForTime(t)});
    if (eng::Label* text = pTimeText.Get()) {
        std::string s = RemainingTimeText(mTopTime - t);
        if (text->Text() != s) text->SetText(s);
    }
}

void ReplayTimeBar::OnDragStart(const eng::PointerEventData& e) {
    // One finger scrubs at a time: another pressed meanwhile is ignored.
    if (mDragFingerID != -1) return;
    eng::UISystem* ui = eng::UISystem::ForScene(GetGameObject().GetScene());
    if (!ui) return;
    ui->RaycastAll(e.position, mUiTouches);
    const bool onButton = std::any_of(mUiTouches.begin(), mUiTouches.end(), [](const eng::RaycastResult& r) {
        return r.gameObject && r.gameObject->Name() == cScrubTargetName;
    });
    if (!onButton) return;
    mDragFingerID = e.pointerId;
    mStartDragFingerY = e.position.y;
    const eng::RectTransform* pointer = pTimePointer.Get();
    // The drag is measured from both starting heights, so the pointer does not jump to where the
    // finger landed.
    mStartDragPointerY = pointer ? pointer->AnchoredPosition().y : mBottomLimit;
    ScrubStarted.Raise();
}

void ReplayTimeBar::OnDrag(const eng::PointerEventData& e) {
    if (mDragFingerID == -1 || e.pointerId != mDragFingerID) return;
    // Only the vertical movement counts; the pointer itself follows the playback next frame.
    const float h = std::clamp(mStartDragPointerY + (e.position.y - mStartDragFingerY) / mCanvasScale,
                               mBottomLimit, std::max(mBottomLimit, mTopLimit));
    Scrubbing.Raise(TimeForHeight(h));
}

void ReplayTimeBar::OnDragEnd(const eng::PointerEventData&) {
    // A release with no scrub begun must not end one: playback would stay stopped.
    if (mDragFingerID == -1) return;
    // Cleared before the event, so a listener asking IsScrubbing already gets false.
    mDragFingerID = -1;
    ScrubEnded.Raise();
}
