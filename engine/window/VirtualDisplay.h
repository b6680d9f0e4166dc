#pragma once
// A private X server (Xvfb) for windowed tests, benchmarks and screenshot tools on machines
// without a screen. One per process: the first call starts it and points DISPLAY at it, later
// calls share it, and it stops when the process exits (the video system, once started, stays
// with the display it first met).
#include <string>

namespace eng {

class VirtualDisplay {
public:
    // The process's virtual display, started on first use with a screen of the given size (pixels;
    // later sizes are ignored). Null (logged) when Xvfb is missing or does not come up in time.
    static const VirtualDisplay* Ensure(int width = 1600, int height = 1200);
    // The X server DISPLAY names when one answers there (a desktop, a remote session), else the
    // process's virtual display. False when neither can be had.
    static bool GivenOrEnsure(int width = 1600, int height = 1200);
    // True when an X server accepts connections at `display` (":N", "unix:N", "host:N", a screen
    // suffix allowed); it connects to the server's socket and says nothing to it.
    static bool Answers(const std::string& display);
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // ":N", the value DISPLAY now has.
    const std::string& Name() const { return mName; }

private:
    VirtualDisplay() = default;
    static VirtualDisplay* Start(int width, int height);
    int mPid = 0;
    std::string mName;
};

}  // namespace eng
