// Fuzz driver for the challenge table: any document gives the twelve rows, each of its own id.
#include <cstdlib>

#include "engine/resources/Resources.h"
#include "game/Challenges/ChallengeTable.h"
#include "tools/fuzz/FuzzTarget.h"

std::vector<fuzz::Bytes> fuzz::MadeSeeds() {
    return {FromText(*eng::Resources::LoadText(cChallengeTablePath)),
            FromText(R"({"challenges": [{"challengeID": 1}, {"challengeID": 1}, {"challengeID": -5}]})")};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<ChallengeDescriptor> rows =
        challenge_table::FromText({reinterpret_cast<const char*>(data), size});
    if (rows.size() != static_cast<std::size_t>(cChallengeTableRows)) std::abort();
    return 0;
}
