#pragma once
// The strip of the saved-rides list: one item per saved header, side by side in list order, the
// strip sized to hold them with a margin at both ends. Only the items the view can show are made:
// as the strip scrolls, items leaving the view are given the headers coming into it, so a list of
// a thousand rides costs a frame what a few do. Without a scroll view over it every item is made.
#include <cstddef>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Templates.h"

namespace eng {
class RectTransform;
class ScrollView;
}  // namespace eng

class ScrollView_WatchReplaysContent : public eng::Component {
public:
    // --- Authored ---
    eng::Templates::Builder pItemTemplate;  // builds one item carrying a ReplayButton
    float pContentMargin = 16.0f;           // canvas units before the first item and after the last
    float pContentItemSpacing = 4.0f;       // canvas units between items

    void CreateContent();
    void RemoveContent();
    // The rides the strip lists, in view or scrolled away.
    int replaysInView() const { return static_cast<int>(mCount); }
    // The items made, in list order: those of the headers from FirstItemIndex() on.
    const std::vector<eng::Ref<eng::GameObject>>& Items() const { return mContentObjs; }
    std::size_t FirstItemIndex() const { return mFirst; }

protected:
    void OnLateFrame() override;

private:
    eng::RectTransform* Strip();
    eng::ScrollView* View();
    // The items of the headers the view shows now, each given its header and place.
    void ShowItemsInView();
    eng::GameObject* MakeItem();
    void Place(eng::GameObject& item, std::size_t index);

    std::vector<eng::Ref<eng::GameObject>> mContentObjs;
    std::vector<eng::Ref<eng::GameObject>> mSpare;  // made, switched off, for the next headers
    eng::Ref<eng::RectTransform> mRectTranform;
    std::size_t mCount = 0;   // headers listed
    std::size_t mFirst = 0;   // header of mContentObjs[0]
    float mItemWidth = 0.0f;  // canvas units, read from the first item made
    bool mAllInView = false;  // no scroll view: every item is made
};
