/*
 * Sets, reads and switches the pause menu's title label, and does nothing where the label is
 * empty.
 */
#include "game/UI/InGame/Panel_InGameMenu.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"

void Panel_InGameMenu::SetTitle(const std::string& title) {
    if (pTitleText) pTitleText->SetText(title);
}

const std::string& Panel_InGameMenu::Title() const {
    // Static because a reference to it is returned and must outlive the call.
    static const std::string none;
    return pTitleText ? pTitleText->Text() : none;
}

void Panel_InGameMenu::ShowTitle() {
    if (pTitleText) pTitleText->GetGameObject().SetActive(true);
}

void Panel_InGameMenu::HideTitle() {
    if (pTitleText) pTitleText->GetGameObject().SetActive(false);
}
