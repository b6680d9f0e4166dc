#pragma once
// An arrow pinned 16 pixels inside the screen edge, on the screen line from the origin toward an off-
// screen target, pointing along that line. Its group sits on a screen-space overlay canvas, where
// world positions are screen pixels, and fades in and out.
#include "engine/scene/Object.h"
#include "game/QVA/QVAOffscreenMarker.h"

class QVACanvasGroup;

class QVAOffscreenMarker2D : public QVAOffscreenMarker {
public:
    static constexpr float cEdgeInset = 16.0f;  // px from the screen edge to the arrow's pivot

    eng::Ref<eng::GameObject> pMarker;      // the arrow, turned in the screen plane (points left at 0)
    eng::Ref<QVACanvasGroup> pCanvasGroup;  // the group holding the arrow, moved to the edge

protected:
    void OnFrame() override;

private:
    void PlaceArrow(eng::Vector3 screenHit, eng::Vector3 screenOrigin);
};
