// The on-screen controls fitted to the canvas's shape: the authored layout where it fits, else one row
// along the bottom made smaller together (upright, the edging widget over the board's speed box),
// and the controls carried across a change of the canvas's width.
#include <algorithm>
#include <optional>

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "game/Controls/AccelerometerDisplayLocators.h"
#include "game/Controls/BarController.h"
#include "game/Controls/BoardController.h"
#include "game/Controls/GameControlsManager.h"
#include "game/Controls/Panel_BoardEdgingButtons.h"
#include "game/Controls/Panel_BoardEdgingSlider.h"
#include "game/Controls/Panel_TrickSelection.h"
#include "game/Controls/TouchBarCamera.h"
#include "game/Controls/TouchBarController.h"
#include "game/Shared/ControlParameters.h"
#include "game/Shared/Pallix.h"

namespace {
constexpr float cRowGap = 20.0f;  // canvas units between the row's controls, and at a free end
// After the bar: the layout editor's handle reaches 16 round the bar and, held on the screen, moves
// it 16 in from the corner, so the fan's handle starts clear of it.
constexpr float cBarGap = 40.0f;
constexpr float cSmallestRowScale = 0.3f;  // a row never shrinks below this, however narrow the canvas
constexpr float cOverSpeedBox = 8.0f;      // canvas units between the speed box and an edging widget over it

ControlParameters* Scheme() {
    Pallix* profile = Pallix::instance();
    return profile ? &profile->ControlSettings() : nullptr;
}
}  // namespace

eng::Vector2 GameControlsManager::CanvasSize() const {
    const Panel_TrickSelection* fan = pTrickSelectionPanel.Get();
    const eng::RectTransform* canvas =
        fan && fan->pCanvasScaler ? eng::RectTransform::Of(fan->pCanvasScaler->GetGameObject()) : nullptr;
    return canvas ? canvas->Size() : eng::Vector2{};
}

void GameControlsManager::FitControlsToCanvas() {
    const eng::Vector2 canvas = CanvasSize();
    mFittedCanvas = canvas;
    Panel_TrickSelection* fan = pTrickSelectionPanel.Get();
    eng::RectTransform* fanRect = fan ? fan->rectTransform() : nullptr;
    if (!(canvas.x > 0.0f) || !fanRect) return;
    const float w = canvas.x;
    const float s = mWidgetScale;

    // The controls in force and their widths at full size, canvas units.
    const ControlParameters* scheme = Scheme();
    const CustomUserSetting_Options kite =
        scheme ? scheme->kiteControlSetting() : CustomUserSetting_Options::Invalid;
    const CustomUserSetting_Options board =
        scheme ? scheme->boardControlSetting() : CustomUserSetting_Options::Invalid;
    BoardController* boards = mBoardController.Get();
    Panel_BoardEdging* widget = nullptr;
    if (boards && board == CustomUserSetting_Options::BoardControl_EdgingSlider)
        widget = boards->pBoardEdgingSlider.Get();
    else if (boards && board == CustomUserSetting_Options::BoardControl_EdgingButtons)
        widget = boards->pBoardEdgingButtons.Get();
    eng::RectTransform* widgetRect = widget ? widget->rectTransform() : nullptr;
    TouchBarController* bar = kite == CustomUserSetting_Options::KiteControl_ThumbBar && mBarController
                                  ? mBarController->pTouchBar.Get()
                                  : nullptr;
    if (bar && !bar->BarLoaded()) bar = nullptr;
    const float fanWidth = fanRect->SizeDelta().x * s;
    const float widgetWidth = widgetRect ? widgetRect->SizeDelta().x * s : 0.0f;
    float barWidth = 0.0f;
    if (bar) {
        const SeenSpan span = bar->SeenSpanOnCanvas();
        barWidth = (span.right - span.left) / bar->ShapeScale();
    }
    // The widget's distance from the right edge, kept in the row as authored.
    const float widgetEdge =
        widgetRect ? (widget->pScreenEdgeOffset_BR.x - 0.5f * widgetRect->SizeDelta().x) * s : 0.0f;
    const eng::Vector2 fanOffset = board == CustomUserSetting_Options::BoardControl_Accelerometer
                                       ? fan->pScreenEdgeOffset_BR_ACC
                                       : fan->pScreenEdgeOffset_BR_BUT;

    // The authored places at full size: the bar in the bottom-left corner, the widget and the fan from
    // the bottom-right one. They fit when none reaches over the next or off the screen.
    const float fanMiddle = 0.5f * w - fanOffset.x * s;
    const float widgetLeft = widgetRect ? 0.5f * w - widgetEdge - widgetWidth : 0.5f * w;
    const float barRight = -0.5f * w + barWidth;
    constexpr float cSlack = 0.5f;  // canvas units: rounding, not an overlap
    const bool fits = fanMiddle - 0.5f * fanWidth >= barRight - cSlack &&
                      fanMiddle + 0.5f * fanWidth <= widgetLeft + cSlack;

    float k = 1.0f;
    std::optional<eng::Vector2> fanAt, widgetAt;
    if (!fits) {
        const float fixed = (bar ? cBarGap : cRowGap) + (widgetRect ? widgetEdge + cRowGap : cRowGap);
        const float widths = barWidth + fanWidth + widgetWidth;
        k = std::clamp((w - fixed) / widths, cSmallestRowScale, 1.0f);
        const float left = -0.5f * w + (bar ? barWidth * k + cBarGap : cRowGap);
        const float right =
            widgetRect ? 0.5f * w - widgetEdge - widgetWidth * k - cRowGap : 0.5f * w - cRowGap;
        fanAt = eng::Vector2{0.5f * (left + right), fanOffset.y * k};
        if (widgetRect) {
            widgetAt = eng::Vector2{0.5f * w - widgetEdge - widgetWidth * k * (1.0f - widgetRect->Pivot().x),
                                    widget->pScreenEdgeOffset_BR.y * k};
            // Upright the speed box stands in the corner away from the fan, which is the widget's:
            // there the widget stands over it.
            const bool upright = w < AccelerometerDisplayLocators::cUprightAspect * canvas.y;
            if (upright && fanAt->x < 0.0f && widgetEdge < pUprightSpeedBoxReach.x)
                widgetAt->y =
                    std::max(widgetAt->y, pUprightSpeedBoxReach.y + cOverSpeedBox +
                                              widgetRect->Pivot().y * widgetRect->SizeDelta().y * s * k);
        }
    }
    mShapeScale = k;
    fan->ScalePanel(s * k);
    fan->SetNarrowDefault(fanAt);
    if (boards) {
        boards->ScaleBoardController(s * k);
        for (Panel_BoardEdging* panel : {static_cast<Panel_BoardEdging*>(boards->pBoardEdgingSlider.Get()),
                                         static_cast<Panel_BoardEdging*>(boards->pBoardEdgingButtons.Get())})
            if (panel) panel->SetNarrowDefault(widgetAt);
    }
    if (mBarController && mBarController->pTouchBar) mBarController->pTouchBar->SetShapeScale(k);
}

void GameControlsManager::OnLateFrame() {
    const eng::Vector2 canvas = CanvasSize();
    if (!(canvas.x > 0.0f) || canvas == mFittedCanvas) return;
    RefitControls();
}

Panel_BoardEdging* GameControlsManager::EdgingWidgetInUse() const {
    const ControlParameters* scheme = Scheme();
    BoardController* boards = mBoardController.Get();
    if (!scheme || !boards) return nullptr;
    const CustomUserSetting_Options board = scheme->boardControlSetting();
    if (board == CustomUserSetting_Options::BoardControl_EdgingSlider)
        return boards->pBoardEdgingSlider.Get();
    if (board == CustomUserSetting_Options::BoardControl_EdgingButtons)
        return boards->pBoardEdgingButtons.Get();
    return nullptr;
}

void GameControlsManager::RefitControls() {
    const eng::Vector2 canvas = CanvasSize();
    const float oldWidth = mFittedCanvas.x;
    if (!(oldWidth > 0.0f) || !(canvas.x > 0.0f) || canvas.x == oldWidth) {
        FitControlsToCanvas();
        return;
    }
    // Where each control on show stands, against the old width, before the fit changes its size.
    Panel_TrickSelection* fan = pTrickSelectionPanel.Get();
    BoardController* boards = mBoardController.Get();
    Panel_BoardEdging* panels[] = {boards ? boards->pBoardEdgingSlider.Get() : nullptr,
                                   boards ? boards->pBoardEdgingButtons.Get() : nullptr};
    TouchBarController* bar = mBarController ? mBarController->pTouchBar.Get() : nullptr;
    const auto shown = [](const eng::Component* c) { return c && c->GetGameObject().IsActiveInHierarchy(); };
    // A control off screen (the menus, a turn between sessions) carries its stored place for the
    // scheme in use instead, so the next session finds it at the same distance from its side of the
    // screen, or at the new screen's default when it stood at the old one's: held there, an old
    // default would lie over the controls that take theirs.
    const auto carriedOffScreen = [oldWidth](auto* control, PlaceNote& note) {
        if (!control->PlaceAtStored()) return false;
        note = control->NoteBeforeResize(oldWidth);
        return true;
    };
    // The fan is shown in a ride without loading its place again: hidden there (a start page, the
    // pause menu) it is carried from where it stands too.
    PlaceNote fanNote;
    bool fanCarried = false;
    if (fan && (shown(fan) || mRideControls)) {
        fanCarried = true;
        fanNote = fan->NoteBeforeResize(oldWidth);
    } else if (fan) {
        fanCarried = carriedOffScreen(fan, fanNote);
    }
    bool panelCarried[2] = {};
    PlaceNote panelNotes[2];
    for (int i = 0; i < 2; ++i)
        if (shown(panels[i])) {
            panelCarried[i] = true;
            panelNotes[i] = panels[i]->NoteBeforeResize(oldWidth);
        }
    // The slider and the buttons share one stored place: carried once, by the widget in use.
    if (!panelCarried[0] && !panelCarried[1])
        for (int i = 0; i < 2; ++i)
            if (panels[i] && panels[i] == EdgingWidgetInUse())
                panelCarried[i] = carriedOffScreen(panels[i], panelNotes[i]);
    PlaceNote barNote;
    bool barCarried = false;
    if (bar && shown(bar) && bar->BarLoaded()) {
        barCarried = true;
        barNote = bar->NoteBeforeResize(oldWidth);
    } else if (bar) {
        barCarried = carriedOffScreen(bar, barNote);
    }

    // The camera and the widgets for the new screen, then each control to its place on it.
    PlaceTouchBarCamera();
    ScaleForScreen();
    FitControlsToCanvas();
    if (fanCarried) fan->AfterResize(fanNote, canvas.x);
    for (int i = 0; i < 2; ++i)
        if (panelCarried[i]) panels[i]->AfterResize(panelNotes[i], canvas.x);
    if (barCarried) bar->AfterResize(barNote, canvas.x);
    // The tilt display stands at a spot of the old screen: placed again for the new one.
    if (AccelerometerDisplayShowing()) ShowAccelerometerDisplay();
}
