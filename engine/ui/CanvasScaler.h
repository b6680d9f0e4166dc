#pragma once
// Chooses the scale factor of the canvas on the same object. With a reference resolution the canvas
// keeps its layout across screens: the scale blends the width and height ratios geometrically,
// by MatchWidthOrHeight (0 follows the width, 1 the height).
#include "engine/math/Vector2.h"
#include "engine/ui/UIBehaviour.h"

namespace eng {

class CanvasScaler final : public UIBehaviour {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    UIKind Kind() const override { return UIKind::Scaler; }

    ScaleMode Mode() const { return mMode; }
    void SetMode(ScaleMode m);
    // Screen pixels per canvas unit in constant mode.
    float ConstantScaleFactor() const { return mConstantScale; }
    void SetConstantScaleFactor(float s);
    // Pixels the layout is authored for.
    Vector2 ReferenceResolution() const { return mReference; }
    void SetReferenceResolution(Vector2 r);
    float MatchWidthOrHeight() const { return mMatch; }
    void SetMatchWidthOrHeight(float m);

    // Screen pixels per canvas unit for a screen of `screen` pixels; 1 for an empty screen.
    float ScaleFor(Vector2 screen) const;

private:
    // Places the canvas on the same object again.
    void Changed() const;

    ScaleMode mMode = ScaleMode::ScaleWithScreenSize;
    // The last answer of ScaleFor, asked many times a frame for the same screen; settings clear it.
    mutable Vector2 mScaledScreen{-1.0f, -1.0f};  // px; negative when nothing is kept
    mutable float mScaled = 1.0f;
    float mConstantScale = 1.0f;
    Vector2 mReference{800.0f, 600.0f};  // px
    float mMatch = 1.0f;                 // the game's layouts follow the screen height
};

}  // namespace eng
