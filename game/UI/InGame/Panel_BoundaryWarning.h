#pragma once
// The riding-area warning: one of three messages in a fading panel.
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "game/QVA/QVACanvasGroup.h"
#include "game/Types/BoundaryWarningType.h"

class Panel_BoundaryWarning : public QVACanvasGroup {
public:
    eng::Ref<eng::GameObject> pWrongWayMessage;
    eng::Ref<eng::GameObject> pStandardMessage;
    eng::Ref<eng::GameObject> pCompZoneMessage;

    using QVACanvasGroup::Show;
    using QVACanvasGroup::ShowImmediate;
    // The message of that kind only (none for a kind outside the three), then the base show.
    void Show(BoundaryWarningType warningType);
    void ShowImmediate(BoundaryWarningType warningType);

private:
    void ChooseMessage(BoundaryWarningType warningType);
};
