#pragma once
// The kite page: pages through the kites on offer (never the kite school's own), with their models,
// colours and stat bars. The menus read the kite and colour on show when they leave it.
#include <vector>

#include "game/Types/KiteSettings.h"
#include "game/UI/OutGame/EquipmentSelectionPage.h"

class Panel_KiteSelection3D : public EquipmentSelectionPage {
public:
    // --- Authored ---
    std::vector<KiteSettings> pKites;  // the whole kite list; a kite's id is its place in it

    void LoadKitesForSelection();
    void UnloadKitesForSelection() { UnloadForSelection(); }
    void ShowPanel(int kiteID, int colorID, WindSpeed wind) { Show(kiteID, colorID, wind); }
    void HidePanel() { Hide(); }

    // The kite on show; -1 with nothing offered.
    int CurrentKiteID() const;
    // The colour of the kite on show; 0 with nothing offered.
    int CurrentColorID() const;

protected:
    std::vector<std::string> StatTitles() const override;
    std::vector<float> StatsFor(int id) const override;
};
