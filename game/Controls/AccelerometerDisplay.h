#pragma once
// A lesson's tilt display: a small model of the device, drawn by the thumb bar's camera beside the
// controls, that tilts as a demonstration's input does and lights an arrow toward the side pushed.
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/Controls/AccelerometerDisplayAxis.h"
#include "game/Controls/ControlLayoutPosition.h"

namespace eng {
class GameObject;
class MeshRenderer;
}  // namespace eng

class AccelerometerDisplayLocators;
class TouchBarCamera;

class AccelerometerDisplay : public eng::Component {
public:
    static constexpr float cScreenHeightInchesMin = 2.0f;  // inches; the bar camera's small screen
    static constexpr float cScreenHeightInchesMax = 6.0f;  // inches; its tall screen

    eng::Ref<eng::GameObject> pDisplayModel;      // the device model's node
    eng::Ref<eng::GameObject> pRootAxisX;         // the model hangs here to show the board's edging
    eng::Ref<eng::GameObject> pRootAxisZ;         // and here to show the kite's steering
    eng::Ref<eng::MeshRenderer> pDisplayArrowUp;  // arrows drawn with an "_Opacity" material
    eng::Ref<eng::MeshRenderer> pDisplayArrowDn;
    eng::Ref<eng::MeshRenderer> pDisplayArrowLeft;
    eng::Ref<eng::MeshRenderer> pDisplayArrowRight;
    float pMaxArrowAlpha = 0.5f;  // an arrow's opacity at full input
    // x: the gap between locator and model, as a share of the model's half width.
    eng::Vector2 pMarginPercX;
    eng::Vector2 pMarginPercZ;
    float pMaxDisplayRotationX = 30.0f;  // degrees of turn at full input
    float pMaxDisplayRotationZ = 30.0f;
    float pDeadZoneX = 0.0f;  // share of the input that shows no turn
    float pDeadZoneZ = 0.0f;
    float pDefaultScale = 0.45f;            // world units per model unit on a small screen
    float pScaleForScreenHeightMin = 1.0f;  // growth factor at and below the small screen
    float pScaleForScreenHeightMax = 1.5f;  // at and above the tall screen
    // The model's widest share of the screen's width: on a narrow screen (a phone held upright) the
    // size for the screen's height would reach across to the middle, over the rider and the controls.
    float pMaxWidthShare = 0.35f;

    // Hangs the model for `displayAxis`, clears its turn and stands it at the locator of
    // `layoutPosition`, sized for a screen `screenHeightInches` high.
    void InitialiseForAxis(ControlLayoutPosition layoutPosition,
                           const AccelerometerDisplayLocators* uiLocators,
                           AccelerometerDisplayAxis displayAxis, TouchBarCamera* displayCamera,
                           float screenHeightInches);
    void ResetDisplayRotation();
    // `normalisedValue` -1..+1: the input shown.
    void UpdateDisplayRotation(AccelerometerDisplayAxis displayAxis, float normalisedValue);

    // The model's scale for a screen `screenHeightInches` high.
    float ScaleForScreen(float screenHeightInches) const;
    // The shown share of `value` past a dead zone `deadZone`, keeping its sign.
    static float PastDeadZone(float value, float deadZone);

protected:
    void OnCreate() override;

private:
    void SetArrowOpacity(eng::MeshRenderer* arrow, float opacity);
};
