#pragma once
// Owns the riding locations: makes the location a session rides in (turned to the wind, dressed for
// its weather) or the menu backdrop, removes them, answers where the rider starts, and plays the
// camera fly-ins that open a session. One component in the main scene for the whole run.
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/Terrain/LocationSettings.h"
#include "game/Types/ChallengeID.h"
#include "game/Types/GameEnums.h"

namespace eng {
class BoxCollider;
class CameraPath;
class Collider;
class Transform;
}  // namespace eng

class GameParameters;
class Kicker;
class LocationManager;
class TerrainBoundary;

class TerrainManager : public eng::Component {
public:
    std::vector<LocationSettings> pLocations;  // indexed by Location; entry 0 is the menu backdrop

    const std::vector<LocationSettings>& Locations() const { return pLocations; }

    // The menu backdrop (entry 0) under this object, with the given look.
    void LoadUILocation(WeatherTime weatherTime);
    void RemoveUILocation() { RemoveCurrentLocation(); }
    // The riding location, turned to the wind, with its look; its land colliders are gathered.
    void LoadLocation(::Location location, WindDirection windDirection, GameMode gameMode,
                      WeatherTime weatherTime, bool onBeach, ChallengeID challengeID);
    void RemoveCurrentLocation();
    bool HasLocation() const { return static_cast<bool>(mLocationObj); }
    ::Location CurrentLocation() const { return mCurrentLocation; }

    // The location's fixed conditions for the settings' lesson or challenge.
    WindDirection TodaysWindDirectionForLocation(::Location location,
                                                 const GameParameters& gameParameters) const;
    WindSpeed TodaysWindSpeedForLocation(::Location location, const GameParameters& gameParameters) const;
    WeatherTime TodaysWeatherTimeForLocation(::Location location, const GameParameters& gameParameters) const;

    eng::Vector3 GetKitesurferStartPosition(const GameParameters& gameParameters) const;
    TerrainBoundary* Boundaries() const;
    const std::vector<eng::Collider*>& TerrainColliders() const { return mTerrainColliders; }
    // The loaded location's course for a challenge; without a location: no zone, zero, no gates.
    eng::BoxCollider* GetCompZoneChallengeBoundary(ChallengeID challengeID) const;
    eng::Vector3 GetKitesurferChallengeEndPoint(ChallengeID challengeID) const;
    std::vector<eng::Vector3> GetTimeTrialGatePositions(ChallengeID challengeID) const;

    // Once per frame of the fly-ins, the ride and the replay.
    void UpdateTerrain(float currentGameTime, eng::Vector3 camPos);
    // The riding surface under a world point. Without a loaded location the point comes back as it
    // is, the normal straight up and no ramp; with one, the location answers.
    eng::Vector3 PositionAndNormalOfSeaFloor(eng::Vector3 point, eng::Vector3& pointNormal,
                                             Kicker*& onKicker) const;
    // The loaded location (null: none); loading sets it, tests may set one of their own.
    void SetLocationManager(LocationManager* location);
    LocationManager* GetLocationManager() const { return mLocationManager.Get(); }

    // --- Fly-ins ---
    void InitialiseFlyins(eng::Vector3 cameraOffset) { mCameraOffset = cameraOffset; }
    void PlayNextFlyIn(eng::Transform& cameraTransform, eng::Transform& kiteSurferTransform);
    // True once the last fly-in has ended; false while paused or playing, and when it starts the next.
    bool FlyInsCompleted(eng::Transform& cameraTransform, eng::Transform& kiteSurferTransform);
    void SkipToEndOfFlyIns(eng::Transform& cameraTransform, eng::Transform& kiteSurferTransform);
    bool IsFinalFlyIn() const;
    void PauseCurrentFlyIn();
    void UnPauseCurrentFlyIn();
    int FlyInIndex() const { return mFlyInIdx; }

private:
    const LocationSettings* Record(::Location location) const;  // null (logged) without one
    void StopCurrentFlyIn();
    eng::CameraPath* CurrentFlyInPath() const;

    std::vector<eng::Collider*> mTerrainColliders;  // land colliders of the loaded location
    eng::Vector3 mCameraOffset;                     // where fly-in paths are placed
    ::Location mCurrentLocation = ::Location::UI;
    eng::Ref<eng::GameObject> mLocationObj;       // the made location or backdrop
    eng::Ref<eng::GameObject> mLocationFlyInObj;  // the camera path being played
    int mFlyInIdx = 0;                            // next fly-in to start
    bool mFlyInPaused = false;
    eng::Ref<LocationManager> mLocationManager;
};
