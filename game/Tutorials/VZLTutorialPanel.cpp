/*
 * Activates the button pair or the lone button, never both, and skips whichever is unset.
 */
#include "game/Tutorials/VZLTutorialPanel.h"

#include "engine/scene/GameObject.h"

void VZLTutorialPanel::SetSkipAvailability(bool skipAvailable) {
    if (eng::GameObject* both = pDoubleButton.Get()) both->SetActive(skipAvailable);
    if (eng::GameObject* single = pSingleButton.Get()) single->SetActive(!skipAvailable);
}
