/*
 * Decides whether a tip fits a loading screen: the tip's flags must admit the session mode, and
 * each feature the tip requires must be reported as unlocked. It only reads the record and its
 * arguments, so it can be run over a whole table without side effects.
 */
#include "game/Shared/LoadScreenElement.h"

bool LoadScreenElement::AppliesTo(GameMode mode,
                                  const std::function<bool(UnlockType)>& featureUnlocked) const {
    bool modeAllowed = false;
    switch (mode) {
        case GameMode::Tutorial:
            modeAllowed = gameModes.kiteSchool;
            break;
        case GameMode::Freeride:
        case GameMode::WatchSavedReplay:
            modeAllowed = gameModes.freeride;
            break;
        case GameMode::ChallengeMode:
            modeAllowed = gameModes.challenge;
            break;
        default:
            break;
    }
    if (!modeAllowed) return false;
    const struct {
        bool required;
        UnlockType feature;
    } needs[] = {{unlocksRequired.freeride, UnlockType::Freeride},
                 {unlocksRequired.jumps, UnlockType::Jumps},
                 {unlocksRequired.grabs, UnlockType::Grabs},
                 {unlocksRequired.challengeMode, UnlockType::Challenge},
                 {unlocksRequired.boardOffs, UnlockType::BoardOffs},
                 {unlocksRequired.unhooked, UnlockType::Unhooked}};
    for (const auto& need : needs) {
        // An empty function object counts as everything locked, since calling it would throw; a
        // tip that requires nothing passes even then.
        if (need.required && !(featureUnlocked && featureUnlocked(need.feature))) return false;
    }
    return true;
}
