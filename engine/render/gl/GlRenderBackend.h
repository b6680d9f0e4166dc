#pragma once
// The OpenGL backend (3.3 core, or ES 3.0 when the window's context is ES).
#include <memory>

#include "engine/render/RenderBackend.h"

namespace eng {

class Window;

// Null (logged) when the build has no OpenGL or the context lacks what the renderer needs.
std::unique_ptr<RenderBackend> CreateGlRenderBackend(Window& window);

}  // namespace eng
