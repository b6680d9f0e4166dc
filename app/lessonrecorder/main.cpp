// Records the lessons' canned demonstrations by riding them on the real game, headless, and writes
// them into the content folder where the lessons load them. Rerun after a change to the riding or a
// lesson's start locator, and commit the recordings with the change.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/resources/Resources.h"
#include "game/Replay/ReplayData.h"
#include "tools/ridebot/LessonRecorder.h"

namespace {

// An empty problem means help was asked for: the text goes to stdout and the exit code is 0.
// Otherwise the problem and the text go to stderr with code 2.
int Usage(const std::string& problem) {
    if (!problem.empty()) std::fprintf(stderr, "%s\n", problem.c_str());
    std::fprintf(
        problem.empty() ? stdout : stderr,
        "usage: lessonrecorder [--content DIR] [--trace] [PATH...]\n"
        "  --content DIR  the content folder written to (default: the source tree's)\n"
        "  --trace        a line of each ride every half second\n"
        "  PATH           a recording to rewrite, e.g. TutorialReplays/BodyDrag/BodyDrag (default: all)\n");
    return problem.empty() ? 0 : 2;
}

// Written beside the file and renamed over it: a failed run leaves the old recording whole.
bool WriteFile(const std::string& file, const std::vector<std::uint8_t>& bytes) {
    std::error_code error;
    // The error is not looked at here: without the folder the temporary cannot be created, and the
    // check below finds it absent.
    std::filesystem::create_directories(std::filesystem::path(file).parent_path(), error);
    const std::string temporary = file + ".part";
    {
        // The inner block closes the stream, which flushes it, before the size is measured. Binary
        // mode keeps newline bytes from being translated.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // A write cut short, by a full disk for instance, shows up as a size other than the one asked
    // for.
    if (!std::filesystem::exists(temporary, error) ||
        std::filesystem::file_size(temporary, error) != bytes.size()) {
        std::filesystem::remove(temporary, error);
        return false;
    }
    // The temporary sits in the same folder, so the rename stays within one file system and
    // replaces the old file without copying.
    std::filesystem::rename(temporary, file, error);
    if (error) std::filesystem::remove(temporary, error);
    return !error;
}

}  // namespace

int main(int argc, char** argv) {
    std::string content = eng::Resources::ContentRoot();
    std::vector<const ridebot::Demonstration*> chosen;
    bool trace = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") return Usage("");
        if (a == "--trace") {
            trace = true;
        } else if (a == "--content") {
            if (i + 1 >= argc) return Usage(a + ": needs a value");
            content = argv[++i];
        } else if (const ridebot::Demonstration* d = ridebot::FindDemonstration(a)) {
            // Any argument that is not an option is looked up as a recording's path. One given
            // twice is recorded twice.
            chosen.push_back(d);
        } else {
            return Usage(a + ": no such recording");
        }
    }
    if (chosen.empty())
        for (const ridebot::Demonstration& d : ridebot::Demonstrations()) chosen.push_back(&d);

    int failures = 0;
    for (const ridebot::Demonstration* d : chosen) {
        // The trace goes to stderr, which keeps stdout for the lines about recordings written.
        const ridebot::Recorded r = ridebot::Record(*d, trace ? stderr : nullptr);
        std::string problem = r.failure;
        // Each check runs only while no problem is known, so the first one found is the one
        // reported. The order also matters because the recording is dereferenced only once the
        // ride has reported no failure.
        if (problem.empty()) problem = ridebot::CheckAgainstTable(*d, *r.recording, r.start);
        if (problem.empty() && r.kiteCrashes > 0) problem = d->path + ": the kite crashed";
        if (problem.empty() && r.letGoCrashes > 0)
            problem = d->path + ": the kite crashed once the bar was let go";
        std::vector<std::uint8_t> bytes;
        const std::string file = ridebot::ContentFile(content, d->path);
        // Nothing is written unless the ride passed all the checks, so a rejected ride leaves the
        // existing recording as it was.
        if (problem.empty() && (!ridebot::RecordingBytes(*r.recording, bytes) || !WriteFile(file, bytes)))
            problem = file + ": could not be written";
        if (!problem.empty()) {
            std::fprintf(stderr, "%s\n", problem.c_str());
            ++failures;
            // One bad ride does not stop the rest; it only turns the exit code to 1 at the end.
            continue;
        }
        std::printf("%s: %d frames, %zu bytes\n", file.c_str(), r.recording->FrameCount(), bytes.size());
    }
    return failures == 0 ? 0 : 1;
}
