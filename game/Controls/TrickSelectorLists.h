#pragma once
// The lists the trick selector pages through, read from content and checked so that every entry has
// a label, every list fills whole sets of four buttons, and every offered grab is allowed by at least
// one air trick. A list that fails is replaced by the built-in one.
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "game/Controls/TrickSelectorData.h"
#include "game/Types/AirTrickDescriptor.h"

inline constexpr std::string_view cTrickSelectorListsPath = "Controls/TrickSelector";

// The label's term of a trick or grab; empty for the ones the fan never labels.
std::string_view TrickSelectorTerm(AirTrickType trick);
std::string_view GrabSelectorTerm(BoardGrabType grab);

struct TrickSelectorLists {
    std::vector<TrickSelectorData> heel;  // JUMP first, then whole sets of three
    std::vector<TrickSelectorData> toe;   // whole sets of four
    std::vector<GrabSelectorData> grabs;  // whole sets of four

    using Descriptors = std::span<const std::shared_ptr<const AirTrickDescriptor>>;
    static TrickSelectorLists Defaults();
    static TrickSelectorLists Load(Descriptors airTricks, std::string_view path = cTrickSelectorListsPath);
    static TrickSelectorLists FromText(std::string_view text, Descriptors airTricks);
};
