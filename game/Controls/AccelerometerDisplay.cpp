/*
 * Poses a small device model beside the controls and lights arrows to show a tilt input.
 * InitialiseForAxis has to run before UpdateDisplayRotation when the axis changes, since it hangs
 * the model on that axis's root and clears arrows the other axis left lit. Placement goes from a
 * layout position to a locator on the canvas, then through the bar camera to a point on the world
 * plane z = 0. Later input values change only the turn and the arrow opacities, not the place or
 * size.
 */
#include "game/Controls/AccelerometerDisplay.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/Controls/AccelerometerDisplayLocators.h"
#include "game/Controls/TouchBarCamera.h"

namespace {
constexpr const char* cOpacity = "_Opacity";
}

void AccelerometerDisplay::OnCreate() {
    // The arrows light one at a time: each needs a material of its own.
    const std::shared_ptr<eng::Material> source =
        pDisplayArrowLeft ? pDisplayArrowLeft->SharedMaterial() : nullptr;
    // The left arrow's material is the pattern for all four; without it the arrows keep the
    // materials they have.
    if (source) {
        for (eng::MeshRenderer* arrow : {pDisplayArrowUp.Get(), pDisplayArrowDn.Get(),
                                         pDisplayArrowLeft.Get(), pDisplayArrowRight.Get()})
            if (arrow) arrow->SetSharedMaterial(eng::Material::Create(*source));
    }
    // Starts hidden. Nothing in this class switches the object on again, so its user has to.
    GetGameObject().SetActive(false);
}

// Grows linearly between the two screen heights and is flat outside them. With the default fields,
// 4 inches gives a factor of 1 + 2 / 4 * 0.5 = 1.25 and a scale of 0.45 * 1.25 = 0.5625. A height
// of 0 takes the small screen's factor.
float AccelerometerDisplay::ScaleForScreen(float screenHeightInches) const {
    float factor = pScaleForScreenHeightMin;
    if (screenHeightInches > cScreenHeightInchesMax)
        factor = pScaleForScreenHeightMax;
    else if (screenHeightInches > cScreenHeightInchesMin)
        factor = pScaleForScreenHeightMin + (screenHeightInches - cScreenHeightInchesMin) /
                                                (cScreenHeightInchesMax - cScreenHeightInchesMin) *
                                                (pScaleForScreenHeightMax - pScaleForScreenHeightMin);
    return pDefaultScale * factor;
}

// Stretches what lies past the dead zone back over the full range, so the turn starts from 0 at
// the zone's edge without a jump and still reaches 1 at full input. For -0.6 with a zone of 0.2:
// (0.6 - 0.2) / 0.8 = 0.5, returned as -0.5. Inputs beyond 1 are not clamped.
float AccelerometerDisplay::PastDeadZone(float value, float deadZone) {
    const float magnitude = std::fabs(value);
    // A zone of 1 or more shows nothing, which also keeps the division below from meeting 0. The
    // negated test catches NaN as well.
    if (magnitude < deadZone || !(deadZone < 1.0f)) return 0.0f;
    const float shown = (magnitude - deadZone) / (1.0f - deadZone);
    return value < 0.0f ? -shown : shown;
}

void AccelerometerDisplay::InitialiseForAxis(ControlLayoutPosition layoutPosition,
                                             const AccelerometerDisplayLocators* uiLocators,
                                             AccelerometerDisplayAxis displayAxis,
                                             TouchBarCamera* displayCamera, float screenHeightInches) {
    eng::GameObject* root = displayAxis == AccelerometerDisplayAxis::X ? pRootAxisX.Get() : pRootAxisZ.Get();
    // Hanging and clearing come before the checks, so a failed call still leaves the model on the
    // new axis and level, with its old position and scale.
    if (pDisplayModel && root) pDisplayModel->GetTransform().SetParent(&root->GetTransform(), false);
    ResetDisplayRotation();

    eng::Camera* camera = displayCamera ? displayCamera->theCamera() : nullptr;
    if (!camera || !uiLocators ||
        static_cast<int>(uiLocators->pLocators.size()) != AccelerometerDisplayLocators::cLocatorCount) {
        eng::log::Error("controls", "Failed to find controller camera");
        return;
    }
    // Counts from Left, so Left is 0 and indexes pLocators directly; the locator order and the
    // enum order have to stay in step.
    const int spot = static_cast<int>(layoutPosition) - static_cast<int>(ControlLayoutPosition::Left);
    if (spot < 0 || spot >= AccelerometerDisplayLocators::cLocatorCount) {
        // A widget that is off screen has no side to stand beside: stay where it was.
        eng::log::Error("controls", "Tilt display has no screen spot for its layout position");
        return;
    }
    const eng::RectTransform* locator = uiLocators->Spot(spot);
    if (!locator) {
        eng::log::Error("controls", "Failed to find controller camera");
        return;
    }
    const eng::Vector3 screen = locator->Position();
    // Distance from the camera to the plane z = 0, for a camera looking along +z: one at z = -10
    // gives 10.
    const float depth = -displayCamera->GetTransform().Position().z;
    const eng::Vector3 p = camera->ScreenToWorldPoint({screen.x, screen.y, depth});

    const eng::BoxCollider* box = GetGameObject().GetComponent<eng::BoxCollider>();
    if (!box) {
        eng::log::Error("controls", "No bounding box on accelerometer display");
        return;
    }
    float scale = ScaleForScreen(screenHeightInches);
    // The width of the screen on the bar plane, for a narrow screen's cap.
    const float screenWidth = static_cast<float>(eng::Input::ScreenWidth());
    const float across = (camera->ScreenToWorldPoint({screenWidth, screen.y, depth}) -
                          camera->ScreenToWorldPoint({0.0f, screen.y, depth}))
                             .x;
    // Caps the scaled box at its share of the visible width. If 4 units are visible and the box is
    // 4 wide, the cap is 0.35 * 4 / 4 = 0.35, which wins over 0.5625. A zero width on either side
    // skips the cap and avoids dividing by 0.
    if (box->Size().x > 0.0f && across > 0.0f)
        scale = std::min(scale, pMaxWidthShare * across / box->Size().x);
    const eng::Vector2 share = displayAxis == AccelerometerDisplayAxis::X ? pMarginPercX : pMarginPercZ;
    // Uses the scale after the cap, so the gap shrinks with the model. A share of 1.2 at scale 0.5
    // on a box 2 wide gives 1.2 * 0.5 * 2 * 0.5 = 0.6 units.
    const float margin = share.x * scale * box->Size().x * 0.5f;
    float x = p.x - margin;
    float mirror = 1.0f;
    // Left spots push the model right of the locator and the others push it left, so the gap opens
    // toward the middle of the screen. TopLeft is not mirrored.
    if (layoutPosition == ControlLayoutPosition::Left) {
        x = p.x + margin;
        // On the left the edging model faces the middle of the screen.
        if (displayAxis == AccelerometerDisplayAxis::X) mirror = -1.0f;
    } else if (layoutPosition == ControlLayoutPosition::TopLeft) {
        x = p.x + margin;
    }
    GetTransform().SetPosition({x, p.y, 0.0f});
    GetTransform().SetLocalScale({scale * mirror, scale, scale});
}

const eng::RectTransform* AccelerometerDisplayLocators::Spot(int spot) const {
    if (spot < 0 || spot >= static_cast<int>(pLocators.size())) return nullptr;
    const eng::RectTransform* locator = pLocators[static_cast<size_t>(spot)].Get();
    const int topLeft =
        static_cast<int>(ControlLayoutPosition::TopLeft) - static_cast<int>(ControlLayoutPosition::Left);
    const eng::RectTransform* canvas = locator ? locator->ParentRect() : nullptr;
    // The same turn as the pages' upright layouts: narrower than 1.2 times its height.
    if (spot == topLeft && pUprightTopLeft && canvas && canvas->Width() < cUprightAspect * canvas->Height())
        return pUprightTopLeft.Get();
    return locator;
}

// Writes into the shared material, which is why OnCreate has to give each arrow its own copy: with
// one between them, the last write would set all four.
void AccelerometerDisplay::SetArrowOpacity(eng::MeshRenderer* arrow, float opacity) {
    if (!arrow) return;
    if (const std::shared_ptr<eng::Material> material = arrow->SharedMaterial())
        material->SetFloat(cOpacity, opacity);
}

void AccelerometerDisplay::ResetDisplayRotation() {
    for (eng::MeshRenderer* arrow :
         {pDisplayArrowUp.Get(), pDisplayArrowDn.Get(), pDisplayArrowLeft.Get(), pDisplayArrowRight.Get()})
        SetArrowOpacity(arrow, 0.0f);
    if (pDisplayModel) pDisplayModel->GetTransform().SetLocalRotation(eng::Quaternion::Identity());
}

// Touches only the two arrows of its own axis. An input of 0.5 on Z with no dead zone and the
// default limits turns the model by -15 degrees and sets the left arrow to 0.25.
void AccelerometerDisplay::UpdateDisplayRotation(AccelerometerDisplayAxis displayAxis,
                                                 float normalisedValue) {
    if (displayAxis == AccelerometerDisplayAxis::Z) {
        const float b = PastDeadZone(normalisedValue, pDeadZoneZ);
        if (pDisplayModel)
            pDisplayModel->GetTransform().SetLocalRotation(
                eng::Quaternion::AngleAxis(-(b * pMaxDisplayRotationZ), eng::Vector3::Forward()));
        // Both arrows are written at every update, so the one lit before goes dark when the sign
        // changes. At 0 both get opacity 0.
        SetArrowOpacity(pDisplayArrowLeft.Get(), b >= 0.0f ? std::fabs(b) * pMaxArrowAlpha : 0.0f);
        SetArrowOpacity(pDisplayArrowRight.Get(), b < 0.0f ? std::fabs(b) * pMaxArrowAlpha : 0.0f);
    } else if (displayAxis == AccelerometerDisplayAxis::X) {
        const float b = PastDeadZone(normalisedValue, pDeadZoneX);
        if (pDisplayModel)
            pDisplayModel->GetTransform().SetLocalRotation(
                eng::Quaternion::AngleAxis(b * pMaxDisplayRotationX, eng::Vector3::Up()));
        // The sign picks the arrow: negative input lights up, positive lights down.
        SetArrowOpacity(pDisplayArrowUp.Get(), b <= 0.0f ? std::fabs(b) * pMaxArrowAlpha : 0.0f);
        SetArrowOpacity(pDisplayArrowDn.Get(), b > 0.0f ? std::fabs(b) * pMaxArrowAlpha : 0.0f);
    }
}
