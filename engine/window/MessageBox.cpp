#include "engine/window/MessageBox.h"

#include "engine/core/Log.h"

#if KS_HAVE_SDL2
#include <SDL.h>
#endif

namespace eng {

#if KS_HAVE_SDL2

bool MessageBox::ShowError(const std::string& title, const std::string& text) {
    // No parent window and no video system needed: SDL opens its own connection to the display.
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) == 0)
        return true;
    log::Debug("window", SDL_GetError());
    return false;
}

#else  // no SDL2: there is no desktop to show a box on

bool MessageBox::ShowError(const std::string&, const std::string&) {
    return false;
}

#endif

}  // namespace eng
