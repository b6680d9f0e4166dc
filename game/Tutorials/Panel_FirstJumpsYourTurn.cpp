/*
 * Builds the your-turn text around a jump height and puts it in the body label, if set; the static
 * builder needs no panel.
 */
#include "game/Tutorials/Panel_FirstJumpsYourTurn.h"

#include <cstdio>

#include "engine/ui/Label.h"

std::string Panel_FirstJumpsYourTurn::BodyTextForJumpHeight(float jumpHeight) {
    const int whole = static_cast<int>(jumpHeight);
    // Tenths are cut, not rounded, to choose the format: 2.5 leaves 5 and prints "2.5", while 2.04
    // leaves 0 and prints "2".
    const bool noTenths = static_cast<int>((jumpHeight - static_cast<float>(whole)) * 10.0f) <= 0;
    char height[32];
    std::snprintf(height, sizeof height, noTenths ? "%.0f" : "%.1f", static_cast<double>(jumpHeight));
    return "Successfully land 3 jumps over " + std::string(height) + " metres.\n\n" +
           "PRO TIP - Before jumping, head downwind and pick up speed.  This will help build greater "
           "tension in the lines when you hit the jump button to 'load & pop'.";
}

void Panel_FirstJumpsYourTurn::SetBodyTextForJumpHeight(float jumpHeight) {
    if (eng::Label* body = pBodyText.Get()) body->SetText(BodyTextForJumpHeight(jumpHeight));
}
