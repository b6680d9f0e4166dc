#include "engine/core/Event.h"

#include <vector>

namespace eng::static_events {

namespace {

struct Entry {
    const void* event;
    void (*clear)(void*);
};

// Made by the first enrolment, so it outlives every event enrolled (destruction runs in reverse).
std::vector<Entry>& Entries() {
    static std::vector<Entry> sEntries;
    return sEntries;
}

}  // namespace

void ClearAll() {
    for (const Entry& e : Entries()) e.clear(const_cast<void*>(e.event));
}

int Count() {
    return static_cast<int>(Entries().size());
}

void Enrol(const void* event, void (*clear)(void*)) {
    Entries().push_back({event, clear});
}

void Withdraw(const void* event) {
    std::erase_if(Entries(), [event](const Entry& e) { return e.event == event; });
}

}  // namespace eng::static_events
