#pragma once
// Builders of the controls' on-screen widgets, drawn procedurally into the in-game canvas.
namespace eng {
class RectTransform;
class Scene;
}  // namespace eng

class Panel_BoardEdgingSlider;

// The edging slider: a track with a toe and a heel end and a knob, hidden until the ride shows it.
Panel_BoardEdgingSlider* BuildBoardEdgingSlider(eng::Scene& scene, eng::RectTransform* canvas);
