/*
 * Hands each log line to every live LogCapture, then prints it to stderr if it reaches the print
 * level. Captures join a shared list in their constructor and leave it in their destructor. The
 * tagged Write builds one text and passes it to the plain one.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace eng {
namespace {
std::vector<LogCapture*>& Captures() {
    // Built on first use, so a capture made during static initialisation finds a ready list.
    static std::vector<LogCapture*> sCaptures;
    return sCaptures;
}
LogLevel sPrintLevel = LogLevel::Info;
const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}
}  // namespace

namespace log {
void Write(LogLevel level, std::string_view text) {
    for (LogCapture* c : Captures()) c->mLines.push_back({level, std::string(text)});
    if (level >= sPrintLevel) {
        // A string_view need not end in a null, so the length is passed along.
        std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
    }
}
void Write(LogLevel level, std::string_view component, std::string_view text) {
    std::string line;
    line.reserve(component.size() + text.size() + 3);
    line.append("[").append(component).append("] ").append(text);
    Write(level, line);
}
void SetPrintLevel(LogLevel level) {
    sPrintLevel = level;
}
LogLevel PrintLevel() {
    return sPrintLevel;
}
}  // namespace log

LogCapture::LogCapture() {
    Captures().push_back(this);
}
LogCapture::~LogCapture() {
    auto& c = Captures();
    // Removes by pointer, so captures may end in any order.
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
}
bool LogCapture::Contains(std::string_view fragment, LogLevel minLevel) const {
    return std::any_of(mLines.begin(), mLines.end(), [&](const LogLine& l) {
        return l.level >= minLevel && l.text.find(fragment) != std::string::npos;
    });
}
int LogCapture::Count(std::string_view fragment) const {
    return static_cast<int>(std::count_if(mLines.begin(), mLines.end(), [&](const LogLine& l) {
        // A line counts once, however often it holds the fragment.
        return l.text.find(fragment) != std::string::npos;
    }));
}
}  // namespace eng
