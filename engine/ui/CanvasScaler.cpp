/*
 * Turns a screen size into a scale factor, keeps the last result, and has the canvas on the same
 * object lay itself out again after each accepted setting.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

namespace eng {

void CanvasScaler::SetConstantScaleFactor(float s) {
    // Written as a negated test so that NaN is refused along with zero and negatives; the old
    // value stays.
    if (!(s > 0.0f)) {
        log::Error("ui", "UI: canvas scale factor must be positive");
        return;
    }
    mConstantScale = s;
    Changed();
}

void CanvasScaler::SetReferenceResolution(Vector2 r) {
    if (!(r.x > 0.0f) || !(r.y > 0.0f)) {
        log::Error("ui", "UI: reference resolution must be positive");
        return;
    }
    mReference = r;
    Changed();
}

void CanvasScaler::SetMatchWidthOrHeight(float m) {
    mMatch = mathf::Clamp01(m);
    Changed();
}

void CanvasScaler::SetMode(ScaleMode m) {
    mMode = m;
    Changed();
}

void CanvasScaler::Changed() const {
    // The kept answer must go before DriveRoot, which asks ScaleFor again, usually for the same
    // screen.
    mScaledScreen = {-1.0f, -1.0f};
    if (const Canvas* c = GetGameObject().GetComponent<Canvas>()) c->DriveRoot();
}

// With reference 800 by 600, a 1600 by 600 screen gives logs 1 and 0: scale 2 at match 0, 1 at
// match 1 and about 1.41 at 0.5.
float CanvasScaler::ScaleFor(Vector2 screen) const {
    if (mMode == ScaleMode::ConstantPixelSize) return mConstantScale;
    if (!(screen.x > 0.0f) || !(screen.y > 0.0f)) return 1.0f;
    if (screen == mScaledScreen) return mScaled;
    // Geometric blend, so a screen twice as wide and half as high keeps scale 1 at match 0.5.
    const float lw = std::log2(screen.x / mReference.x);
    const float lh = std::log2(screen.y / mReference.y);
    mScaled = std::exp2(lw + (lh - lw) * mMatch);
    mScaledScreen = screen;
    return mScaled;
}

}  // namespace eng
