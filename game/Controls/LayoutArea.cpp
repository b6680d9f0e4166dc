#include "game/Controls/LayoutArea.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"
#include "game/Controls/MoveableGameControl.h"

LayoutArea LayoutArea::Of(eng::Vector2 canvasSize) {
    return {{canvasSize.x, canvasSize.y * MoveableGameControl::cBoundaryHeightShare}};
}

namespace {
// Canvas units a box may reach past the area's edge and still be inside: the rounding of a default
// place worked out again for another size (a float step at 640 is 6e-5), far under a pixel (a canvas
// unit is one to three of them).
constexpr float cRounding = 1e-3f;

// The anchored coordinate nearest `at` that keeps a length, its anchor `pivot` across it, inside
// [from, to]; centred on it when it is longer. A coordinate already inside, or out by no more than
// rounding, comes back unchanged.
float Within(float at, float length, float pivot, float from, float to) {
    if (length >= to - from) return from + 0.5f * (to - from - length) + pivot * length;
    const float low = from + pivot * length, high = to - (1.0f - pivot) * length;
    if (at >= low - cRounding && at <= high + cRounding) return at;
    return std::clamp(at, low, high);
}
}  // namespace

eng::Vector2 LayoutArea::Hold(eng::Vector2 at, eng::Vector2 extent, eng::Vector2 pivot) const {
    if (!Valid()) return at;
    // A place no screen can have (a damaged store) is taken from the middle of the area.
    if (!std::isfinite(at.x) || !std::isfinite(at.y)) at = {0.0f, 0.5f * size.y};
    return {Within(at.x, extent.x, pivot.x, -0.5f * size.x, 0.5f * size.x),
            Within(at.y, extent.y, pivot.y, 0.0f, size.y)};
}

bool LayoutArea::Hold(eng::RectTransform& control) const {
    const eng::Vector3 scale = control.LocalScale();
    const eng::Vector2 extent{control.SizeDelta().x * std::fabs(scale.x),
                              control.SizeDelta().y * std::fabs(scale.y)};
    const eng::Vector2 at = control.AnchoredPosition();
    const eng::Vector2 held = Hold(at, extent, control.Pivot());
    if (held == at) return false;
    control.SetAnchoredPosition(held);
    return true;
}

PlaceNote PlaceNote::Of(float left, float right, float canvasWidth, bool atDefault) {
    PlaceNote note;
    note.atDefault = atDefault;
    note.right = left + right >= 0.0f;
    note.edgeDistance = note.right ? 0.5f * canvasWidth - right : left + 0.5f * canvasWidth;
    return note;
}

PlaceNote PlaceNote::Of(const eng::RectTransform& control, eng::Vector2 defaultAt, float canvasWidth) {
    const SeenSpan span = SeenSpan::Of(control);
    const eng::Vector2 d = control.AnchoredPosition() - defaultAt;
    return Of(span.left, span.right, canvasWidth, d.SqrMagnitude() < 0.25f);
}

void PlaceNote::Place(eng::RectTransform& control, eng::Vector2 defaultAt, float canvasWidth) const {
    if (atDefault) {
        control.SetAnchoredPosition(defaultAt);
        return;
    }
    const SeenSpan span = SeenSpan::Of(control);
    const float pivotFromMiddle = control.AnchoredPosition().x - span.left - 0.5f * (span.right - span.left);
    control.SetAnchoredPosition(
        {MiddleOn(canvasWidth, span.right - span.left) + pivotFromMiddle, control.AnchoredPosition().y});
}

float PlaceNote::MiddleOn(float canvasWidth, float width) const {
    const float fromEdge = edgeDistance + 0.5f * width;
    return right ? 0.5f * canvasWidth - fromEdge : fromEdge - 0.5f * canvasWidth;
}

SeenSpan SeenSpan::Of(const eng::RectTransform& control) {
    const float width = control.SizeDelta().x * std::fabs(control.LocalScale().x);
    const float left = control.AnchoredPosition().x - control.Pivot().x * width;
    return {left, left + width};
}
