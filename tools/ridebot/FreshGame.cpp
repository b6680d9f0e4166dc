#include "tools/ridebot/FreshGame.h"

#include <string>

#include "engine/loc/Localization.h"
#include "game/Replay/ReplaySaveLoad.h"
#include "game/Shared/LanguageManager.h"
#include "game/Shared/Pallix.h"

namespace ridebot {

void ResetForFreshGame() {
    Pallix::ResetSingletonForNewRun();
    LanguageManager::SetDeviceLanguageQuery([] { return std::string("English"); });
    LanguageManager::ResetAvailableLanguages();
    eng::Localization::Reset();
    ReplaySaveLoad::savedReplays.clear();
}

}  // namespace ridebot
