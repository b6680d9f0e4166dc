// The game executable. The options here belong to the engine's host; the game
// itself reads no command line.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "DemoScene.h"
#include "StartScenes.h"
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"

namespace {
constexpr int kExitUsage = 2;         // bad command line
constexpr int kExitNoScreenshot = 1;  // a requested screenshot could not be saved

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
        "  --help            show this text\n"
        "  --version         show the version\n",
        out);
}

int Usage() {
    PrintHelp(stderr);
    return kExitUsage;
}

// A whole non-negative number of frames, nothing else.
bool ParseFrames(const std::string& text, int& frames) {
    if (text.empty() || text.size() > 9) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    frames = std::atoi(text.c_str());
    return true;
}
// "WxH" with both between 64 and 8192.
bool ParseSize(const std::string& text, int& w, int& h) {
    const size_t x = text.find('x');
    if (x == std::string::npos) return false;
    int a = 0, b = 0;
    if (!ParseFrames(text.substr(0, x), a) || !ParseFrames(text.substr(x + 1), b)) return false;
    if (a < 64 || b < 64 || a > 8192 || b > 8192) return false;
    w = a;
    h = b;
    return true;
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
        } else if (a == "--frames" && i + 1 < argc) {
            if (!ParseFrames(argv[++i], frames)) return Usage();
        } else if (a == "--data-dir" && i + 1 < argc) {
            options.dataDir = argv[++i];
        } else if (a == "--screenshot" && i + 1 < argc) {
            screenshot = argv[++i];
        } else if (a == "--size" && i + 1 < argc) {
            if (!ParseSize(argv[++i], options.windowWidth, options.windowHeight)) return Usage();
        } else if (a == "--demo") {
            demo = true;
        } else {
            return Usage();
        }
    }
    if (!screenshot.empty() && frames <= 0) return Usage();
    options.headless = headless;

    kitesurf::RegisterStartScenes();
    kitesurf::RegisterDemoScene();
    options.buildList = demo ? std::vector<std::string>{kitesurf::kDemoScene}
                             : std::vector<std::string>{kitesurf::kSplashScene, kitesurf::kMainScene};
    eng::Engine engine(std::move(options));
    if (!engine.Boot(0)) {
        eng::log::Error("The first scene could not be built");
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
        eng::log::Error("[render] screenshot was not saved");
        return kExitNoScreenshot;
    }
    return 0;
}
