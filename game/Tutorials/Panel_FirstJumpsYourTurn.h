#pragma once
// The first-jumps your-turn panel. It shows its authored text; the body can be written for another
// height.
#include <string>

#include "engine/scene/Object.h"
#include "game/QVA/QVACanvasGroup.h"

namespace eng {
class Label;
}

class Panel_FirstJumpsYourTurn : public QVACanvasGroup {
public:
    eng::Ref<eng::Label> pBodyText;

    void SetBodyTextForJumpHeight(float jumpHeight);
    // Whole metres without decimals, else one decimal.
    static std::string BodyTextForJumpHeight(float jumpHeight);
};
