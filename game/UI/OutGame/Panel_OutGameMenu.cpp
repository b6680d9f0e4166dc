/*
 * Shows and hides a menu page by switching its object on and off.
 */
#include "game/UI/OutGame/Panel_OutGameMenu.h"

#include "engine/scene/GameObject.h"

void Panel_OutGameMenu::ShowPanel() {
    GetGameObject().SetActive(true);
}

void Panel_OutGameMenu::HidePanel() {
    GetGameObject().SetActive(false);
}
