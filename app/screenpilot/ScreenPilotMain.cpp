// Takes lessons of the kite school with the screen pilot over a spread of a person's timings, each
// in a fresh game, and prints how often it passes: the runs that passed, those without a failure,
// the share of tries that passed (a failure panel ends a try), and what the failure panels said.
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "game/Types/TutorialType.h"
#include "tools/ridebot/PilotSchool.h"

namespace {

// With no problem to report this is the help request, printed to stdout with code 0; a bad command
// line goes to stderr with code 2.
int Usage(const std::string& problem) {
    if (!problem.empty()) std::fprintf(stderr, "%s\n", problem.c_str());
    std::fprintf(
        problem.empty() ? stdout : stderr,
        "usage: screenpilot [--lesson N]... [--school] [--runs N] [--reactions S,S..] [--holds S,S..]\n"
        "                   [--size WxH]\n"
        "  --lesson N     a lesson by its number on the kite-school page (default: 4 and 5)\n"
        "  --school       the nine lessons in order from a fresh profile\n"
        "  --runs N       seeds per timing (default 10)\n"
        "  --reactions    reaction times in s (default 0.15,0.25,0.4)\n"
        "  --holds        shortest key holds in s (default 0.08,0.2)\n"
        "  --size WxH     the window in pixels, 540x960 held upright (default 1280x720)\n");
    return problem.empty() ? 0 : 2;
}

// Reads a comma-separated list of seconds, replacing what out held. "0.15,0.25" gives two values,
// while "0.15,,0.25" fails on the empty item and an empty list fails at the end. After a failure
// out may hold the items read so far, so the caller must not go on to use it.
bool Numbers(const std::string& list, std::vector<float>& out) {
    out.clear();
    std::stringstream in(list);
    std::string item;
    while (std::getline(in, item, ',')) {
        char* end = nullptr;
        const float v = std::strtof(item.c_str(), &end);
        // Both limits are exclusive. Writing the range as a negated test also rejects NaN, for
        // which every comparison is false.
        if (item.empty() || *end != '\0' || !(v > 0.0f && v < 5.0f)) return false;
        out.push_back(v);
    }
    return !out.empty();
}

// One lesson (or the school) over the spread, a line per timing and the failures' texts.
void Sweep(const std::string& what, int lesson, int runs, const std::vector<float>& reactions,
           const std::vector<float>& holds, ridebot::PilotScreen screen, std::FILE* trace) {
    std::printf("%s\n  reaction  hold  passed  clean  tries passed\n", what.c_str());
    // Counts the same message over all timings of this sweep. The map keeps its keys sorted, so
    // the closing list is in order of text, not of count.
    std::map<std::string, int> said;
    int passedAll = 0, cleanAll = 0, triesAll = 0, runsAll = 0;
    for (float reaction : reactions)
        for (float hold : holds) {
            int passed = 0, clean = 0, failures = 0;
            // The school gets each of its nine lessons the time one lesson alone gets.
            constexpr float cLessonTime = 400.0f;  // s
            for (int run = 0; run < runs; ++run) {
                // The seed depends on the run alone: 7, 1007, 2007 and so on. Every timing and
                // lesson therefore meets the same seeds, which keeps the rows comparable.
                const ridebot::PilotTiming timing{
                    .reaction = reaction, .keyHold = hold, .seed = static_cast<uint32_t>(1000 * run + 7)};
                // A lesson number above 0 rides that lesson; 0 stands for the whole school, which
                // gets 9 x 400 = 3600 s.
                const ridebot::PilotOutcome out =
                    lesson > 0 ? ridebot::PilotLesson(static_cast<TutorialType>(lesson), timing, cLessonTime,
                                                      trace, screen)
                               : ridebot::PilotSchool(timing, 9.0f * cLessonTime, trace,
                                                      TutorialType::KiteControl, TutorialType::Grabs, screen);
                passed += out.passed ? 1 : 0;
                // A clean run passed at the first try; one that failed and then passed counts as
                // passed only.
                clean += out.passed && out.failures == 0 ? 1 : 0;
                failures += out.failures;
                for (const std::string& f : out.failed) {
                    // Shortens a failure to its first word and the first sentence after the colon,
                    // so that equal causes add up. A text of the form "A b: Too low. Again." is
                    // counted as "A: Too low."
                    const size_t at = f.find(": ");
                    const std::string text = at == std::string::npos ? f : f.substr(at + 2);
                    ++said[f.substr(0, f.find(' ')) + ": " + text.substr(0, text.find('.') + 1)];
                }
                // A run can end without passing, so its reason for stopping is tallied beside the
                // failure texts.
                if (!out.passed) ++said["not done: " + out.stopped];
            }
            // Each failure ends one try and a pass ends one more. Eight passes with four failures
            // make 12 tries, of which 66.7 % passed. With no tries at all the share prints as 0
            // instead of dividing by zero.
            const int tries = passed + failures;
            std::printf("  %5.2f s  %4.2f s  %3d/%-3d  %3d   %5.1f %%\n", static_cast<double>(reaction),
                        static_cast<double>(hold), passed, runs, clean, tries ? 100.0 * passed / tries : 0.0);
            passedAll += passed;
            cleanAll += clean;
            triesAll += tries;
            runsAll += runs;
        }
    // The overall share comes from the summed counts, so a timing with many tries weighs more than
    // it would in an average of the rows.
    std::printf("  all: %d/%d passed, %d without a failure, %.1f %% of tries passed\n", passedAll, runsAll,
                cleanAll, triesAll ? 100.0 * passedAll / triesAll : 0.0);
    for (const auto& [text, count] : said) std::printf("  %4d x %s\n", count, text.c_str());
}

}  // namespace

// Reads the options, then sweeps the chosen lessons in the order given and the school last. The
// exit code is 0 however many runs failed: the result is the printed table.
int main(int argc, char** argv) {
    std::vector<int> lessons;
    bool school = false;
    bool trace = false;
    int runs = 10;
    std::vector<float> reactions{0.15f, 0.25f, 0.4f};
    std::vector<float> holds{0.08f, 0.2f};
    ridebot::PilotScreen screen;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--help" || a == "-h") return Usage("");
        if (a == "--school") {
            school = true;
        } else if (a == "--trace") {
            trace = true;
        } else if (a == "--size") {
            if (!hasValue) return Usage(a + ": needs a value");
            const std::string v = argv[++i];
            int w = 0, h = 0;
            char rest = 0;
            // The trailing %c catches leftovers: "540x960" converts two fields and passes,
            // "540x960p" converts three and is refused.
            if (std::sscanf(v.c_str(), "%dx%d%c", &w, &h, &rest) != 2 || w < 320 || h < 320 || w > 4096 ||
                h > 4096)
                return Usage(a + ": not a size such as 540x960: " + v);
            screen = {.width = w, .height = h};
        } else if (a == "--lesson" || a == "--runs" || a == "--reactions" || a == "--holds") {
            if (!hasValue) return Usage(a + ": needs a value");
            const std::string v = argv[++i];
            if (a == "--reactions" || a == "--holds") {
                // The list overwrites the defaults in place, and the loop then moves on, since the
                // code below reads a whole number.
                if (!Numbers(v, a == "--holds" ? holds : reactions))
                    return Usage(a + ": not a list of seconds: " + v);
                continue;
            }
            char* end = nullptr;
            const long n = std::strtol(v.c_str(), &end, 10);
            // At most one of the two flags can be true, as each also tests the option's name. Text
            // without digits reads as 0 and an overflow as the largest or smallest long, so the
            // ranges turn both away.
            const bool lessonOk = a == "--lesson" && n >= 1 && n <= static_cast<long>(TutorialType::Grabs);
            const bool runsOk = a == "--runs" && n >= 1 && n <= 1000;
            if (*end != '\0' || !(lessonOk || runsOk)) return Usage(a + ": out of range: " + v);
            // Repeated --lesson options add up, while the last --runs wins.
            if (a == "--lesson")
                lessons.push_back(static_cast<int>(n));
            else
                runs = static_cast<int>(n);
        } else {
            return Usage(a + ": unknown option");
        }
    }
    // The default pair applies only when nothing was chosen. --school alone rides just the school,
    // and together with --lesson both are ridden.
    if (lessons.empty() && !school) lessons = {4, 5};
    for (int lesson : lessons)
        Sweep(TutorialTypeName(static_cast<TutorialType>(lesson)), lesson, runs, reactions, holds, screen,
              trace ? stdout : nullptr);
    if (school)
        Sweep("The whole school from a fresh profile", 0, runs, reactions, holds, screen,
              trace ? stdout : nullptr);
    return 0;
}
