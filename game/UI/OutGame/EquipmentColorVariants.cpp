/*
 * Shows a piece's colours on a fixed set of buttons, rings one and announces the choice. Setup and
 * presses both end in SelectColor, which sends the item id stored by InitialiseColorOptions, so
 * that has to run first.
 */
#include "game/UI/OutGame/EquipmentColorVariants.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "game/Audio/VZLAudioManager.h"
#include "game/UI/OutGame/EquipmentColorButton.h"

void EquipmentColorVariants::InitialiseColorOptions(int itemID, const std::vector<eng::Color>& colors,
                                                    int colorID) {
    mItemID = itemID;
    for (const eng::Ref<EquipmentColorButton>& ref : pColorButtons)
        if (EquipmentColorButton* button = ref.Get()) button->GetGameObject().SetActive(false);
    if (colors.size() >= 2) {
        // Stops at the shorter list: six colours on four buttons show only the first four.
        for (size_t k = 0; k < colors.size() && k < pColorButtons.size(); ++k) {
            EquipmentColorButton* button = pColorButtons[k].Get();
            if (!button) continue;
            button->GetGameObject().SetActive(true);
            if (eng::Image* fill = button->pFill.Get()) fill->SetColor(colors[k]);
            button->SetSelected(false);
        }
    }
    // Runs even when the row stays hidden, so a piece with one colour still announces it.
    SelectColor(colorID);
}

void EquipmentColorVariants::SelectColor(int buttonIndex) {
    // An index that matches no button clears every ring but is still announced.
    for (size_t k = 0; k < pColorButtons.size(); ++k)
        if (EquipmentColorButton* button = pColorButtons[k].Get())
            button->SetSelected(static_cast<int>(k) == buttonIndex);
    ColorChosen.Raise(mItemID, buttonIndex);
}

void EquipmentColorVariants::ColorButtonPressed(int buttonIndex) {
    SelectColor(buttonIndex);
    if (VZLAudioManager* audio = VZLAudioManager::instance()) audio->PlayUIFX(UIFxType::OptionButton);
}
