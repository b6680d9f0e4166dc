#pragma once
// The grabs lesson's counter: three medals, one for each jump landed with a grab.
#include "engine/scene/Object.h"
#include "game/QVA/QVACanvasGroup.h"

class ChallengeMedals;

class Panel_GrabsSuccess : public QVACanvasGroup {
public:
    eng::Ref<ChallengeMedals> pMedals;

    void UpdateMedals(int numMedals);
};
