#pragma once
// The stat bars of a selection page, in bar order: titled once when the page opens, then moved to
// each shown piece's display values.
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class EquipmentStatsBar;

class Panel_EquipmentStats : public eng::Component {
public:
    std::vector<eng::Ref<EquipmentStatsBar>> pStatBars;

    // Titles the bars that have a name and sets them to 0 at once; a count mismatch is logged.
    void Initialise(const std::vector<std::string>& names);
    // Moves the bars that have a value over `time` seconds; a count mismatch is logged.
    void UpdateStats(const std::vector<float>& stats, float time);
};
