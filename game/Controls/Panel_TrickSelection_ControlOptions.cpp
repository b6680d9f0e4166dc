/*
 * Lets one finger at a time work the fan and mirrors the fan to suit its side of the screen. A
 * press looks for the touch whose raycast meets the button and keeps its id in mTrickFingerID;
 * release, exit, cancel and reset put that back to -1. The trick work itself stays in the base
 * class, called from these handlers. Both screen-side methods go by the sign of the panel's
 * anchored x, with the centre button's x scale recording which way the fan faces now.
 */
#include "game/Controls/Panel_TrickSelection_ControlOptions.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/Controls/TrickSelector.h"
#include "game/QVA/QVACanvasGroup.h"
#include "game/Shared/ControlParameters.h"
#include "game/Shared/Pallix.h"

// Activates the object only; unlike ShowImmediate it leaves the button group as it was.
void Panel_TrickSelection_ControlOptions::Show() {
    GetGameObject().SetActive(true);
}

void Panel_TrickSelection_ControlOptions::Hide() {
    if (pSelectorsPanel_Enabled) pSelectorsPanel_Enabled->HideImmediate();
    GetGameObject().SetActive(false);
}

void Panel_TrickSelection_ControlOptions::ShowImmediate() {
    GetGameObject().SetActive(true);
    if (pSelectorsPanel_Enabled) pSelectorsPanel_Enabled->ShowImmediate();
}

void Panel_TrickSelection_ControlOptions::HideImmediate() {
    GetGameObject().SetActive(false);
    if (pSelectorsPanel_Enabled) pSelectorsPanel_Enabled->HideImmediate();
}

void Panel_TrickSelection_ControlOptions::Initialise() {
    Panel_TrickSelection::Initialise();
    if (pSelectorsPanel_Enabled) pSelectorsPanel_Enabled->HideImmediate();
}

void Panel_TrickSelection_ControlOptions::Reset() {
    Panel_TrickSelection::Reset();
    // With an id still held here, TrickSelectorPressed would refuse the next press.
    mTrickFingerID = -1;
}

void Panel_TrickSelection_ControlOptions::CancelCurrentButtonPress() {
    Panel_TrickSelection::CancelCurrentButtonPress();
    mTrickFingerID = -1;
}

// Does not mark the selector available: UpdateSelectors does that once the group reports that it
// is showing.
void Panel_TrickSelection_ControlOptions::ShowSelectors() {
    if (pSelectorsPanel_Enabled) pSelectorsPanel_Enabled->Show();
}

void Panel_TrickSelection_ControlOptions::ShowSelectorsImmediate() {
    if (pSelectorsPanel_Enabled) pSelectorsPanel_Enabled->ShowImmediate();
    SelectorsAreShowing();
}

void Panel_TrickSelection_ControlOptions::HideSelectors() {
    if (pSelectorsPanel_Enabled) pSelectorsPanel_Enabled->Hide();
    SelectorsAreHidden();
}

void Panel_TrickSelection_ControlOptions::HideSelectorsImmediate() {
    if (pSelectorsPanel_Enabled) pSelectorsPanel_Enabled->HideImmediate();
    SelectorsAreHidden();
}

void Panel_TrickSelection_ControlOptions::UpdateSelectors() {
    // Pressable from the frame after a fade-in starts; a hide stops them at once.
    if (pSelectorsPanel_Enabled && pSelectorsPanel_Enabled->IsShowing()) SelectorsAreShowing();
}

void Panel_TrickSelection_ControlOptions::TrickSelectorPressed(int buttonIdx) {
    if (!TrickButtonInputAllowed() || mTrickFingerID != -1) return;
    if (buttonIdx < 0 || buttonIdx >= static_cast<int>(pTrickSelectors.size()) ||
        !pTrickSelectors[static_cast<size_t>(buttonIdx)])
        return;
    // Hits are matched by object name, not identity, so each button needs a name of its own. If no
    // touch meets that name, nothing is pressed and the id stays -1.
    const std::string& name = pTrickSelectors[static_cast<size_t>(buttonIdx)]->GetGameObject().Name();
    for (const eng::Touch& touch : eng::Input::Touches()) {
        for (const eng::RaycastResult& hit : RaycastInterface(touch.position)) {
            if (hit.gameObject && hit.gameObject->Name() == name) {
                mTrickFingerID = touch.fingerId;
                TrickButtonPressed(buttonIdx);
                return;
            }
        }
    }
}

void Panel_TrickSelection_ControlOptions::TrickSelectorReleased(int buttonIdx) {
    // The finger lifting from a different button does not match the recorded index, so it neither
    // ends the press nor frees the tracked id.
    if (!TrickButtonInputAllowed() || mTrickFingerID == -1 || buttonIdx != mCurrentButtonIdx) return;
    TrickButtonReleased();
    mTrickFingerID = -1;
}

void Panel_TrickSelection_ControlOptions::TrickSelectorExited(int buttonIdx) {
    // After a release the button stays recorded; with no finger down an exit must not cancel it.
    if (!TrickButtonInputAllowed() || mTrickFingerID == -1 || buttonIdx != mCurrentButtonIdx) return;
    TrickButtonExited();
    mTrickFingerID = -1;
}

void Panel_TrickSelection_ControlOptions::SetGraphicForScreenSide() {
    eng::RectTransform* own = rectTransform();
    const float p = own ? own->AnchoredPosition().x : 0.0f;
    const bool right = p >= 0.0f;  // the middle counts as the right half
    for (size_t i = 0; i < pTrickSelectors.size(); ++i) {
        TrickSelector* button = pTrickSelectors[i].Get();
        eng::RectTransform* rt = button ? eng::RectTransform::Of(button->GetGameObject()) : nullptr;
        if (!rt) continue;
        if (i == 0) {
            // The centre graphic points toward the middle of the screen.
            eng::Vector3 s = rt->LocalScale();
            // Setting the sign on the absolute value makes repeated calls harmless and keeps the
            // scale's size.
            s.x = right ? std::fabs(s.x) : -std::fabs(s.x);
            rt->SetLocalScale(s);
            continue;
        }
        // Odd buttons sit toward the middle of the screen, even ones toward the nearer edge.
        eng::Vector2 at = rt->AnchoredPosition();
        const bool towardMiddle = i % 2 == 1;
        // On the right half odd buttons get a negative x and even ones a positive x; on the left
        // half both swap. Button 1 at -80 stays there on the right and goes to 80 on the left.
        at.x = (towardMiddle == right) ? -std::fabs(at.x) : std::fabs(at.x);
        rt->SetAnchoredPosition(at);
        if (button->pTrickName)
            if (eng::RectTransform* label = eng::RectTransform::Of(button->pTrickName->GetGameObject()))
                label->SetAnchoredPosition(at);
        // Comes after the move, which changes where a simulated touch has to land.
        button->SetSimulatedButtonTouchPosition();
    }
    if (Pallix* profile = Pallix::instance()) profile->ControlSettings().SetTrickSelectorOnLeft(p < 0.0f);
}

void Panel_TrickSelection_ControlOptions::CheckForScreenSideChange() {
    eng::RectTransform* own = rectTransform();
    TrickSelector* centre = pTrickSelectors.empty() ? nullptr : pTrickSelectors[0].Get();
    eng::RectTransform* rt = centre ? eng::RectTransform::Of(centre->GetGameObject()) : nullptr;
    if (!own || !rt) return;
    const float p = own->AnchoredPosition().x;
    const float sx = rt->LocalScale().x;
    // Mirrors only when facing and side disagree: scale 1 with x at -40 flips, and the next call
    // then finds -1 and does nothing. At exactly 0 neither test holds, so a panel on the middle
    // line keeps its present facing.
    if ((sx >= 0.0f && p < 0.0f) || (sx < 0.0f && p > 0.0f)) SetGraphicForScreenSide();
}
