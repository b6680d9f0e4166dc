#pragma once
// The board page: pages through every board with its model and stat bars, and names each board it
// shows through BoardSelected (the menus store it).
#include <vector>

#include "engine/core/Event.h"
#include "game/Types/BoardSettings.h"
#include "game/UI/OutGame/EquipmentSelectionPage.h"

class Panel_BoardSelection3D : public EquipmentSelectionPage {
public:
    // The board on show: once when the page opens and after every swipe.
    static inline eng::StaticEvent<int> BoardSelected;

    // --- Authored ---
    std::vector<BoardSettings> pBoards;  // the whole board list; a board's id is its place in it

    void LoadBoardsForSelection();
    void UnloadBoardsForSelection() { UnloadForSelection(); }
    // Boards come in one look each: the page opens on colour 0.
    void ShowPanel(int boardID) { Show(boardID, 0, WindSpeed::kt24); }
    void HidePanel() { Hide(); }

protected:
    std::vector<std::string> StatTitles() const override;
    std::vector<float> StatsFor(int id) const override;
    void PieceShown(int id) override { BoardSelected.Raise(id); }
};
