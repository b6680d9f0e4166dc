#pragma once
// One colour choice of a selection page: a disc tinted with the colour and a ring shown while it is
// the chosen one.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace eng {
class Image;
}

class EquipmentColorButton : public eng::Component {
public:
    // --- Authored ---
    eng::Ref<eng::Image> pBorder;  // shown when selected
    eng::Ref<eng::Image> pFill;    // tinted with the colour

    void SetSelected(bool selected);
    bool Selected() const { return mSelected; }

private:
    bool mSelected = false;
};
