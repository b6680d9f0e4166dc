#pragma once
// The control layout editor: the controls of the configuration in force are shown through the
// controls manager, each under a drag handle; the thumb bar's handle carries its size slider. Reset
// and Flip act on every control at once; Back only announces the end, and the menu that hears it
// closes the editor. The controls store their places when the editor closes; the bar's size as it
// changes.
#include <string>

#include "engine/core/Event.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace eng {
class CanvasScaler;
}

class GameControlsManager;
class MoveableGameControl_2D;
class MoveableGameControl_3D;

class Panel_ControlLayouts : public eng::Component {
public:
    using ControlLayoutsEvent = eng::StaticEvent<>;
    static inline ControlLayoutsEvent ControlLayoutStarted;  // the editor opened
    static inline ControlLayoutsEvent ControlLayoutEnded;    // its back button was pressed

    static constexpr const char* cBarSizeSliderName = "TouchBarSizePanel";
    static constexpr const char* cControlsManagerName = "GameControlsManager";

    // --- Authored ---
    eng::Ref<GameControlsManager> pGameControlsManager;  // found by name when unset
    eng::Ref<eng::CanvasScaler> pCanvasScalar;           // the editor's own canvas when unset
    eng::Ref<MoveableGameControl_3D> pTouchBarPositioner;
    eng::Ref<MoveableGameControl_2D> pEdgeButtonsPositioner;
    eng::Ref<MoveableGameControl_2D> pEdgeSliderPositioner;
    eng::Ref<MoveableGameControl_2D> pTrickSelectorPositioner;

    void ShowPanel(bool isOutgame);
    void HidePanel(bool isOutgame);
    void ResetButtonPressed();
    void FlipButtonPressed();
    // The back sound, then ControlLayoutEnded; the editor stays open.
    void BackButtonPressed();

    float CanvasScale() const { return mCanvasScale; }
    eng::Vector2 CanvasSize() const { return mCanvasSize; }

protected:
    void OnFrame() override;
    void OnDestroy() override;

private:
    GameControlsManager* Controls();
    void MeasureCanvas();
    void ResetPositioners();
    void ShowOrHideHandles(bool show);
    float StoredBarSize() const;
    void HandleTouchSliderChanged(const std::string& gameObjectName, float fillAmount);

    float mCanvasScale = 1.0f;
    eng::Vector2 mCanvasSize;
    bool mShowing = false;
};
