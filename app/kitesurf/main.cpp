// The game executable. The options here belong to the engine's host; the game
// itself reads no command line.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "DemoScene.h"
#include "StartScenes.h"
#include "engine/core/Log.h"
#include "engine/engine/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/window/MessageBox.h"
#include "game/Debug/DebugPanel_Host.h"

namespace {
constexpr int cExitUsage = 2;         // bad command line
constexpr int cExitNoScreenshot = 1;  // a requested screenshot could not be saved
constexpr int cExitFolderInUse = 3;   // another copy of the game runs on the data folder

void PrintHelp(std::FILE* out) {
    std::fputs(
        "kitesurf - a kitesurfing game\n"
        "\n"
        "usage: kitesurf [options]\n"
        "  --headless         run with the null renderer, audio and input\n"
        "  --frames N         run N frames and exit (headless default 1; windowed: until closed)\n"
        "  --data-dir DIR     keep the profile and saved recordings in DIR\n"
        "  --size WxH         window size in points (default 1280x720)\n"
        "  --screenshot PATH  save the last frame to a PNG (needs --frames)\n"
        "  --demo             show the engine's demonstration scene instead of the game\n"
        "  --debug-overlays   show the developer overlays of the physics over a free ride\n"
        "  --help             show this text\n"
        "  --version          show the version\n",
        out);
}

// One line that names the option and what is wrong, then the usage.
int Usage(const std::string& problem) {
    std::fprintf(stderr, "%s\n\n", problem.c_str());
    PrintHelp(stderr);
    return cExitUsage;
}

// A second copy on a held folder: a line on stderr and, where a window could open, a box saying the
// same, since a player who double-clicked sees no terminal. Nothing in the folder was touched.
int RefuseSecondCopy(const std::string& folder, bool windowed) {
    std::fprintf(stderr,
                 "kitesurf: another copy of the game is running on the data folder %s; close it first, "
                 "or start this one with --data-dir DIR to keep its data in another folder\n",
                 folder.c_str());
    if (windowed) {
        eng::MessageBox::ShowError("Kitesurf is already running",
                                   "Another copy of Kitesurf is running on its data folder:\n\n    " +
                                       folder +
                                       "\n\nClose that copy first, or start this one with --data-dir DIR\n"
                                       "to keep its data in another folder.");
    }
    return cExitFolderInUse;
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
    bool headless = false;
    bool demo = false;
    int frames = -1;  // not given
    std::string screenshot;
    eng::EngineOptions options;
    options.appName = "kitesurf";  // the data folder's name: where existing profiles are
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help") {
            PrintHelp(stdout);
            return 0;
        }
        if (a == "--version") {
            std::printf("kitesurf %s\n", KS_VERSION);
            return 0;
        }
        if (a == "--headless") {
            headless = true;
        } else if (a == "--demo") {
            demo = true;
        } else if (a == "--debug-overlays") {
            DebugPanel_Host::sAttachOverFreeRide = true;
        } else if (a == "--frames" || a == "--data-dir" || a == "--screenshot" || a == "--size") {
            if (i + 1 >= argc) return Usage(a + ": needs a value");
            const std::string value = argv[++i];
            const char* problem = nullptr;
            if (a == "--frames") problem = ParseWhole(value, frames);
            if (a == "--size") problem = ParseSize(value, options.windowWidth, options.windowHeight);
            if (a == "--data-dir") options.dataDir = value;
            if (a == "--screenshot") screenshot = value;
            if (problem) return Usage(a + ": " + problem + ": " + value);
        } else {
            return Usage(a + ": unknown option");
        }
    }
    if (!screenshot.empty() && frames <= 0) return Usage("--screenshot: needs --frames N above 0");
    options.headless = headless;

    kitesurf::RegisterStartScenes();
    kitesurf::RegisterDemoScene();
    options.buildList = demo ? std::vector<std::string>{kitesurf::cDemoScene}
                             : std::vector<std::string>{cSplashScene, cMainScene};
    eng::Engine engine(std::move(options));
    if (engine.DataFolderInUse()) return RefuseSecondCopy(engine.DataFolderPath(), !headless);
    if (!engine.Boot(0)) {
        eng::log::Error("kitesurf", "The first scene could not be built");
        return 1;
    }
    if (!engine.IsWindowed()) {
        // Headless runs step a fixed frame time, so they repeat exactly.
        if (frames > 0 && !screenshot.empty()) {
            engine.Run(frames - 1);
            engine.GetRenderer().RequestScreenshot(screenshot);
            engine.Run(1);
        } else {
            engine.Run(frames < 0 ? 1 : frames);
        }
    } else if (frames > 0 && !screenshot.empty()) {
        engine.RunUntilQuit(frames - 1);
        engine.GetRenderer().RequestScreenshot(screenshot);
        engine.RunUntilQuit(1);
    } else {
        engine.RunUntilQuit(frames < 0 ? 0 : frames);
    }
    // A script that asked for a picture must see that it did not get one.
    if (!screenshot.empty() && !engine.GetRenderer().ScreenshotSaved()) {
        eng::log::Error("render", "screenshot was not saved");
        return cExitNoScreenshot;
    }
    return 0;
}
