// Reporting for programmer errors (see Assert.h).
#include "engine/core/Assert.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"

namespace eng::detail {

namespace {
std::string Describe(const char* expr, const char* message, const char* file, int line) {
    return std::string("[assert] ") + message + " (" + expr + ") at " + file + ":" + std::to_string(line);
}
}  // namespace

// Logs and then writes the same text to stderr, flushing it because abort need not flush open
// streams. The call does not return, so the false after it in a checked KS_VERIFY only gives that
// branch a bool type.
void AssertFailed(const char* expr, const char* message, const char* file, int line) {
    const std::string text = Describe(expr, message, file, line);
    log::Error(text);
    std::fprintf(stderr, "%s\n", text.c_str());
    std::fflush(stderr);
    std::abort();
}

void ReportProgrammerError(const char* expr, const char* message, const char* file, int line) {
    log::Error(Describe(expr, message, file, line));
}

}  // namespace eng::detail
