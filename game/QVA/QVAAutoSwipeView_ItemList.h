#pragma once
// A pager over an authored list of pages that turns forward by itself at a fixed interval while its
// contents are valid, it cycles and nobody has touched it since it became active.
#include <vector>

#include "game/QVA/QVASwipeView.h"

class QVAAutoSwipeView_ItemList : public QVASwipeView {
public:
    std::vector<eng::Ref<QVASwipeItem>> pSwipeItems;  // authored pages, in order
    float pShowNextItemTime = 1.5f;                   // s between automatic page changes

    using QVASwipeView::Initialise;
    // The authored pages, the first one shown, automatic paging (re)started.
    void Initialise() override;
    // False stops the automatic paging at once; true lets it run.
    void ContentsValid(bool valid) { mContentsValid = valid; }

protected:
    void OnFrame() override;

private:
    float mTimer = 0.0f;  // s since the last page change
    bool mContentsValid = false;
};
