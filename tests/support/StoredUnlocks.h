#pragma once
// Stored profiles with features unlocked, as a player's who has been through the lessons that open
// them: the word the profile keeps them in ("Ziruzi": marker bits, then one bit per feature from
// bit 6), written the way the profile writes it.
#include <initializer_list>

#include "engine/prefs/Prefs.h"
#include "game/Shared/Pallix.h"
#include "game/Types/GameEnums.h"

namespace testprofile {

inline void StoreUnlocked(std::initializer_list<UnlockType> features) {
    constexpr int cBitOffset = 6;
    constexpr int cMarker = 0x0B;
    int word = eng::Prefs::GetInt("Ziruzi") | cMarker;
    for (UnlockType f : features) word |= 1 << (static_cast<int>(f) + cBitOffset);
    eng::Prefs::SetSignedInt("Ziruzi", word);
}

inline void StoreMenusUnlocked(Pallix&) {
    StoreUnlocked({UnlockType::Freeride, UnlockType::Challenge});
}

// While on, every profile that loads has free riding and the challenges open, so tests that ride
// from the home page can press their buttons; nothing else of the progress changes.
class MenusUnlockedAtLoad {
public:
    MenusUnlockedAtLoad() { Pallix::Initialising.Add(&StoreMenusUnlocked); }
    ~MenusUnlockedAtLoad() { Pallix::Initialising.Remove(&StoreMenusUnlocked); }
    MenusUnlockedAtLoad(const MenusUnlockedAtLoad&) = delete;
    MenusUnlockedAtLoad& operator=(const MenusUnlockedAtLoad&) = delete;
    // A fresh profile's menus from the next load on.
    void Off() {
        mOn = false;
        Pallix::Initialising.Remove(&StoreMenusUnlocked);
    }
    // A reset of the process state drops every listener: listening again, unless turned off.
    void AfterReset() {
        Pallix::Initialising.Remove(&StoreMenusUnlocked);
        if (mOn) Pallix::Initialising.Add(&StoreMenusUnlocked);
    }

private:
    bool mOn = true;
};

}  // namespace testprofile
