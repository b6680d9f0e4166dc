/*
 * Runs one ride's share of a physics, frame or late frame pass, in a fixed order, and keeps no
 * state of its own. The frame pass updates the controls, whose controller data the kite, the
 * display and the recorder then read. Mode flags choose which steps run, and absent parts of the
 * ride are skipped.
 */
#include "game/Session/SessionHost.h"

#include "game/Cameras/FollowCam.h"
#include "game/Cameras/KiteCam.h"
#include "game/Controls/GameControlsManager.h"
#include "game/KiteSurf/KiteSurfManager.h"
#include "game/Replay/ReplayManager.h"
#include "game/Terrain/TerrainManager.h"
#include "game/UI/InGame/UIManager_InGame.h"

namespace session_host {

bool BarHeldNeutral(const KiteSurfManager& kiteSurfManager, const GameControlsManager& controlsManager,
                    bool sessionHoldsBar) {
    return kiteSurfManager.RiderHoldsBarNeutral() || sessionHoldsBar ||
           !controlsManager.GameControlsEnabled();
}

void RunRide(UpdateState updateState, float gameTimer, const Ride& ride, const RideMode& mode) {
    KiteSurfManager* kite = ride.kiteSurfManager;
    GameControlsManager* controls = ride.controlsManager;
    // Without both kite and controls only the terrain step can still run.
    const bool riding = kite && controls;
    switch (updateState) {
        case UpdateState::PhysicsStepPass:
            if (riding && mode.rides)
                kite->FixedUpdateKiteSurfer(gameTimer, controls->GameControllerData(), ride.terrainManager);
            break;
        case UpdateState::FramePass:
            if (riding && mode.steered) {
                // Controls come first, so the camera, display and rider below work from this
                // frame's input.
                controls->UpdateGameControls(BarHeldNeutral(*kite, *controls, mode.sessionHoldsBar));
                if (ride.followCam && !mode.sessionHoldsCamera)
                    ride.followCam->UpdateCamera(kite->GetKiteData(), controls->GetHorizonTilt(),
                                                 controls->HorizonTiltChoice());
                if (ride.headsUp)
                    ride.headsUp->UpdateIngameOSD(controls->GameControllerData(), kite->GroundSpeed(),
                                                  kite->CurrentActionState(), kite->GetJumpData());
            }
            if (riding && mode.rides) kite->UpdateKiteSurfer(controls->GameControllerData());
            // Outside the riding and mode checks, so terrain follows the camera even when nobody
            // rides. It comes after the camera update to get this frame's position.
            if (ride.terrainManager && ride.followCam)
                ride.terrainManager->UpdateTerrain(gameTimer, ride.followCam->GetTransform().Position());
            break;
        case UpdateState::LateFramePass:
            if (!riding) break;
            if (mode.rides) kite->LateUpdateKiteSurfer(gameTimer);
            if (ride.kiteCam) ride.kiteCam->UpdateKiteCam();
            ReplayManager* replay = ride.replayManager;
            // Recording follows the kite's late update, so the frame holds the state that update
            // leaves.
            if (mode.records && replay && replay->AllReplayData()) {
                // The kite fills the recorder's own frame data through these references;
                // SaveReplayData must come after, or it would run before this frame's values are
                // in.
                kite->PopulateReplayData(replay->CharacterDataFrameReference(),
                                         replay->KiteDataFrameReference(), replay->AnimDataFrameReference());
                replay->SaveReplayData(gameTimer, controls->GameControllerData());
            }
            break;
    }
}

}  // namespace session_host
