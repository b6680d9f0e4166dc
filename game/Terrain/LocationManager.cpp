#include "game/Terrain/LocationManager.h"

#include "game/Terrain/KickerManager.h"

eng::Vector3 LocationManager::PositionAndNormalOfSeaFloor(eng::Vector3 point, eng::Vector3& pointNormal,
                                                          Kicker*& onKicker) const {
    onKicker = nullptr;
    pointNormal = eng::Vector3::Up();
    if (!pKickerManagers.empty()) {
        if (const KickerManager* kickers = pKickerManagers.front().Get()) {
            return kickers->PositionAndNormalOfSeaFloor(point, pointNormal, onKicker);
        }
    }
    return point;
}
