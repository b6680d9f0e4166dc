#pragma once
// The full-screen fader: covers the view, holds it covered, and clears it again, telling its owner
// when the view is covered and when it is clear. On a full-screen image, inactive between fades.
#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace eng {
class Image;
}

class Panel_FadeOutIn : public eng::Component {
public:
    float pFadeOutTime = 0.3f;  // s from clear to covered
    float pPauseTime = 0.3f;    // s covered
    float pFadeInTime = 0.3f;   // s from covered to clear

    // Reports to the owner (the in-game interface) at full cover and when clear again.
    std::function<void()> onCovered;
    std::function<void()> onCleared;

    // False when the fader's object has no image: nothing fades and nothing is reported.
    bool StartFade();
    bool IsFading() const { return mIsFadingOut || mIsPausing || mIsFadingIn; }

protected:
    void OnFrame() override;

private:
    bool mIsFadingOut = false;
    bool mIsPausing = false;
    bool mIsFadingIn = false;
    float mFadeTimer = 0.0f;  // s in the current phase
    eng::Ref<eng::Image> mFadeImage;
};
