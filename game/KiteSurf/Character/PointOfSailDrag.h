#pragma once
// Point-of-sail drag tables: the drag of the board (or the dragged body) by how far the travel points
// upwind or downwind. Angles are folded headings: +90 straight upwind, 0 across the wind, -90 straight
// downwind, on either tack.
#include <cstdint>
#include <span>
#include <vector>

#include "game/QVA/QVAMinMax.h"

// A point of sail, by segment of the drag table.
enum class PointsOfSail : int32_t {
    NoGo = 0,
    UpwindNoGo = 1,
    UpwindBeam = 2,
    BeamReach = 3,
    BroadReach = 4,
    DeadRun = 5,
    All = 6  // never produced by the models
};

struct PointOfSailDrag {
    PointsOfSail zone = PointsOfSail::NoGo;
    float angle = 0.0f;  // degrees, folded heading
    float drag = 0.0f;   // per second
};

// One row entry of an equipment-scaled table: the angle scales with the upwind rating and the drag with
// (1 - the board's speed rating).
struct PointOfSailDragMinMax {
    PointsOfSail zone = PointsOfSail::NoGo;
    QVAMinMax angle;  // degrees, folded heading
    QVAMinMax drag;   // per second
};

// The board's drag table and top speed for one wind speed.
struct BoardSpeedScalars {
    std::vector<PointOfSailDragMinMax> pPosDragMinMax;  // six entries, falling angles
    QVAMinMax maxSpeed;                                 // m/s; the session takes the max end
};

class PointOfSailDragTable {
public:
    PointOfSailDragTable() = delete;

    // Entries the look-up reads: five segments between six falling angles.
    static constexpr int cEntries = 6;

    // Heading of a velocity folded into [-90, 90] (a zero velocity gives 0).
    static float FoldedHeading(float heading);

    // Finds the first segment i (0..4) with entry(i).angle >= a >= entry(i+1).angle and interpolates the
    // drag there. False (drag and segment untouched) when no segment holds a or the table is short.
    static bool Lookup(std::span<const PointOfSailDrag> table, float a, float& drag, int& segment);

    // A table the look-up can read: at least six entries whose first six angles fall strictly, with
    // finite values. Short tables and zero-width segments would read past the end or divide by zero.
    static bool IsUsable(std::span<const PointOfSailDrag> table);
    static bool IsUsable(std::span<const PointOfSailDragMinMax> table);
};
