#pragma once

// Booting the real main scene for a benchmark: a fresh run in English, stepped to the menus.

#include <memory>
#include <string>

#include "engine/loc/Localization.h"
#include "engine/testing/Harness.h"
#include "game/Core/CoreTemplates.h"
#include "game/Core/GameManager.h"
#include "game/Core/GameTemplates.h"
#include "game/Replay/ReplaySaveLoad.h"
#include "game/Shared/LanguageManager.h"
#include "game/Shared/Pallix.h"

namespace bench_game {

inline GameState StateOf(const eng::Harness& h) {
    const GameManager* game = h.FindObjectOfType<GameManager>();
    return game ? game->CurrentGameState() : GameState::None;
}

// The main scene in its own temporary data folder (or on `dataDir`, left in place), stepped until
// the menus are up; null when they did not come.
inline std::unique_ptr<eng::Harness> BootToMenus(const std::string& dataDir = {}) {
    Pallix::ResetSingletonForNewRun();
    LanguageManager::SetDeviceLanguageQuery([] { return std::string("English"); });
    LanguageManager::ResetAvailableLanguages();
    eng::Localization::Reset();
    ReplaySaveLoad::savedReplays.clear();
    RegisterTemplates();
    eng::HarnessOptions options;
    options.buildList = {cSplashScene, cMainScene};
    options.firstScene = 1;
    auto h = std::make_unique<eng::Harness>(options, dataDir);
    if (!h->Booted()) return nullptr;
    if (!h->StepUntil([&] { return StateOf(*h) == GameState::OutGameMenus; }, 1200)) return nullptr;
    return h;
}

}  // namespace bench_game
