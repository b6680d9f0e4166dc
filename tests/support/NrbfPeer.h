#pragma once
// The .NET peer of the recording-format tests: mono compiles tests/engine/nrbf/peer/NrbfPeer.cs
// once per build folder, and test programs that run in parallel share the program.
#include <filesystem>
#include <string>

namespace test {

struct NrbfPeer {
    std::filesystem::path exe;  // the compiled peer, run with `mono exe …`
    std::string skip;           // why the peer tests skip (mono missing); empty when it is there
    bool buildFailed = false;   // mcs could not compile the source
};

// Compiles the peer into `dir` unless an up-to-date one is there.
NrbfPeer BuildNrbfPeer(const std::filesystem::path& dir);

// The peer's source, named in failure messages.
std::filesystem::path NrbfPeerSource();

}  // namespace test
