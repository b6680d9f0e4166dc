#pragma once
// The trick selector as the game uses it: the five buttons in one fading group, and the one finger
// that pressed a button tracked until it lifts, so a second finger on the fan is ignored.
#include "game/Controls/Panel_TrickSelection.h"

class QVACanvasGroup;

class Panel_TrickSelection_ControlOptions : public Panel_TrickSelection {
public:
    eng::Ref<QVACanvasGroup> pSelectorsPanel_Enabled;

    void Show() override;
    void Hide() override;
    void ShowImmediate() override;
    void HideImmediate() override;
    void Initialise() override;
    // Mirrors the fan for the half of the screen the panel is on.
    void SetGraphicForScreenSide() override;
    void CheckForScreenSideChange() override;
    void Reset() override;
    void CancelCurrentButtonPress() override;
    void ShowSelectors() override;
    void ShowSelectorsImmediate() override;
    void HideSelectors() override;
    void HideSelectorsImmediate() override;
    void UpdateSelectors() override;

    // Bound to each button's pointer down, up and exit with that button's index.
    void TrickSelectorPressed(int buttonIdx);
    void TrickSelectorReleased(int buttonIdx);
    void TrickSelectorExited(int buttonIdx);

    int TrickFingerID() const { return mTrickFingerID; }

private:
    int mTrickFingerID = -1;  // -1: no finger tracked
};
