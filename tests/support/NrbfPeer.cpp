/*
 * Compiles the C# peer with mcs and reports a missing tool or a failed compile in the returned
 * struct's fields, with exe filled in either way.
 */
#include "support/NrbfPeer.h"

#include <unistd.h>

#include <cstdlib>
#include <system_error>

namespace test {
namespace fs = std::filesystem;

namespace {
bool HaveTool(const char* name) {
    return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}
}  // namespace

fs::path NrbfPeerSource() {
    return fs::path(KS_SOURCE_DIR) / "tests/engine/nrbf/peer/NrbfPeer.cs";
}

NrbfPeer BuildNrbfPeer(const fs::path& dir) {
    NrbfPeer peer;
    peer.exe = dir / "NrbfPeer.exe";
    if (!HaveTool("mcs") || !HaveTool("mono")) {
        peer.skip = "mono (mcs, mono) is not installed: the .NET interoperability tests are skipped";
        return peer;
    }
    const fs::path source = NrbfPeerSource();
    fs::create_directories(dir);
    std::error_code ec;
    // Equal timestamps count as up to date; a source newer than the program is compiled again.
    if (fs::exists(peer.exe) && fs::last_write_time(peer.exe, ec) >= fs::last_write_time(source, ec))
        return peer;
    // Tests run as parallel processes: build under a private name, then rename into place.
    const fs::path tmp = dir / ("NrbfPeer." + std::to_string(getpid()) + ".exe");
    const std::string cmd = "mcs -nologo -warnaserror -out:" + tmp.string() + " " + source.string();
    if (std::system(cmd.c_str()) != 0) {
        peer.buildFailed = true;
        return peer;
    }
    // Both names lie in the same folder, so the rename replaces any earlier program in one step
    // and a parallel test does not meet a half-written one.
    fs::rename(tmp, peer.exe);
    return peer;
}

}  // namespace test
