#pragma once
// Keeps an on-screen control anchored at the bottom middle of the canvas at its distance from the
// side edge it is on when the canvas changes width (a window resized, a phone turned), as a fresh
// layout at that width would place it.
namespace eng {
class CanvasScaler;
class RectTransform;
}  // namespace eng

class CanvasWidthFollower {
public:
    // Notes the canvas width (canvas units) the control's place was set for.
    void LaidOut(float canvasWidth) { mWidth = canvasWidth; }
    // Moves the control for a new canvas width; true when it moved.
    bool Follow(eng::RectTransform& control, float canvasWidth);
    // The width of the scaler's canvas in canvas units; 0 without one.
    static float WidthOf(const eng::CanvasScaler* scaler);

private:
    float mWidth = 0.0f;  // canvas units; 0 until the control is first laid out
};
