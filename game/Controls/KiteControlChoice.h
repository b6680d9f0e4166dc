#pragma once
// The profile's kite control as a control component follows it: what the change event last gave,
// read from the profile only until the event has been heard (and again once the owner stops
// listening, as changes are not heard then). The bar controller and the thumb bar each keep one.
#include "game/Types/CustomUserSetting.h"

class KiteControlChoice {
public:
    void Heard(CustomUserSetting_Options kiteControl) {
        mKiteControl = kiteControl;
        mKnown = true;
    }
    void Forget() { mKnown = false; }
    // Invalid without a profile.
    CustomUserSetting_Options Get() const { return mKnown ? mKiteControl : Learn(); }
    bool ByThumbBar() const { return Get() == CustomUserSetting_Options::KiteControl_ThumbBar; }

private:
    CustomUserSetting_Options Learn() const;

    mutable CustomUserSetting_Options mKiteControl = CustomUserSetting_Options::Invalid;
    mutable bool mKnown = false;
};
