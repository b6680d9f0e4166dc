#pragma once
// Time-sliced tasks: C++20 coroutines resumed on the main thread in the loop's Tasks phase (after the
// frame calls). A task waits with `co_await WaitSeconds(s)` (scaled frame time) or
// `co_await WaitOneFrame()`; it runs at once up to its first wait when started.
//
//     Task Fade() { for (int i = 0; i < 10; ++i) { Step(i); co_await WaitOneFrame(); } }
//     TaskRunner::Start(this, Fade());
//
// A task started for a scene object or component is cancelled when that owner is destroyed; any other
// owner cancels its tasks itself (CancelAll in its destructor). Cancelling destroys the coroutine's
// frame, so its locals are released even in the middle of a wait.
#include <coroutine>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/scene/Object.h"

namespace eng {

class Loop;
class Scene;

class Task {
public:
    struct promise_type {
        enum class Wait { None, Frame, Seconds };
        Wait wait = Wait::None;
        float seconds = 0.0f;  // s of scaled time, for Wait::Seconds

        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    Task(Task&& o) noexcept : mHandle(o.mHandle) { o.mHandle = nullptr; }
    Task& operator=(Task&& o) noexcept;
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    // A task never started is dropped with its frame.
    ~Task();
    explicit operator bool() const { return static_cast<bool>(mHandle); }

private:
    friend class TaskRunner;
    explicit Task(Handle h) : mHandle(h) {}
    Handle Release() {
        Handle h = mHandle;
        mHandle = nullptr;
        return h;
    }
    Handle mHandle;
};

// Resumes the task in the first frame whose scaled time is `seconds` or more past the wait's start;
// never in the frame it started waiting in.
struct WaitSeconds {
    explicit WaitSeconds(float s) : seconds(s) {}
    float seconds;  // s, scaled
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const noexcept {
        h.promise().wait = Task::promise_type::Wait::Seconds;
        h.promise().seconds = seconds;
    }
    void await_resume() const noexcept {}
};

// Resumes the task in the next frame's Tasks phase.
struct WaitOneFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const noexcept { h.promise().wait = Task::promise_type::Wait::Frame; }
    void await_resume() const noexcept {}
};

// Names one started task; 0 is none.
struct TaskHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const TaskHandle&) const = default;
};

// Owns the running tasks of one loop. The static operations act on the current runner (the most
// recent one that lives): the engine owns one, tests may make their own.
class TaskRunner {
public:
    // Hooks into the loop's Tasks phase and the scene's destruction; becomes the current runner.
    explicit TaskRunner(Loop& loop);
    // Destroys every task still waiting.
    ~TaskRunner();
    TaskRunner(const TaskRunner&) = delete;
    TaskRunner& operator=(const TaskRunner&) = delete;

    static TaskRunner* Current();

    // Runs the task up to its first wait and keeps it until it ends or is cancelled. Returns a null
    // handle when it ended at once or there is no runner (a log line).
    static TaskHandle Start(const Object* owner, Task task);  // cancelled when the owner is destroyed
    static TaskHandle Start(const void* owner, Task task);
    static void Cancel(TaskHandle handle);
    static void CancelAll(const Object* owner);
    static void CancelAll(const void* owner);
    static bool IsRunning(TaskHandle handle);
    // Tasks not yet ended or cancelled.
    static int Count();

private:
    struct Entry {
        std::uint64_t id;
        const void* owner;
        Ref<const Object> ownerRef;  // set when the owner is a scene object
        bool ownerIsObject;
        Task::Handle handle;
        long long suspendedFrame;  // frame count when it last waited: it never resumes in that frame
        double wakeTime;           // s of scaled time, for a seconds wait
        bool running = false;
        bool cancelled = false;  // while running: end it when it next waits
        bool finished = false;   // frame destroyed; the entry goes at the next compaction
    };

    TaskHandle StartTask(const void* owner, const Object* object, Task task);
    // Resumes one step and files its next wait; ends it when it returns or was cancelled meanwhile.
    void Step(Entry& e);
    void Kill(Entry& e);
    void CancelOwner(const void* owner);
    void ResumeDue();
    void Compact();

    Loop* mLoop;
    Scene* mScene;
    int mHookId = 0;
    int mListenerId = 0;
    std::vector<std::unique_ptr<Entry>> mTasks;
    std::uint64_t mNextId = 1;
    int mResumeDepth = 0;  // entries are only erased outside a resume
};

}  // namespace eng
