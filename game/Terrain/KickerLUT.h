#pragma once
// A height and normal grid sampled from a ramp's collision surface on a 1 m lattice (dormant: nothing
// builds or reads one yet). Entries are x-major: cell (x, z) at index z + x * mCellsZ.
#include <vector>

#include "engine/math/Vector3.h"

class Kicker;

struct KickerLUTEntry {
    float height = 0.0f;  // m
    eng::Vector3 normal{0.0f, 1.0f, 0.0f};
};

class KickerLUT {
public:
    static constexpr float cLutGranularity = 1.0f;        // m between grid points
    static constexpr float cWaterLevel = -0.08f;          // m, the water surface height
    static constexpr float cMaxRayLength = 50.0f;         // m, how far below a grid point the surface may lie
    static constexpr unsigned cRampLayerMask = 1u << 11;  // the ramps' collision layer

    KickerLUT() = default;
    // Moves the ramp to the world origin and samples its surface under its box. A ramp without a box,
    // or with a box under 1 m across, gets an empty grid.
    explicit KickerLUT(Kicker& theKicker);

    // The ramp surface under a point at the ramp's growth and heading; the flat sea when the grid is
    // empty or the surface lies at or below the water. Points beyond the box read its edge cells.
    eng::Vector3 GetPointFromLUT(eng::Vector3 point, eng::Vector3& pointNormal,
                                 const Kicker& theKicker) const;
    float LutHeightForXZ(int x, int z) const;
    eng::Vector3 LutNormalForXZ(int x, int z) const;
    static KickerLUTEntry CreateLUTEntryForPosition(eng::Vector3 point);

    int CellsX() const { return mCellsX; }
    int CellsZ() const { return mCellsZ; }
    bool Empty() const { return mLUT.empty(); }

private:
    int Index(int x, int z) const;

    int mCellsX = 0;
    int mCellsZ = 0;
    float mIncX = 0.0f;  // m between grid points in x
    float mIncZ = 0.0f;  // m in z
    std::vector<KickerLUTEntry> mLUT;
};
