#pragma once
// The panel of the in-game interface that holds the edging slider: shown and hidden with the board
// controls, placed from the screen's bottom-right corner, scaled for the screen's height.
#include "engine/scene/Object.h"
#include "game/Controls/Panel_BoardEdging.h"
#include "game/Types/TutorialType.h"

class BoardController_EdgingSlider;

class Panel_BoardEdgingSlider : public Panel_BoardEdging {
public:
    eng::Ref<BoardController_EdgingSlider> pBoardController;

    // A panel that was never active gets no OnDestroy, yet Initialise may have subscribed it.
    ~Panel_BoardEdgingSlider() override;

    void Initialise(bool usesDemoTouches);
    void Cleanup(bool usesDemoTouches);
    float UpdateFromTouches(bool controlEnabled);
    void SetEdgeForce(float edge);

protected:
    void OnDestroy() override;
    void ShowDemoTouches() override;
    void HideDemoTouches() override;
    void PrepareForDemo() override;

private:
    void OnRestartCurrentTutorial(TutorialType tutorial);

    bool mListening = false;
};
