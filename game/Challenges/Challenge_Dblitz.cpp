/*
 * Places a finish line at the location's end point with two markers that relate it to the rider,
 * and turns the run into a result when it ends. The state overrides call the base first and then
 * add their part. A run with mTimeRunOut set fails; any other is judged on trick points plus the
 * bonus for time left.
 */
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

void Challenge_Dblitz::InitialiseKind(TerrainManager* terrainManager) {
    InitialiseRunCountdown();
    eng::GameObject* line =
        eng::Templates::Instantiate(GetGameObject().GetScene(), pFinishLinePrefab, &GetTransform());
    // The return leaves the markers unbound and mFinishLineEndsChallenge untouched, as both need a
    // line to refer to.
    if (!line) {
        eng::log::Error("challenge", "Downwind blitz has no finish line");
        return;
    }
    mFinishLine = line;
    // Without a terrain manager the line stands at the world's origin.
    const eng::Vector3 end = terrainManager
                                 ? terrainManager->GetKitesurferChallengeEndPoint(mDescriptor.challengeID)
                                 : eng::Vector3::Zero();
    line->GetTransform().SetPosition(end);
    line->GetTransform().SetRotation(eng::Quaternion::Euler(0.0f, 90.0f, 0.0f));
    if (mKiteSurfManager) {
        InitialiseOffscreenMarker(&line->GetTransform(), &mKiteSurfManager->RiderTransform());
        InitialiseObjectMarker(&line->GetTransform(), &mKiteSurfManager->RiderTransform());
    }
    mFinishLineEndsChallenge = true;
}

void Challenge_Dblitz::Cleanup() {
    VZLChallenge::Cleanup();
    if (eng::GameObject* line = mFinishLine.Get()) GetGameObject().GetScene().DestroyImmediate(line);
    mFinishLine.Reset();
}

void Challenge_Dblitz::EnterChallenge() {
    VZLChallenge::EnterChallenge();
    ShowMarkers(true);
}

void Challenge_Dblitz::ExitChallenge() {
    VZLChallenge::ExitChallenge();
    ShowMarkers(false);
}

void Challenge_Dblitz::EnterChallengeEnd() {
    VZLChallenge::EnterChallengeEnd();
    const VZLChallenge_UI* ui = pUIManager.Get();
    // The results are filled in before the time-out check, so a failed run reports its trick
    // points with a bonus of 0.
    mResultPoints = SessionPoints();
    mResultTimeBonus = 0;
    mResultTotal = mResultPoints;
    if (mTimeRunOut) {
        FailRunOnTime();
        return;
    }
    const float secondsLeft = ui ? ui->GetCountdownTime() : 0.0f;
    // The cast drops the fraction: 12.75 seconds at a rate of 10 give 127 points.
    mResultTimeBonus = static_cast<int>(secondsLeft * pTimeBonusPerSecond);
    mResultTotal = mResultPoints + mResultTimeBonus;
    JudgeRun(mResultTotal >= mDescriptor.oneStarPtsOrSecs, mResultPoints, mResultTimeBonus, mResultTotal);
}
