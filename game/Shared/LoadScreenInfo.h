#pragma once
// The loading-screen tips table ("GameText/LoadingScreen/ProTips"): its array
// as read, the validated list the game uses, and the choice of a tip.
#include <functional>
#include <string_view>
#include <vector>

#include "game/Shared/LoadScreenElement.h"
#include "game/Types/GameEnums.h"

class LoadScreenInfo {
public:
    static constexpr const char* cResourcePath = "GameText/LoadingScreen/ProTips";

    // Reads the table and validates it. A missing or malformed resource, or one
    // without its array, is logged and gives an empty list; false then.
    bool Load(std::string_view path = cResourcePath);
    // Rebuilds the valid list from contents in array order.
    void ValidateContent();
    const std::vector<LoadScreenElement>& allElements() const { return mValidElements; }

    // A tip for the loading screen into a session of `mode`: one drawn at random
    // among those that apply; with none, the first of the list (logged); null
    // only when the list is empty.
    static const LoadScreenElement* ChooseTip(const std::vector<LoadScreenElement>& tips, GameMode mode,
                                              const std::function<bool(UnlockType)>& featureUnlocked);

    std::vector<LoadScreenElement> contents;  // as read from the table

private:
    std::vector<LoadScreenElement> mValidElements;  // built by ValidateContent
};
