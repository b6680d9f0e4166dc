#include "game/Session/SessionHost.h"

#include "game/Cameras/FollowCam.h"
#include "game/Controls/GameControlsManager.h"
#include "game/KiteSurf/KiteSurfManager.h"
#include "game/Replay/ReplayManager.h"
#include "game/UI/InGame/UIManager_InGame.h"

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

bool BarHeldNeutral(const KiteSurfManager& kiteSurfManager, const GameControlsManager& controlsManager,
                    bool sessionHoldsBar) {
    return kiteSurfManager.RiderHoldsBarNeutral() || sessionHoldsBar ||
           !controlsManager.GameControlsEnabled();
}

void RunRideFrame(KiteSurfManager& kiteSurfManager, GameControlsManager& controlsManager,
                  FollowCam* followCam, UIManager_InGame* headsUp, bool sessionHoldsBar,
                  bool sessionHoldsCamera) {
    controlsManager.UpdateGameControls(BarHeldNeutral(kiteSurfManager, controlsManager, sessionHoldsBar));
    if (followCam && !sessionHoldsCamera)
        followCam->UpdateCamera(kiteSurfManager.GetKiteData(), controlsManager.GetHorizonTilt(),
                                controlsManager.HorizonTiltChoice());
    if (headsUp)
        headsUp->UpdateIngameOSD(controlsManager.GameControllerData(), kiteSurfManager.GroundSpeed(),
                                 kiteSurfManager.CurrentActionState(), kiteSurfManager.GetJumpData());
}

void RecordRideFrame(float gameTimer, KiteSurfManager& kiteSurfManager, GameControlsManager& controlsManager,
                     ReplayManager* replayManager) {
    if (!replayManager || !replayManager->AllReplayData()) return;
    kiteSurfManager.PopulateReplayData(replayManager->CharacterDataFrameReference(),
                                       replayManager->KiteDataFrameReference(),
                                       replayManager->AnimDataFrameReference());
    replayManager->SaveReplayData(gameTimer, controlsManager.GameControllerData());
}

}  // namespace session_host
