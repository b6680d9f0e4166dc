#pragma once
// What the kite and board pages share: the offered list and its ids, the pager with its models, the
// stat bars, and the 3D camera that draws the models while the page is open.
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/Types/GameEnums.h"

namespace eng {
class Camera;
}
class EquipmentSettings;
class Panel_EquipmentStats;
class Panel_EquipmentSwipeView;

class EquipmentSelectionPage : public eng::Component {
public:
    // --- Authored ---
    eng::Ref<eng::Camera> pCameraUI3D;
    eng::Ref<Panel_EquipmentStats> pStatsPanel;
    eng::Ref<Panel_EquipmentSwipeView> pSwipeView;

    const std::vector<int>& OfferedIDs() const { return mIdList; }
    bool Loaded() const { return mLoaded; }

protected:
    void OnDestroy() override;

    // Offers these records (with their ids) and makes their models.
    void LoadForSelection(std::vector<const EquipmentSettings*> records, std::vector<int> ids);
    void UnloadForSelection();
    // Builds the pages on `startID` and `startColorID`, titles the bars, handles the first piece.
    void Show(int startID, int startColorID, WindSpeed wind);
    void Hide();

    // The titles of the bars, localised, in bar order.
    virtual std::vector<std::string> StatTitles() const = 0;
    // The display values of the piece with that id in bar order; empty for an id the list lacks.
    virtual std::vector<float> StatsFor(int id) const = 0;
    // After the stats of a shown piece moved.
    virtual void PieceShown(int /*id*/) {}

private:
    void HandleSwipe(int id);
    void ShowPiece(int id);

    std::vector<const EquipmentSettings*> mEquipmentList;  // offered, in order
    std::vector<int> mIdList;                              // their ids, same order
    bool mLoaded = false;
    bool mListening = false;
};
