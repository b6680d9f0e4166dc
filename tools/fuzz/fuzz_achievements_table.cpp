// Fuzz driver for the achievements table: what is kept has one entry per stored bit.
#include <bitset>
#include <cstdlib>

#include "engine/resources/Resources.h"
#include "game/Shared/AchievementsInfo.h"
#include "game/Shared/Pallix.h"
#include "tools/fuzz/FuzzTarget.h"

// Loads each input as an achievements table and aborts if a kept descriptor has an id outside the
// bitset or one already seen. The input goes through a file in the fuzz content folder, because
// AchievementsInfo::Load is given a path. The seeds are the resource table and a made one with
// repeated, negative and absent ids.
std::vector<fuzz::Bytes> fuzz::MadeSeeds() {
    return {FromText(*eng::Resources::LoadText(AchievementsInfo::cResourcePath)),
            FromText(R"({"AllAchievements": [
  {"aID": 3, "aType": "Life", "aMetric": "JumpsLanded", "aTarget": 5, "aReward": 25},
  {"aID": 3, "aType": "Life", "aMetric": "HangTime", "aTarget": 5, "aReward": 25},
  {"aID": 40, "aType": "Single", "aMetric": "JumpHeight", "aTarget": 2, "aReward": 25},
  {"aID": -1, "aType": "Single", "aMetric": "JumpHeight", "aTarget": 2, "aReward": 25},
  {"aID": 0, "aType": "Single", "aMetric": "GrabTime", "aTarget": 0, "aReward": -5},
  {"aID": 1, "aType": "Single", "aMetric": "GrabTime", "aTarget": -5, "aReward": 25},
  {"aID": 0}, {"aID": 0}, {}]})")};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::ContentFolder& sFolder = fuzz::ContentFolder::Get();
    AchievementsInfo info;
    info.Load(sFolder.Write({data, size}));
    std::bitset<Pallix::cTotalNumAchievements> seen;
    for (const AchievementDescriptor& d : info.allDescriptors()) {
        // The range tests stand before seen.test, which throws on a position past the bitset's
        // size.
        if (d.aID < 0 || d.aID >= Pallix::cTotalNumAchievements || seen.test(static_cast<std::size_t>(d.aID)))
            std::abort();
        seen.set(static_cast<std::size_t>(d.aID));
    }
    return 0;
}
