#pragma once
// Builds the replay controls of the in-game interface: the panel, its time bar and buttons, and
// their pictures, drawn by code.
#include "game/UI/InGame/InGameTemplates.h"

namespace eng {
class RectTransform;
class Scene;
}  // namespace eng
class Panel_Replay;

Panel_Replay* BuildReplayControls(eng::Scene& scene, eng::RectTransform* canvas,
                                  const InGameBindings& bindings);
