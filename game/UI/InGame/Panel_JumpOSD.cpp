/*
 * Drives the read-out of a jump's height and hang time through events and through calls from its
 * owner. Loading a jump resets it and slides it in, UpdateJumpOSD fills in the growing values, and
 * a clean landing writes the final ones and starts a countdown. OnFrame runs that countdown,
 * blinks the panel and slides it out at the end. A countdown at or below 0 means none is running,
 * so each way of hiding it early sets it to 0.
 */
#include "game/UI/InGame/Panel_JumpOSD.h"

#include <algorithm>

#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/Shared/CommonStrings.h"
#include "game/Types/JumpLoadEvents.h"
#include "game/Types/RiderEvents.h"

void Panel_JumpOSD::SetPanelColor(eng::Color c) {
    // Looked up at the first colouring and kept; without an image on the object the colour is
    // skipped.
    if (!mPanelImage) mPanelImage = GetGameObject().GetComponent<eng::Image>();
    if (mPanelImage) mPanelImage->SetColor(c);
}

void Panel_JumpOSD::WriteValues(float jumpHeight, float hangTime) {
    if (pHeightText) pHeightText->SetText(CommonStrings::ToStringF1(jumpHeight));
    if (pHangTimeText) pHangTimeText->SetText(CommonStrings::ToStringF1(hangTime));
}

void Panel_JumpOSD::ResetContents() {
    SetPanelColor(pBlinkColorOff);
    mGamePaused = false;
    mDelayHideTimer = 0.0f;
    WriteValues(0.0f, 0.0f);
}

void Panel_JumpOSD::UpdateJumpOSD(ActionState actionState, float jumpHeight, float hangTime) {
    switch (actionState) {
        case ActionState::Jump:
            WriteValues(jumpHeight, hangTime);
            break;
        case ActionState::Wipeout:
        case ActionState::CrashIntoTerrain:
        case ActionState::ResetCharacterPosition:
            Hide(true);
            // With the countdown left running, OnFrame would go on blinking the panel while it
            // slides out.
            mDelayHideTimer = 0.0f;
            break;
        default:
            break;
    }
}

void Panel_JumpOSD::HidePanel() {
    Hide(true);
    mDelayHideTimer = 0.0f;
}

void Panel_JumpOSD::HideImmediate() {
    // Taken before the hide, which changes the answer; ShowImmediate relies on it.
    mShowingBeforeHideImmediate = onShow();
    Hide(false);
}

void Panel_JumpOSD::ShowImmediate() {
    if (mShowingBeforeHideImmediate) Show(false);
}

float Panel_JumpOSD::PlaceBelow(float taken) const {
    constexpr float cGap = 10.0f;  // canvas units between the panels above and the read-out
    const float authored = mAuthoredOnScreen ? mAuthoredOnScreen->y : pOnScreenPosition.y;
    // Down the screen is negative, so the smaller y is the lower one: authored at -20 with 60
    // taken, the top edge goes to -(60 + 10) = -70. A place already lower than that stays.
    return taken > 0.0f ? std::min(authored, -(taken + cGap)) : authored;
}

float Panel_JumpOSD::FootBelowTop(float taken) const {
    const eng::RectTransform* rt = eng::RectTransform::Of(GetGameObject());
    // It hangs from its top edge.
    return -PlaceBelow(taken) + (rt ? rt->SizeDelta().y : 0.0f);
}

void Panel_JumpOSD::KeepBelow(float taken) {
    // Saved once, because the next lines overwrite pOnScreenPosition: a later call would take a
    // lowered place for the authored one and could not raise the read-out again.
    if (!mAuthoredOnScreen) mAuthoredOnScreen = pOnScreenPosition;
    pOnScreenPosition = *mAuthoredOnScreen;
    pOnScreenPosition.y = PlaceBelow(taken);
    pFadeInPlace = taken > 0.0f;
}

void Panel_JumpOSD::HandleLoadingForJump(float /*popScore*/, bool /*withinBoundary*/) {
    // Also stops a countdown left from the last landing, which would hide the read-out during the
    // new jump.
    ResetContents();
    Show(true);
}

void Panel_JumpOSD::HandleLoadingForJumpCancelled() {
    HidePanel();
}

void Panel_JumpOSD::HandleAirTimeEndedInSuccess(float maxHeight, float airTime) {
    // Written whether or not the panel is fully in, so the final figures replace the last growing
    // ones.
    WriteValues(maxHeight, airTime);
    // A landing during the slide-in leaves the read-out up without the countdown.
    if (onShow()) mDelayHideTimer = pTimeToDelayHide;
}

void Panel_JumpOSD::OnEnable() {
    ResetContents();
    JumpLoadEvents::LoadingForJump.Add(this, &Panel_JumpOSD::HandleLoadingForJump);
    JumpLoadEvents::LoadingForJumpCancelled.Add(this, &Panel_JumpOSD::HandleLoadingForJumpCancelled);
    RiderEvents::AirTimeEndedInSuccess.Add(this, &Panel_JumpOSD::HandleAirTimeEndedInSuccess);
}

void Panel_JumpOSD::OnDisable() {
    ResetContents();
    JumpLoadEvents::LoadingForJump.Remove(this, &Panel_JumpOSD::HandleLoadingForJump);
    JumpLoadEvents::LoadingForJumpCancelled.Remove(this, &Panel_JumpOSD::HandleLoadingForJumpCancelled);
    RiderEvents::AirTimeEndedInSuccess.Remove(this, &Panel_JumpOSD::HandleAirTimeEndedInSuccess);
}

void Panel_JumpOSD::OnFrame() {
    QVASlidePanel::OnFrame();
    if (mGamePaused || !(mDelayHideTimer > 0.0f)) return;
    mDelayHideTimer -= eng::Time::DeltaTime();
    // Reaching 0 exactly (frames that divide the delay) ends it too, or the read-out would stay up.
    if (mDelayHideTimer <= 0.0f) {
        Hide(true);  // the countdown stays at or below 0, so it stops here
        return;
    }
    // Half-second phases from the landing: on, off, on, ...
    const int phase = static_cast<int>((pTimeToDelayHide - mDelayHideTimer) * 2.0f) % 2;
    // With a delay of 3 s, 2.6 s left gives 0.8, phase 0 and the on colour; 2.4 s left gives 1.2,
    // phase 1 and the off colour.
    SetPanelColor(phase == 1 ? pBlinkColorOff : pBlinkColorOn);
}
