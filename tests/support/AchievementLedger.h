#pragma once
// Which achievements the profile holds at one moment, so a test can tell the XP and events of the
// ones stored since (the menus judge them on every return from a ride) from the rest.
#include <vector>

#include "game/Shared/Pallix.h"

namespace testprofile {

class AchievementLedger {
public:
    AchievementLedger() {
        for (const AchievementDescriptor& d : Profile().Achievements())
            mEarned.push_back(Profile().StoredAchievementCompleted(d.aID));
    }
    // The XP of the achievements stored since the ledger was made.
    int RewardsSince() const {
        int xp = 0;
        ForEachNew([&xp](const AchievementDescriptor& d) { xp += d.aReward; });
        return xp;
    }
    int CountSince() const {
        int n = 0;
        ForEachNew([&n](const AchievementDescriptor&) { ++n; });
        return n;
    }

private:
    static Pallix& Profile() { return *Pallix::instance(); }
    template <typename F>
    void ForEachNew(F f) const {
        const std::vector<AchievementDescriptor>& table = Profile().Achievements();
        for (size_t i = 0; i < table.size() && i < mEarned.size(); ++i)
            if (!mEarned[i] && Profile().StoredAchievementCompleted(table[i].aID)) f(table[i]);
    }
    std::vector<bool> mEarned;
};

}  // namespace testprofile
