/*
 * Pairs each incoming list with the stat bars by position, first to title and empty them, then to
 * send them new values.
 */
#include "game/UI/OutGame/Panel_EquipmentStats.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/UI/OutGame/EquipmentStatsBar.h"

void Panel_EquipmentStats::Initialise(const std::vector<std::string>& names) {
    if (names.size() != pStatBars.size()) eng::log::Error("ui", "Stat bar mis-match when assign names");
    // The shorter list sets the limit: with four names and five bars, the first four are titled
    // and the fifth keeps what it had.
    const size_t count = std::min(names.size(), pStatBars.size());
    for (size_t i = 0; i < count; ++i)
        if (EquipmentStatsBar* bar = pStatBars[i].Get()) {
            bar->SetTitle(names[i]);
            bar->SetStatValue(0.0f, 0.0f);
        }
}

void Panel_EquipmentStats::UpdateStats(const std::vector<float>& stats, float time) {
    if (stats.size() != pStatBars.size()) eng::log::Error("ui", "Stat bar mis-match when assigning stats");
    const size_t count = std::min(stats.size(), pStatBars.size());
    for (size_t i = 0; i < count; ++i)
        if (EquipmentStatsBar* bar = pStatBars[i].Get()) bar->SetStatValue(stats[i], time);
}
