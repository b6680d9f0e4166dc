/*
 * Builds a vertical column of achievement rows from a list of definitions and sizes the column to
 * fit them. CreateContent first clears the rows of an earlier call, then places and fills one row
 * per definition, and last has the enclosing scroll view refit to the new height. The references
 * in mContentObjs are what RemoveContent later uses to find the rows.
 */
#include "game/UI/OutGame/ScrollView_AchievementsContent.h"

#include "engine/core/Assert.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "game/UI/OutGame/AchievementItem.h"

eng::RectTransform* ScrollView_AchievementsContent::Column() {
    if (!mRectTranform) mRectTranform = eng::RectTransform::Of(GetGameObject());
    return mRectTranform.Get();
}

void ScrollView_AchievementsContent::CreateContent(const std::vector<AchievementDescriptor>& definitions) {
    RemoveContent();
    eng::RectTransform* column = Column();
    if (!KS_VERIFY(column && pAchievementItemPrefab, "the column needs its rectangle and a row template"))
        return;
    float yLast = 0.0f, hLast = 0.0f;
    for (size_t i = 0; i < definitions.size(); ++i) {
        eng::GameObject* row =
            pAchievementItemPrefab(GetGameObject().GetScene(), &column->GetGameObject().GetTransform());
        eng::RectTransform* rt = row ? eng::RectTransform::Of(*row) : nullptr;
        AchievementItem* item = row ? row->GetComponent<AchievementItem>() : nullptr;
        if (!KS_VERIFY(rt && item, "a row template makes a rectangle with an AchievementItem")) break;
        mContentObjs.emplace_back(row);
        rt->SetLocalScale(eng::Vector3::One());
        const float h = rt->Height();
        const float fi = static_cast<float>(i);
        // Distance from the column's top to the row's centre, negated below because y grows
        // upwards. With rows 100 high, margin 16 and spacing 4, the centres lie at 66 and 170, and
        // two rows give a column of 170 + 50 + 16 = 236.
        const float y = fi * h + pContentMargin + h / 2.0f + fi * pContentItemSpacing;
        rt->SetAnchoredPosition3D({0.0f, -y, 0.0f});
        item->CreateItemContent(definitions[i]);
        yLast = y;
        hLast = h;
    }
    column->SetSizeWithCurrentAnchors(1, yLast + hLast / 2.0f + pContentMargin);
    if (auto* view = GetGameObject().GetComponentInParent<eng::ScrollView>()) view->Refit();
}

void ScrollView_AchievementsContent::RemoveContent() {
    for (const eng::Ref<eng::GameObject>& r : mContentObjs) {
        if (eng::GameObject* row = r.Get()) {
            row->SetActive(false);
            GetGameObject().GetScene().Destroy(row);
        }
    }
    mContentObjs.clear();
}
