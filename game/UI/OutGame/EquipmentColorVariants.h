#pragma once
// The colour row of a selection page: one button per colour of the piece, none for a piece that
// comes in one colour. Choosing a colour raises ColorChosen with the page's item id; every page
// hears it and the one with that id changes its model's texture.
#include <vector>

#include "engine/core/Event.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class EquipmentColorButton;

class EquipmentColorVariants : public eng::Component {
public:
    // (item id, colour id)
    static inline eng::StaticEvent<int, int> ColorChosen;

    // At least as many as the most colours any piece has.
    std::vector<eng::Ref<EquipmentColorButton>> pColorButtons;

    // Every button hidden; with two or more colours, a tinted button per colour; then `colorID` is
    // selected, which raises ColorChosen.
    void InitialiseColorOptions(int itemID, const std::vector<eng::Color>& colors, int colorID);
    // Only that button selected, then ColorChosen(item id, buttonIndex).
    void SelectColor(int buttonIndex);
    // A press on a colour button: select it, then the option sound.
    void ColorButtonPressed(int buttonIndex);

    int ItemID() const { return mItemID; }

private:
    int mItemID = 0;
};
