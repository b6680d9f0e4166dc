#include "engine/analytics/Analytics.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/io/DataFolder.h"

namespace eng {
namespace {

std::vector<AnalyticsCapture*>& Captures() {
    static std::vector<AnalyticsCapture*> sCaptures;
    return sCaptures;
}

// One write() per line with O_APPEND, so lines never interleave or tear.
// Only to a regular file: opening a FIFO for writing would wait for a reader, forever. Never through
// a link: one planted in place of the log is set aside as damage and a fresh log begun.
bool AppendLine(const std::string& path, const std::string& line) {
    if (DataFolder::SetAsideLink(path))
        log::Error("analytics", "Analytics log is a link - set aside, starting a new one");
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return false;
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) return false;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    ssize_t n;
    do {
        n = ::write(fd, line.data(), line.size());
    } while (n < 0 && errno == EINTR);
    bool ok = n == static_cast<ssize_t>(line.size());
    return (::close(fd) == 0) && ok;
}

}  // namespace

void Analytics::CustomEvent(std::string_view name, const AnalyticsFields& fields) {
    if (name.empty()) {
        log::Error("analytics", "Analytics event without a name dropped");
        return;
    }
    if (!Captures().empty()) {
        Captures().back()->mEvents.push_back({std::string(name), fields});
        return;
    }
    // ordered_json keeps the fields in the order given.
    nlohmann::ordered_json event;
    event["event"] = std::string(name);
    event["fields"] = nlohmann::ordered_json::object();
    for (const auto& [field, value] : fields) event["fields"][field] = value;
    // Replace rather than throw on text that is not UTF-8.
    std::string line = event.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
    if (!DataFolder::EnsureExists() || !AppendLine(DataFolder::FullPath(cFileName), line)) {
        log::Error("analytics", "Analytics event could not be written");
    }
}

AnalyticsCapture::AnalyticsCapture() {
    Captures().push_back(this);
}

AnalyticsCapture::~AnalyticsCapture() {
    auto& c = Captures();
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

}  // namespace eng
