#pragma once
// The data of one loaded location, on the root of its template: start points per lesson, per
// free-ride wind direction and per challenge, the riding-area boundary, the turning to the wind, the
// look for the weather and time of day, and the palm detail by the camera's distance.
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/Types/ChallengeID.h"
#include "game/Types/GameEnums.h"
#include "game/Types/TutorialType.h"

namespace eng {
class BoxCollider;
}  // namespace eng

class GameParameters;
class Kicker;
class KickerManager;
class TerrainBoundary;
class TreeBatchGroup;
class BillboardBatchGroup;
class WeatherTimeLand;
class WeatherTimeLight;
class WeatherTimeSky;
class WeatherTimeWater;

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
    std::vector<eng::Ref<eng::GameObject>> gates;  // time-trial gates, in course order
    eng::Ref<eng::BoxCollider> compZoneBoundary;   // the competition zone; its box is in local space
};

class LocationManager : public eng::Component {
public:
    float pRotationForNorth = 0.0f;  // degrees, the location's yaw for a north wind
    std::vector<LocationTutorialDescriptor> pTutorialDescriptors;
    std::vector<LocationFreerideDescriptor> pFreerideDescriptors;
    std::vector<LocationChallengeDescriptor> pChallengeDesciptors;
    std::vector<eng::Ref<TreeBatchGroup>> pTreeBatches;
    std::vector<eng::Ref<BillboardBatchGroup>> pBillboardBatches;
    eng::Ref<WeatherTimeLight> pTerrainLight;  // may be unset, as may the three below
    eng::Ref<WeatherTimeLight> pRiderLight;
    eng::Ref<WeatherTimeSky> pTerrainSky;
    eng::Ref<WeatherTimeLand> pTerrainLand;
    std::vector<eng::Ref<WeatherTimeWater>> pTerrainWater;
    // The location's ramp managers; the first entry (which may be empty) answers the sea surface.
    std::vector<eng::Ref<KickerManager>> pKickerManagers;
    float pLODDistance1 = 25.0f;  // m from the camera inside which a palm batch shows level 1, else 2
    eng::Ref<TerrainBoundary> pTerrainBoundary;

    // Turns the location so the session's wind blows toward world +z: yaw = pRotationForNorth - 45 x
    // the wind direction's value (degrees).
    void InitialiseLocationForWind(WindDirection windDirection);
    // The yaw InitialiseLocationForWind applies, without applying it.
    float RotationForWindDirection(WindDirection windDirection) const;
    // The look, in this order: palm batches, billboard batches, water, the rider's then the land's
    // light, sky, land. Each applier sets only what its tables and materials have.
    void SetWeatherTime(WeatherTime weatherTime);
    WeatherTime CurrentWeatherTime() const { return mWeatherTime; }
    // Each palm batch nearer the camera than pLODDistance1 shows level 1, the others level 2.
    void SetLODLevelForCameraPosition(eng::Vector3 camPos);
    void UpdateKickers(float /*currentGameTime*/) {}
    void InitialiseLocationKickers() {}  // no location has ramps

    // The world position of the rider's start locator for the settings' mode; zero (logged) when
    // there is none.
    eng::Vector3 GetKitesurferStartPosition(const GameParameters& gameParameters) const;
    TerrainBoundary* Boundaries() const { return pTerrainBoundary.Get(); }
    // The challenge's course. A challenge id without a descriptor gets no zone, the zero vector and
    // no gates, each logged.
    eng::BoxCollider* GetCompZoneChallengeBoundary(ChallengeID challengeID) const;
    eng::Vector3 GetKitesurferChallengeEndPoint(ChallengeID challengeID) const;
    std::vector<eng::Vector3> GetTimeTrialGatePositions(ChallengeID challengeID) const;
    eng::Vector3 PositionAndNormalOfSeaFloor(eng::Vector3 point, eng::Vector3& pointNormal,
                                             Kicker*& onKicker) const;

private:
    // The challenge's descriptor, or null when the list has no entry at its id.
    const LocationChallengeDescriptor* ChallengeDescriptorFor(ChallengeID challengeID) const;

    WeatherTime mWeatherTime = WeatherTime::Patchy;
};
