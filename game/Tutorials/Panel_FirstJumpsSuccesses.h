#pragma once
// The first-jumps counter: a title and three medals, one for each jump counted.
#include "engine/scene/Object.h"
#include "game/QVA/QVACanvasGroup.h"

namespace eng {
class Label;
}
class ChallengeMedals;

class Panel_FirstJumpsSuccesses : public QVACanvasGroup {
public:
    static constexpr const char* cTitleTerm = "TrainingCamp/FirstJumpsJumpsOverTitle";

    eng::Ref<eng::Label> pTitleText;
    eng::Ref<ChallengeMedals> pMedals;

    // The title is the term alone: the height is told on the your-turn panel.
    void SetPanelTitle(float jumpHeight);
    void UpdateMedals(int numMedals);
};
