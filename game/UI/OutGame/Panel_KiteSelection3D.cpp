/*
 * Filters the kite list for the shared selection page and supplies its stat titles and values. A
 * kite is known throughout by its index in pKites, so the ids the pager hands back can be looked
 * up directly.
 */
#include "game/UI/OutGame/Panel_KiteSelection3D.h"

#include "engine/loc/Localization.h"
#include "game/UI/OutGame/EquipmentSwipeItem.h"
#include "game/UI/OutGame/Panel_EquipmentSwipeView.h"

void Panel_KiteSelection3D::LoadKitesForSelection() {
    std::vector<const EquipmentSettings*> offered;
    std::vector<int> ids;
    for (size_t i = 0; i < pKites.size(); ++i) {
        // Ids keep their gaps: if the second of four kites is for the school only, the ids are 0,
        // 2 and 3.
        if (pKites[i].KiteSchoolOnly()) continue;
        // These point into pKites, so that vector must not grow or shrink while the offered list
        // is in use.
        offered.push_back(&pKites[i]);
        ids.push_back(static_cast<int>(i));
    }
    LoadForSelection(std::move(offered), std::move(ids));
}

int Panel_KiteSelection3D::CurrentKiteID() const {
    const Panel_EquipmentSwipeView* pager = pSwipeView.Get();
    return pager && pager->CurrentPage() ? pager->CurrentPage()->itemID() : -1;
}

int Panel_KiteSelection3D::CurrentColorID() const {
    const Panel_EquipmentSwipeView* pager = pSwipeView.Get();
    return pager && pager->CurrentPage() ? pager->CurrentPage()->ColorVariantID() : 0;
}

// The order must match the values in StatsFor: turning, upwind, boost, hangtime, kiteloops.
std::vector<std::string> Panel_KiteSelection3D::StatTitles() const {
    return {eng::Localization::Translate("KiteSelect/StatsTurningTitle"),
            eng::Localization::Translate("KiteSelect/StatsUpwindTitle"),
            eng::Localization::Translate("KiteSelect/StatsBoostTitle"),
            eng::Localization::Translate("KiteSelect/StatsHangtimeTitle"),
            eng::Localization::Translate("KiteSelect/StatsKiteloopsTitle")};
}

std::vector<float> Panel_KiteSelection3D::StatsFor(int id) const {
    // An id outside the list, such as the -1 from CurrentKiteID, gives no values.
    if (id < 0 || static_cast<size_t>(id) >= pKites.size()) return {};
    const KiteSettings& k = pKites[static_cast<size_t>(id)];
    return {k.pTurnSpeed_Display, k.pUpwind_Display, k.pBoost_Display, k.pHangtime_Display,
            k.pKiteloop_Display};
}
