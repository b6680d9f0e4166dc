#pragma once
// The column of the achievements page: one row per definition in table order, the column sized to
// hold them with a margin at both ends.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Templates.h"
#include "game/Shared/AchievementDescriptor.h"

namespace eng {
class RectTransform;
}

class ScrollView_AchievementsContent : public eng::Component {
public:
    // --- Authored ---
    eng::Templates::Builder pAchievementItemPrefab;  // builds one row carrying an AchievementItem
    float pContentMargin = 16.0f;                    // canvas units above the first row and below the last
    float pContentItemSpacing = 4.0f;                // canvas units between rows

    void CreateContent(const std::vector<AchievementDescriptor>& definitions);
    void RemoveContent();
    const std::vector<eng::Ref<eng::GameObject>>& Items() const { return mContentObjs; }

private:
    eng::RectTransform* Column();

    std::vector<eng::Ref<eng::GameObject>> mContentObjs;
    eng::Ref<eng::RectTransform> mRectTranform;
};
