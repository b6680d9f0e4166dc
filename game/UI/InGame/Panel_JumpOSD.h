#pragma once
// The jump read-out: height and hang time of the jump under way, slid in while loading and in the
// air, left up blinking for a while after a clean landing. Listens to the coordinator and the rider
// by itself; its object stays active while hidden so it keeps hearing them.
#include <optional>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Object.h"
#include "game/QVA/QVASlidePanel.h"
#include "game/Types/ActionState.h"

namespace eng {
class Image;
class Label;
}  // namespace eng

class Panel_JumpOSD : public QVASlidePanel {
public:
    eng::Color pBlinkColorOn{1.0f, 0.55f, 0.15f, 0.85f};  // the on half-seconds of the blink
    eng::Color pBlinkColorOff{0.0f, 0.05f, 0.1f, 0.55f};  // the off half-seconds, and at rest
    float pTimeToDelayHide = 3.0f;                        // s left up after a clean landing
    eng::Ref<eng::Label> pHeightText;                     // m
    eng::Ref<eng::Label> pHangTimeText;                   // s

    // In Jump the growing values; in a wipeout, crash or reset the read-out leaves.
    void UpdateJumpOSD(ActionState actionState, float jumpHeight, float hangTime);
    void HidePanel();
    // Off screen at once, remembering whether it was on show.
    void HideImmediate();
    // Back on screen at once, only if it was on show when last hidden at once.
    void ShowImmediate();
    // Comes in below the top `taken` canvas units of the screen, where a session's own panels or the
    // corner's button sit over the top middle (a challenge's clock), fading in and out there rather
    // than sliding over them; 0 gives back the authored place and slide.
    void KeepBelow(float taken);
    // Canvas units from the top of the screen down to its foot at the place KeepBelow(taken) gives.
    float FootBelowTop(float taken) const;
    void OnPauseGame() { mGamePaused = true; }
    void OnResumeGame() { mGamePaused = false; }

    float DelayHideTimer() const { return mDelayHideTimer; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    // The slide step, then the delayed hide and its blink.
    void OnFrame() override;

private:
    void ResetContents();
    void SetPanelColor(eng::Color c);
    void WriteValues(float jumpHeight, float hangTime);
    void HandleLoadingForJump(float popScore, bool withinBoundary);
    void HandleLoadingForJumpCancelled();
    void HandleAirTimeEndedInSuccess(float maxHeight, float airTime);
    // The anchored y of its top edge, kept below `taken`.
    float PlaceBelow(float taken) const;

    float mDelayHideTimer = 0.0f;  // s, counts only while above 0
    bool mGamePaused = false;      // freezes the countdown and the blink
    eng::Ref<eng::Image> mPanelImage;
    bool mShowingBeforeHideImmediate = false;
    std::optional<eng::Vector3> mAuthoredOnScreen;  // pOnScreenPosition before the first KeepBelow
};
