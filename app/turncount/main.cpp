// Counts the turns a player's hands keep on the board: for each way of turning and each wind, a
// free ride of the real game, headless, with a run of turns flown by the turn pilot, and how many
// of them kept the rider out of the water with the board running the other way after. The turn
// edged first is counted at each of a spread of dive timings: which one a player takes varies, and
// a tuning that keeps one may lose the next.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/testing/Harness.h"
#include "tools/turnpilot/TurnPilot.h"
#include "tools/turnpilot/TurnTally.h"

namespace {

// Serves both the help request (empty problem, stdout, code 0) and a bad command line (stderr,
// code 2).
int Usage(const std::string& problem) {
    if (!problem.empty()) std::fprintf(stderr, "%s\n", problem.c_str());
    // The text is itself the format string, so a percent sign in it has to be doubled.
    std::fprintf(problem.empty() ? stdout : stderr,
                 "usage: turncount [--turns N] [--wind 16|24|32] [--style jibe|quick|edge] [--dive P]\n"
                 "                 [--content DIR] [--trace]\n"
                 "  --turns N      turns per way, wind and dive timing (default 36)\n"
                 "  --wind K       only this wind, in knots (default: all three)\n"
                 "  --style S      only this way of turning (default: all three)\n"
                 "  --dive P       edged turns dive at P %% of the reach speed only (default: at 30, 45,\n"
                 "                 60 and 75 %%, and at the hands' own spread)\n"
                 "  --content DIR  the game's content from DIR, to compare a tuning\n"
                 "  --trace        a line for every turn\n");
    return problem.empty() ? 0 : 2;
}

// Pairs the game's wind setting with the text that --wind is matched against and the table prints.
struct Wind {
    WindSpeed speed;
    const char* knots;
};

// The share of the reach speed the board is braked to before the dive; below 0 each turn's hands
// take their own from the spread.
constexpr float cHandsOwn = -1.0f;

}  // namespace

// Prints one table row for each combination of turning style, wind and dive timing. By default the
// two other styles have one timing and the edged turn five, so three winds give 3 x (1 + 1 + 5) =
// 21 rows, or 756 turns at 36 a row. A game that cannot be started ends the whole count with code
// 1.
int main(int argc, char** argv) {
    using namespace turnpilot;
    int turns = 36;
    std::vector<Wind> winds = {{WindSpeed::kt16, "16"}, {WindSpeed::kt24, "24"}, {WindSpeed::kt32, "32"}};
    std::vector<TurnStyle> styles = {TurnStyle::CarvedJibe, TurnStyle::QuickHeelside,
                                     TurnStyle::EdgeThenDive};
    std::vector<float> dives = {cHandsOwn, 0.30f, 0.45f, 0.60f, 0.75f};
    bool trace = false;
    std::string content;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--help") return Usage("");
        if (a == "--trace") {
            trace = true;
        } else if (a == "--turns" && hasValue) {
            turns = std::atoi(argv[++i]);
            // Text that is not a number reads as 0 and is refused here too.
            if (turns <= 0 || turns > 1000) return Usage("--turns: not between 1 and 1000");
        } else if (a == "--wind" && hasValue) {
            const std::string k = argv[++i];
            // Matches are gathered apart because winds is being walked, and it must stay whole for
            // the default when the option is absent.
            std::vector<Wind> one;
            for (const Wind& w : winds)
                if (k == w.knots) one.push_back(w);
            if (one.empty()) return Usage("--wind: not 16, 24 or 32: " + k);
            winds = one;
        } else if (a == "--style" && hasValue) {
            const std::string s = argv[++i];
            if (s == "jibe")
                styles = {TurnStyle::CarvedJibe};
            else if (s == "quick")
                styles = {TurnStyle::QuickHeelside};
            else if (s == "edge")
                styles = {TurnStyle::EdgeThenDive};
            else
                return Usage("--style: not jibe, quick or edge: " + s);
        } else if (a == "--content" && hasValue) {
            content = argv[++i];
        } else if (a == "--dive" && hasValue) {
            const int percent = std::atoi(argv[++i]);
            if (percent < 1 || percent > 100) return Usage("--dive: not between 1 and 100");
            // Replaces the whole list, the hands' own spread included: 45 leaves the single share
            // 0.45. The other two styles do not read this list.
            dives = {static_cast<float>(percent) / 100.0f};
        } else {
            // A known option that comes last without its value also ends up here, because the
            // tests above require one.
            return Usage(a + ": unknown option or missing value");
        }
    }

    // The column widths must match those of the row printed at the end of the loop; change them
    // together.
    std::printf("%-16s %5s %6s %6s %5s %9s %10s %12s %7s %9s  %-17s %s\n", "turn", "wind", "dive", "turns",
                "kept", "in water", "kite down", "not reversed", "resets", "no start", "off the board (s)",
                "dived at (%)");
    for (const TurnStyle style : styles) {
        const bool edged = style == TurnStyle::EdgeThenDive;
        for (const Wind& w : winds) {
            // Only the edged turn goes through the dive timings. The other styles get a single
            // pass with the hands' own value, so they are not ridden repeatedly for a setting that
            // is not theirs.
            for (const float dive : edged ? dives : std::vector<float>{cHandsOwn}) {
                // Every row boots its own game, so no row starts from the state the last one left.
                std::unique_ptr<eng::Harness> harness = BootGame(content);
                std::string why;
                if (!harness) {
                    std::fprintf(stderr, "the main scene did not boot\n");
                    return 1;
                }
                // The carved jibe is ridden by the schooled rider, the two other styles by the
                // learner.
                const Rider rider = style == TurnStyle::CarvedJibe ? Rider::Schooled : Rider::Learner;
                if (!ToFreeRide(*harness, w.speed, rider, why)) {
                    std::fprintf(stderr, "%s kt: %s\n", w.knots, why.c_str());
                    return 1;
                }
                // The dash stays for styles without a dive timing. For the edged turn a negative
                // share prints as "spread" and 0.45 as "45 %".
                char timing[16] = "-";
                if (edged) {
                    if (dive < 0.0f)
                        std::snprintf(timing, sizeof timing, "spread");
                    else
                        std::snprintf(timing, sizeof timing, "%.0f %%", static_cast<double>(dive * 100.0f));
                }
                if (trace) std::printf("%s at %s kt, dive %s\n", StyleName(style), w.knots, timing);
                TurnPilot pilot;
                // RideTurns flies the turns and Count reduces them to the totals of this row. A
                // null trace leaves out the line for each turn.
                const Tally t =
                    Count(RideTurns(*harness, pilot, style, turns, trace ? stdout : nullptr, dive));
                char off[32];
                std::snprintf(off, sizeof off, "%.1f-%.1f", static_cast<double>(t.offBoardMin),
                              static_cast<double>(t.offBoardMax));
                // A negative minimum means there is no share to show, so the dash stays; otherwise
                // 0.3 to 0.62 prints as "30-62".
                char dived[32] = "-";
                if (t.diveShareMin >= 0.0f)
                    std::snprintf(dived, sizeof dived, "%.0f-%.0f",
                                  static_cast<double>(t.diveShareMin * 100.0f),
                                  static_cast<double>(t.diveShareMax * 100.0f));
                std::printf("%-16s %5s %6s %6d %5d %9d %10d %12d %7d %9d  %-17s %s\n", StyleName(style),
                            w.knots, timing, t.turns, t.kept, t.wet, t.kiteDown, t.notReversed, t.resets,
                            t.notStarted, off, dived);
                // Shows each row as soon as it is done, even through a pipe or into a file, where
                // stdout is usually buffered in blocks.
                std::fflush(stdout);
            }
        }
    }
    return 0;
}
