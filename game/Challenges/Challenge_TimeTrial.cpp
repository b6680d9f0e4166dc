/*
 * Runs a race through a course of gates. Setup asks CourseFor for the positions, then places the
 * finish line and the gates, which get consecutive IDs. While the challenge runs, each collision
 * with the gate whose ID equals mCurrentGate moves the index on, and NextTarget turns that index
 * into the transform the markers lead to. Passing the last gate sets mFinishLineEndsChallenge, and
 * the stopwatch then decides the result. Cleanup destroys whatever setup placed, together with the
 * gate root.
 */
#include "game/Challenges/Challenge_TimeTrial.h"

#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "game/Challenges/TimeTrialGate.h"
#include "game/Challenges/VZLChallenge_UI.h"
#include "game/KiteSurf/KiteSurfManager.h"
#include "game/KiteSurf/ScoreKeeper.h"
#include "game/QVA/QVAMeshCombinerAllChildren.h"
#include "game/QVA/QVAObjectMarker.h"
#include "game/QVA/QVAOffscreenMarker.h"
#include "game/Shared/Constants.h"
#include "game/Shared/Pallix.h"
#include "game/Terrain/LocationManager.h"
#include "game/Terrain/TerrainManager.h"

namespace {
constexpr float cFinishLineYaw = 90.0f;  // degrees about the world's vertical
}  // namespace

void Challenge_TimeTrial::InitialiseKind(TerrainManager* terrainManager) {
    const TimeTrialCourse course = CourseFor(terrainManager);
    eng::Transform* root = pGateRoot ? &pGateRoot->GetTransform() : &GetTransform();
    // The finish line is placed before the gates because the last gate's arrows and, on a course
    // without gates, the markers need its transform.
    mFinishLine = eng::Templates::Instantiate(GetGameObject().GetScene(), pFinishLinePrefab, root);
    if (eng::GameObject* line = mFinishLine.Get())
        line->GetTransform().SetPositionAndRotation(course.finish,
                                                    eng::Quaternion::Euler(0.0f, cFinishLineYaw, 0.0f));
    else
        eng::log::Error("challenge", "Time trial has no finish line");
    InitialiseTimeTrialGates(course.gates);
    // Open only once every gate is passed: at once for a course without gates.
    mFinishLineEndsChallenge = mGates.empty();
}

TimeTrialCourse Challenge_TimeTrial::CourseFor(TerrainManager* terrainManager) const {
    if (pCourse) return pCourse(mDescriptor.challengeID);
    // The location lays the course for the challenge, turned for its wind.
    TimeTrialCourse course;
    // Without a terrain manager the course stays empty, and a course without gates leaves the
    // finish open from the start.
    if (terrainManager) {
        course.gates = terrainManager->GetTimeTrialGatePositions(mDescriptor.challengeID);
        course.finish = terrainManager->GetKitesurferChallengeEndPoint(mDescriptor.challengeID);
    }
    return course;
}

// Works in two passes: the first places the gates, the second turns their arrows, since a gate can
// only point at a successor that already exists. With three gates, 0 points to 1, 1 to 2, and 2 to
// the finish line.
void Challenge_TimeTrial::InitialiseTimeTrialGates(const std::vector<eng::Vector3>& positions) {
    eng::Scene& scene = GetGameObject().GetScene();
    eng::Transform* root = pGateRoot ? &pGateRoot->GetTransform() : &GetTransform();
    for (size_t i = 0; i < positions.size(); ++i) {
        eng::GameObject* obj = eng::Templates::Instantiate(scene, pTimeTrialGate, root);
        TimeTrialGate* gate = obj ? obj->GetComponent<TimeTrialGate>() : nullptr;
        if (!gate) {
            eng::log::Error("challenge", "Time trial gate template has no gate");
            // An instance without the gate component is removed at once, so it doesn't stay in the
            // scene as an obstacle no ID belongs to.
            if (obj) scene.DestroyImmediate(obj);
            continue;
        }
        obj->GetTransform().SetPosition(positions[i]);
        // The ID is the gate's place in mGates, not the position index i. If position 1 of three
        // is skipped, positions 0 and 2 get IDs 0 and 1, so mCurrentGate can still count through
        // without a gap.
        gate->SetGateID(static_cast<int>(mGates.size()));
        mGates.emplace_back(gate);
    }
    if (mGates.empty()) eng::log::Error("challenge", "Time trial course has no gates: the finish is open");
    eng::Transform* finish = mFinishLine ? &mFinishLine->GetTransform() : nullptr;
    for (size_t i = 0; i < mGates.size(); ++i)
        mGates[i]->PointArrowsToTarget(i + 1 < mGates.size() ? &mGates[i + 1]->GetTransform() : finish);

    mCurrentGate = 0;
    eng::Transform* rider = mKiteSurfManager ? &mKiteSurfManager->RiderTransform() : nullptr;
    if (eng::Transform* target = NextTarget()) {
        InitialiseOffscreenMarker(target, rider);
        InitialiseObjectMarker(target, rider);
    }
    // Combining comes last, once the gates stand in place and their arrows are turned.
    if (QVAMeshCombinerAllChildren* combiner = pGateRoot.Get()) combiner->CombineMeshes();
}

eng::Transform* Challenge_TimeTrial::NextTarget() const {
    if (mCurrentGate >= 0 && static_cast<size_t>(mCurrentGate) < mGates.size()) {
        TimeTrialGate* gate = mGates[static_cast<size_t>(mCurrentGate)].Get();
        // A gate that no longer exists gives null here; the finish is not used in its place.
        return gate ? &gate->GetTransform() : nullptr;
    }
    return mFinishLine ? &mFinishLine->GetTransform() : nullptr;
}

// Hands the current target to both markers. With show false their visibility is left as it is.
void Challenge_TimeTrial::AimMarkers(bool show) {
    eng::Transform* target = NextTarget();
    if (QVAOffscreenMarker* marker = mOffscreenMarker.Get()) marker->SetTarget(target);
    if (QVAObjectMarker* marker = mObjectMarker.Get()) marker->SetObjectToMark(target);
    if (show) ShowMarkers(true);
}

void Challenge_TimeTrial::StartAtFirstGate() {
    mCurrentGate = 0;
    mFinishLineEndsChallenge = mGates.empty();
}

void Challenge_TimeTrial::EnterEntry() {
    VZLChallenge::EnterEntry();
    // Closes the finish again if an earlier run opened it.
    mFinishLineEndsChallenge = mGates.empty();
}

void Challenge_TimeTrial::EnterChallenge() {
    VZLChallenge::EnterChallenge();
    // Progress is reset before the markers are aimed, because NextTarget reads mCurrentGate.
    StartAtFirstGate();
    AimMarkers(true);
}

void Challenge_TimeTrial::ExitChallenge() {
    VZLChallenge::ExitChallenge();
    ShowMarkers(false);
}

// The base class handles every collision first; gates count only while the challenge itself is
// running. With three gates and mCurrentGate at 1, touching gate 0 or 2 changes nothing, while
// touching gate 1 moves the index to 2. Touching gate 2 then makes it 3, the gate count, and the
// finish opens.
void Challenge_TimeTrial::HandleCharacterCollisionWithTerrain(const eng::Collider& collider) {
    VZLChallenge::HandleCharacterCollisionWithTerrain(collider);
    if (mState != ChallengeState::Challenge) return;
    const eng::GameObject& other = collider.GetGameObject();
    if (other.Tag() != Constants::TAG_TERRAIN_TIME_TRIAL_GATE &&
        other.Tag() != Constants::TAG_TERRAIN_TIME_TRIAL_GATE_BUOY)
        return;
    // Out of order, or passed again: nothing.
    const TimeTrialGate* gate = other.GetComponent<TimeTrialGate>();
    if (!gate || gate->GateID() != mCurrentGate) return;
    ++mCurrentGate;
    // The markers were shown on entering the challenge, so they only need a new target.
    AimMarkers(false);
    if (static_cast<size_t>(mCurrentGate) >= mGates.size()) mFinishLineEndsChallenge = true;
}

void Challenge_TimeTrial::EnterChallengeEnd() {
    VZLChallenge::EnterChallengeEnd();
    const VZLChallenge_UI* ui = pUIManager.Get();
    // The cast drops the fraction before the comparison: 59.9 s counts as 59 and passes a one-star
    // limit of 59.
    const int time = static_cast<int>(ui ? ui->GetStopwatchTime() : 0.0f);
    JudgeRun(time <= mDescriptor.oneStarPtsOrSecs, 0, 0, time, true);
}

void Challenge_TimeTrial::Cleanup() {
    VZLChallenge::Cleanup();
    eng::Scene& scene = GetGameObject().GetScene();
    if (eng::GameObject* line = mFinishLine.Get()) scene.DestroyImmediate(line);
    mFinishLine.Reset();
    // Gates and finish line are destroyed one by one because without a gate root they hang under
    // the challenge's own transform, where destroying the root would not reach them.
    for (const eng::Ref<TimeTrialGate>& gate : mGates)
        if (TimeTrialGate* g = gate.Get()) scene.DestroyImmediate(&g->GetGameObject());
    mGates.clear();
    mGates.shrink_to_fit();
    if (QVAMeshCombinerAllChildren* root = pGateRoot.Get()) scene.DestroyImmediate(&root->GetGameObject());
    pGateRoot.Reset();
}
