// Fuzz driver for the trick selector's lists: any document gives lists of whole sets of buttons.
#include <cstdlib>

#include "engine/resources/Resources.h"
#include "game/Controls/TrickSelectorLists.h"
#include "game/KiteSurf/Character/RiderTuning.h"
#include "tools/fuzz/FuzzTarget.h"

// Reads each input as the trick selector's lists and aborts if one is not made of whole sets.
std::vector<fuzz::Bytes> fuzz::MadeSeeds() {
    return {FromText(*eng::Resources::LoadText(cTrickSelectorListsPath)),
            FromText(R"({"heel": ["JUMP", "JUMP", 7], "toe": [], "grabs": ["ALL", "NONE", "BACK_TAIL"]})")};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const auto tricks = RiderTuning::DefaultAirTricks();
    const TrickSelectorLists lists =
        TrickSelectorLists::FromText({reinterpret_cast<const char*>(data), size}, tricks);
    // Heel is one entry followed by sets of three, so 4, 7 and 10 pass and 6 aborts. The size test
    // comes first, as 0 - 1 would wrap. Toe and grabs come in fours and may be empty.
    if (lists.heel.size() < 4 || (lists.heel.size() - 1) % 3 != 0 || lists.toe.size() % 4 != 0 ||
        lists.grabs.size() % 4 != 0)
        std::abort();
    return 0;
}
