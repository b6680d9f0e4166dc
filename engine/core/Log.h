#pragma once
// Engine-wide log with levels. Game code writes fixed texts so that tests can
// assert them; a LogCapture collects every line while it lives.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

struct LogLine {
    LogLevel level;
    std::string text;
};

namespace log {
void Write(LogLevel level, std::string_view text);
inline void Debug(std::string_view text) {
    Write(LogLevel::Debug, text);
}
inline void Info(std::string_view text) {
    Write(LogLevel::Info, text);
}
inline void Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
inline void Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

// Tagged lines read "[component] text", so a line says where it came from;
// the text after the tag stays the fixed text tests assert.
void Write(LogLevel level, std::string_view component, std::string_view text);
inline void Debug(std::string_view component, std::string_view text) {
    Write(LogLevel::Debug, component, text);
}
inline void Info(std::string_view component, std::string_view text) {
    Write(LogLevel::Info, component, text);
}
inline void Warning(std::string_view component, std::string_view text) {
    Write(LogLevel::Warning, component, text);
}
inline void Error(std::string_view component, std::string_view text) {
    Write(LogLevel::Error, component, text);
}

// Lines below this level are not printed to stderr (captures still see them).
void SetPrintLevel(LogLevel level);
LogLevel PrintLevel();

// A developer's debug line in world space: drawn nowhere, kept so callers compile.
inline void DrawDebugLine(float, float, float, float, float, float) {}
}  // namespace log

// Collects every log line written while it exists (nesting allowed).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return mLines; }
    // True when some line at or above `minLevel` contains `fragment`.
    bool Contains(std::string_view fragment, LogLevel minLevel = LogLevel::Debug) const;
    // Number of lines that contain `fragment`.
    int Count(std::string_view fragment) const;
    void Clear() { mLines.clear(); }

private:
    friend void log::Write(LogLevel, std::string_view);
    std::vector<LogLine> mLines;
};

}  // namespace eng
