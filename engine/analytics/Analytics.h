#pragma once
// Usage analytics: custom events with a name and integer fields in a fixed
// order. Each event is appended as one JSON line to "analytics.jsonl" in the
// data folder:
//   {"event":"KiteControl","fields":{"started":1,"quit":0}}
// Fields keep the order they were given in. A link in place of the log is set
// aside ("analytics.jsonl.damaged") and a fresh log begun. While an AnalyticsCapture exists,
// events go to it instead of the file.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

using AnalyticsFields = std::vector<std::pair<std::string, int>>;

struct AnalyticsEvent {
    std::string name;
    AnalyticsFields fields;  // in the order given
};

class Analytics {
public:
    // File of the event log inside the data folder.
    static constexpr const char* cFileName = "/analytics.jsonl";

    // Sends one event. An event without a name is logged and dropped.
    static void CustomEvent(std::string_view name, const AnalyticsFields& fields);
};

// Records every event sent while it exists (the innermost capture takes them).
class AnalyticsCapture {
public:
    AnalyticsCapture();
    ~AnalyticsCapture();
    AnalyticsCapture(const AnalyticsCapture&) = delete;
    AnalyticsCapture& operator=(const AnalyticsCapture&) = delete;

    const std::vector<AnalyticsEvent>& Events() const { return mEvents; }
    void Clear() { mEvents.clear(); }

private:
    friend class Analytics;
    std::vector<AnalyticsEvent> mEvents;
};

}  // namespace eng
