#pragma once
// Engine-internal: the SDL window behind an eng::Window (for the input module's SDL backend).
#include <SDL.h>

#include "engine/window/Window.h"

namespace eng {

inline SDL_Window* SdlWindowOf(const Window& w) {
    return static_cast<SDL_Window*>(w.NativeHandle());
}

}  // namespace eng
