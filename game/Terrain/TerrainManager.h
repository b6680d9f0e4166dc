#pragma once
// The riding location's manager. Only its sea-surface query is here so far; loading, look and the
// other location queries come with the world.
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class Kicker;
class LocationManager;

class TerrainManager : public eng::Component {
public:
    // The riding surface under a world point. Without a loaded location the point comes back as it
    // is, the normal straight up and no ramp; with one, the location answers.
    eng::Vector3 PositionAndNormalOfSeaFloor(eng::Vector3 point, eng::Vector3& pointNormal,
                                             Kicker*& onKicker) const;

    // The loaded location (null: none). Location loading sets it.
    void SetLocationManager(LocationManager* location);
    LocationManager* GetLocationManager() const { return mLocationManager.Get(); }

private:
    eng::Ref<LocationManager> mLocationManager;
};
