// Fuzz driver for the loading screen's tips table: any document loads, and a tip is chosen from it.
#include "engine/resources/Resources.h"
#include "game/Shared/LoadScreenInfo.h"
#include "tools/fuzz/FuzzTarget.h"

std::vector<fuzz::Bytes> fuzz::MadeSeeds() {
    return {FromText(*eng::Resources::LoadText(LoadScreenInfo::cResourcePath)),
            FromText(R"({"contents": [{"id": 7, "unlocksRequired": {"jumps": 1}}, {"gameModes": []}, 3]})")};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::ContentFolder& sFolder = fuzz::ContentFolder::Get();
    LoadScreenInfo info;
    info.Load(sFolder.Write({data, size}));
    for (GameMode mode : {GameMode::Tutorial, GameMode::Freeride, GameMode::ChallengeMode})
        LoadScreenInfo::ChooseTip(info.allElements(), mode,
                                  [](UnlockType u) { return u == UnlockType::Jumps; });
    return 0;
}
