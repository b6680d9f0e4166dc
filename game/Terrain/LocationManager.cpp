/*
 * Answers questions about a loaded location from its authored lists, and passes weather and detail
 * settings on to the scene parts it refers to. Lessons and challenges use their enum value as the
 * list index, while free-ride starts are found by comparing wind directions. A missing descriptor
 * is logged and answered with a neutral value. Positions are read from the locators at call time,
 * so for locators placed below this object InitialiseLocationForWind has to run first.
 */
#include "game/Terrain/LocationManager.h"

#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "game/Terrain/BillboardBatchGroup.h"
#include "game/Terrain/KickerManager.h"
#include "game/Terrain/LocationSettings.h"
#include "game/Terrain/TerrainBoundary.h"
#include "game/Terrain/TreeBatchGroup.h"
#include "game/Terrain/WeatherTimeLand.h"
#include "game/Terrain/WeatherTimeLight.h"
#include "game/Terrain/WeatherTimeSky.h"
#include "game/Terrain/WeatherTimeWater.h"
#include "game/Types/GameParameters.h"

namespace {
// An unset locator yields the world origin without a log entry, so the result looks the same as a
// locator placed there.
eng::Vector3 PositionOf(const eng::Ref<eng::GameObject>& locator) {
    return locator ? locator->GetTransform().Position() : eng::Vector3::Zero();
}
}  // namespace

// Each direction value is an eighth of a turn, so E, value 2, gives pRotationForNorth - 90.
float LocationManager::RotationForWindDirection(WindDirection windDirection) const {
    return pRotationForNorth - 45.0f * static_cast<float>(static_cast<int>(windDirection));
}

void LocationManager::InitialiseLocationForWind(WindDirection windDirection) {
    // This sets an absolute rotation, so a second call for another wind replaces the first turn;
    // pitch and roll become 0.
    GetTransform().SetRotation(eng::Quaternion::Euler(0.0f, RotationForWindDirection(windDirection), 0.0f));
}

// The new value is not compared with the old one, so a repeated call applies the look again. Unset
// parts are skipped.
void LocationManager::SetWeatherTime(WeatherTime weatherTime) {
    mWeatherTime = weatherTime;
    for (const eng::Ref<TreeBatchGroup>& palms : pTreeBatches)
        if (palms) palms->SetWeatherTime(weatherTime);
    for (const eng::Ref<BillboardBatchGroup>& shrubs : pBillboardBatches)
        if (shrubs) shrubs->SetWeatherTime(weatherTime);
    for (const eng::Ref<WeatherTimeWater>& water : pTerrainWater)
        if (water) water->SetWeatherTime(weatherTime);
    if (pRiderLight) pRiderLight->SetWeatherTime(weatherTime);
    if (pTerrainLight) pTerrainLight->SetWeatherTime(weatherTime);
    if (pTerrainSky) pTerrainSky->SetWeatherTime(weatherTime);
    if (pTerrainLand) pTerrainLand->SetWeatherTime(weatherTime);
}

void LocationManager::SetLODLevelForCameraPosition(eng::Vector3 camPos) {
    for (const eng::Ref<TreeBatchGroup>& palms : pTreeBatches) {
        if (!palms) continue;
        // The distance is measured in 3D, so the camera's height counts. A batch at exactly
        // pLODDistance1 gets level 2, and level 0 is never chosen here.
        const float distance = eng::Vector3::Distance(camPos, palms->GetTransform().Position());
        palms->SetLODLevel(distance < pLODDistance1 ? 1 : 2);
    }
}

eng::Vector3 LocationManager::GetKitesurferStartPosition(const GameParameters& gameParameters) const {
    switch (gameParameters.GameMode()) {
        case GameMode::Tutorial: {
            const int t = static_cast<int>(gameParameters.Tutorial());
            // The sign test must come before the cast to size_t, which would turn -1 into a huge
            // index.
            if (t >= 0 && static_cast<size_t>(t) < pTutorialDescriptors.size())
                return PositionOf(pTutorialDescriptors[static_cast<size_t>(t)].riderStartLocator);
            eng::log::Error("terrain", "No LocationTutorialDescriptor found for Tutorial " +
                                           TutorialTypeName(gameParameters.Tutorial()));
            return eng::Vector3::Zero();
        }
        case GameMode::Freeride:
            // The first entry with the matching wind wins, even if its locator is unset.
            for (const LocationFreerideDescriptor& d : pFreerideDescriptors)
                if (d.windDirection == gameParameters.WindDirection()) return PositionOf(d.riderStartLocator);
            eng::log::Error("terrain", "Wind direction not found for freeride positioning - " +
                                           WindDirectionName(gameParameters.WindDirection()));
            return eng::Vector3::Zero();
        case GameMode::ChallengeMode: {
            if (const LocationChallengeDescriptor* d = ChallengeDescriptorFor(gameParameters.ChallengeID()))
                return PositionOf(d->riderStartLocator);
            eng::log::Error("terrain", "No LocationChallengeDescriptor found for challengeID " +
                                           ChallengeIDName(gameParameters.ChallengeID()));
            return eng::Vector3::Zero();
        }
        default:
            eng::log::Error("terrain", "Invalid game mode when rotating terrain");
            return eng::Vector3::Zero();
    }
}

// The result points into pChallengeDesciptors, so it is valid only until that list is changed.
const LocationChallengeDescriptor* LocationManager::ChallengeDescriptorFor(ChallengeID challengeID) const {
    const int c = static_cast<int>(challengeID);
    if (c < 0 || static_cast<size_t>(c) >= pChallengeDesciptors.size()) return nullptr;
    return &pChallengeDesciptors[static_cast<size_t>(c)];
}

// Null has two causes: no descriptor, which is logged, or a descriptor whose zone is unset, which
// is not.
eng::BoxCollider* LocationManager::GetCompZoneChallengeBoundary(ChallengeID challengeID) const {
    if (const LocationChallengeDescriptor* d = ChallengeDescriptorFor(challengeID))
        return d->compZoneBoundary.Get();
    eng::log::Error("terrain",
                    "No LocationChallengeDescriptor found for challengeID " + ChallengeIDName(challengeID));
    return nullptr;
}

eng::Vector3 LocationManager::GetKitesurferChallengeEndPoint(ChallengeID challengeID) const {
    if (const LocationChallengeDescriptor* d = ChallengeDescriptorFor(challengeID))
        return PositionOf(d->riderEndLocator);
    eng::log::Error("terrain",
                    "No LocationChallengeDescriptor found for challengeID " + ChallengeIDName(challengeID));
    return eng::Vector3::Zero();
}

std::vector<eng::Vector3> LocationManager::GetTimeTrialGatePositions(ChallengeID challengeID) const {
    std::vector<eng::Vector3> positions;
    const LocationChallengeDescriptor* d = ChallengeDescriptorFor(challengeID);
    if (!d) {
        eng::log::Error("terrain", "No LocationChallengeDescriptor founfd for challengeID " +
                                       ChallengeIDName(challengeID));
        return positions;
    }
    // Having no gates is logged but does not stop the call: the caller gets an empty list, as it
    // does for an unknown challenge.
    if (d->gates.empty())
        eng::log::Error("terrain",
                        "No gates found in location for challengeID " + ChallengeIDName(challengeID));
    positions.reserve(d->gates.size());
    // An unset gate still adds a zero position, so entry i of the result remains gate i of the
    // course.
    for (const eng::Ref<eng::GameObject>& gate : d->gates) positions.push_back(PositionOf(gate));
    return positions;
}

eng::Vector3 LocationManager::PositionAndNormalOfSeaFloor(eng::Vector3 point, eng::Vector3& pointNormal,
                                                          Kicker*& onKicker) const {
    // Both outputs are set before the lookup so that the fallback path leaves them valid too. That
    // path returns the point with its own height, while a KickerManager returns height 0.
    onKicker = nullptr;
    pointNormal = eng::Vector3::Up();
    if (!pKickerManagers.empty()) {
        if (const KickerManager* kickers = pKickerManagers.front().Get())
            return kickers->PositionAndNormalOfSeaFloor(point, pointNormal, onKicker);
    }
    return point;
}
