/*
 * Shows and hides a lesson's panels and passes finger and clock requests on to the components that
 * draw them. Every component is looked up at the time of the call and skipped when unset, so a
 * lesson may leave some out. Two matters wait for the late frame: a tally held back by the fading
 * title, and whether the board's gauge lies under a panel being read. Disabling the component
 * releases the gauge.
 */
#include "game/Tutorials/VZLTutorial_UI.h"

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/Controls/ControlBarTouch.h"
#include "game/QVA/QVACanvasGroup.h"
#include "game/Tutorials/WindowClockFace.h"
#include "game/UI/General/WidthFit.h"
#include "game/UI/InGame/Panel_BoardOSD.h"

void VZLTutorial_UI::ShowUIPanel(QVACanvasGroup* panel, bool show, bool immediately) {
    if (!panel) return;
    if (immediately) {
        if (show)
            panel->ShowImmediate();
        else
            panel->HideImmediate();
    } else if (show) {
        // A request repeated while the panel already shows does not call Show again.
        if (!panel->IsShowing()) panel->Show();
    } else if (panel->IsShowing()) {
        panel->Hide();
    }
}

bool VZLTutorial_UI::PanelIsShowing(const QVACanvasGroup* panel) {
    return panel && panel->IsShowing();
}

namespace {
// An inactive title does not count, so the tally never waits for it. Only the panel's own switch
// is looked at, not its parents'.
bool FadingOut(const QVACanvasGroup* panel) {
    return panel && panel->GetGameObject().IsActiveSelf() && panel->IsHiding() && panel->IsFading();
}
}  // namespace

void VZLTutorial_UI::ShowTally(bool show, bool immediately) {
    // Each call decides the wait anew, so a later hide or immediate show cancels a waiting
    // fade-in. A show during the title's fade followed by a hide leaves the tally hidden when the
    // title has gone.
    mTallyWaitsForTitle = show && !immediately && FadingOut(pTitleTextPanel.Get());
    if (!mTallyWaitsForTitle) ShowUIPanel(pTally.Get(), show, immediately);
}

void VZLTutorial_UI::SetPausedPanelsActive(bool active) {
    if (eng::RectTransform* group = pRemovePanelsWhenPaused.Get()) group->GetGameObject().SetActive(active);
}

void VZLTutorial_UI::InitialiseBarTouch() {
    if (ControlBarTouch* finger = pBarTouch.Get()) finger->Initialise();
}

void VZLTutorial_UI::ShowBarTouch(bool show, bool immediately) {
    ShowUIPanel(pBarTouch.Get(), show, immediately);
}

bool VZLTutorial_UI::BarTouchIsShowing() const {
    return PanelIsShowing(pBarTouch.Get());
}

void VZLTutorial_UI::ResetBarTouch(const eng::Transform& node) {
    if (ControlBarTouch* finger = pBarTouch.Get()) finger->ResetBarTouch3D(node);
}

void VZLTutorial_UI::UpdateBarTouchPosition(const eng::Transform& node) {
    if (ControlBarTouch* finger = pBarTouch.Get()) finger->UpdatePosition3D(node);
}

void VZLTutorial_UI::InitialiseClockFace(const eng::Transform* t9, const eng::Transform* t10,
                                         const eng::Transform* t11, const eng::Transform* t12,
                                         const eng::Transform* t1, const eng::Transform* t2,
                                         const eng::Transform* t3, eng::Vector3 shift) {
    WindowClockFace* clock = pClockFace.Get();
    if (!clock) return;
    clock->InitialiseClockFace(t9, t10, t11, t12, t1, t2, t3, shift);
    // Counted only when there is a clock to place, so without one the count and the placed size
    // stay zero.
    ++mClockPlacings;
    mClockPlacedWidth = eng::Input::ScreenWidth();
    mClockPlacedHeight = eng::Input::ScreenHeight();
}

void VZLTutorial_UI::ShowClockFace(bool show, bool immediately) {
    ShowUIPanel(pClockFace.Get(), show, immediately);
}

void VZLTutorial_UI::SwitchDigitOnClockFace(int digit) {
    if (WindowClockFace* clock = pClockFace.Get()) clock->SwitchDigitOnOff(digit, true);
}

void VZLTutorial_UI::SwitchDigitOffClockFace(int digit) {
    if (WindowClockFace* clock = pClockFace.Get()) clock->SwitchDigitOnOff(digit, false);
}

bool VZLTutorial_UI::ReadPanelOver(const eng::Rect& screen) const {
    const eng::RectTransform* group = pRemovePanelsWhenPaused.Get();
    // A pause deactivates this group, and nothing then counts as covering the gauge.
    if (!group || !group->GetGameObject().IsActiveInHierarchy()) return false;
    // Only direct children are examined. A panel counts when it is active, showing and fitted to
    // the screen's width, and its rectangle overlaps the given one.
    for (const eng::Transform* child : group->GetGameObject().GetTransform().Children()) {
        const eng::GameObject& panel = child->GetGameObject();
        const auto* faded = panel.GetComponent<QVACanvasGroup>();
        if (!panel.IsActiveInHierarchy() || !faded || !faded->IsShowing() || !panel.GetComponent<WidthFit>())
            continue;
        const eng::RectTransform* rect = eng::RectTransform::Of(panel);
        if (rect && rect->ScreenRect().Overlaps(screen)) return true;
    }
    return false;
}

void VZLTutorial_UI::OnLateFrame() {
    // Also ends the wait if the title is deactivated or shown again, since neither counts as
    // fading out.
    if (mTallyWaitsForTitle && !FadingOut(pTitleTextPanel.Get())) {
        mTallyWaitsForTitle = false;
        ShowUIPanel(pTally.Get(), true, false);
    }
    Panel_BoardOSD* board = pBoardReadOut.Get();
    eng::Rect gauge;
    // Set again each late frame because panels come and go; without a gauge rectangle the last
    // setting stands.
    if (board && board->GaugeScreenRect(gauge)) board->SetGaugeCovered(ReadPanelOver(gauge));
}

void VZLTutorial_UI::OnDisable() {
    // The read-out belongs to the session, and with no more late frames from here its gauge would
    // otherwise stay covered.
    if (Panel_BoardOSD* board = pBoardReadOut.Get()) board->SetGaugeCovered(false);
}
