#pragma once
// A message for the player in a small box of its own on the desktop, with one button, for what must
// be said when the game has no window to say it in (it cannot start). No SDL type appears here.
#include <string>

namespace eng {

class MessageBox {
public:
    // Shows an error box and returns once the player closes it. False, at once, when no display can
    // show one (no desktop, a headless machine).
    static bool ShowError(const std::string& title, const std::string& text);
};

}  // namespace eng
