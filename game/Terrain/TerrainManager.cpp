/*
 * Loads one location at a time from its settings record, answers questions about it and runs its
 * camera fly-ins. A load instantiates the record's template under this object and keeps its
 * LocationManager, to which the position, boundary, kicker and sea floor calls are forwarded, with
 * a fallback when there is none. Loading overwrites the held references without destroying the old
 * object, so RemoveCurrentLocation has to come first when a location is in place. Fly-ins share
 * mFlyInIdx, the index of the next one to play: PlayNextFlyIn starts one and FlyInsCompleted, when
 * polled, moves on to the next.
 */
#include "game/Terrain/TerrainManager.h"

#include "engine/core/Log.h"
#include "engine/paths/CameraPath.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "game/Shared/Constants.h"
#include "game/Terrain/LocationManager.h"
#include "game/Terrain/TerrainBoundary.h"
#include "game/Terrain/WeatherTimeLight.h"
#include "game/Types/GameParameters.h"

namespace {
// The renderer has one sun: the location's own light while it is loaded.
void TakeSunFrom(LocationManager* location) {
    // Without a location or a light the sun is set to null, so the renderer does not keep the
    // previous location's light.
    WeatherTimeLight* light = location ? location->pTerrainLight.Get() : nullptr;
    eng::RenderSettings::SetSun(light ? light->GetLight() : nullptr);
}
}  // namespace

// The enum value is the index into pLocations: with three records, 0 to 2 are found, while -1 or 3
// logs an error and gives null. The result points into pLocations, so it holds only while that
// container is unchanged.
const LocationSettings* TerrainManager::Record(::Location location) const {
    const int i = static_cast<int>(location);
    if (i >= 0 && static_cast<size_t>(i) < pLocations.size()) return &pLocations[static_cast<size_t>(i)];
    eng::log::Error("terrain", "Location has no record in the terrain manager");
    return nullptr;
}

// Sets only the weather and the sun: wind, boundary, kickers, land colliders and the fly-in index
// are not touched here.
void TerrainManager::LoadUILocation(WeatherTime weatherTime) {
    mCurrentLocation = ::Location::UI;
    const LocationSettings* record = Record(::Location::UI);
    if (!record) return;
    eng::GameObject* obj = eng::Templates::Instantiate(record->GetLocationPrefab(), &GetTransform());
    mLocationObj = obj;
    mLocationManager = obj ? obj->GetComponent<LocationManager>() : nullptr;
    if (mLocationManager) mLocationManager->SetWeatherTime(weatherTime);
    TakeSunFrom(mLocationManager.Get());
}

void TerrainManager::LoadLocation(::Location location, WindDirection windDirection, GameMode /*gameMode*/,
                                  WeatherTime weatherTime, bool /*onBeach*/, ChallengeID /*challengeID*/) {
    mFlyInIdx = 0;
    // Stored before the lookup, because the fly-in methods find their record again through
    // mCurrentLocation.
    mCurrentLocation = location;
    mTerrainColliders.clear();
    const LocationSettings* record = Record(location);
    if (!record) return;
    eng::GameObject* obj = eng::Templates::Instantiate(record->GetLocationPrefab(), &GetTransform());
    mLocationObj = obj;
    mLocationManager = obj ? obj->GetComponent<LocationManager>() : nullptr;
    if (!mLocationManager) {
        eng::log::Error("terrain", "Location template has no LocationManager");
        return;
    }
    mLocationManager->InitialiseLocationForWind(windDirection);
    if (TerrainBoundary* boundary = mLocationManager->Boundaries())
        boundary->SetOriginSizeAndSpacing(boundary->pBoundarySize, boundary->pInnerBoundarySpacing,
                                          boundary->pOuterBoundarySpacing);
    mLocationManager->SetWeatherTime(weatherTime);
    TakeSunFrom(mLocationManager.Get());
    mLocationManager->InitialiseLocationKickers();
    // Land colliders, gathered once: active ones only, in hierarchy order.
    for (eng::Collider* c : obj->GetComponentsInChildren<eng::Collider>())
        if (c->IsActiveAndEnabled() && c->GetGameObject().CompareTag(Constants::TAG_TERRAIN_LAND))
            mTerrainColliders.push_back(c);
}

void TerrainManager::RemoveCurrentLocation() {
    // The fly-in hangs under this manager and not under the location, so destroying the location
    // would leave it behind.
    StopCurrentFlyIn();
    if (mLocationObj) GetGameObject().GetScene().Destroy(mLocationObj.Get());
    mLocationObj.Reset();
    mLocationManager.Reset();
    mTerrainColliders.clear();
    eng::RenderSettings::SetSun(nullptr);
}

// Reads the settings record, so the location need not be loaded; without a record the default
// WeatherConditions value is returned.
WindDirection TerrainManager::TodaysWindDirectionForLocation(::Location location,
                                                             const GameParameters& gameParameters) const {
    const LocationSettings* record = Record(location);
    return record ? record->GetWindDirection(gameParameters) : WeatherConditions{}.windDirection;
}

WindSpeed TerrainManager::TodaysWindSpeedForLocation(::Location location,
                                                     const GameParameters& gameParameters) const {
    const LocationSettings* record = Record(location);
    return record ? record->GetWindSpeed(gameParameters) : WeatherConditions{}.windSpeed;
}

WeatherTime TerrainManager::TodaysWeatherTimeForLocation(::Location location,
                                                         const GameParameters& gameParameters) const {
    const LocationSettings* record = Record(location);
    return record ? record->GetWeatherTime(gameParameters) : WeatherConditions{}.weatherTime;
}

eng::Vector3 TerrainManager::GetKitesurferStartPosition(const GameParameters& gameParameters) const {
    if (!mLocationManager) {
        eng::log::Error("terrain", "No location loaded to start the rider in");
        return eng::Vector3::Zero();
    }
    return mLocationManager->GetKitesurferStartPosition(gameParameters);
}

eng::BoxCollider* TerrainManager::GetCompZoneChallengeBoundary(ChallengeID challengeID) const {
    return mLocationManager ? mLocationManager->GetCompZoneChallengeBoundary(challengeID) : nullptr;
}

// With no location loaded this gives zero without logging, which a caller cannot tell from an end
// point at the origin.
eng::Vector3 TerrainManager::GetKitesurferChallengeEndPoint(ChallengeID challengeID) const {
    return mLocationManager ? mLocationManager->GetKitesurferChallengeEndPoint(challengeID)
                            : eng::Vector3::Zero();
}

std::vector<eng::Vector3> TerrainManager::GetTimeTrialGatePositions(ChallengeID challengeID) const {
    return mLocationManager ? mLocationManager->GetTimeTrialGatePositions(challengeID)
                            : std::vector<eng::Vector3>{};
}

TerrainBoundary* TerrainManager::Boundaries() const {
    return mLocationManager ? mLocationManager->Boundaries() : nullptr;
}

void TerrainManager::UpdateTerrain(float currentGameTime, eng::Vector3 camPos) {
    if (!mLocationManager) return;
    mLocationManager->SetLODLevelForCameraPosition(camPos);
    mLocationManager->UpdateKickers(currentGameTime);
}

eng::Vector3 TerrainManager::PositionAndNormalOfSeaFloor(eng::Vector3 point, eng::Vector3& pointNormal,
                                                         Kicker*& onKicker) const {
    // Both outputs are set before the lookup, so with no location the caller gets flat ground at
    // its own point: (5, 2, 7) comes back unchanged, with an upward normal and no kicker.
    onKicker = nullptr;
    pointNormal = eng::Vector3::Up();
    if (const LocationManager* location = mLocationManager.Get())
        return location->PositionAndNormalOfSeaFloor(point, pointNormal, onKicker);
    return point;
}

// Swaps only the reference: mLocationObj, the sun and the land colliders still belong to whatever
// was loaded before.
void TerrainManager::SetLocationManager(LocationManager* location) {
    mLocationManager = location;
}

eng::CameraPath* TerrainManager::CurrentFlyInPath() const {
    return mLocationFlyInObj ? mLocationFlyInObj->GetComponent<eng::CameraPath>() : nullptr;
}

void TerrainManager::PlayNextFlyIn(eng::Transform& cameraTransform, eng::Transform& kiteSurferTransform) {
    const LocationSettings* record = Record(mCurrentLocation);
    if (eng::Camera* camera = cameraTransform.GetGameObject().GetComponent<eng::Camera>())
        camera->SetFieldOfView(Constants::CAMERA_DEFAULT_FOV);
    cameraTransform.SetPositionAndRotation(eng::Vector3::Zero(), eng::Quaternion::Identity());
    StopCurrentFlyIn();
    if (record) {
        eng::GameObject* path =
            eng::Templates::Instantiate(record->GetLocationFlyInResourceName(mFlyInIdx), &GetTransform());
        // mCameraOffset is used as the position itself, not added to this object's position; only
        // the rotation comes from here.
        if (path) path->GetTransform().SetPositionAndRotation(mCameraOffset, GetTransform().Rotation());
        mLocationFlyInObj = path;
    }
    // Advances even when no path could be made, so FlyInsCompleted goes on to the next index
    // instead of retrying the same one. While fly-in 0 plays, the index is already 1.
    ++mFlyInIdx;
    if (eng::CameraPath* animator = CurrentFlyInPath()) {
        animator->SetAnimatedObject(&cameraTransform);
        animator->SetLookTarget(&kiteSurferTransform);
        animator->Initialise();
        animator->Play();
    }
    // A pause left over from an earlier fly-in would keep FlyInsCompleted at false after this one
    // ended.
    mFlyInPaused = false;
}

// Meant for polling, as it also starts the next fly-in. With two fly-ins, the end of the first
// finds index 1, plays it and returns false; the end of the second finds index 2 and returns true.
bool TerrainManager::FlyInsCompleted(eng::Transform& cameraTransform, eng::Transform& kiteSurferTransform) {
    if (mFlyInPaused) return false;
    if (eng::CameraPath* animator = CurrentFlyInPath(); animator && animator->IsPlaying()) return false;
    StopCurrentFlyIn();
    const LocationSettings* record = Record(mCurrentLocation);
    if (!record || mFlyInIdx >= record->GetFlyInCount()) return true;
    PlayNextFlyIn(cameraTransform, kiteSurferTransform);
    return false;
}

void TerrainManager::SkipToEndOfFlyIns(eng::Transform& cameraTransform, eng::Transform& kiteSurferTransform) {
    const LocationSettings* record = Record(mCurrentLocation);
    // Once the last fly-in has started the index equals the count, so it plays on without a
    // restart. A count of zero also leaves here, which keeps the index below from becoming -1.
    if (!record || mFlyInIdx >= record->GetFlyInCount()) return;
    StopCurrentFlyIn();
    mFlyInIdx = record->GetFlyInCount() - 1;
    PlayNextFlyIn(cameraTransform, kiteSurferTransform);
}

// Stays true after the last fly-in has ended, since the index does not move again until a new load
// or another play.
bool TerrainManager::IsFinalFlyIn() const {
    const LocationSettings* record = Record(mCurrentLocation);
    return record && mFlyInIdx == record->GetFlyInCount();
}

void TerrainManager::PauseCurrentFlyIn() {
    // The flag is needed besides the path's own pause: a paused path might not count as playing,
    // and FlyInsCompleted would then discard it.
    mFlyInPaused = true;
    if (eng::CameraPath* animator = CurrentFlyInPath()) animator->Pause();
}

void TerrainManager::UnPauseCurrentFlyIn() {
    // Only a path that was paused resumes: one that ended before the pause took hold stays ended,
    // as Play would run a finished path again from its start.
    if (eng::CameraPath* animator = CurrentFlyInPath(); animator && animator->IsPaused()) animator->Play();
    mFlyInPaused = false;
}

void TerrainManager::StopCurrentFlyIn() {
    if (!mLocationFlyInObj) return;
    if (eng::CameraPath* animator = CurrentFlyInPath()) animator->Stop();
    GetGameObject().GetScene().Destroy(mLocationFlyInObj.Get());
    // Cleared at once so that CurrentFlyInPath gives null and a second stop does nothing; the
    // index and the pause flag stay as they are.
    mLocationFlyInObj.Reset();
}
