#pragma once
// The component on a loaded location. Only the sea-surface query is here so far.
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class Kicker;
class KickerManager;

class LocationManager : public eng::Component {
public:
    // Authored: the location's ramp managers; the first entry (which may be empty) answers the sea.
    std::vector<eng::Ref<KickerManager>> pKickerManagers;

    eng::Vector3 PositionAndNormalOfSeaFloor(eng::Vector3 point, eng::Vector3& pointNormal,
                                             Kicker*& onKicker) const;
};
