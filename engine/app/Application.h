#pragma once
// Application services: quit, platform, focus, device language, screen sleep, resource release and
// memory reclaim hooks, target frame rate. One application per process, so these are static.
#include <functional>
#include <string>
#include <string_view>

namespace eng {

class Loop;

class Application {
public:
    static constexpr int cNeverSleep = -1;     // keep the screen on
    static constexpr int cSystemSetting = -2;  // the device's own timeout (the default)

    // Asks the host loop to end after the current frame.
    static void Quit();
    static bool IsQuitRequested();

    // "Linux" on this build.
    static std::string Platform();
    // The platform has a back key: the phones that have one, and the desktop, where Escape and a
    // game pad's back button raise it.
    static bool HasBackKey();

    // The window backend reports focus here; it reaches components at the start of the next frame.
    static void NotifyFocusChanged(bool focused);
    static bool HasFocus();

    // The device's language as an English name ("French"), from LC_ALL, LC_MESSAGES or LANG (the
    // first one set); "Unknown" when none is set or the language is not in the table.
    static std::string SystemLanguage();
    // The same for one locale text such as "fr_FR.UTF-8" or "pt-BR".
    static std::string LanguageFromLocale(std::string_view locale);

    // Screen sleep timeout: seconds, or cNeverSleep, or cSystemSetting. Stored only: a desktop
    // window has no screen sleep of its own.
    static void SetSleepTimeout(int value);
    static int SleepTimeout();

    // Other modules add what these do (the resources drop unreferenced assets; memory reclaim also
    // gives freed heap back to the system). Each call is counted for tests.
    static int AddReleaseUnreferencedHook(std::function<void()> fn);
    static int AddReclaimMemoryHook(std::function<void()> fn);
    static void RemoveHook(int id);
    static void ReleaseUnreferencedResources();
    static void ReclaimMemory();
    static int ReleaseUnreferencedCount();
    static int ReclaimMemoryCount();

    // Frames per second the host paces the loop to.
    static void SetTargetFrameRate(int fps);
    static int TargetFrameRate();

    // The loop focus changes go to; the engine sets it (null detaches).
    static void AttachLoop(Loop* loop);
    // Back to a fresh start (quit flag, counts, sleep setting, frame rate 60); hooks stay. The engine
    // calls it when it is made.
    static void Reset();
};

}  // namespace eng
