/*
 * A drag handle laid over one on-screen control, so that moving the handle moves the control. A
 * press notes where the finger, the handle and the control stand; a drag sets the handle to its
 * start plus the finger's travel, clamps it to the boundary, lights the arrows and passes the
 * clamped travel on to the control. The base class knows the handle, the arrows and the slider,
 * and reaches the control through virtual methods that the 2D and 3D classes fill in. Show takes
 * the canvas measures first, then the boundary, then resets the handle, because each step reads
 * what the one before it set.
 */
#include "game/Controls/MoveableGameControl.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/Controls/QVATouchSlider.h"
#include "game/QVA/QVACanvasGroup.h"

namespace {
// Limits are compared in whole canvas units, so a handle a fraction short of its limit counts as there.
float Whole(float v) {
    // Cuts toward zero: 400.1 and 400.6 both give 400, and so do -0.9 and 0.9 both give 0.
    return std::trunc(v);
}

// An arrow of `side` inside the handle's `edge` (an anchor: the middle of one side), `along` that side
// from its middle; canvas units from the handle's middle.
eng::Rect ArrowBox(eng::Vector2 handle, eng::Vector2 edge, float side, float along) {
    // The exact comparison holds because the edges passed in are the literals 0, 0.5 and 1. On a
    // 120 by 90 handle the top edge {0.5, 1} with side 30 gives a centre of 45 - 15 = 30 above the
    // middle, so the box runs from 15 to 45, flush with the edge.
    const eng::Vector2 across = edge.x == 0.5f ? eng::Vector2{1.0f, 0.0f} : eng::Vector2{0.0f, 1.0f};
    const eng::Vector2 centre = eng::Vector2::Scale(edge - eng::Vector2{0.5f, 0.5f}, handle) +
                                (eng::Vector2{0.5f, 0.5f} - edge) * side + across * along;
    return {centre.x - 0.5f * side, centre.y - 0.5f * side, side, side};
}

bool MeetsAny(const eng::Rect& r, const std::vector<eng::Rect>& boxes) {
    for (const eng::Rect& b : boxes)
        if (r.Overlaps(b)) return true;
    return false;
}

struct ArrowPlace {
    float side = 0.0f;
    float along = 0.0f;
};

// The largest arrow, down to `least`, and the place nearest the middle of its edge where it meets
// none of `taken`: the middle, or just past one end of a box in its way. At the middle and at full
// size when nothing leaves room.
ArrowPlace PlaceArrow(eng::Vector2 handle, eng::Vector2 edge, float full, float least,
                      const std::vector<eng::Rect>& taken) {
    constexpr int cSizes = 6;        // tried from full to least
    constexpr float cClear = 0.01f;  // canvas units past a box's end, against rounding
    const bool horizontal = edge.x == 0.5f;
    const float length = horizontal ? handle.x : handle.y;
    for (int i = 0; i < cSizes; ++i) {
        // From 30 down to 15 the sizes tried are 30, 27, 24, 21, 18 and 15.
        const float side = full + (least - full) * static_cast<float>(i) / static_cast<float>(cSizes - 1);
        // How far the arrow's centre may stray from the edge's middle before a corner leaves the
        // handle: 45 for side 30 on a 120 long edge. Negative means this size is longer than the
        // edge, so a smaller one is tried.
        const float reach = 0.5f * (length - side);
        if (reach < 0.0f) continue;
        float best = 0.0f;
        bool found = false;
        const auto consider = [&](float along) {
            // A later candidate must be strictly nearer the middle, so on a tie the first one
            // stays, and a free middle, tried first, can't be beaten.
            if (std::fabs(along) > reach || (found && std::fabs(along) >= std::fabs(best))) return;
            if (MeetsAny(ArrowBox(handle, edge, side, along), taken)) return;
            best = along;
            found = true;
        };
        consider(0.0f);
        // The nearest free place touches the end of some box, so trying both ends of each is
        // enough. With a box starting at -10 and side 30 the centre goes to -25.01, which ends the
        // arrow at -10.01. A box that isn't in the way does no harm here, as each candidate is
        // tested against them all.
        for (const eng::Rect& b : taken) {
            const float lo = horizontal ? b.XMin() : b.YMin(), hi = horizontal ? b.XMax() : b.YMax();
            consider(lo - 0.5f * side - cClear);
            consider(hi + 0.5f * side + cClear);
        }
        // Size comes before nearness: a larger arrow far along the edge is taken over a smaller
        // one at its middle.
        if (found) return {side, best};
    }
    return {full, 0.0f};
}
}  // namespace

void MoveableGameControl::SetCanvasMeasures(float canvasScale, eng::Vector2 canvasSize) {
    // The scale divides finger travel and screen boxes throughout, so it must never be zero.
    mCanvasScale = canvasScale > 0.0f ? canvasScale : 1.0f;
    mCanvasSize = canvasSize;
}

void MoveableGameControl::Hide() {
    // A handle hidden in mid-drag would otherwise keep its finger, and OnPointerDown turns away a
    // press while one is held.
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
    // The centre stands at half the height, so the area's lower edge lies on the canvas bottom: an
    // 800 high canvas gives 575, centred at 287.5.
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

    // The limits are for the handle's middle: a 1000 wide boundary centred on 0 and a 200 wide
    // handle give 400 and -400. Left is tested after right and bottom after top, so a handle
    // larger than the boundary ends at its left or bottom limit.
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
    // The control gets the travel left after clamping, not the finger's, so it stops where the
    // handle stops. The handle's and the control's start positions must therefore have been noted
    // together, or the two drift apart.
    UpdateGameControlWorldPosition(p - mPositionerStartPos);
}

void MoveableGameControl::PlaceScalePanel() {
    QVATouchSlider* slider = pScalePanel.Get();
    eng::RectTransform* rect = slider ? eng::RectTransform::Of(slider->GetGameObject()) : nullptr;
    if (!rect) return;
    // The slider hangs toward the screen centre from the handle's top corner on that side.
    mScalePanelOnRight = PositionerPosition().x < 0.0f;
    // Anchor and pivot are opposite top corners: with the handle left of the middle, the panel's
    // left corner sits on the handle's right one. A handle exactly at the middle gets it on the
    // left.
    const eng::Vector2 corner{mScalePanelOnRight ? 1.0f : 0.0f, 1.0f};
    rect->SetAnchors(corner, corner);
    rect->SetPivot({mScalePanelOnRight ? 0.0f : 1.0f, 1.0f});
    // On a narrow screen it slides back along the handle's top rather than off the screen's edge.
    float shift = 0.0f;
    if (const eng::RectTransform* handle = pPositioner.Get()) {
        // On a 1000 wide canvas, a handle edge at 300 and a 300 wide panel would reach 600, so the
        // shift is 500 - 600 = -100. Where the panel fits, min and max leave it at 0.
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
    // A 90 by 60 handle gets arrows of at most 20. The max keeps a handle of negative size from
    // giving a negative side.
    const float side = std::max(0.0f, std::min(pArrowSize, std::min(size.x, size.y) / 3.0f));
    // Read into mArrowsClearOf itself, so that OnLateFrame compares later boxes with the ones this
    // fit used.
    TextBoxes(mArrowsClearOf);
    // What each arrow keeps off: the texts with a gap round them, and the arrows placed before it.
    std::vector<eng::Rect> taken;
    taken.reserve(mArrowsClearOf.size() + 4);
    for (const eng::Rect& b : mArrowsClearOf)
        taken.push_back({b.x - cArrowTextGap, b.y - cArrowTextGap, b.width + 2.0f * cArrowTextGap,
                         b.height + 2.0f * cArrowTextGap});
    // The order is a priority: up and down choose their places first, and left and right must make
    // room for them.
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
        const ArrowPlace place = PlaceArrow(size, a.edge, side, side * cLeastArrowShare, taken);
        // Turned by its quarter turns about its middle, which stands half its size in from the edge.
        const eng::Vector2 across = a.edge.x == 0.5f ? eng::Vector2{1.0f, 0.0f} : eng::Vector2{0.0f, 1.0f};
        rect->SetAnchors(a.edge, a.edge);
        rect->SetPivot({0.5f, 0.5f});
        rect->SetSizeDelta({place.side, place.side});
        rect->SetAnchoredPosition((eng::Vector2{0.5f, 0.5f} - a.edge) * place.side + across * place.along);
        // The box just placed becomes an obstacle for the arrows that follow.
        taken.push_back(ArrowBox(size, a.edge, place.side, place.along));
    }
}

void MoveableGameControl::OnLateFrame() {
    // Boxes are measured from the control's middle, so it is a change in the texts' own layout
    // that calls for a new fit, not the control's travel. The 3D handle has no texts: both lists
    // stay empty and it is fitted in ResetPositioner alone.
    TextBoxes(mTextBoxes);
    if (mTextBoxes != mArrowsClearOf) FitArrows();
}

void MoveableGameControl::ResetPositioner(float scalePanelValue) {
    // The overrides size and place the handle before they call this, since the arrows are fitted
    // to its size and the slider hangs by its position.
    FitArrows();
    if (QVATouchSlider* slider = pScalePanel.Get()) {
        slider->Initialise(scalePanelValue);
        PlaceScalePanel();
    }
}

void MoveableGameControl::OnPointerDown(const eng::PointerEventData& e) {
    // One finger at a time: a second press is ignored until the first is released.
    if (mDragFingerID != -1) return;
    eng::UISystem* ui = eng::UISystem::ForScene(GetGameObject().GetScene());
    const eng::RectTransform* handle = pPositioner.Get();
    if (!ui || !handle) return;
    ui->RaycastAll(e.position, mUiTouches);
    const std::string& name = handle->GetGameObject().Name();
    // The whole stack under the finger is searched, so the handle is found even when something
    // else lies over it. The match is by object name.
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
    // Reckoned from the start of the drag, not added up event by event. A finger that overshoots
    // the boundary must come back by the same amount before the handle leaves the edge. At a scale
    // of 2, 100 pixels of travel move it 50 units.
    handle->SetAnchoredPosition(mPositionerStartPos + (e.position - mDragFingerStartPos) / mCanvasScale);
    ClampPositionerToBoundary();
    const float x = PositionerPosition().x;
    // The slider changes sides once the clamped handle has passed the middle; at exactly 0 it
    // stays where it is, so it doesn't flicker there.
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
        // Screen pixels become canvas units from the bottom middle. At a scale of 2 on a 1000 wide
        // canvas, a box at x 1200 and 200 wide has its middle at 1300 pixels, which is 650 - 500 =
        // 150 units.
        handle->SetSizeDelta({seen.width / mCanvasScale, seen.height / mCanvasScale});
        handle->SetAnchoredPosition({(seen.x + seen.width * 0.5f) / mCanvasScale - mCanvasSize.x * 0.5f,
                                     (seen.y + seen.height * 0.5f) / mCanvasScale});
    }
    // Both starts are noted before the clamp, so if the clamp pulls the handle in by 20 units, the
    // control is pulled in by 20 as well.
    mPositionerStartPos = PositionerPosition();
    SetGameControlScreenStartPos();
    ClampPositionerToBoundary();
    MoveableGameControl::ResetPositioner(scalePanelValue);
}

void MoveableGameControl_2D::TextBoxes(std::vector<eng::Rect>& boxes) const {
    boxes.clear();
    const eng::RectTransform* control = mGameControl.Get();
    if (!control) return;
    // The handle stands over what is seen of the control: both are measured from its middle.
    const eng::Vector2 middle = control->ScreenRect().Center();
    for (const eng::Label* label : control->GetGameObject().GetComponentsInChildren<eng::Label>()) {
        const eng::GameObject& obj = label->GetGameObject();
        const eng::RectTransform* rt = eng::RectTransform::Of(obj);
        if (!rt || !label->IsEnabled() || !obj.IsActiveInHierarchy() || label->Text().empty()) continue;
        const eng::Rect local = rt->GetRect();
        // Written as a negation so that a height that isn't a number is skipped too; the height
        // divides below.
        if (!(local.height > 0.0f)) continue;
        const eng::Rect r = rt->ScreenRect();
        // Brings the text's size from the label's own units to pixels: a label 20 high seen 40
        // pixels high gives a factor of 2.
        const eng::Vector2 size = label->TextSize() * (r.height / local.height);
        // Counts on the alignments being numbered row by row from the upper left. Value 5 gives 5
        // % 3 = 2, the right, and 5 / 3 = 1, the middle row. The shares then split the room left
        // over: a 60 wide text in a 100 wide box starts 40 in.
        const int a = static_cast<int>(label->Alignment());
        const float fx = static_cast<float>(a % 3) * 0.5f;         // left, centre, right
        const float fy = 1.0f - static_cast<float>(a / 3) * 0.5f;  // upper, middle, lower
        const eng::Vector2 corner{r.x + (r.width - size.x) * fx, r.y + (r.height - size.y) * fy};
        boxes.push_back({(corner.x - middle.x) / mCanvasScale, (corner.y - middle.y) / mCanvasScale,
                         size.x / mCanvasScale, size.y / mCanvasScale});
    }
}

void MoveableGameControl_2D::SetGameControlScreenStartPos() {
    if (const eng::RectTransform* control = mGameControl.Get())
        mGameControlScreenStartPos = control->AnchoredPosition();
}

// Start plus travel needs no conversion: whatever the control's anchor, a difference in canvas
// units is the same.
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
    // Without the camera or a locator the handle keeps the size and place it had.
    if (!handle || !camera || !mGameControlBL || !mGameControlTR) return;
    const eng::Vector3 bl3 = camera->WorldToScreenPoint(mGameControlBL->GetTransform().Position());
    const eng::Vector3 tr3 = camera->WorldToScreenPoint(mGameControlTR->GetTransform().Position());
    const float halfWidth = mCanvasSize.x * 0.5f;
    const eng::Vector2 bl{bl3.x / mCanvasScale - halfWidth, bl3.y / mCanvasScale};
    const eng::Vector2 tr{tr3.x / mCanvasScale - halfWidth, tr3.y / mCanvasScale};
    // The margin is the total for both sides: locators 400 units apart with a margin of 32 give a
    // width of 432, 16 beyond each end.
    handle->SetSizeDelta({tr.x - bl.x + pPositionerMargin, tr.y - bl.y + pPositionerMargin});
    handle->SetAnchoredPosition((bl + tr) * 0.5f);
}

void MoveableGameControl_3D::ResetPositioner(float scalePanelValue) {
    FitToBar();
    // As in 2D, the starts are noted before the clamp, so that a correction to the handle reaches
    // the bar.
    mPositionerStartPos = PositionerPosition();
    SetGameControlScreenStartPos();
    ClampPositionerToBoundary();
    MoveableGameControl::ResetPositioner(scalePanelValue);
}

// Keeps the depth along with the pixels, because ScreenToWorldPoint needs it to find the way back
// into the world.
void MoveableGameControl_3D::SetGameControlScreenStartPos() {
    const eng::Camera* camera = pGameControlCamera.Get();
    if (camera && mGameControl)
        mGameControlScreenStartPos = camera->WorldToScreenPoint(mGameControl->GetTransform().Position());
}

void MoveableGameControl_3D::UpdateGameControlWorldPosition(eng::Vector2 posDelta) {
    const eng::Camera* camera = pGameControlCamera.Get();
    if (!camera || !mGameControl) return;
    // Travel goes back from canvas units to pixels: 50 units at a scale of 2 are 100 pixels. The
    // zero leaves the depth alone, so the bar slides across the view without coming nearer.
    const eng::Vector3 screen =
        mGameControlScreenStartPos + eng::Vector3{posDelta.x * mCanvasScale, posDelta.y * mCanvasScale, 0.0f};
    mGameControl->GetTransform().SetPosition(camera->ScreenToWorldPoint(screen));
}
