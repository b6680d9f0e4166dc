#pragma once
// The engine's demonstration scene with an interface panel over it, shown by `kitesurf --demo`:
// the window smoke test checks its pixels.
#include "engine/math/Color.h"
#include "engine/math/Geometry.h"

namespace kitesurf {

inline constexpr const char* kDemoScene = "Scenes/Demo";

// Interface layout in canvas units (1280 x 720 reference, so pixels at that window size), y up.
struct DemoLayout {
    static constexpr eng::Rect kPanel{40, 40, 520, 220};
    static constexpr eng::Color kPanelColor{0.05f, 0.16f, 0.32f, 1.0f};
    static constexpr eng::Rect kBar{60, 60, 480, 24};  // the fill bar's track
    static constexpr eng::Color kTrackColor{0.22f, 0.22f, 0.24f, 1.0f};
    static constexpr eng::Color kFillColor{1.0f, 0.55f, 0.1f, 1.0f};
    static constexpr float kFillAmount = 0.65f;
    static constexpr eng::Rect kButton{60, 100, 180, 54};
    static constexpr eng::Color kButtonColor{0.95f, 0.95f, 0.92f, 1.0f};
};

void RegisterDemoScene();

}  // namespace kitesurf
