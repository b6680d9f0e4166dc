/*
 * Routes one update pass of the ride to the kite surf manager. The physics step also receives the
 * terrain and the controller data, fetched at the moment of the call; the late pass needs just the
 * timer.
 */
#include "game/Core/SessionHost.h"

#include "game/Controls/GameControlsManager.h"
#include "game/KiteSurf/KiteSurfManager.h"

namespace session_host {

void RunRidePass(UpdateState updateState, float gameTimer, KiteSurfManager& kiteSurfManager,
                 GameControlsManager& controlsManager, TerrainManager* terrainManager) {
    switch (updateState) {
        case UpdateState::PhysicsStepPass:
            kiteSurfManager.FixedUpdateKiteSurfer(gameTimer, controlsManager.GameControllerData(),
                                                  terrainManager);
            break;
        case UpdateState::LateFramePass:
            kiteSurfManager.LateUpdateKiteSurfer(gameTimer);
            break;
        default:
            break;
    }
}

}  // namespace session_host
