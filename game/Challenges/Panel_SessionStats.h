#pragma once
// A page of a result page's pager: the run's riding statistics in two columns of labels, the columns
// placed for the current language (some languages' labels are longer).
#include "engine/scene/Object.h"
#include "game/QVA/QVASwipeItem.h"
#include "game/Types/GameEnums.h"
#include "game/UI/InGame/InGameMenuPages.h"

namespace eng {
class Label;
class RectTransform;
}  // namespace eng
class SessionStats;

class Panel_SessionStats : public QVASwipeItem, public SessionStatsPage {
public:
    struct ColumnXs {
        float left = 0.0f;   // canvas units, anchored x of the label column
        float right = 0.0f;  // canvas units, anchored x of the value column
    };

    eng::Ref<eng::Label> pSessionTime, pDistanceCovered, pMaxSpeed, pAveSpeed, pMaxJump, pMaxHangTime,
        pNumberOfJumps, pTotalHeight, pTotalHangTime;
    eng::Ref<eng::RectTransform> pLeftColumnRoot, pRightColumnRoot;
    bool pWideVersion = false;  // the wide layout of the result pages

    void SetStats(const SessionStats& stats) override;

    // The columns' x for a language; false (nothing to move) for a language without its own layout.
    static bool ColumnsFor(VzLLanguage language, bool wide, ColumnXs& out);
};
