/*
 * Remembers whether a colour is chosen and shows or hides its ring to match.
 */
#include "game/UI/OutGame/EquipmentColorButton.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"

void EquipmentColorButton::SetSelected(bool selected) {
    mSelected = selected;
    if (eng::Image* border = pBorder.Get()) border->GetGameObject().SetActive(selected);
}
