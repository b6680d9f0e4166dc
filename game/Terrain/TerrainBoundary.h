#pragma once
// A riding-area boundary: three nested boxes (inner, middle, outer) around an origin. For now the
// rider always counts as inside all three; the boundary's trigger boxes fill this in.
#include <array>

#include "engine/scene/Component.h"

namespace eng {
class Transform;
}

class TerrainBoundary : public eng::Component {
public:
    // {within inner, within middle, within outer}; the same array object, refilled at every call.
    const std::array<bool, 3>& GetBoundaryStatus();
    // The boundary's own object: the riding area's centre.
    eng::Transform& Origin() { return GetTransform(); }

private:
    std::array<bool, 3> mStatus{true, true, true};
};
