#include "game/Challenges/ChallengeManager.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "game/Cameras/FollowCam.h"
#include "game/Cameras/KiteCam.h"
#include "game/Challenges/VZLChallenge.h"
#include "game/Controls/GameControlsManager.h"
#include "game/Core/Pallix.h"
#include "game/KiteSurf/KiteSurfManager.h"
#include "game/Replay/ReplayManager.h"
#include "game/Types/GameParameters.h"
#include "game/UI/InGame/UIManager_InGame.h"

const std::string& ChallengeManager::GetPrefabForChallengeType(ChallengeType type) const {
    static const std::string none;
    switch (type) {
        case ChallengeType::DownwindBlitz:
            return pChallengePrefab_Dblitz;
        case ChallengeType::CompZone:
            return pChallengePrefab_CompZone;
        case ChallengeType::TimeTrial:
            return pChallengePrefab_TimeTrial;
        case ChallengeType::TokenCollector:
            return pChallengePrefab_TokenCollector;
        case ChallengeType::PhotoShoot:
            return pChallengePrefab_PhotoShoot;
        case ChallengeType::PerfectRun:
            return pChallengePrefab_PerfectRun;
        case ChallengeType::OnDemand:
            return pChallengePrefab_OnDemand;
        default:
            return none;
    }
}

void ChallengeManager::Initialise(TerrainManager* terrainManager, KiteSurfManager* kiteSurfManager,
                                  ReplayManager* replayManager, GameControlsManager* controlsManager,
                                  UIManager_InGame* uiManagerInGame) {
    Pallix* profile = Pallix::instance();
    if (!profile || profile->GameSettings()->GameMode() != GameMode::ChallengeMode) return;
    if (mCurrentChallenge) {
        eng::log::Error(
            "A challenge is already loaded - probably it hasn't been destroyed after the last session");
        return;
    }
    const int row = static_cast<int>(profile->GameSettings()->ChallengeID()) - 1;
    if (row < 0 || static_cast<size_t>(row) >= pChallenges.size() ||
        pChallenges[static_cast<size_t>(row)].challengeID != profile->GameSettings()->ChallengeID()) {
        eng::log::Error("GameParameters - ChallengeManager ID mis-match)");
        return;
    }
    const ChallengeDescriptor& descriptor = pChallenges[static_cast<size_t>(row)];
    const std::string& prefab = GetPrefabForChallengeType(descriptor.challengeType);
    // A kind whose template is not built yet is ridden like a free ride, without a challenge.
    if (prefab.empty()) return;
    eng::GameObject* obj = eng::Templates::Instantiate(prefab, &GetTransform());
    mCurrentChallenge = obj ? obj->GetComponent<VZLChallenge>() : nullptr;
    if (!mCurrentChallenge) {
        eng::log::Error("Challenge template has no challenge on its root");
        if (obj) GetGameObject().GetScene().Destroy(obj);
        return;
    }
    mCurrentChallenge->Initialise(descriptor, terrainManager, kiteSurfManager, replayManager, controlsManager,
                                  uiManagerInGame);
}

void ChallengeManager::UpdateChallenge(UpdateState updateState, float gameTimer,
                                       KiteSurfManager* kiteSurfManager, GameControlsManager* controlsManager,
                                       TerrainManager* terrainManager, ReplayManager* replayManager,
                                       FollowCam* followCam, KiteCam* kiteCam,
                                       UIManager_InGame* uiManagerInGame) {
    if (!kiteSurfManager || !controlsManager) return;
    switch (updateState) {
        case UpdateState::PhysicsStepPass:
            kiteSurfManager->FixedUpdateKiteSurfer(gameTimer, controlsManager->GameControllerData(),
                                                   terrainManager);
            break;
        case UpdateState::FramePass: {
            if (mCurrentChallenge) mCurrentChallenge->RunChallengeState();
            const bool forceNeutral = kiteSurfManager->ForceNeautralBar() ||
                                      (mCurrentChallenge && mCurrentChallenge->ForceNeutralBar());
            controlsManager->UpdateGameControls(forceNeutral);
            if (followCam)
                followCam->UpdateCamera(kiteSurfManager->GetKiteData(), controlsManager->GetHorizonTilt());
            if (uiManagerInGame)
                uiManagerInGame->UpdateIngameOSD(
                    controlsManager->GameControllerData(), kiteSurfManager->GroundSpeed(),
                    kiteSurfManager->CurrentActionState(), kiteSurfManager->GetJumpData());
            break;
        }
        case UpdateState::LateFramePass:
            kiteSurfManager->LateUpdateKiteSurfer(gameTimer);
            if (kiteCam) kiteCam->UpdateKiteCam();
            if (mCurrentChallenge && mCurrentChallenge->ChallengeSessionInProgress() && replayManager &&
                replayManager->AllReplayData()) {
                kiteSurfManager->PopulateReplayData(replayManager->CharacterDataFrameReference(),
                                                    replayManager->KiteDataFrameReference(),
                                                    replayManager->AnimDataFrameReference());
                replayManager->SaveReplayData(gameTimer, controlsManager->GameControllerData());
            }
            break;
    }
}

void ChallengeManager::Cleanup() {
    if (!mCurrentChallenge) return;
    mCurrentChallenge->Cleanup();
    GetGameObject().GetScene().Destroy(&mCurrentChallenge->GetGameObject());
    mCurrentChallenge.Reset();
}

void ChallengeManager::PauseChallenge() {
    if (mCurrentChallenge) mCurrentChallenge->PauseChallengeState();
}
void ChallengeManager::UnpauseChallenge() {
    if (mCurrentChallenge) mCurrentChallenge->UnpauseChallengeState();
}
void ChallengeManager::RestartChallenge() {
    if (mCurrentChallenge) mCurrentChallenge->RestartChallenge();
}
void ChallengeManager::QuitChallenge() {
    if (mCurrentChallenge) mCurrentChallenge->QuitChallenge();
}
void ChallengeManager::HideChallengeUIImmediate() {
    if (mCurrentChallenge) mCurrentChallenge->HideUIImmediate();
}
void ChallengeManager::ShowChallengeUIImmediate() {
    if (mCurrentChallenge) mCurrentChallenge->ShowUIImmediate();
}

bool ChallengeManager::ChallengeInEndState() const {
    return mCurrentChallenge && mCurrentChallenge->ChallengeInEndState();
}
bool ChallengeManager::LeaveCompletedChallenge() const {
    return mCurrentChallenge && mCurrentChallenge->LeaveCompletedChallenge();
}
bool ChallengeManager::ChallengeIsRestarting() const {
    return mCurrentChallenge && mCurrentChallenge->ChallengeIsRestarting();
}
TerrainBoundary* ChallengeManager::ChallengeBoundaries() const {
    return mCurrentChallenge ? mCurrentChallenge->Boundaries() : nullptr;
}

ChallengeDescriptor ChallengeManager::CurrentChallengeDescriptor() const {
    if (mCurrentChallenge) return mCurrentChallenge->Descriptor();
    return pChallenges.empty() ? ChallengeDescriptor{} : pChallenges.front();
}
