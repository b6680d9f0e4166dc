/*
 * Builds swipeable pages around models that outlive them. Loading makes the models and compacts
 * the caller's two lists, so that one index means the same piece in records, ids and mModels.
 * Initialise pairs the three by that index, so it needs a load first and the same lists handed
 * back. Cleanup parks the models for the next show, while unloading destroys them.
 */
#include "game/UI/OutGame/Panel_EquipmentSwipeView.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "engine/ui/RectTransform.h"
#include "game/Types/EquipmentSettings.h"
#include "game/UI/OutGame/EquipmentSwipeItem.h"
#include "game/UI/OutGame/UIModel3D.h"

void Panel_EquipmentSwipeView::LoadEquipmentForSelection(std::vector<const EquipmentSettings*>& records,
                                                         std::vector<int>& ids) {
    // Models of an earlier load go first; otherwise new ones would be appended behind them and the
    // indices would no longer match the records.
    UnloadEquipmentForSelection();
    eng::Scene& scene = GetGameObject().GetScene();
    size_t kept = 0;
    for (size_t i = 0; i < records.size(); ++i) {
        const EquipmentSettings* record = records[i];
        const std::string& path = record->HiResModelFilePath();
        eng::GameObject* object =
            eng::Templates::Has(path) ? eng::Templates::Instantiate(scene, path) : nullptr;
        UIModel3D* model = object ? object->GetComponent<UIModel3D>() : nullptr;
        if (!model) {
            eng::log::Error("ui", "Selection model missing; piece left out of the list");
            // The template can be made and still lack a UIModel3D; that object is in the scene
            // already, so it has to be destroyed here.
            if (object) scene.Destroy(object);
            continue;
        }
        object->GetTransform().SetPosition(mModelOffscreenPos);
        object->SetActive(false);  // parked models cost no frame calls and no culling
        mModels.emplace_back(model);
        // Kept entries slide down over dropped ones: if the second of three fails, the third moves
        // from index 2 to 1 and both lists end with two entries. As kept never passes i, no entry
        // is overwritten before it is read.
        records[kept] = record;
        if (i < ids.size()) ids[kept] = ids[i];
        ++kept;
    }
    records.resize(kept);
    ids.resize(kept);
}

void Panel_EquipmentSwipeView::UnloadEquipmentForSelection() {
    for (const eng::Ref<UIModel3D>& ref : mModels)
        if (UIModel3D* model = ref.Get()) model->GetGameObject().GetScene().Destroy(&model->GetGameObject());
    mModels.clear();
}

void Panel_EquipmentSwipeView::Initialise(const std::vector<const EquipmentSettings*>& records,
                                          const std::vector<int>& ids, eng::Camera* modelCam, int startItemID,
                                          int startColorID, WindSpeed wind) {
    QVASwipeView::Initialise();
    eng::Scene& scene = GetGameObject().GetScene();
    eng::RectTransform* own = rectTransform();
    int startIndex = 0;
    // Stops at the shortest of the three lists, and makes no page at all when the page template is
    // unset.
    for (size_t i = 0;
         i < records.size() && i < ids.size() && i < mModels.size() && pEquipmentSwipeItemPrefab; ++i) {
        eng::GameObject* object =
            pEquipmentSwipeItemPrefab(scene, own ? &own->GetGameObject().GetTransform() : nullptr);
        EquipmentSwipeItem* page = object ? object->GetComponent<EquipmentSwipeItem>() : nullptr;
        if (!page) {
            eng::log::Error("ui", "Equipment page template has no page");
            if (object) scene.Destroy(object);
            continue;
        }
        if (eng::RectTransform* rt = eng::RectTransform::Of(*object)) {
            // The page fills the pager.
            rt->SetLocalScale({1.0f, 1.0f, 1.0f});
            rt->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
            rt->SetOffsetMin({0.0f, 0.0f});
            rt->SetOffsetMax({0.0f, 0.0f});
        }
        // The count before adding is the index this page will get. It can differ from i: if the
        // page for i = 0 failed, the piece at i = 2 becomes page 1.
        if (ids[i] == startItemID) startIndex = ItemCount();
        if (UIModel3D* model = mModels[i].Get()) model->GetGameObject().SetActive(true);
        page->Initialise(ids[i], mModels[i].Get(), *records[i], pAnimationTime, modelCam, startItemID,
                         startColorID, wind);
        AddSwipeItemToView(page);
    }
    if (ItemCount() > 0) ShowFirstItem(startIndex);
}

void Panel_EquipmentSwipeView::Cleanup() {
    // The pages clean up while the pager still holds them. Parking follows, so the models end at
    // the parked position whatever the pages did with them.
    for (int i = 0; i < ItemCount(); ++i)
        if (QVASwipeItem* page = Item(i)) page->Cleanup();
    ParkModels();
    QVASwipeView::Cleanup();
}

void Panel_EquipmentSwipeView::ParkModels() {
    for (const eng::Ref<UIModel3D>& ref : mModels)
        if (UIModel3D* model = ref.Get()) {
            model->GetGameObject().GetTransform().SetPosition(mModelOffscreenPos);
            model->GetGameObject().SetActive(false);
        }
}

EquipmentSwipeItem* Panel_EquipmentSwipeView::CurrentPage() const {
    return Page(CurrentItem());
}

EquipmentSwipeItem* Panel_EquipmentSwipeView::Page(int index) const {
    // A null item, or one of another type, comes back as null, so callers have to test the result.
    return dynamic_cast<EquipmentSwipeItem*>(Item(index));
}
