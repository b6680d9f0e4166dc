#pragma once
// The loading screen's tip: a fading panel that draws a tip afresh every time it is shown, among
// those that suit the coming session's mode and the features the player has unlocked.
#include "engine/scene/Object.h"
#include "game/QVA/QVACanvasGroup.h"

namespace eng {
class Label;
}

class KeyCaption;
struct LoadScreenElement;

class TipsFactsAndInfoTextPanel : public QVACanvasGroup {
public:
    // --- Authored ---
    eng::Ref<eng::Label> pBody;
    eng::Ref<KeyCaption> pKeys;  // the keys of a tip that names tilting or the bar, where keys stand in

    void Show() override;
    void ShowImmediate() override;

    // The tip for the session settings' mode and the unlocks: one drawn at random among the
    // candidates, the list's first (logged) when there is none; null for an empty list. A tip offering
    // tilt to a player who already steers by tilt is no candidate.
    static const LoadScreenElement* GetTipFactOrInfo();

private:
    void ShowTip();
};
