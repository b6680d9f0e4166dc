#pragma once
// The data of one loaded location, on the root of its template: start points per lesson, per
// free-ride wind direction and per challenge, the riding-area boundary, and the turning to the wind.
// The look and vegetation detail fill in with the world's own work.
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/Types/ChallengeID.h"
#include "game/Types/GameEnums.h"
#include "game/Types/TutorialType.h"

class GameParameters;
class Kicker;
class KickerManager;
class TerrainBoundary;

struct LocationTutorialDescriptor {
    TutorialType tutorialID = TutorialType::None;  // not consulted: the list position is the lesson
    eng::Ref<eng::GameObject> riderStartLocator;
};

struct LocationFreerideDescriptor {
    WindDirection windDirection = WindDirection::N;
    eng::Ref<eng::GameObject> riderStartLocator;
};

struct LocationChallengeDescriptor {
    ChallengeID challengeID = ChallengeID::ChallengeNone;  // not consulted: the list position is the id
    eng::Ref<eng::GameObject> riderStartLocator;
    eng::Ref<eng::GameObject> riderEndLocator;
};

class LocationManager : public eng::Component {
public:
    float pRotationForNorth = 0.0f;  // degrees, the location's yaw for a north wind
    std::vector<LocationTutorialDescriptor> pTutorialDescriptors;
    std::vector<LocationFreerideDescriptor> pFreerideDescriptors;
    std::vector<LocationChallengeDescriptor> pChallengeDesciptors;
    eng::Ref<TerrainBoundary> pTerrainBoundary;
    // The location's ramp managers; the first entry (which may be empty) answers the sea surface.
    std::vector<eng::Ref<KickerManager>> pKickerManagers;

    // Turns the location so the session's wind blows toward world +z: yaw = pRotationForNorth - 45 x
    // the wind direction's value (degrees).
    void InitialiseLocationForWind(WindDirection windDirection);
    void SetWeatherTime(WeatherTime weatherTime) { mWeatherTime = weatherTime; }
    WeatherTime CurrentWeatherTime() const { return mWeatherTime; }
    void SetLODLevelForCameraPosition(eng::Vector3 /*camPos*/) {}
    void UpdateKickers(float /*currentGameTime*/) {}

    // The world position of the rider's start locator for the settings' mode; zero (logged) when
    // there is none.
    eng::Vector3 GetKitesurferStartPosition(const GameParameters& gameParameters) const;
    TerrainBoundary* Boundaries() const { return pTerrainBoundary.Get(); }
    eng::Vector3 PositionAndNormalOfSeaFloor(eng::Vector3 point, eng::Vector3& pointNormal,
                                             Kicker*& onKicker) const;

private:
    WeatherTime mWeatherTime = WeatherTime::Patchy;
};
