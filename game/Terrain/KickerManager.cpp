/*
 * Sets both outputs on each call, so callers need not initialise the normal or the ramp pointer.
 */
#include "game/Terrain/KickerManager.h"

eng::Vector3 KickerManager::PositionAndNormalOfSeaFloor(eng::Vector3 point, eng::Vector3& pointNormal,
                                                        Kicker*& onKicker) const {
    pointNormal = eng::Vector3::Up();
    onKicker = nullptr;
    return {point.x, 0.0f, point.z};
}
