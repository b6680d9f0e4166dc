#pragma once
// The application window with its OpenGL context (3.3 core, or ES 3.0 for checks of the phone
// subset). The SDL event pump belongs to the input module; it hands size changes here through
// NotifyResized. No SDL type appears in this header: engine code that needs the SDL window includes
// engine/window/WindowSdl.h.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

enum class GraphicsApi { OpenGL33Core, OpenGLES30 };

struct WindowOptions {
    std::string title;  // the application names its window
    int width = 1280;   // window size in screen points
    int height = 720;
    bool resizable = true;
    bool vsync = true;
    bool hidden = false;  // for offscreen work (benchmarks, shader checks)
    GraphicsApi api = GraphicsApi::OpenGL33Core;
};

class Window {
public:
    // Null (logged) when no display or no context of that kind can be had.
    static std::unique_ptr<Window> Create(const WindowOptions& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    GraphicsApi Api() const { return mApi; }
    bool IsGles() const { return mApi == GraphicsApi::OpenGLES30; }
    // Window size in points, and the drawable (framebuffer) size in pixels.
    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    int DrawableWidth() const { return mDrawableWidth; }
    int DrawableHeight() const { return mDrawableHeight; }

    // Re-reads the sizes; listeners hear of a changed drawable size. The input module calls it on
    // the window's size events; the window also watches for them itself, so a second call is harmless.
    void NotifyResized();
    int AddResizeListener(std::function<void(int drawableWidth, int drawableHeight)> fn);
    void RemoveResizeListener(int id);

    // Set once the user closes the window (seen while events are pumped).
    bool QuitRequested() const { return mQuitRequested; }
    // For hosts without the input module (tools, the render demo): pumps and drops the queued
    // events, so that size and quit events are still seen.
    void PumpEvents();

    void SwapBuffers();
    void MakeCurrent();
    bool SetVsync(bool on);
    // True when the last SetVsync turned vsync on, so swaps wait for the display.
    bool HasVsync() const { return mVsync; }
    // The display's refresh rate in hertz, 0 when unknown.
    int RefreshRate() const;
    void SetTitle(const std::string& title);

    // The SDL_Window behind it (engine/window/WindowSdl.h casts it) and its SDL id, for matching
    // window events.
    void* NativeHandle() const { return mWindow; }
    unsigned NativeId() const { return mWindowId; }

private:
    Window() = default;
    friend int WindowEventWatch(void*, void*);
    void OnSdlEvent(const void* event);

    void* mWindow = nullptr;   // SDL_Window*
    void* mContext = nullptr;  // SDL_GLContext
    unsigned mWindowId = 0;
    GraphicsApi mApi = GraphicsApi::OpenGL33Core;
    int mWidth = 0, mHeight = 0;
    int mDrawableWidth = 0, mDrawableHeight = 0;
    bool mQuitRequested = false;
    bool mVsync = false;
    struct Listener {
        int id;
        std::function<void(int, int)> fn;
    };
    std::vector<Listener> mListeners;
    int mNextListener = 1;
};

}  // namespace eng
