#pragma once
// The riding-area warning: one of three messages in a fading panel, low over the rider's head; where
// the kite or the rider would be behind it, it stands above them, and comes back down after.
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "game/QVA/QVACanvasGroup.h"
#include "game/QVA/QVAGiveWay.h"
#include "game/Types/BoundaryWarningType.h"

namespace eng {
class RectTransform;
}

class Panel_BoundaryWarning : public QVACanvasGroup {
public:
    static constexpr float cGap = 4.0f;  // canvas units between the trick buttons' top and the panel

    eng::Ref<eng::GameObject> pWrongWayMessage;
    eng::Ref<eng::GameObject> pStandardMessage;
    eng::Ref<eng::GameObject> pCompZoneMessage;
    // The trick buttons: the panel stands above them where they show, wherever the player put them.
    eng::Ref<eng::RectTransform> pKeepAbove;
    // The board's gauge and speed box, tall at one side: the panel stands above them where it would
    // reach over them (a narrow screen).
    std::vector<eng::Ref<eng::RectTransform>> pKeepAboveWhereMet;
    float pLowest = 115.0f;  // canvas units from the bottom to the panel's foot, over the rider's head
    // Canvas units from the top it keeps clear of when it stands above the kite: the pause button
    // and the jump read-out, slid in under a challenge's clock.
    float pTopRoom = 200.0f;

    using QVACanvasGroup::Show;
    using QVACanvasGroup::ShowImmediate;
    // The message of that kind only (none for a kind outside the three), then the base show.
    void Show(BoundaryWarningType warningType);
    void ShowImmediate(BoundaryWarningType warningType);
    // Off its own place, standing above the kite or the rider that would be behind it there.
    bool StandsAboveSight() const { return mLift.up > 0.0f; }

protected:
    void OnLateFrame() override;

private:
    void ChooseMessage(BoundaryWarningType warningType);

    QVAGiveWay::Lift mLift;  // above the kite or the rider that would be behind it on its foot
};
