/*
 * Hands the board list to the shared equipment page and answers its requests for stat titles and
 * values. Ids are places in pBoards, so an id leads straight back to its entry.
 */
#include "game/UI/OutGame/Panel_BoardSelection3D.h"

#include "engine/loc/Localization.h"

void Panel_BoardSelection3D::LoadBoardsForSelection() {
    std::vector<const EquipmentSettings*> offered;
    std::vector<int> ids;
    for (size_t i = 0; i < pBoards.size(); ++i) {
        // These pointers lead into pBoards itself, so growing or reordering that vector would
        // invalidate them.
        offered.push_back(&pBoards[i]);
        ids.push_back(static_cast<int>(i));
    }
    LoadForSelection(std::move(offered), std::move(ids));
}

std::vector<std::string> Panel_BoardSelection3D::StatTitles() const {
    return {eng::Localization::Translate("BoardSelect/StatsSpeedTitle"),
            eng::Localization::Translate("BoardSelect/StatsGripTitle"),
            eng::Localization::Translate("BoardSelect/StatsUpwindTitle"),
            eng::Localization::Translate("BoardSelect/StatsPopTitle")};
}

std::vector<float> Panel_BoardSelection3D::StatsFor(int id) const {
    if (id < 0 || static_cast<size_t>(id) >= pBoards.size()) return {};
    const BoardSettings& b = pBoards[static_cast<size_t>(id)];
    // The same order as StatTitles: speed, grip, upwind, pop.
    return {b.pSpeed_Display, b.pGrip_Display, b.pUpwind_Display, b.pPop_Display};
}
