/*
 * Turns a travel heading into a drag value by walking a table of falling angles. FoldedHeading
 * brings the heading into the range the tables cover, and Lookup finds the segment that holds it
 * and interpolates. The IsUsable overloads vet a table beforehand, reading just the first six
 * entries, as Lookup does.
 */
#include "game/KiteSurf/Character/PointOfSailDrag.h"

#include <cmath>

float PointOfSailDragTable::FoldedHeading(float heading) {
    // Mirrors the heading about the across-wind line: -135 becomes -45 and 135 becomes 45.
    if (heading < -90.0f) return -180.0f - heading;
    if (heading > 90.0f) return 180.0f - heading;
    return heading;
}

bool PointOfSailDragTable::Lookup(std::span<const PointOfSailDrag> table, float a, float& drag,
                                  int& segment) {
    if (table.size() < static_cast<size_t>(cEntries)) return false;
    for (int i = 0; i < cEntries - 1; ++i) {
        const PointOfSailDrag& e0 = table[static_cast<size_t>(i)];
        const PointOfSailDrag& e1 = table[static_cast<size_t>(i) + 1];
        // An angle shared by two segments goes to the earlier one, and a NaN fails both tests, so
        // no segment takes it.
        if (e0.angle >= a && a >= e1.angle) {
            // Negative, as angles fall: from 30 to 10 with drags 0.2 and 0.6, a = 25 gives 0.2 +
            // 0.4 / -20 * -5 = 0.3.
            const float width = e1.angle - e0.angle;
            // A zero-width segment is refused at load; should one slip through, take its first drag.
            drag = width != 0.0f ? e0.drag + (e1.drag - e0.drag) / width * (a - e0.angle) : e0.drag;
            segment = i;
            return true;
        }
    }
    return false;
}

namespace {

bool Finite(float v) {
    return std::isfinite(v);
}

}  // namespace

bool PointOfSailDragTable::IsUsable(std::span<const PointOfSailDrag> table) {
    if (table.size() < static_cast<size_t>(cEntries)) return false;
    for (int i = 0; i < cEntries; ++i) {
        const PointOfSailDrag& e = table[static_cast<size_t>(i)];
        if (!Finite(e.angle) || !Finite(e.drag)) return false;
        // Equal neighbours fail too, which rules out zero-width segments.
        if (i > 0 && !(table[static_cast<size_t>(i) - 1].angle > e.angle)) return false;
    }
    return true;
}

bool PointOfSailDragTable::IsUsable(std::span<const PointOfSailDragMinMax> table) {
    if (table.size() < static_cast<size_t>(cEntries)) return false;
    // Both ends falling strictly keeps every blend between them falling strictly.
    for (int i = 0; i < cEntries; ++i) {
        const PointOfSailDragMinMax& e = table[static_cast<size_t>(i)];
        if (!Finite(e.angle.min) || !Finite(e.angle.max) || !Finite(e.drag.min) || !Finite(e.drag.max))
            return false;
        if (i > 0) {
            const PointOfSailDragMinMax& p = table[static_cast<size_t>(i) - 1];
            if (!(p.angle.min > e.angle.min) || !(p.angle.max > e.angle.max)) return false;
        }
    }
    return true;
}
