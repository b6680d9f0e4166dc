#pragma once
// The pager of an equipment page. It makes every offered piece's detailed model when the menus open
// and parks them off to the side, switched off; each page show builds one page per piece around
// those models, and each page hide parks the models again and drops the pages.
#include <functional>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Object.h"
#include "game/QVA/QVASwipeView.h"
#include "game/Types/GameEnums.h"

namespace eng {
class Camera;
class GameObject;
class Scene;
class Transform;
}  // namespace eng
class EquipmentSettings;
class EquipmentSwipeItem;
class UIModel3D;

class Panel_EquipmentSwipeView : public QVASwipeView {
public:
    using ItemBuilder = std::function<eng::GameObject*(eng::Scene&, eng::Transform*)>;

    // --- Authored ---
    ItemBuilder pEquipmentSwipeItemPrefab;                 // one page, with an EquipmentSwipeItem
    eng::Vector3 mModelOffscreenPos{-100.0f, 0.0f, 0.0f};  // world m: out of every camera's view

    // Makes each record's detailed model, parked. A record whose model cannot be made is logged and
    // dropped from both lists, so pages, ids and models stay in step.
    void LoadEquipmentForSelection(std::vector<const EquipmentSettings*>& records, std::vector<int>& ids);
    void UnloadEquipmentForSelection();

    using QVASwipeView::Initialise;
    // One page per record around its model, then the page of `startItemID` (the first when no id
    // matches) shown at once.
    void Initialise(const std::vector<const EquipmentSettings*>& records, const std::vector<int>& ids,
                    eng::Camera* modelCam, int startItemID, int startColorID, WindSpeed wind);
    // Pages' clean-up, models parked, pages dropped.
    void Cleanup() override;

    EquipmentSwipeItem* CurrentPage() const;
    EquipmentSwipeItem* Page(int index) const;
    const std::vector<eng::Ref<UIModel3D>>& Models() const { return mModels; }

private:
    void ParkModels();

    std::vector<eng::Ref<UIModel3D>> mModels;  // one per offered record, same order
};
