#include "game/Challenges/Challenge_Dblitz.h"

#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "game/Challenges/VZLChallenge_UI.h"
#include "game/KiteSurf/KiteSurfManager.h"
#include "game/QVA/QVAObjectMarker.h"
#include "game/QVA/QVAOffscreenMarker.h"
#include "game/Shared/Pallix.h"
#include "game/Terrain/TerrainManager.h"

void Challenge_Dblitz::Initialise(const ChallengeDescriptor& descriptor, TerrainManager* terrainManager,
                                  KiteSurfManager* kiteSurfManager, ReplayManager* replayManager,
                                  GameControlsManager* controlsManager, UIManager_InGame* uiManagerInGame) {
    VZLChallenge::Initialise(descriptor, terrainManager, kiteSurfManager, replayManager, controlsManager,
                             uiManagerInGame);
    if (VZLChallenge_UI* ui = pUIManager.Get()) {
        const Pallix* profile = Pallix::instance();
        ui->InitialiseCountdownTimer(profile && profile->ActionCameraOn());
    }
    eng::GameObject* line =
        eng::Templates::Instantiate(GetGameObject().GetScene(), pFinishLinePrefab, &GetTransform());
    if (!line) {
        eng::log::Error("challenge", "Downwind blitz has no finish line");
        return;
    }
    mFinishLine = line;
    const eng::Vector3 end = terrainManager
                                 ? terrainManager->GetKitesurferChallengeEndPoint(mDescriptor.challengeID)
                                 : eng::Vector3::Zero();
    line->GetTransform().SetPosition(end);
    line->GetTransform().SetRotation(eng::Quaternion::Euler(0.0f, 90.0f, 0.0f));
    if (kiteSurfManager) {
        InitialiseOffscreenMarker(&line->GetTransform(), &kiteSurfManager->RiderTransform());
        InitialiseObjectMarker(&line->GetTransform(), &kiteSurfManager->RiderTransform());
    }
    mFinishLineEndsChallenge = true;
}

void Challenge_Dblitz::Cleanup() {
    VZLChallenge::Cleanup();
    if (eng::GameObject* line = mFinishLine.Get()) GetGameObject().GetScene().DestroyImmediate(line);
    mFinishLine.Reset();
}

void Challenge_Dblitz::PostChallengePoints() {
    // The trick points only: the time bonus never counts toward the lifetime points.
    if (Pallix* profile = Pallix::instance()) profile->AddChallengeScores(SessionPoints());
}

void Challenge_Dblitz::EnterChallenge() {
    VZLChallenge::EnterChallenge();
    if (QVAOffscreenMarker* marker = mOffscreenMarker.Get()) marker->ShowMarker(true);
    if (QVAObjectMarker* marker = mObjectMarker.Get()) marker->ShowMarker(true);
}

void Challenge_Dblitz::ExitChallenge() {
    VZLChallenge::ExitChallenge();
    if (QVAOffscreenMarker* marker = mOffscreenMarker.Get()) marker->ShowMarker(false);
    if (QVAObjectMarker* marker = mObjectMarker.Get()) marker->ShowMarker(false);
}

void Challenge_Dblitz::EnterChallengeEnd() {
    VZLChallenge::EnterChallengeEnd();
    VZLChallenge_UI* ui = pUIManager.Get();
    const SessionStats* stats = mKiteSurfManager ? &mKiteSurfManager->GetSessionStats() : nullptr;
    const int points = SessionPoints();
    const float secondsLeft = ui ? ui->GetCountdownTime() : 0.0f;
    if (mTimeRunOut) {
        mResultPoints = points;
        mResultTimeBonus = 0;
        mResultTotal = points;
        if (ui) ui->ShowFailedPanel_Time(mDescriptor, stats);
        PostChallengeFailedTime();
        return;
    }
    const int timeBonus = static_cast<int>(secondsLeft * pTimeBonusPerSecond);
    const int total = points + timeBonus;
    mResultPoints = points;
    mResultTimeBonus = timeBonus;
    mResultTotal = total;
    if (total < mDescriptor.oneStarPtsOrSecs) {
        if (ui) ui->ShowFailedPanel_Score(mDescriptor, stats, points, timeBonus, total);
        PostChallengeFailedScore();
        return;
    }
    int stars = 0;
    int additionalStars = 0;
    const bool newRecord = PostChallengeSuccess(total, stars, additionalStars);
    if (ui)
        ui->ShowSuccessPanel(mDescriptor, stats, points, timeBonus, total, newRecord, stars, additionalStars);
    mChallengeEndedInSuccess = true;
}

void Challenge_Dblitz::ExitChallengeEnd() {
    VZLChallenge::ExitChallengeEnd();
    VZLChallenge_UI* ui = pUIManager.Get();
    if (!ui) return;
    if (mChallengeEndedInSuccess)
        ui->HideSuccessPanel();
    else if (mTimeRunOut)
        ui->HideFailedPanel_Time();
    else
        ui->HideFailedPanel_Score();
}
