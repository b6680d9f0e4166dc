#include "game/UI/InGame/Panel_BoundaryWarning.h"

namespace {
void SetActive(const eng::Ref<eng::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}
}  // namespace

void Panel_BoundaryWarning::ChooseMessage(BoundaryWarningType warningType) {
    SetActive(pWrongWayMessage, false);
    SetActive(pStandardMessage, false);
    SetActive(pCompZoneMessage, false);
    switch (warningType) {
        case BoundaryWarningType::CompZone:
            SetActive(pCompZoneMessage, true);
            break;
        case BoundaryWarningType::WrongWay:
            SetActive(pWrongWayMessage, true);
            break;
        case BoundaryWarningType::Standard:
            SetActive(pStandardMessage, true);
            break;
    }
}

void Panel_BoundaryWarning::Show(BoundaryWarningType warningType) {
    ChooseMessage(warningType);
    QVACanvasGroup::Show();
}

void Panel_BoundaryWarning::ShowImmediate(BoundaryWarningType warningType) {
    ChooseMessage(warningType);
    QVACanvasGroup::ShowImmediate();
}
