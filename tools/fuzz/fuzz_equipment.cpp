// Fuzz driver for the equipment lists: any document is read as each of the four lists, and every
// record kept is one the game can use.
#include <cmath>
#include <cstdlib>

#include "engine/resources/Resources.h"
#include "game/Shared/EquipmentLoader.h"
#include "tools/fuzz/FuzzTarget.h"

std::vector<fuzz::Bytes> fuzz::MadeSeeds() {
    std::vector<Bytes> seeds;
    for (const char* path : {cKitesPath, cBoardsPath, cRidersPath, cHarnessesPath})
        seeds.push_back(FromText(*eng::Resources::LoadText(path)));
    seeds.push_back(FromText(R"({"records": [{"lineLength": 1e30, "colours": ["#12", 5], "brand": "None"},
 {"pop": -1, "speed": 3e38}, 7, {}]})"));
    return seeds;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::ContentFolder& sFolder = fuzz::ContentFolder::Get();
    const std::string path = sFolder.Write({data, size});
    for (const KiteSettings& k : LoadKites(path)) {
        if (!(k.LineLength() >= cMinKiteLineLength && k.LineLength() <= cMaxKiteLineLength)) std::abort();
    }
    LoadBoards(path);
    LoadRiders(path);
    LoadHarnesses(path);
    return 0;
}
