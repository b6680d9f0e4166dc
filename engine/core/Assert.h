#pragma once
// Programmer errors: a checked build (debug or sanitizers) stops at the first
// one so a test fails where the mistake is; a release build logs the site once
// and the caller takes its fallback. Bad data is not a programmer error: it
// logs a fixed text and falls back, never through these macros.
#include <atomic>

namespace eng::detail {
[[noreturn]] void AssertFailed(const char* expr, const char* message, const char* file, int line);
void ReportProgrammerError(const char* expr, const char* message, const char* file, int line);
}  // namespace eng::detail

#if !defined(NDEBUG) || defined(KS_CHECKED)
#define KS_CHECKED_BUILD 1
#else
#define KS_CHECKED_BUILD 0
#endif

// KS_VERIFY(cond, "message") evaluates to cond, so callers write
//   if (!KS_VERIFY(index < size, "layer out of range")) return fallback;
#if KS_CHECKED_BUILD
#define KS_VERIFY(cond, message)    \
    (static_cast<bool>(cond) ? true \
                             : (::eng::detail::AssertFailed(#cond, message, __FILE__, __LINE__), false))
#else
#define KS_VERIFY(cond, message)                                                                    \
    (static_cast<bool>(cond)                                                                        \
         ? true                                                                                     \
         : ([]() {                                                                                  \
               static std::atomic<bool> reported{false};                                            \
               return !reported.exchange(true);                                                     \
           }()                                                                                      \
                ? (::eng::detail::ReportProgrammerError(#cond, message, __FILE__, __LINE__), false) \
                : false))
#endif

#define KS_ASSERT(cond, message) static_cast<void>(KS_VERIFY(cond, message))
