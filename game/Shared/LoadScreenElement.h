#pragma once
// One entry of the loading-screen tips table: the shown text is the
// localisation term "Loading/t" + id; the flags say on which loading screens it
// may appear and which features must be unlocked first.
#include <functional>
#include <string>

#include "game/Types/GameEnums.h"

// Features that must be unlocked before the tip may be shown (Toeside has no flag).
struct LoadScreenInfo_Unlocks {
    bool freeride = false;
    bool jumps = false;
    bool grabs = false;
    bool challengeMode = false;
    bool boardOffs = false;
    bool unhooked = false;
};

// Loading screens on which the tip may be shown.
struct LoadScreenInfo_GameModes {
    bool kiteSchool = false;  // Tutorial sessions
    bool freeride = false;    // free rides and watching saved recordings
    bool challenge = false;   // challenges
};

struct LoadScreenElement {
    std::string id;    // the text is the term "Loading/t" + id
    std::string type;  // tip, fact or information; not used by the game
    std::string text;  // as authored; not used by the game
    LoadScreenInfo_Unlocks unlocksRequired;
    LoadScreenInfo_GameModes gameModes;

    bool ValidateElement() const { return true; }
    std::string TermKey() const { return "Loading/t" + id; }
    // True when the tip may be shown going into a session of `mode` with the
    // features `featureUnlocked` reports; no mode but the three playable ones admits a tip.
    bool AppliesTo(GameMode mode, const std::function<bool(UnlockType)>& featureUnlocked) const;
};
