#pragma once
// The panel of the in-game interface that holds the edging buttons: shown, placed and scaled as
// the slider is (the two share the stored place).
#include "engine/scene/Object.h"
#include "game/Controls/Panel_BoardEdging.h"

class BoardController_EdgingButtons;

class Panel_BoardEdgingButtons : public Panel_BoardEdging {
public:
    eng::Ref<BoardController_EdgingButtons> pBoardController;

    void Initialise(bool usesDemoTouches);
    void Cleanup();
    float UpdateFromTouches(bool controlEnabled);
    void SetEdgeForce(float edge);

protected:
    void ShowDemoTouches() override;
    void HideDemoTouches() override;
};
