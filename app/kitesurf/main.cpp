// The game executable. The options here belong to the engine's host; the game
// itself reads no command line.
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {
void PrintHelp() {
    std::puts(
        "kitesurf - a kitesurfing game\n"
        "\n"
        "usage: kitesurf [options]\n"
        "  --headless        run with the null renderer, audio and input\n"
        "  --frames N        run N frames and exit (with --headless)\n"
        "  --data-dir DIR    keep the profile and saved recordings in DIR\n"
        "  --help            show this text\n"
        "  --version         show the version");
}
}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--help") {
            PrintHelp();
            return 0;
        }
        if (a == "--version") {
            std::printf("kitesurf %s\n", KS_VERSION);
            return 0;
        }
    }
    return 0;
}
