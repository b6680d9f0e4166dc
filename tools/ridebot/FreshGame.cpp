/*
 * Resets the process services, then makes the device language query answer English on any machine.
 */
#include "tools/ridebot/FreshGame.h"

#include <string>

#include "game/Core/ProcessServices.h"
#include "game/Shared/LanguageManager.h"

namespace ridebot {

void ResetForFreshGame() {
    process_services::Reset();
    LanguageManager::SetDeviceLanguageQuery([] { return std::string("English"); });
}

}  // namespace ridebot
