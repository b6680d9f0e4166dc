/*
 * Passes start-up registration on to the game's own RegisterTemplates.
 */
#include "StartScenes.h"

#include "game/Core/GameTemplates.h"

namespace kitesurf {

void RegisterStartScenes() {
    RegisterTemplates();
}

}  // namespace kitesurf
