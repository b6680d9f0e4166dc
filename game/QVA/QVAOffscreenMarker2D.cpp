/*
 * Each frame runs the frustum test, projects the exit point and the origin to screen pixels, and
 * moves the group to where the line through them meets the inset screen edge. The projected points
 * supply only the line; the final position comes from the screen size. When the test fails the
 * group is told to hide and keeps its last placement, so it fades where it stands.
 */
#include "game/QVA/QVAOffscreenMarker2D.h"

#include <cmath>

#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "game/QVA/QVACanvasGroup.h"
#include "game/QVA/QVAMath.h"

using eng::Vector3;

void QVAOffscreenMarker2D::OnFrame() {
    QVACanvasGroup* group = pCanvasGroup.Get();
    if (!group) return;
    Vector3 hit, direction;
    float distance = 0.0f;
    const eng::Camera* camera = eng::Camera::Main();
    if (camera && TargetOffscreen(hit, direction, distance, mEnabled)) {
        // A true result implies that an origin was found, which is why it is used here without a
        // null check.
        PlaceArrow(camera->WorldToScreenPoint(hit), camera->WorldToScreenPoint(Origin()->Position()));
        group->Show();
    } else {
        group->Hide();
    }
}

void QVAOffscreenMarker2D::PlaceArrow(Vector3 screenHit, Vector3 screenOrigin) {
    const float width = static_cast<float>(eng::Renderer::ScreenWidth());
    const float height = static_cast<float>(eng::Renderer::ScreenHeight());
    const eng::Vector2 d =
        eng::Vector2(screenHit.x - screenOrigin.x, screenHit.y - screenOrigin.y).Normalized();
    if (d == eng::Vector2::Zero()) return;  // the hit lies on the origin's pixel: keep the last placement
    float x, y;
    float angle;  // degrees in the screen plane
    if (d.x == 0.0f) {
        // Straight up or down: the slope is infinite, so the line meets the top or bottom edge.
        x = screenOrigin.x;
        y = d.y > 0.0f ? height - cEdgeInset : cEdgeInset;
        angle = (d.y > 0.0f ? 90.0f : -90.0f) + 180.0f;
    } else {
        const float m = d.y / d.x;
        // Tries the left or right edge first, then slides along the line if that point is too high
        // or low. On 1920 x 1080 with the origin at (960, 540) and slope 1, x = 1904 gives y =
        // 1484, above 1064, so the arrow lands at (1484, 1064).
        x = d.x >= 0.0f ? width - cEdgeInset : cEdgeInset;
        y = screenOrigin.y + m * (x - screenOrigin.x);
        if (y > height - cEdgeInset) {
            x = screenOrigin.x + (height - cEdgeInset - screenOrigin.y) / m;
            y = height - cEdgeInset;
        } else if (y < cEdgeInset) {
            x = screenOrigin.x + (cEdgeInset - screenOrigin.y) / m;
            y = cEdgeInset;
        }
        // atan covers only -90 to 90 degrees, and the arrow points left at 0, so the right half
        // gets another 180: slope 1 to the right gives 225, which points up and right.
        angle = std::atan(m) * QVAMath::cRadToDeg + (d.x >= 0.0f ? 180.0f : 0.0f);
    }
    pCanvasGroup->GetTransform().SetPosition(Vector3(x, y, 0.0f));
    if (eng::GameObject* arrow = pMarker.Get())
        arrow->GetTransform().SetRotation(eng::Quaternion::Euler(0.0f, 0.0f, angle));
}
