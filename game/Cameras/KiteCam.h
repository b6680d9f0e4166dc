#pragma once
// The action camera: films the ride from a set distance beyond a near anchor, in the direction of a
// far anchor, looking back at the near one. Its picture fills the in-game action-camera panel.
#include <array>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/Types/GameEnums.h"

namespace eng {
class RectTransform;
}

class KiteCam : public eng::Component {
public:
    eng::Ref<eng::GameObject> pNearPoint;  // the anchor the camera looks at
    eng::Ref<eng::GameObject> pFarPoint;   // gives the direction the camera stands off in
    // Metres along the near anchor's own right, up and forward axes.
    eng::Vector3 pNearPointAdjustment;
    // Metres in world axes.
    eng::Vector3 pFarPointAdjustment;
    float pNearFarDistance = 6.0f;               // metres from the near point
    float pAvoidUnderwaterY = 1.0f;              // metres, the lowest the camera goes
    eng::Ref<eng::RectTransform> pPicturePanel;  // the in-game panel that shows the picture
    // Canvas units of the picture where the screen's height is its shorter side; on a portrait screen
    // it keeps that share of the width, so it covers no more of the screen turned either way.
    eng::Vector2 pPictureSize{330.0f, 190.0f};
    // Background per WeatherTime value (Sunny, Dawn, Dusk, Overcast, Patchy).
    std::array<eng::Color, 5> pWeatherTimeBackgroundColors{
        eng::Color{0.45f, 0.7f, 0.95f, 1.0f}, eng::Color{0.95f, 0.7f, 0.55f, 1.0f},
        eng::Color{0.85f, 0.5f, 0.45f, 1.0f}, eng::Color{0.6f, 0.65f, 0.7f, 1.0f},
        eng::Color{0.55f, 0.72f, 0.9f, 1.0f}};

    // Once per session load, with the session's weather and time; a value without a colour keeps the
    // colour there is.
    void SetWeatherTime(WeatherTime weatherTime);
    eng::Color BackgroundColor() const { return mBackgroundColor; }
    // Once per frame while riding, in the late pass: placed from scratch, looking at the near point.
    void UpdateKiteCam();
    // Canvas units of the picture at the top-right corner of a canvas that size: its share of the
    // shorter side, made smaller where it would reach over the kite at rest.
    eng::Vector2 PictureSizeFor(eng::Vector2 canvas) const;
    // Canvas units from the corner's margins to the picture's top-right corner: left of the pause
    // button where it keeps its size or its place clear of the kite there, else under the button.
    eng::Vector2 PictureInsetFor(eng::Vector2 canvas) const;
    // Sizes the picture's panel for the canvas, and sets it beside the pause button.
    void SizePicture();

    static constexpr float cPictureMargin = 20.0f;  // canvas units from the picture to the screen's edges
    // Canvas units the pause button takes in the top-right corner (96, inside the same margin), and
    // a gap to the picture.
    static constexpr float cPauseRoom = 96.0f + 12.0f;
    // Canvas units either side of the middle where the kite at rest flies: its canopy is some 180
    // pixels wide on a 720-high screen, and a margin.
    static constexpr float cKiteColumnHalfWidth = 110.0f;
    // The highest the kite at rest reaches, as a share of the screen's height from the top, on the
    // narrow screens where the picture reaches the middle column (a quarter on a 600 x 700 window).
    static constexpr float cKiteReachFromTop = 0.2f;

protected:
    void OnLateFrame() override { SizePicture(); }

private:
    eng::Color mBackgroundColor = pWeatherTimeBackgroundColors[4];
    // What the picture was last placed for, so a late pass on an unchanged screen does nothing.
    eng::Vector2 mPlacedCanvas;   // canvas units
    eng::Vector2 mPlacedPicture;  // pPictureSize then
    eng::Vector2 mPlacedSize;     // the panel's size and pivot as set
    eng::Vector2 mPlacedPivot;
};
