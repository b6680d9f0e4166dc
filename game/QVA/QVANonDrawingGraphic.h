#pragma once
// An interface graphic that draws nothing: an invisible touch and ray-cast target over its rectangle.
#include "engine/ui/Graphic.h"

class QVANonDrawingGraphic : public eng::Graphic {
public:
    // No geometry, so the canvas has nothing to draw.
    void PopulateMesh(eng::UIMesh& mesh, const eng::UIMeshContext& ctx) override;
};
