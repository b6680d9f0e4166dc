#include "game/Terrain/TerrainManager.h"

#include "game/Terrain/LocationManager.h"

eng::Vector3 TerrainManager::PositionAndNormalOfSeaFloor(eng::Vector3 point, eng::Vector3& pointNormal,
                                                         Kicker*& onKicker) const {
    onKicker = nullptr;
    pointNormal = eng::Vector3::Up();
    if (const LocationManager* location = mLocationManager.Get()) {
        return location->PositionAndNormalOfSeaFloor(point, pointNormal, onKicker);
    }
    return point;
}

void TerrainManager::SetLocationManager(LocationManager* location) {
    mLocationManager = location;
}
