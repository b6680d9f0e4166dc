/*
 * Sets the camera's distance from the bar's plane by the physical height of the screen, and
 * reports how much of that plane it sees. SetScaledPosition turns inches into a view height and
 * then a distance; GetViewSize works back from the distance and keeps the answer until the next
 * SetScaledPosition. After a change of screen size, that call must come before the view size is
 * read.
 */
#include "game/Controls/TouchBarCamera.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"

namespace {
constexpr float cDegToRad = 3.14159265358979f / 180.0f;
}

eng::Camera* TouchBarCamera::theCamera() {
    if (!mCamera) mCamera = GetGameObject().GetComponent<eng::Camera>();
    return mCamera.Get();
}

float TouchBarCamera::WorldCoordsPerInch(float h) const {
    if (h <= pScreenHeightInchesMin) return pWorldCoordsPerInchMin;
    if (h >= pScreenHeightInchesMax || pScreenHeightInchesMax <= pScreenHeightInchesMin)
        return pWorldCoordsPerInchMax;
    // Linear between the two ends: with the default fields a 4 inch screen gets 0.75 + 2 *
    // (-0.275) / 4 = 0.6125 units per inch, a view 2.45 units high.
    return pWorldCoordsPerInchMin + (h - pScreenHeightInchesMin) *
                                        (pWorldCoordsPerInchMax - pWorldCoordsPerInchMin) /
                                        (pScreenHeightInchesMax - pScreenHeightInchesMin);
}

void TouchBarCamera::SetScaledPosition(float screenHeightInches) {
    const eng::Camera* camera = theCamera();
    const float halfFov = (camera ? camera->FieldOfView() : 60.0f) * 0.5f * cDegToRad;
    const float w = WorldCoordsPerInch(screenHeightInches);
    // The view at depth 0 is exactly w x h world units high.
    GetTransform().SetLocalPosition({0.0f, 0.0f, -(w * screenHeightInches * 0.5f / std::tan(halfFov))});
    mViewSizeCalculated = false;
}

eng::Vector2 TouchBarCamera::GetViewSize() {
    if (!mViewSizeCalculated) {
        const eng::Camera* camera = theCamera();
        const float halfFov = (camera ? camera->FieldOfView() : 60.0f) * 0.5f * cDegToRad;
        // The camera stands at negative z, so the minus sign makes the height positive.
        const float height = -2.0f * std::tan(halfFov) * GetTransform().LocalPosition().z;
        const int screenH = eng::Input::ScreenHeight();
        const float aspect =
            screenH > 0 ? static_cast<float>(eng::Input::ScreenWidth()) / static_cast<float>(screenH) : 1.0f;
        mViewSize = {height * aspect, height};
        mViewSizeCalculated = true;
    }
    return mViewSize;
}
