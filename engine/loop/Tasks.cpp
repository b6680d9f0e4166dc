/*
 * Runs coroutines a step at a time in the loop's Tasks phase. Starting a task runs it at once up
 * to its first wait; after that ResumeDue resumes it in a later frame when its wait is over, until
 * it ends or is cancelled. The runner owns each coroutine frame through its entry, and Step or
 * Kill destroys it. Finished entries stay in the list until Compact, so code further up the stack
 * can go on using indexes and references.
 */
#include "engine/loop/Tasks.h"

#include <limits>

#include "engine/core/Log.h"
#include "engine/loop/Loop.h"
#include "engine/loop/Time.h"
#include "engine/scene/Scene.h"

namespace eng {
namespace {
// Live runners in construction order; the last is current, whatever order they die in.
std::vector<TaskRunner*>& Live() {
    static std::vector<TaskRunner*> sLive;
    return sLive;
}

// Same tolerance as the physics steps, so a 1 s wait at 1/60 s frames ends after 60 frames.
constexpr double cWakeTolerance = 1e-6;  // s

TaskRunner* CurrentOrLog() {
    TaskRunner* r = TaskRunner::Current();
    if (!r) log::Error("loop", "No task runner: task dropped");
    return r;
}
}  // namespace

void Task::promise_type::unhandled_exception() noexcept {
    log::Error("loop", "Task stopped by an exception");
}

Task& Task::operator=(Task&& o) noexcept {
    if (this != &o) {
        if (mHandle) mHandle.destroy();
        mHandle = o.mHandle;
        o.mHandle = nullptr;
    }
    return *this;
}

Task::~Task() {
    if (mHandle) mHandle.destroy();
}

TaskRunner::TaskRunner(Loop& loop) : mLoop(&loop), mScene(&loop.GetScene()) {
    mHookId = mLoop->AddHook(Loop::Phase::Tasks, [this] { ResumeDue(); });
    mListenerId =
        mScene->AddDestroyListener([this](Object& o) { CancelOwner(static_cast<const Object*>(&o)); });
    Live().push_back(this);
}

TaskRunner::~TaskRunner() {
    // No longer current first, so a frame's destructor cannot start a task here.
    std::erase(Live(), this);
    mLoop->RemoveHook(mHookId);
    mScene->RemoveDestroyListener(mListenerId);
    for (size_t i = 0; i < mTasks.size(); ++i) Kill(*mTasks[i]);
    mTasks.clear();
}

TaskRunner* TaskRunner::Current() {
    return Live().empty() ? nullptr : Live().back();
}

TaskHandle TaskRunner::Start(const Object* owner, Task task) {
    TaskRunner* r = CurrentOrLog();
    return r ? r->StartTask(owner, owner, std::move(task)) : TaskHandle{};
}

// Only the address of a plain owner is kept, so the runner cannot tell when it dies; the owner
// must call CancelAll itself.
TaskHandle TaskRunner::Start(const void* owner, Task task) {
    TaskRunner* r = CurrentOrLog();
    return r ? r->StartTask(owner, nullptr, std::move(task)) : TaskHandle{};
}

TaskHandle TaskRunner::StartTask(const void* owner, const Object* object, Task task) {
    if (!task) {
        log::Error("loop", "Started a task without a coroutine");
        return {};
    }
    auto entry = std::make_unique<Entry>();
    entry->id = mNextId++;
    entry->owner = owner;
    entry->ownerRef = Ref<const Object>(object);
    entry->ownerIsObject = object != nullptr;
    entry->handle = task.Release();
    Entry& e = *entry;
    // Listed before its first step, so the task can already be cancelled by owner while it runs.
    // Entries are held by pointer, so e stays valid when a nested start grows the list.
    mTasks.push_back(std::move(entry));
    Step(e);
    // Read before Compact, which may free the entry. A task that ended in its first step gives id
    // 0.
    const TaskHandle handle{e.finished ? 0 : e.id};
    if (mResumeDepth == 0) Compact();
    return handle;
}

void TaskRunner::Step(Entry& e) {
    auto& promise = e.handle.promise();
    // Clears the last request, so a later wait of another kind does not reuse its seconds.
    promise.wait = Task::promise_type::Wait::None;
    e.running = true;
    ++mResumeDepth;
    e.handle.resume();
    --mResumeDepth;
    e.running = false;
    if (e.cancelled || e.handle.done()) {
        e.handle.destroy();
        e.finished = true;
        return;
    }
    e.suspendedFrame = Time::sFrameCount;
    // Makes a wait without seconds due in any later frame.
    e.wakeTime = -std::numeric_limits<double>::infinity();
    if (promise.wait == Task::promise_type::Wait::Seconds) {
        const float s = promise.seconds > 0.0f ? promise.seconds : 0.0f;  // also catches NaN
        // Uses scaled time: a 0.5 s wait begun at 10.0 ends in the first later frame where sTime
        // reaches about 10.5.
        e.wakeTime = Time::sTime + s;
    }
}

void TaskRunner::Kill(Entry& e) {
    if (e.finished) return;
    if (e.running) {
        // Its frame is live on the stack: end it once it next waits.
        e.cancelled = true;
        return;
    }
    // Set before destroying, so a frame destructor that cancels this same task finds it finished
    // and does not destroy it twice.
    e.finished = true;
    e.handle.destroy();
}

void TaskRunner::ResumeDue() {
    const long long frame = Time::sFrameCount;
    const double now = Time::sTime;
    // A raised depth keeps starts and cancels made by a task from compacting the list under this
    // loop.
    ++mResumeDepth;
    // Tasks started during this phase ran their first step already.
    const size_t n = mTasks.size();
    for (size_t i = 0; i < n; ++i) {
        Entry& e = *mTasks[i];
        if (e.finished) continue;
        if (e.ownerIsObject && !e.ownerRef) {
            Kill(e);  // an owner in another scene that this runner does not hear
            continue;
        }
        if (frame <= e.suspendedFrame || now + cWakeTolerance < e.wakeTime) continue;
        Step(e);
    }
    --mResumeDepth;
    Compact();
}

void TaskRunner::Compact() {
    std::erase_if(mTasks, [](const std::unique_ptr<Entry>& e) { return e->finished; });
}

void TaskRunner::CancelOwner(const void* owner) {
    // By index: destroying a frame may start or cancel other tasks.
    for (size_t i = 0; i < mTasks.size(); ++i)
        if (mTasks[i]->owner == owner) Kill(*mTasks[i]);
    if (mResumeDepth == 0) Compact();
}

void TaskRunner::Cancel(TaskHandle handle) {
    TaskRunner* r = Current();
    if (!r || !handle) return;
    for (size_t i = 0; i < r->mTasks.size(); ++i)
        if (r->mTasks[i]->id == handle.id) r->Kill(*r->mTasks[i]);
    if (r->mResumeDepth == 0) r->Compact();
}

void TaskRunner::CancelAll(const Object* owner) {
    if (Current() && owner) Current()->CancelOwner(owner);
}

void TaskRunner::CancelAll(const void* owner) {
    if (Current() && owner) Current()->CancelOwner(owner);
}

// A task cancelled during its own step counts as stopped, though its frame lives until that step
// returns.
bool TaskRunner::IsRunning(TaskHandle handle) {
    if (!Current() || !handle) return false;
    for (const auto& e : Current()->mTasks)
        if (e->id == handle.id) return !e->finished && !e->cancelled;
    return false;
}

int TaskRunner::Count() {
    if (!Current()) return 0;
    int n = 0;
    for (const auto& e : Current()->mTasks)
        if (!e->finished && !e->cancelled) ++n;
    return n;
}

}  // namespace eng
