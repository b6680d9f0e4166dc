/*
 * Keeps the process-wide application state in one static object that the static methods read and
 * change. Requests are mostly just recorded: quitting sets a flag for the host to poll, while a
 * focus change is stored and also queued on the attached loop. Releasing and reclaiming memory run
 * callbacks that other modules registered. Those callbacks and the loop pointer outlive a reset.
 */
#include "engine/app/Application.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <utility>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/core/Log.h"
#include "engine/loop/Loop.h"

namespace eng {
namespace {
constexpr int cDefaultFrameRate = 60;  // frames per second

struct Hook {
    int id;
    std::function<void()> fn;
};

struct State {
    Loop* loop = nullptr;
    bool quitRequested = false;
    bool focused = true;
    int sleepTimeout = Application::cSystemSetting;
    int releaseCount = 0;
    int reclaimCount = 0;
    // Shared by both hook lists, so an id names one hook across the two and RemoveHook can search
    // both. Ids start at 1.
    int nextHookId = 1;
    std::vector<Hook> releaseHooks;
    std::vector<Hook> reclaimHooks;
};

// Built on the first call, so it is ready even for code that runs during static initialisation
// elsewhere.
State& S() {
    static State sState;
    return sState;
}

// ISO 639-1 codes to the English names the localisation table and the game use.
constexpr std::pair<std::string_view, std::string_view> cLanguages[] = {
    {"af", "Afrikaans"},  {"ar", "Arabic"},   {"be", "Belarusian"}, {"bg", "Bulgarian"},  {"ca", "Catalan"},
    {"cs", "Czech"},      {"da", "Danish"},   {"de", "German"},     {"el", "Greek"},      {"en", "English"},
    {"es", "Spanish"},    {"et", "Estonian"}, {"eu", "Basque"},     {"fi", "Finnish"},    {"fo", "Faroese"},
    {"fr", "French"},     {"he", "Hebrew"},   {"hu", "Hungarian"},  {"id", "Indonesian"}, {"is", "Icelandic"},
    {"it", "Italian"},    {"ja", "Japanese"}, {"ko", "Korean"},     {"lt", "Lithuanian"}, {"lv", "Latvian"},
    {"nb", "Norwegian"},  {"nl", "Dutch"},    {"nn", "Norwegian"},  {"no", "Norwegian"},  {"pl", "Polish"},
    {"pt", "Portuguese"}, {"ro", "Romanian"}, {"ru", "Russian"},    {"sk", "Slovak"},     {"sl", "Slovenian"},
    {"sr", "Serbian"},    {"sv", "Swedish"},  {"th", "Thai"},       {"tr", "Turkish"},    {"uk", "Ukrainian"},
    {"vi", "Vietnamese"}, {"zh", "Chinese"},
};

void RunHooks(const std::vector<Hook>& hooks) {
    // A copy: a hook may add or remove hooks.
    const std::vector<Hook> snapshot = hooks;
    // A hook removed by an earlier one in this run is still called; one added now waits for the
    // next run.
    for (const Hook& h : snapshot) h.fn();
}
}  // namespace

void Application::Quit() {
    S().quitRequested = true;
}
bool Application::IsQuitRequested() {
    return S().quitRequested;
}

std::string Application::Platform() {
#if defined(__linux__)
    return "Linux";
#else
    return "Unknown";
#endif
}

bool Application::HasBackKey() {
    const std::string platform = Platform();
    return platform == "Android" || platform == "Linux";
}

void Application::NotifyFocusChanged(bool focused) {
    S().focused = focused;
    // With no loop attached only the stored flag changes, and nothing is queued for later.
    if (S().loop) S().loop->QueueFocusChange(focused);
}

bool Application::HasFocus() {
    return S().focused;
}

// For "pt-BR" the letter count stops at 2, '-' is an accepted separator, and "pt" gives
// "Portuguese". "FR.UTF-8" is lowered to "fr" and gives "French".
std::string Application::LanguageFromLocale(std::string_view locale) {
    // "ll", "ll_CC", "ll-CC", each maybe followed by ".codeset" and "@modifier".
    size_t n = 0;
    while (n < locale.size() && std::isalpha(static_cast<unsigned char>(locale[n]))) ++n;
    // Three-letter codes end here too.
    if (n != 2) return "Unknown";  // also "C" and "POSIX"
    if (n < locale.size() && locale[n] != '_' && locale[n] != '-' && locale[n] != '.' && locale[n] != '@')
        return "Unknown";
    std::string code;
    for (size_t i = 0; i < n; ++i)
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(locale[i])));
    for (const auto& [iso, name] : cLanguages)
        if (iso == code) return std::string(name);
    return "Unknown";
}

std::string Application::SystemLanguage() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(var);
        // An empty variable counts as unset, but the first non-empty one decides even if its
        // language is unknown: LC_ALL=C with LANG=fr_FR gives "Unknown".
        if (value && *value) return LanguageFromLocale(value);
    }
    return "Unknown";
}

void Application::SetSleepTimeout(int value) {
    S().sleepTimeout = value;
}
int Application::SleepTimeout() {
    return S().sleepTimeout;
}

int Application::AddReleaseUnreferencedHook(std::function<void()> fn) {
    const int id = S().nextHookId++;
    S().releaseHooks.push_back({id, std::move(fn)});
    return id;
}

int Application::AddReclaimMemoryHook(std::function<void()> fn) {
    const int id = S().nextHookId++;
    S().reclaimHooks.push_back({id, std::move(fn)});
    return id;
}

// An id that is in neither list changes nothing.
void Application::RemoveHook(int id) {
    std::erase_if(S().releaseHooks, [id](const Hook& h) { return h.id == id; });
    std::erase_if(S().reclaimHooks, [id](const Hook& h) { return h.id == id; });
}

void Application::ReleaseUnreferencedResources() {
    // Counted before the hooks run, so a hook that reads the count sees this call included.
    ++S().releaseCount;
    RunHooks(S().releaseHooks);
}

void Application::ReclaimMemory() {
    ++S().reclaimCount;
    RunHooks(S().reclaimHooks);
#if defined(__GLIBC__)
    // Comes after the hooks so that the heap memory they have just freed can go back to the system
    // in the same call.
    malloc_trim(0);
#endif
}

int Application::ReleaseUnreferencedCount() {
    return S().releaseCount;
}
int Application::ReclaimMemoryCount() {
    return S().reclaimCount;
}

void Application::SetTargetFrameRate(int fps) {
    // Zero or a negative rate leaves the current one in place.
    if (fps <= 0) {
        log::Warning("app", "Target frame rate must be positive");
        return;
    }
    Loop::SetTargetFrameRate(fps);
}

int Application::TargetFrameRate() {
    return Loop::TargetFrameRate();
}

// Held as a plain pointer, not owned: the engine passes null before it destroys its loop, or a
// later focus change would reach a dead object.
void Application::AttachLoop(Loop* loop) {
    S().loop = loop;
}

// Leaves nextHookId alone as well as the hooks, so ids that callers still hold cannot be given out
// twice.
void Application::Reset() {
    State& s = S();
    s.quitRequested = false;
    s.focused = true;
    s.sleepTimeout = cSystemSetting;
    s.releaseCount = 0;
    s.reclaimCount = 0;
    Loop::SetTargetFrameRate(cDefaultFrameRate);
}

}  // namespace eng
