/*
 * Switches the Back and Next buttons by activating their whole objects and writes the title text.
 * Each call tests its own reference first, so a page can wire only the parts it has.
 */
#include "game/UI/OutGame/OutgameBottomBar.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

void OutgameBottomBar::EnableDisableBackButton(bool enable) {
    if (eng::Button* button = pBackButton.Get()) button->GetGameObject().SetActive(enable);
}

void OutgameBottomBar::EnableDisableNextButton(bool enable) {
    if (eng::Button* button = pNextButton.Get()) button->GetGameObject().SetActive(enable);
}

void OutgameBottomBar::SetTitle(const std::string& title) {
    if (eng::Label* label = pTitle.Get()) label->SetText(title);
}
