#pragma once
// The panel of the in-game interface that holds the edging slider: shown and hidden with the board
// controls, placed from the screen's bottom-right corner, scaled for the screen's height.
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/Controls/ControlLayoutPosition.h"
#include "game/Types/TutorialType.h"

class BoardController_EdgingSlider;

namespace eng {
class CanvasScaler;
class RectTransform;
}  // namespace eng

class Panel_BoardEdgingSlider : public eng::Component {
public:
    eng::Ref<eng::CanvasScaler> pCanvasScaler;  // the in-game canvas's: its rectangle gives the width
    eng::Ref<BoardController_EdgingSlider> pBoardController;
    eng::Vector2 pScreenEdgeOffset_BR;  // canvas units of the default place from the screen edge

    void Initialise(bool usesDemoTouches);
    void Cleanup(bool usesDemoTouches);
    float UpdateFromTouches(bool controlEnabled);
    void SetEdgeForce(float edge);
    void ShowPanel(bool forDemo);
    void HidePanel();
    void ShowForControlLayout();
    void HideForControlLayout();
    void SetDefaultPosition();
    void LoadUserDefinedProperties();
    void SetUserDefinedProperties() {}
    void FlipPosition();
    void SetScale(float scale);
    ControlLayoutPosition LayoutPosition();
    eng::RectTransform* rectTransform();

protected:
    void OnDestroy() override;

private:
    void OnRestartCurrentTutorial(TutorialType tutorial);
    void SwitchOn(bool forDemo);

    bool mShowingBeforeControlLayout = false;
    bool mIsDemo = false;  // last shown for a demonstration
    bool mListening = false;
};
