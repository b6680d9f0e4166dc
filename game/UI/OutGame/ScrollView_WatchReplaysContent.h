#pragma once
// The strip of the saved-rides list: one item per saved header, side by side in list order, the
// strip sized to hold them with a margin at both ends.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Templates.h"

namespace eng {
class RectTransform;
}

class ScrollView_WatchReplaysContent : public eng::Component {
public:
    // --- Authored ---
    eng::Templates::Builder pItemTemplate;  // builds one item carrying a ReplayButton
    float pContentMargin = 16.0f;           // canvas units before the first item and after the last
    float pContentItemSpacing = 4.0f;       // canvas units between items

    void CreateContent();
    void RemoveContent();
    int replaysInView() const { return static_cast<int>(mContentObjs.size()); }
    const std::vector<eng::Ref<eng::GameObject>>& Items() const { return mContentObjs; }

private:
    eng::RectTransform* Strip();

    std::vector<eng::Ref<eng::GameObject>> mContentObjs;
    eng::Ref<eng::RectTransform> mRectTranform;
};
