// The rig viewer: opens one developer test rig's scene by the rig's name and runs it, in a window or
// headless. Like the game, a run with --frames N stops after N frames and can save the last one.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "engine/engine/Engine.h"
#include "engine/render/Renderer.h"
#include "game/Core/GameTemplates.h"
#include "game/Debug/DebugRigTemplates.h"

namespace {
constexpr int cExitUsage = 2;         // bad command line
constexpr int cExitNoScreenshot = 1;  // a requested screenshot could not be saved

void PrintHelp(std::FILE* out) {
    std::fputs(
        "rigviewer - the developer test rigs\n"
        "\n"
        "usage: rigviewer [options] [RIG]\n"
        "  RIG                the rig to open (default Debug_Kitesurfer; --list names them)\n"
        "  --list             list the rigs\n"
        "  --headless         run with the null renderer, audio and input\n"
        "  --frames N         run N frames and exit (headless default 1; windowed: until closed)\n"
        "  --data-dir DIR     the data folder the engine keeps its store in\n"
        "  --size WxH         window size in points (default 1280x720)\n"
        "  --screenshot PATH  save the last frame to a PNG (needs --frames)\n"
        "  --help             show this text\n",
        out);
}

int Usage(const std::string& problem) {
    std::fprintf(stderr, "%s\n\n", problem.c_str());
    PrintHelp(stderr);
    return cExitUsage;
}

// A whole non-negative number of at most nine digits; otherwise the reason it is not one.
const char* ParseWhole(const std::string& text, int& value) {
    if (text.empty()) return "not a whole number";
    for (char c : text)
        if (c < '0' || c > '9') return "not a whole number";
    if (text.size() > 9) return "too large";
    value = std::atoi(text.c_str());
    return nullptr;
}
// "WxH" with both between 64 and 8192; otherwise the reason it is not.
const char* ParseSize(const std::string& text, int& w, int& h) {
    const size_t x = text.find('x');
    int a = 0, b = 0;
    if (x == std::string::npos || ParseWhole(text.substr(0, x), a) || ParseWhole(text.substr(x + 1), b))
        return "not WxH";
    if (a < 64 || b < 64 || a > 8192 || b > 8192) return "not between 64 and 8192";
    w = a;
    h = b;
    return nullptr;
}
}  // namespace

int main(int argc, char** argv) {
    int frames = -1;  // not given
    std::string screenshot;
    std::string rig = "Debug_Kitesurfer";
    eng::EngineOptions options;
    options.appName = "kitesurf-rigviewer";
    options.headless = false;  // a window unless asked otherwise
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help") {
            PrintHelp(stdout);
            return 0;
        }
        if (a == "--list") {
            for (const char* name : cDebugRigNames) std::printf("%s\n", name);
            return 0;
        }
        if (a == "--headless") {
            options.headless = true;
        } else if (a == "--frames" || a == "--data-dir" || a == "--screenshot" || a == "--size") {
            if (i + 1 >= argc) return Usage(a + ": needs a value");
            const std::string value = argv[++i];
            const char* problem = nullptr;
            if (a == "--frames") problem = ParseWhole(value, frames);
            if (a == "--size") problem = ParseSize(value, options.windowWidth, options.windowHeight);
            if (a == "--data-dir") options.dataDir = value;
            if (a == "--screenshot") screenshot = value;
            if (problem) return Usage(a + ": " + problem + ": " + value);
        } else if (!a.empty() && a[0] == '-') {
            return Usage(a + ": unknown option");
        } else {
            rig = a;
        }
    }
    if (!screenshot.empty() && frames <= 0) return Usage("--screenshot: needs --frames N above 0");
    const std::string scene = DebugRigScenePath(rig);
    if (scene.empty()) return Usage(rig + ": no such rig");

    RegisterTemplates();
    RegisterDebugRigTemplates();
    options.buildList = {scene};
    eng::Engine engine(std::move(options));
    if (engine.DataFolderInUse()) return 1;  // another viewer has the folder; the engine's line says so
    if (!engine.Boot(0)) {
        eng::log::Error("rigviewer", "The rig's scene could not be built");
        return 1;
    }
    if (frames > 0 && !screenshot.empty()) {
        if (engine.IsWindowed()) {
            engine.RunUntilQuit(frames - 1);
        } else {
            engine.Run(frames - 1);
        }
        engine.GetRenderer().RequestScreenshot(screenshot);
        engine.IsWindowed() ? engine.RunUntilQuit(1) : engine.Run(1);
    } else if (engine.IsWindowed()) {
        engine.RunUntilQuit(frames < 0 ? 0 : frames);
    } else {
        engine.Run(frames < 0 ? 1 : frames);
    }
    if (!screenshot.empty() && !engine.GetRenderer().ScreenshotSaved()) {
        eng::log::Error("render", "screenshot was not saved");
        return cExitNoScreenshot;
    }
    return 0;
}
