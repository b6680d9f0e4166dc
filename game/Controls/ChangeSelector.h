#pragma once
// The centre button of the trick selector, which pages through the sets. It has no touch marker of
// its own to place.
#include "game/Controls/TrickSelector.h"

class ChangeSelector : public TrickSelector {
public:
    void SetSimulatedButtonTouchPosition() override {}
    void OnPress(bool withTouch) override { TrickSelector::OnPress(withTouch); }
    void OnRelease(bool withTouch) override { TrickSelector::OnRelease(withTouch); }
    void SetDisabled(bool isDisabled) override { TrickSelector::SetDisabled(isDisabled); }
};
