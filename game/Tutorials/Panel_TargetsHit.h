#pragma once
// "2 / 5": the targets hit so far in the kite control mini-game, of all the dome's targets.
#include "engine/scene/Object.h"
#include "game/QVA/QVACanvasGroup.h"

namespace eng {
class Label;
}

class Panel_TargetsHit : public QVACanvasGroup {
public:
    eng::Ref<eng::Label> pTargets, pOutOf;

    void UpdateTargetsHit(int targetsHit, int outOf);
};
