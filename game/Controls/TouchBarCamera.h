#pragma once
// The camera that draws the thumb bar over the game. It looks along +z at the bar's plane z = 0 and
// stands back so that an inch of screen height shows a set number of world units: a bar keeps a
// sensible physical size on a small phone and on a tablet alike.
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace eng {
class Camera;
}

class TouchBarCamera : public eng::Component {
public:
    static constexpr int cBarLayer = 8;  // the layer of the bar and the only one this camera draws

    float pWorldCoordsPerInchMin = 0.75f;   // world units per inch at and below the small screen
    float pWorldCoordsPerInchMax = 0.475f;  // at and above the tall screen
    float pScreenHeightInchesMin = 2.0f;
    float pScreenHeightInchesMax = 6.0f;

    eng::Camera* theCamera();
    // Width and height of the view at depth 0 (world units).
    eng::Vector2 GetViewSize();
    // Stands the camera back for a screen `screenHeightInches` high.
    void SetScaledPosition(float screenHeightInches);
    // World units per inch of screen height for a screen `h` inches high.
    float WorldCoordsPerInch(float h) const;

private:
    eng::Ref<eng::Camera> mCamera;
    eng::Vector2 mViewSize;
    bool mViewSizeCalculated = false;
};
