#include "game/Terrain/TerrainBoundary.h"

const std::array<bool, 3>& TerrainBoundary::GetBoundaryStatus() {
    mStatus = {true, true, true};
    return mStatus;
}
