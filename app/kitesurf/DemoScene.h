#pragma once
// The engine's demonstration scene with an interface panel over it, shown by `kitesurf --demo`:
// the window smoke test checks its pixels.
#include "engine/math/Color.h"
#include "engine/math/Geometry.h"

namespace kitesurf {

inline constexpr const char* cDemoScene = "Scenes/Demo";

// Interface layout in canvas units (1280 x 720 reference, so pixels at that window size), y up.
struct DemoLayout {
    static constexpr eng::Rect cPanel{40, 40, 520, 220};
    static constexpr eng::Color cPanelColor{0.05f, 0.16f, 0.32f, 1.0f};
    static constexpr eng::Rect cBar{60, 60, 480, 24};  // the fill bar's track
    static constexpr eng::Color cTrackColor{0.22f, 0.22f, 0.24f, 1.0f};
    static constexpr eng::Color cFillColor{1.0f, 0.55f, 0.1f, 1.0f};
    static constexpr float cFillAmount = 0.65f;
    static constexpr eng::Rect cButton{60, 100, 180, 54};
    static constexpr eng::Color cButtonColor{0.95f, 0.95f, 0.92f, 1.0f};
};

void RegisterDemoScene();

}  // namespace kitesurf
