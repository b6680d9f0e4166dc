/*
 * Creates a window with its OpenGL context through SDL and keeps its sizes and quit flag up to
 * date. Create fixes the context attributes, makes the window and then the context, and last
 * registers an event watch. SDL passes events through that watch to OnSdlEvent, which sets the
 * quit flag or calls NotifyResized, and this tells the listeners. Without SDL2, Create returns
 * null and the other window calls do nothing; the listener list is shared by both builds.
 */
#include "engine/window/Window.h"

#include <algorithm>

#include "engine/core/Log.h"

#if KS_HAVE_SDL2
#include <SDL.h>
#endif

namespace eng {

#if KS_HAVE_SDL2

// Takes plain pointers so that the header can declare it a friend without naming an SDL type. SDL
// ignores what a watch returns.
int WindowEventWatch(void* self, void* event) {
    static_cast<Window*>(self)->OnSdlEvent(event);
    return 0;
}

// Has the signature and calling convention SDL expects. The destructor must pass this same
// function and pointer to take the watch off again.
static int SDLCALL Watch(void* self, SDL_Event* event) {
    return WindowEventWatch(self, event);
}

// The video system stays up for the rest of the process once started: closing the X display
// unloads the GL driver, which leaves what it allocated behind with no code to name it.
static bool StartVideoOnce() {
    static const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    return started;
}

std::unique_ptr<Window> Window::Create(const WindowOptions& options) {
    // SDL counts subsystem starts. StartVideoOnce holds one for good, and this second one belongs
    // to the window, given back in the destructor or on a failure below, so closing the last
    // window does not bring the count to zero.
    if (!StartVideoOnce() || SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log::Error("window", "Video could not start; no window");
        log::Debug("window", SDL_GetError());
        return nullptr;
    }
    const bool gles = options.api == GraphicsApi::OpenGLES30;
    // The attributes are global to SDL, so those of an earlier window are cleared first. They must
    // be set before the window is created, because its pixel format depends on them.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    // ES 3.0 or core 3.3.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);  // the renderer marks what covers the sky
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    auto create = [&] {
        return SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                std::max(1, options.width), std::max(1, options.height), flags);
    };
    SDL_Window* sdlWindow = create();
    if (!sdlWindow) {
        // A display without stencil bits still draws everything; the sky is then shaded twice.
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
        sdlWindow = create();
    }
    if (!sdlWindow) {
        log::Error("window", "Window could not be created");
        log::Debug("window", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // From here a failure must undo the steps in reverse: the window, then the video count.
    SDL_GLContext ctx = SDL_GL_CreateContext(sdlWindow);
    if (!ctx) {
        log::Error("window", "OpenGL context could not be created");
        log::Debug("window", SDL_GetError());
        SDL_DestroyWindow(sdlWindow);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    std::unique_ptr<Window> w(new Window());
    w->mWindow = sdlWindow;
    w->mContext = ctx;
    w->mWindowId = SDL_GetWindowID(sdlWindow);
    w->mApi = options.api;
    SDL_GL_MakeCurrent(sdlWindow, ctx);
    w->SetVsync(options.vsync);
    SDL_GetWindowSize(sdlWindow, &w->mWidth, &w->mHeight);
    SDL_GL_GetDrawableSize(sdlWindow, &w->mDrawableWidth, &w->mDrawableHeight);
    // Registered last, so events meet a fully set up object. The pointer stays valid when the
    // unique_ptr is moved, since the Window itself does not move.
    SDL_AddEventWatch(Watch, w.get());
    return w;
}

Window::~Window() {
    // The watch goes first, so events raised by the teardown cannot reach a half-destroyed object;
    // the context goes before the window it was made for.
    SDL_DelEventWatch(Watch, this);
    if (mContext) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(mContext));
    if (mWindow) SDL_DestroyWindow(static_cast<SDL_Window*>(mWindow));
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::OnSdlEvent(const void* event) {
    const auto* e = static_cast<const SDL_Event*>(event);
    // SDL_QUIT concerns the whole application and carries no window id, unlike the events below,
    // which are matched to this window.
    if (e->type == SDL_QUIT) {
        mQuitRequested = true;
    } else if (e->type == SDL_WINDOWEVENT && e->window.windowID == mWindowId) {
        if (e->window.event == SDL_WINDOWEVENT_CLOSE) mQuitRequested = true;
        if (e->window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e->window.event == SDL_WINDOWEVENT_RESIZED)
            NotifyResized();
    }
}

// Points and pixels can differ: on a high-density display 1280x720 points may be 2560x1440 pixels.
// Listeners hear pixels only, and the new sizes are stored before they run. When one change brings
// both size events, the second finds equal sizes and returns.
void Window::NotifyResized() {
    SDL_Window* w = static_cast<SDL_Window*>(mWindow);
    SDL_GetWindowSize(w, &mWidth, &mHeight);
    int dw = 0, dh = 0;
    SDL_GL_GetDrawableSize(w, &dw, &dh);
    if (dw == mDrawableWidth && dh == mDrawableHeight) return;
    mDrawableWidth = dw;
    mDrawableHeight = dh;
    // A listener may remove itself: walk a copy.
    const std::vector<Listener> listeners = mListeners;
    for (const Listener& l : listeners) l.fn(dw, dh);
}

void Window::PumpEvents() {
    SDL_PumpEvents();
    // Watches run as events are added to the queue, so OnSdlEvent has already seen what is thrown
    // away here.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

void Window::SwapBuffers() {
    SDL_GL_SwapWindow(static_cast<SDL_Window*>(mWindow));
}

void Window::MakeCurrent() {
    SDL_GL_MakeCurrent(static_cast<SDL_Window*>(mWindow), static_cast<SDL_GLContext>(mContext));
}

// The result tells whether the request was accepted, so turning vsync off can return true while
// HasVsync is false. Interval -1 asks for adaptive vsync, and 1 is the fallback.
bool Window::SetVsync(bool on) {
    mVsync = false;
    if (!on) return SDL_GL_SetSwapInterval(0) == 0;
    // Late swaps tear rather than stall where the driver offers it.
    mVsync = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
    return mVsync;
}

int Window::RefreshRate() const {
    SDL_DisplayMode mode;
    // SDL returns a negative index on error; display 0 is used then.
    const int display = std::max(0, SDL_GetWindowDisplayIndex(static_cast<SDL_Window*>(mWindow)));
    if (SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
    return mode.refresh_rate > 0 ? mode.refresh_rate : 0;
}

void Window::SetTitle(const std::string& title) {
    SDL_SetWindowTitle(static_cast<SDL_Window*>(mWindow), title.c_str());
}

#else  // no SDL2: there are no windows, only headless runs

int WindowEventWatch(void*, void*) {
    return 0;
}

std::unique_ptr<Window> Window::Create(const WindowOptions&) {
    log::Error("window", "Built without SDL2; no window");
    return nullptr;
}
Window::~Window() = default;
void Window::OnSdlEvent(const void*) {}
void Window::NotifyResized() {}
void Window::PumpEvents() {}
void Window::SwapBuffers() {}
void Window::MakeCurrent() {}
bool Window::SetVsync(bool) {
    return false;
}
int Window::RefreshRate() const {
    return 0;
}
void Window::SetTitle(const std::string&) {}

#endif

int Window::AddResizeListener(std::function<void(int, int)> fn) {
    // Ids count up from 1 and are not reused after a removal, so an old id cannot remove a newer
    // listener.
    const int id = mNextListener++;
    mListeners.push_back({id, std::move(fn)});
    return id;
}

void Window::RemoveResizeListener(int id) {
    // An unknown id changes nothing. A listener removed while NotifyResized is running may still
    // hear that change, because the walk uses a copy.
    std::erase_if(mListeners, [id](const Listener& l) { return l.id == id; });
}

}  // namespace eng
