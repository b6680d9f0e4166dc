// The game executable. The options here belong to the engine's host; the game
// itself reads no command line.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "StartScenes.h"
#include "engine/app/Engine.h"
#include "engine/core/Log.h"

namespace {
constexpr int kExitUsage = 2;  // bad command line

void PrintHelp(std::FILE* out) {
    std::fputs(
        "kitesurf - a kitesurfing game\n"
        "\n"
        "usage: kitesurf [options]\n"
        "  --headless        run with the null renderer, audio and input\n"
        "  --frames N        run N frames and exit (default 1 while there is no window)\n"
        "  --data-dir DIR    keep the profile and saved recordings in DIR\n"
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
}  // namespace

int main(int argc, char** argv) {
    bool headless = false;
    int frames = 1;
    eng::EngineOptions options;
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
        } else {
            return Usage();
        }
    }
    if (!headless) eng::log::Info("No window backend yet; running headless");
    options.headless = true;

    kitesurf::RegisterStartScenes();
    options.buildList = {kitesurf::kSplashScene, kitesurf::kMainScene};
    eng::Engine engine(std::move(options));
    if (!engine.Boot(0)) {
        eng::log::Error("The first scene could not be built");
        return 1;
    }
    engine.Run(frames);
    return 0;
}
