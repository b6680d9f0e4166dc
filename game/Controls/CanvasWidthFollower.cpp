#include "game/Controls/CanvasWidthFollower.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

float CanvasWidthFollower::WidthOf(const eng::CanvasScaler* scaler) {
    const eng::RectTransform* canvas = scaler ? eng::RectTransform::Of(scaler->GetGameObject()) : nullptr;
    return canvas ? canvas->Width() : 0.0f;
}

bool CanvasWidthFollower::Follow(eng::RectTransform& control, float canvasWidth) {
    if (canvasWidth <= 0.0f || canvasWidth == mWidth) return false;
    const float was = mWidth;
    mWidth = canvasWidth;
    if (was <= 0.0f) return false;
    // Each side edge moves by half the change; the control goes with the one it is nearer.
    const eng::Vector2 p = control.AnchoredPosition();
    const float shift = 0.5f * (canvasWidth - was);
    control.SetAnchoredPosition({p.x >= 0.0f ? p.x + shift : p.x - shift, p.y});
    return true;
}
