#pragma once
// Builders of the controls' on-screen widgets, drawn procedurally into the in-game canvas (or a
// layer of it that fills it: the place of the widgets measures from the canvas's width).
namespace eng {
class RectTransform;
class Scene;
class Transform;
}  // namespace eng

class AccelerometerDisplayLocators;
class Panel_BoardEdgingButtons;
class Panel_BoardEdgingSlider;
class Panel_TrickSelection;
class TouchBarCamera;
class TouchBarController;
struct TrickSelectorLists;

// Object names of the fan's buttons: the centre, and "TrickButton 1" to "TrickButton 4".
inline constexpr const char* cTrickButtonCentreName = "TrickButton Centre";
inline constexpr const char* cTrickButtonName = "TrickButton ";
// The edging slider's demonstration finger, and the template of one image of its trail.
inline constexpr const char* cSliderDemoTouchName = "EdgingSlider Touch";
inline constexpr const char* cDemoTouchTracerTemplate = "Controls/DemoTouchTracer";

// The lessons' tilt display: a device model with its four arrows, on the thumb bar's layer.
inline constexpr const char* cAccelerometerDisplayTemplate = "Controls/AccelerometerDisplay";

// Registers the controls' templates (the demonstration finger's trail image, the tilt display).
void RegisterControlsTemplates();

// The edging slider: a track with a toe and a heel end, a knob and its demonstration finger, hidden
// until the ride shows it.
Panel_BoardEdgingSlider* BuildBoardEdgingSlider(eng::Scene& scene, eng::RectTransform* canvas);

// The edging buttons: toe above, heel below ("EdgingButton Toe", "EdgingButton Heel"), hidden.
Panel_BoardEdgingButtons* BuildBoardEdgingButtons(eng::Scene& scene, eng::RectTransform* canvas);

// The trick selector's fan, with the lists it pages through; hidden until the ride shows it.
Panel_TrickSelection* BuildTrickSelection(eng::Scene& scene, eng::RectTransform* canvas,
                                          const TrickSelectorLists& lists);

// The tilt display's four spots on the in-game canvas, on its object ("AccelerometerDisplayLocators").
AccelerometerDisplayLocators* BuildAccelerometerDisplayLocators(eng::Scene& scene,
                                                                eng::RectTransform* canvas);

// The thumb bar's camera ("TouchBarCamera", drawing only the bar's layer over the game, off until a
// bar is shown) and the bar's node ("TouchBar"), both under `parent`.
struct ThumbBarParts {
    TouchBarCamera* camera = nullptr;
    TouchBarController* bar = nullptr;
};
ThumbBarParts BuildThumbBar(eng::Scene& scene, eng::Transform* parent);
