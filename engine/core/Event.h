#pragma once
// Class-level multicast event. A raise calls the handlers in subscription order
// over the list as it stood when the raise started: handlers added or removed
// during a raise take effect from the next raise, so listeners may subscribe or
// unsubscribe from inside a handler. A raise never allocates; subscribing does,
// and so does the first change made while a raise is running (it copies the
// list so the running raise keeps its snapshot).
//
// Handlers need an identity to be removed again:
//   member functions:  Add(this, &Panel::OnScore)   Remove(this, &Panel::OnScore)
//   free functions:    Add(&OnScore)                Remove(&OnScore)
//   lambdas by key:    Add(this, [this](int s) {})  Remove(this)
// A handler added twice is called twice; removal drops its last occurrence;
// removing a handler that is not there does nothing. RemoveAll(owner) drops every
// member and keyed handler of that owner (handy in destructors).
//
// An event that is a class's static member is a StaticEvent: it lives as long as the process, so
// it enrols itself, and static_events::ClearAll() drops every listener of every one as a fresh run
// of the game starts in the same process (the next test, the next recording).
#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace eng {

template <class... Args>
class Event {
public:
    using FreeFunction = void (*)(Args...);

    constexpr Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    template <class T>
    void Add(T* object, void (T::*method)(Args...)) {
        Append(MakeMember<T>(object, method));
    }
    template <class T>
    void Add(const T* object, void (T::*method)(Args...) const) {
        Append(MakeMember<const T>(object, method));
    }
    template <class T>
    void Remove(T* object, void (T::*method)(Args...)) {
        RemoveLastMatching(MakeMember<T>(object, method));
    }
    template <class T>
    void Remove(const T* object, void (T::*method)(Args...) const) {
        RemoveLastMatching(MakeMember<const T>(object, method));
    }

    void Add(FreeFunction function) { Append(MakeFree(function)); }
    void Remove(FreeFunction function) { RemoveLastMatching(MakeFree(function)); }

    // A callable identified by `key` (usually the subscriber's `this`).
    template <class F>
    requires std::is_invocable_v<F&, Args...>
    void Add(const void* key, F&& function) {
        Handler h;
        h.kind = Kind::Keyed;
        h.owner = key;
        h.invoke = &InvokeKeyed;
        h.keyed = std::function<void(Args...)>(std::forward<F>(function));
        Append(std::move(h));
    }
    // Drops the last keyed handler added under `key`.
    void Remove(const void* key) {
        if (!mHandlers) return;
        const std::vector<Handler>& list = *mHandlers;
        for (size_t i = list.size(); i-- > 0;) {
            if (list[i].kind == Kind::Keyed && list[i].owner == key) {
                EraseAt(i);
                return;
            }
        }
    }
    // Drops every member and keyed handler whose object or key is `owner`.
    void RemoveAll(const void* owner) {
        if (!mHandlers || owner == nullptr) return;
        bool any = false;
        for (const Handler& h : *mHandlers) any = any || (h.kind != Kind::Free && h.owner == owner);
        if (!any) return;
        std::vector<Handler>& list = Writable();
        std::erase_if(list, [owner](const Handler& h) { return h.kind != Kind::Free && h.owner == owner; });
    }

    // Drops every handler; a raise running keeps its snapshot.
    void Clear() { mHandlers.reset(); }

    int Count() const { return mHandlers ? static_cast<int>(mHandlers->size()) : 0; }

    void Raise(Args... args) const {
        if (!mHandlers || mHandlers->empty()) return;
        // Holding the list keeps this raise's snapshot alive whatever the handlers change.
        const std::shared_ptr<std::vector<Handler>> snapshot = mHandlers;
        for (const Handler& h : *snapshot) h.invoke(h, args...);
    }

private:
    enum class Kind : unsigned char { Member, Free, Keyed };
    struct Probe {
        void Method() {}
    };
    // Room for a member-function pointer (two words on the Itanium ABI) or a free function.
    static constexpr size_t cTargetSize = sizeof(void(Probe::*)());

    struct Handler {
        Kind kind = Kind::Free;
        const void* owner = nullptr;
        unsigned char target[cTargetSize] = {};
        void (*invoke)(const Handler&, Args...) = nullptr;
        std::function<void(Args...)> keyed;

        bool SameAs(const Handler& o) const {
            return kind == o.kind && owner == o.owner && invoke == o.invoke &&
                   std::memcmp(target, o.target, cTargetSize) == 0;
        }
    };

    template <class T, class M>
    static Handler MakeMember(T* object, M method) {
        static_assert(sizeof(M) <= cTargetSize, "member function pointer too large");
        Handler h;
        h.kind = Kind::Member;
        h.owner = object;
        std::memcpy(h.target, &method, sizeof(M));
        h.invoke = &InvokeMember<T, M>;
        return h;
    }
    static Handler MakeFree(FreeFunction function) {
        Handler h;
        h.kind = Kind::Free;
        std::memcpy(h.target, &function, sizeof(function));
        h.invoke = &InvokeFree;
        return h;
    }

    template <class T, class M>
    static void InvokeMember(const Handler& h, Args... args) {
        M method;
        std::memcpy(&method, h.target, sizeof(M));
        T* object = static_cast<T*>(const_cast<void*>(h.owner));
        (object->*method)(args...);
    }
    static void InvokeFree(const Handler& h, Args... args) {
        FreeFunction function;
        std::memcpy(&function, h.target, sizeof(function));
        function(args...);
    }
    static void InvokeKeyed(const Handler& h, Args... args) { h.keyed(args...); }

    // The list to change: copied first when a running raise still holds it.
    std::vector<Handler>& Writable() {
        if (!mHandlers) {
            mHandlers = std::make_shared<std::vector<Handler>>();
        } else if (mHandlers.use_count() > 1) {
            mHandlers = std::make_shared<std::vector<Handler>>(*mHandlers);
        }
        return *mHandlers;
    }
    void Append(Handler&& h) { Writable().push_back(std::move(h)); }
    void RemoveLastMatching(const Handler& probe) {
        if (!mHandlers) return;
        const std::vector<Handler>& list = *mHandlers;
        for (size_t i = list.size(); i-- > 0;) {
            if (list[i].SameAs(probe)) {
                EraseAt(i);
                return;
            }
        }
    }
    void EraseAt(size_t index) {
        std::vector<Handler>& list = Writable();
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
    }

    std::shared_ptr<std::vector<Handler>> mHandlers;
};

namespace static_events {
// Every StaticEvent of the process: all their listeners dropped at once.
void ClearAll();
// How many are enrolled.
int Count();
// A StaticEvent's own enrolment: `clear` drops its listeners.
void Enrol(const void* event, void (*clear)(void*));
void Withdraw(const void* event);
}  // namespace static_events

template <class... Args>
class StaticEvent : public Event<Args...> {
public:
    StaticEvent() { static_events::Enrol(this, &ClearOne); }
    ~StaticEvent() { static_events::Withdraw(this); }
    StaticEvent(const StaticEvent&) = delete;
    StaticEvent& operator=(const StaticEvent&) = delete;

private:
    static void ClearOne(void* event) { static_cast<StaticEvent*>(event)->Clear(); }
};

}  // namespace eng
