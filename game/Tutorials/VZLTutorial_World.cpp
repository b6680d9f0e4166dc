// The lesson base's world objects and camera: the kite tracers, the markers, the riding-area
// boundary, and the camera-path cutscenes with the camera pose they start from.
#include "engine/paths/CameraPath.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/Cameras/FollowCam.h"
#include "game/QVA/QVAObjectMarker.h"
#include "game/QVA/QVAOffscreenMarker.h"
#include "game/Terrain/TerrainBoundary.h"
#include "game/Tutorials/KiteTracer.h"
#include "game/Tutorials/VZLTutorial.h"

// The first successful call fixes the pose and later ones change nothing, so restarts and
// cutscenes share one starting point. It must come before InitiliaseCutscene, which places the
// path at the stored position.
void VZLTutorial::InitialiseCutsceneCamera() {
    if (mCutsceneCameraInitialised || !mFollowCam) return;
    const eng::Transform& camera = mFollowCam->GetGameObject().GetTransform();
    mCutsceneCameraPosition = camera.Position();
    mCutsceneCameraRotation = camera.Rotation();
    mCutsceneCameraInitialised = true;
}

void VZLTutorial::ResetCameraOnRestart() {
    if (!mFollowCam) return;
    // The lens is reset even when no pose has been captured yet.
    if (eng::Camera* camera = mFollowCam->GetGameObject().GetComponent<eng::Camera>())
        camera->SetFieldOfView(FollowCam::cFieldOfView);
    if (!mCutsceneCameraInitialised) return;
    eng::Transform& camera = mFollowCam->GetGameObject().GetTransform();
    camera.SetPosition(mCutsceneCameraPosition);
    camera.SetRotation(mCutsceneCameraRotation);
}

// Ages the tracers, then carries them with the camera if they live in its space. A pause stops
// only the ageing.
void VZLTutorial::UpdateKiteTracers(float frameTime) {
    if (!mPauseKiteTracers) {
        // Walks backwards because erasing shifts the later entries down: with three tracers,
        // removing index 1 moves the old index 2 there, and that one has already been handled.
        for (size_t i = mKiteTracers.size(); i-- > 0;) {
            KiteTracer* tracer = mKiteTracers[i].Get();
            if (tracer) tracer->SetTimeToLive(tracer->TimeToLive() - frameTime);
            // Zero still counts as alive; the tracer goes once its time is below it, as when 0.01
            // s is left and the frame takes 0.02 s. Entries whose object is already gone are
            // erased too.
            if (tracer && tracer->TimeToLive() >= 0.0f) continue;
            if (tracer) GetGameObject().GetScene().Destroy(&tracer->GetGameObject());
            mKiteTracers.erase(mKiteTracers.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    if (!mKiteTracersInLocalSpace) return;
    const eng::Camera* camera = eng::Camera::Main();
    if (!camera) return;
    const eng::Vector3 cameraPosition = camera->GetGameObject().GetTransform().Position();
    // Adding the camera's movement keeps each tracer at the same offset from it. The last position
    // is renewed here only while this mode is on, so it needs a current value when the mode
    // starts, or the first step covers all the distance in between.
    const eng::Vector3 moved = cameraPosition - mLastCameraPosition;
    for (const eng::Ref<KiteTracer>& tracer : mKiteTracers)
        if (KiteTracer* t = tracer.Get()) t->GetTransform().SetPosition(t->GetTransform().Position() + moved);
    mLastCameraPosition = cameraPosition;
}

void VZLTutorial::AddKiteTracer(eng::Vector3 harness, eng::Vector3 kite, eng::Quaternion kiteRotation,
                                float frameTime) {
    mKiteTracerTime += frameTime;
    // The interval must be exceeded, not just reached. With 0.1 s and frames of 0.04 s, the third
    // call holds 0.12 s and makes a tracer.
    if (!(mKiteTracerTime > pKiteTracerInterval) || pKiteTracerPrefab.empty()) return;
    // Half a metre past the kite along its lines and 1.5 m ahead of its nose. With the harness at
    // the origin and an unrotated kite at x = 20, that is x = 20.5 plus 1.5 along forward.
    const eng::Vector3 position =
        kite + 0.5f * (kite - harness).Normalized() + 1.5f * (kiteRotation * eng::Vector3::Forward());
    KiteTracer* tracer = MakeUnderLesson<KiteTracer>(pKiteTracerPrefab, "Kite tracer template has no tracer");
    if (!tracer) {
        pKiteTracerPrefab.clear();  // one line, not one a frame
        return;
    }
    tracer->GetTransform().SetPosition(position);
    tracer->SetTimeToLive(pTracerLifespan);
    mKiteTracers.push_back(tracer);
    // Reset to zero without carrying the excess over, so a long frame leaves one tracer and not a
    // burst.
    mKiteTracerTime = 0.0f;
}

void VZLTutorial::InitialiseOffscreenMarker(eng::Transform* target, eng::Transform* origin) {
    mOffscreenMarker = MakeUnderLesson<QVAOffscreenMarker>(pOffscreenMarkerPrefab,
                                                           "Off-screen marker template has no marker");
    // When no marker could be made the reference is null, and the lesson runs on without one.
    if (QVAOffscreenMarker* marker = mOffscreenMarker.Get()) {
        marker->SetTarget(target);
        marker->SetOrigin(origin);
    }
}

void VZLTutorial::InitialiseObjectMarker(eng::Transform* objectToMark, eng::Transform* origin) {
    mObjectMarker =
        MakeUnderLesson<QVAObjectMarker>(pObjectMarkerPrefab, "Object marker template has no marker");
    if (QVAObjectMarker* marker = mObjectMarker.Get()) marker->Initialise(objectToMark, origin);
}

void VZLTutorial::InitialiseBoundaryAtPositionWithSizeAndSpacing(eng::Vector3 position, eng::Vector3 sizeXZ,
                                                                 float innerToMiddle, float middleToOuter) {
    // One boundary a session: a lesson that resets it per leg moves the same boxes.
    if (!mTerrainBoundaries)
        mTerrainBoundaries =
            MakeUnderLesson<TerrainBoundary>(pTerrainBoundaryPrefab, "Boundary template has no boundary");
    // Without a usable template the boundary is created in code, so the placing below has an
    // object to work on.
    if (!mTerrainBoundaries)
        mTerrainBoundaries = TerrainBoundary::Create(GetGameObject().GetScene(), &GetTransform());
    mTerrainBoundaries->InitialiseAtPositionWithSizeAndSpacing(position, sizeXZ, innerToMiddle,
                                                               middleToOuter);
}

void VZLTutorial::ClearKiteTracers() {
    // The list only refers to the tracers; the scene holds their objects, so clearing it alone
    // would leave them in view.
    for (const eng::Ref<KiteTracer>& tracer : mKiteTracers)
        if (KiteTracer* t = tracer.Get()) GetGameObject().GetScene().Destroy(&t->GetGameObject());
    mKiteTracers.clear();
}

void VZLTutorial::InitiliaseCutscene(const std::string& cutscenePrefab) {
    // Stopping first keeps at most one path alive and gives the camera back. An empty name
    // therefore just ends the current cutscene.
    StopCurrentCutscene();
    if (cutscenePrefab.empty()) return;
    mCutscene = MakeUnderLesson<eng::CameraPath>(cutscenePrefab, "Cutscene template has no camera path");
    if (eng::CameraPath* path = mCutscene.Get()) {
        // The path starts from the captured camera position but turns with the lesson, so its
        // shape follows the lesson's heading.
        path->GetTransform().SetPosition(mCutsceneCameraPosition);
        path->GetTransform().SetRotation(GetTransform().Rotation());
    }
}

void VZLTutorial::PlayCutscene() {
    eng::CameraPath* path = mCutscene.Get();
    if (!path) return;  // no path: the host keeps the camera
    mIsControllingCamera = true;
    if (mFollowCam) {
        eng::GameObject& camera = mFollowCam->GetGameObject();
        if (eng::Camera* lens = camera.GetComponent<eng::Camera>())
            lens->SetFieldOfView(FollowCam::cFieldOfView);
        // The follow camera's own pose is cleared before the path takes the transform over. The
        // animated object and look target are both set before Initialise and Play.
        camera.GetTransform().SetRotation(eng::Quaternion::Identity());
        camera.GetTransform().SetPosition(eng::Vector3::Zero());
        path->SetAnimatedObject(&camera.GetTransform());
    }
    path->SetLookTarget(nullptr);
    path->Initialise();
    path->Play();
    mCutscenePaused = false;
}

bool VZLTutorial::CutsceneFinished() const {
    const eng::CameraPath* path = mCutscene.Get();
    // Asked first, so a paused path is not taken for a finished one. No path at all counts as
    // finished, and a lesson waiting on a cutscene that could not be made moves on.
    if (mCutscenePaused) return false;
    return !path || !path->IsPlaying();
}

void VZLTutorial::PauseCurrentCutscene() {
    // Set even without a path, so CutsceneFinished answers no until UnPauseCurrentCutscene or a
    // stop clears it.
    mCutscenePaused = true;
    if (eng::CameraPath* path = mCutscene.Get()) path->Pause();
}

void VZLTutorial::UnPauseCurrentCutscene() {
    if (eng::CameraPath* path = mCutscene.Get()) path->Play();
    mCutscenePaused = false;
}

void VZLTutorial::StopCurrentCutscene() {
    mCutscenePaused = false;
    mIsControllingCamera = false;
    eng::CameraPath* path = mCutscene.Get();
    // The member is dropped before the object is destroyed; the local pointer serves the last two
    // calls.
    mCutscene = nullptr;
    if (!path) return;
    path->Stop();
    GetGameObject().GetScene().Destroy(&path->GetGameObject());
}
