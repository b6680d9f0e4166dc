#pragma once
// A lesson's instruction panel: a show-me button alone, or beside a skip button once the player has
// watched this lesson's demonstration to its end.
#include "engine/scene/Object.h"
#include "game/QVA/QVACanvasGroup.h"

namespace eng {
class GameObject;
}

class VZLTutorialPanel : public QVACanvasGroup {
public:
    eng::Ref<eng::GameObject> pSingleButton;  // holds the show-me button alone
    eng::Ref<eng::GameObject> pDoubleButton;  // holds show-me and skip

    VZLTutorialPanel() {
        pFadeTime = 0.5f;
        pMaxOpacity = 1.0f;
    }

    void SetSkipAvailability(bool skipAvailable);
};
