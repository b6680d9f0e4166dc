/*
 * Runs the layout editor's opening, closing and buttons, and keeps the drag handles matched to the
 * controls they move. ShowPanel measures the canvas, has the controls manager show the controls
 * and then puts a handle on each one in use; HidePanel undoes this. Reset and Flip change the
 * controls first and the handles after. The handles are given the canvas scale and size, so
 * MeasureCanvas has to run before they are shown.
 */
#include "game/Controls/Panel_ControlLayouts.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/Controls/BarController.h"
#include "game/Controls/BoardController.h"
#include "game/Controls/GameControlsManager.h"
#include "game/Controls/MoveableGameControl.h"
#include "game/Controls/QVATouchSlider.h"
#include "game/Controls/TouchBarCamera.h"
#include "game/Shared/ControlParameters.h"
#include "game/Shared/Pallix.h"
#include "game/Types/InterfaceSoundEvents.h"

namespace {
using Option = CustomUserSetting_Options;

// Null without a profile, so each caller has to test the result.
const ControlParameters* Settings() {
    Pallix* profile = Pallix::instance();
    return profile ? &profile->ControlSettings() : nullptr;
}
}  // namespace

// A manager found by name is kept for later calls; while none is found the search is repeated on
// the next call, and the result can be null.
GameControlsManager* Panel_ControlLayouts::Controls() {
    if (!pGameControlsManager) {
        if (eng::GameObject* host = GetGameObject().GetScene().Find(cControlsManagerName))
            pGameControlsManager = host->GetComponent<GameControlsManager>();
    }
    return pGameControlsManager.Get();
}

// The scale is screen pixels for one canvas unit, taken from heights alone: a 1440-pixel screen on
// a reference height of 720 gives 2. The size is that of the scaler's rectangle, zero without one.
void Panel_ControlLayouts::MeasureCanvas() {
    if (!pCanvasScalar) {
        const eng::RectTransform* rect = eng::RectTransform::Of(GetGameObject());
        eng::Canvas* canvas = rect ? rect->RootCanvas() : nullptr;
        if (canvas) pCanvasScalar = canvas->GetGameObject().GetComponent<eng::CanvasScaler>();
    }
    const eng::CanvasScaler* scaler = pCanvasScalar.Get();
    const eng::RectTransform* scalerRect = scaler ? eng::RectTransform::Of(scaler->GetGameObject()) : nullptr;
    mCanvasSize = scalerRect ? scalerRect->Size() : eng::Vector2{};
    const eng::UISystem* ui = eng::UISystem::ForScene(GetGameObject().GetScene());
    const float screenHeight = ui ? ui->ScreenSize().y : 0.0f;
    const float reference = scaler ? scaler->ReferenceResolution().y : 0.0f;
    mCanvasScale = screenHeight > 0.0f && reference > 0.0f ? screenHeight / reference : 0.0f;
    if (mCanvasScale <= 0.0f) {
        // No screen or no reference height: drags would divide by nothing. One pixel per unit.
        eng::log::Error("controls", "Control layout canvas has no scale");
        mCanvasScale = 1.0f;
    }
}

// The bar has one stored size for a tilt-steered board and another for the slider or buttons, so
// the board setting picks which is read. Without settings it falls back to 0.5.
float Panel_ControlLayouts::StoredBarSize() const {
    const ControlParameters* settings = Settings();
    if (!settings) return 0.5f;
    return settings->boardControlSetting() == Option::BoardControl_Accelerometer ? settings->size_TB_BA()
                                                                                 : settings->size_TB_BB();
}

// Handles that do not belong to the kite and board choices in force are hidden even when show is
// true, so one left from an earlier configuration goes. Without settings no handle is touched.
void Panel_ControlLayouts::ShowOrHideHandles(bool show) {
    const ControlParameters* settings = Settings();
    GameControlsManager* controls = Controls();
    if (!settings) return;
    const Option kite = settings->kiteControlSetting();
    const Option board = settings->boardControlSetting();
    BarController* bar = controls ? controls->Bar() : nullptr;
    BoardController* boardController = controls ? controls->Board() : nullptr;

    if (MoveableGameControl_3D* handle = pTouchBarPositioner.Get()) {
        // A bar is reached only through the controls manager, so controls is not null inside this
        // branch.
        if (show && kite == Option::KiteControl_ThumbBar && bar) {
            // A handle with no camera of its own borrows the touch bar's, and keeps it for later
            // openings.
            if (!handle->pGameControlCamera && controls->pTouchBarCamera)
                handle->pGameControlCamera = controls->pTouchBarCamera->theCamera();
            handle->Show(bar->TouchBar_Transform(), bar->TouchBar_BottomLeft_UI(),
                         bar->TouchBar_TopRight_UI(), mCanvasScale, mCanvasSize, StoredBarSize());
        } else {
            handle->Hide();
        }
    }
    MoveableGameControl_2D* buttons = pEdgeButtonsPositioner.Get();
    MoveableGameControl_2D* slider = pEdgeSliderPositioner.Get();
    if (buttons) {
        if (show && board == Option::BoardControl_EdgingButtons && boardController)
            buttons->Show(boardController->EdgingButtons_Transform(), mCanvasScale, mCanvasSize);
        else
            buttons->Hide();
    }
    if (slider) {
        if (show && board == Option::BoardControl_EdgingSlider && boardController)
            slider->Show(boardController->EdgingSlider_Transform(), mCanvasScale, mCanvasSize);
        else
            slider->Hide();
    }
    // The trick selector is part of every scheme, so its handle depends on no setting.
    if (MoveableGameControl_2D* fan = pTrickSelectorPositioner.Get()) {
        if (show && controls)
            fan->Show(controls->TrickSelector_Transform(), mCanvasScale, mCanvasSize);
        else
            fan->Hide();
    }
}

void Panel_ControlLayouts::ShowPanel(bool /*isOutgame*/) {
    // Showing an editor that is already open must not add the slider handler twice.
    if (!mShowing)
        QVATouchSlider::TouchSliderChanged.Add(this, &Panel_ControlLayouts::HandleTouchSliderChanged);
    MeasureCanvas();
    // The controls come up before the handles, which are given those controls' transforms.
    if (GameControlsManager* controls = Controls()) controls->ShowGameControlsForLayout();
    ShowOrHideHandles(true);
    mShowing = true;
    ControlLayoutStarted.Raise();
    GetGameObject().SetActive(true);
}

void Panel_ControlLayouts::HidePanel(bool /*isOutgame*/) {
    QVATouchSlider::TouchSliderChanged.Remove(this, &Panel_ControlLayouts::HandleTouchSliderChanged);
    // Closing an editor that is not open leaves the game controls and handles alone, while the
    // listener is removed either way.
    if (mShowing) {
        if (GameControlsManager* controls = Controls()) controls->HideGameControlsForLayout();
        ShowOrHideHandles(false);
    }
    mShowing = false;
    GetGameObject().SetActive(false);
}

void Panel_ControlLayouts::OnDestroy() {
    QVATouchSlider::TouchSliderChanged.Remove(this, &Panel_ControlLayouts::HandleTouchSliderChanged);
}

void Panel_ControlLayouts::OnFrame() {
    if (!mShowing) return;
    // Asked on each frame because a drag can carry a control over to the other half of the screen
    // at any moment.
    if (GameControlsManager* controls = Controls()) controls->CheckControlsForScreenSide();
}

// Makes the same choices as ShowOrHideHandles, so the handles reset are those of the scheme in
// force. The bar's handle takes a real size; the others have none and are passed 0.
void Panel_ControlLayouts::ResetPositioners() {
    const ControlParameters* settings = Settings();
    if (!settings) return;
    const Option board = settings->boardControlSetting();
    if (settings->kiteControlSetting() == Option::KiteControl_ThumbBar && pTouchBarPositioner)
        pTouchBarPositioner->ResetPositioner(StoredBarSize());
    if (board == Option::BoardControl_EdgingButtons && pEdgeButtonsPositioner)
        pEdgeButtonsPositioner->ResetPositioner(0.0f);
    if (board == Option::BoardControl_EdgingSlider && pEdgeSliderPositioner)
        pEdgeSliderPositioner->ResetPositioner(0.0f);
    if (pTrickSelectorPositioner) pTrickSelectorPositioner->ResetPositioner(0.0f);
}

void Panel_ControlLayouts::ResetButtonPressed() {
    InterfaceSoundEvents::Requested.Raise(InterfaceSound::OptionButton);
    // The controls move first; the handles are then reset to match where the controls now stand.
    // The same order holds for Flip.
    if (GameControlsManager* controls = Controls()) controls->ResetLayouts();
    ResetPositioners();
}

void Panel_ControlLayouts::FlipButtonPressed() {
    InterfaceSoundEvents::Requested.Raise(InterfaceSound::OptionButton);
    if (GameControlsManager* controls = Controls()) controls->FlipLayouts();
    ResetPositioners();
}

void Panel_ControlLayouts::BackButtonPressed() {
    InterfaceSoundEvents::Requested.Raise(InterfaceSound::BackButton);
    ControlLayoutEnded.Raise();
}

void Panel_ControlLayouts::HandleTouchSliderChanged(const std::string& gameObjectName, float fillAmount) {
    // The event is shared by all touch sliders, including the sensitivity ones on the settings
    // screen, so the sender is told apart by its object's name.
    if (gameObjectName != cBarSizeSliderName) return;
    GameControlsManager* controls = Controls();
    if (BarController* bar = controls ? controls->Bar() : nullptr) bar->TouchBar_SetScale(fillAmount);
    // The handle is given the new fill directly, so it follows the bar while the slider moves.
    if (pTouchBarPositioner) pTouchBarPositioner->ResetPositioner(fillAmount);
}
