#include "game/Controls/MoveableGameControl.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/Controls/QVATouchSlider.h"
#include "game/QVA/QVACanvasGroup.h"

namespace {
// Limits are compared in whole canvas units, so a handle a fraction short of its limit counts as there.
float Whole(float v) {
    return std::trunc(v);
}
}  // namespace

void MoveableGameControl::SetCanvasMeasures(float canvasScale, eng::Vector2 canvasSize) {
    mCanvasScale = canvasScale > 0.0f ? canvasScale : 1.0f;
    mCanvasSize = canvasSize;
}

void MoveableGameControl::Hide() {
    mDragFingerID = -1;
    GetGameObject().SetActive(false);
}

eng::Vector2 MoveableGameControl::PositionerPosition() const {
    const eng::RectTransform* handle = pPositioner.Get();
    return handle ? handle->AnchoredPosition() : eng::Vector2{};
}

void MoveableGameControl::SetPositionerBoundary() {
    eng::RectTransform* boundary = pPositionerBoundary.Get();
    if (!boundary) return;
    const float h = mCanvasSize.y * cBoundaryHeightShare;
    boundary->SetSizeDelta({mCanvasSize.x, h});
    boundary->SetAnchoredPosition({0.0f, h * 0.5f});
}

void MoveableGameControl::SetArrow(eng::Graphic* arrow, bool on) const {
    if (arrow) arrow->SetColor(on ? pArrowColorOn : pArrowColorOff);
}

void MoveableGameControl::ClampPositionerToBoundary() {
    eng::RectTransform* handle = pPositioner.Get();
    const eng::RectTransform* boundary = pPositionerBoundary.Get();
    if (!handle || !boundary) return;
    const eng::Vector2 b = boundary->AnchoredPosition();
    const eng::Vector2 bs = boundary->SizeDelta();
    const eng::Vector2 hs = handle->SizeDelta();
    eng::Vector2 p = handle->AnchoredPosition();

    const float right = b.x + bs.x * 0.5f - hs.x * 0.5f;
    const bool canRight = Whole(p.x) < Whole(right);
    if (!canRight) p.x = right;
    const float left = b.x - bs.x * 0.5f + hs.x * 0.5f;
    const bool canLeft = Whole(left) < Whole(p.x);
    if (!canLeft) p.x = left;
    const float top = b.y + bs.y * 0.5f - hs.y * 0.5f;
    const bool canUp = Whole(p.y) < Whole(top);
    if (!canUp) p.y = top;
    const float bottom = b.y - bs.y * 0.5f + hs.y * 0.5f;
    const bool canDown = Whole(bottom) < Whole(p.y);
    if (!canDown) p.y = bottom;

    SetArrow(pArrowRight.Get(), canRight);
    SetArrow(pArrowLeft.Get(), canLeft);
    SetArrow(pArrowUp.Get(), canUp);
    SetArrow(pArrowDn.Get(), canDown);
    handle->SetAnchoredPosition(p);
    UpdateGameControlWorldPosition(p - mPositionerStartPos);
}

void MoveableGameControl::PlaceScalePanel() {
    QVATouchSlider* slider = pScalePanel.Get();
    eng::RectTransform* rect = slider ? eng::RectTransform::Of(slider->GetGameObject()) : nullptr;
    if (!rect) return;
    // The slider hangs toward the screen centre from the handle's top corner on that side.
    mScalePanelOnRight = PositionerPosition().x < 0.0f;
    const eng::Vector2 corner{mScalePanelOnRight ? 1.0f : 0.0f, 1.0f};
    rect->SetAnchors(corner, corner);
    rect->SetPivot({mScalePanelOnRight ? 0.0f : 1.0f, 1.0f});
    // On a narrow screen it slides back along the handle's top rather than off the screen's edge.
    float shift = 0.0f;
    if (const eng::RectTransform* handle = pPositioner.Get()) {
        const float handleEdge =
            handle->AnchoredPosition().x + 0.5f * handle->SizeDelta().x * (mScalePanelOnRight ? 1.0f : -1.0f);
        const float width = rect->SizeDelta().x;
        const float half = 0.5f * mCanvasSize.x;
        if (mScalePanelOnRight)
            shift = std::min(0.0f, half - (handleEdge + width));
        else
            shift = std::max(0.0f, -half - (handleEdge - width));
    }
    rect->SetAnchoredPosition({shift, 0.0f});
}

void MoveableGameControl::FitArrows() {
    const eng::RectTransform* handle = pPositioner.Get();
    if (!handle) return;
    // At most a third of the shorter side: the four never meet, and the middle is left to grip.
    const eng::Vector2 size = handle->SizeDelta();
    const float side = std::max(0.0f, std::min(pArrowSize, std::min(size.x, size.y) / 3.0f));
    const struct {
        eng::Graphic* arrow;
        eng::Vector2 edge;  // the middle of its side, as an anchor
    } arrows[] = {{pArrowUp.Get(), {0.5f, 1.0f}},
                  {pArrowDn.Get(), {0.5f, 0.0f}},
                  {pArrowLeft.Get(), {0.0f, 0.5f}},
                  {pArrowRight.Get(), {1.0f, 0.5f}}};
    for (const auto& a : arrows) {
        eng::RectTransform* rect = a.arrow ? eng::RectTransform::Of(a.arrow->GetGameObject()) : nullptr;
        if (!rect) continue;
        // Turned by its quarter turns about its middle, which stands half its size in from the edge.
        rect->SetAnchors(a.edge, a.edge);
        rect->SetPivot({0.5f, 0.5f});
        rect->SetSizeDelta({side, side});
        rect->SetAnchoredPosition((eng::Vector2{0.5f, 0.5f} - a.edge) * side);
    }
}

void MoveableGameControl::ResetPositioner(float scalePanelValue) {
    FitArrows();
    if (QVATouchSlider* slider = pScalePanel.Get()) {
        slider->Initialise(scalePanelValue);
        PlaceScalePanel();
    }
}

void MoveableGameControl::OnPointerDown(const eng::PointerEventData& e) {
    if (mDragFingerID != -1) return;
    eng::UISystem* ui = eng::UISystem::ForScene(GetGameObject().GetScene());
    const eng::RectTransform* handle = pPositioner.Get();
    if (!ui || !handle) return;
    ui->RaycastAll(e.position, mUiTouches);
    const std::string& name = handle->GetGameObject().Name();
    for (const eng::RaycastResult& hit : mUiTouches) {
        if (!hit.gameObject || hit.gameObject->Name() != name) continue;
        mDragFingerID = e.pointerId;
        mDragFingerStartPos = e.position;
        mPositionerStartPos = handle->AnchoredPosition();
        SetGameControlScreenStartPos();
        if (QVACanvasGroup* fade = pPositionerBoundaryFade.Get()) fade->Show();
        return;
    }
}

void MoveableGameControl::OnDrag(const eng::PointerEventData& e) {
    if (mDragFingerID == -1 || e.pointerId != mDragFingerID) return;
    eng::RectTransform* handle = pPositioner.Get();
    if (!handle) return;
    handle->SetAnchoredPosition(mPositionerStartPos + (e.position - mDragFingerStartPos) / mCanvasScale);
    ClampPositionerToBoundary();
    const float x = PositionerPosition().x;
    if (pScalePanel && ((mScalePanelOnRight && x > 0.0f) || (!mScalePanelOnRight && x < 0.0f)))
        PlaceScalePanel();
}

void MoveableGameControl::OnPointerUp(const eng::PointerEventData& e) {
    if (mDragFingerID == -1 || e.pointerId != mDragFingerID) return;
    if (QVACanvasGroup* fade = pPositionerBoundaryFade.Get()) fade->Hide();
    mDragFingerID = -1;
}

// --- 2D ---

void MoveableGameControl_2D::Show(eng::RectTransform* gameControl, float canvasScale,
                                  eng::Vector2 canvasSize) {
    mGameControl = gameControl;
    SetCanvasMeasures(canvasScale, canvasSize);
    SetPositionerBoundary();
    ResetPositioner(0.0f);
    MoveableGameControl::Show();
}

void MoveableGameControl_2D::ResetPositioner(float scalePanelValue) {
    eng::RectTransform* handle = pPositioner.Get();
    eng::RectTransform* control = mGameControl.Get();
    if (handle && control) {
        // The control may hang from any anchor of its own: the handle is placed over what is seen.
        const eng::Rect seen = control->ScreenRect();
        handle->SetSizeDelta({seen.width / mCanvasScale, seen.height / mCanvasScale});
        handle->SetAnchoredPosition({(seen.x + seen.width * 0.5f) / mCanvasScale - mCanvasSize.x * 0.5f,
                                     (seen.y + seen.height * 0.5f) / mCanvasScale});
    }
    mPositionerStartPos = PositionerPosition();
    SetGameControlScreenStartPos();
    ClampPositionerToBoundary();
    MoveableGameControl::ResetPositioner(scalePanelValue);
}

void MoveableGameControl_2D::SetGameControlScreenStartPos() {
    if (const eng::RectTransform* control = mGameControl.Get())
        mGameControlScreenStartPos = control->AnchoredPosition();
}

void MoveableGameControl_2D::UpdateGameControlWorldPosition(eng::Vector2 posDelta) {
    if (eng::RectTransform* control = mGameControl.Get())
        control->SetAnchoredPosition(mGameControlScreenStartPos + posDelta);
}

// --- 3D ---

void MoveableGameControl_3D::Show(eng::Transform* gameControl, eng::Transform* gameControlBL,
                                  eng::Transform* gameControlTR, float canvasScale, eng::Vector2 canvasSize,
                                  float touchSliderValue) {
    mGameControl = gameControl ? &gameControl->GetGameObject() : nullptr;
    mGameControlBL = gameControlBL ? &gameControlBL->GetGameObject() : nullptr;
    mGameControlTR = gameControlTR ? &gameControlTR->GetGameObject() : nullptr;
    SetCanvasMeasures(canvasScale, canvasSize);
    SetPositionerBoundary();
    ResetPositioner(touchSliderValue);
    MoveableGameControl::Show();
}

void MoveableGameControl_3D::FitToBar() {
    eng::RectTransform* handle = pPositioner.Get();
    const eng::Camera* camera = pGameControlCamera.Get();
    if (!handle || !camera || !mGameControlBL || !mGameControlTR) return;
    const eng::Vector3 bl3 = camera->WorldToScreenPoint(mGameControlBL->GetTransform().Position());
    const eng::Vector3 tr3 = camera->WorldToScreenPoint(mGameControlTR->GetTransform().Position());
    const float halfWidth = mCanvasSize.x * 0.5f;
    const eng::Vector2 bl{bl3.x / mCanvasScale - halfWidth, bl3.y / mCanvasScale};
    const eng::Vector2 tr{tr3.x / mCanvasScale - halfWidth, tr3.y / mCanvasScale};
    handle->SetSizeDelta({tr.x - bl.x + pPositionerMargin, tr.y - bl.y + pPositionerMargin});
    handle->SetAnchoredPosition((bl + tr) * 0.5f);
}

void MoveableGameControl_3D::ResetPositioner(float scalePanelValue) {
    FitToBar();
    mPositionerStartPos = PositionerPosition();
    SetGameControlScreenStartPos();
    ClampPositionerToBoundary();
    MoveableGameControl::ResetPositioner(scalePanelValue);
}

void MoveableGameControl_3D::SetGameControlScreenStartPos() {
    const eng::Camera* camera = pGameControlCamera.Get();
    if (camera && mGameControl)
        mGameControlScreenStartPos = camera->WorldToScreenPoint(mGameControl->GetTransform().Position());
}

void MoveableGameControl_3D::UpdateGameControlWorldPosition(eng::Vector2 posDelta) {
    const eng::Camera* camera = pGameControlCamera.Get();
    if (!camera || !mGameControl) return;
    const eng::Vector3 screen =
        mGameControlScreenStartPos + eng::Vector3{posDelta.x * mCanvasScale, posDelta.y * mCanvasScale, 0.0f};
    mGameControl->GetTransform().SetPosition(camera->ScreenToWorldPoint(screen));
}
