#pragma once
// Where the parts of a kite or board page stand for the page's shape. On a landscape screen the piece
// stands left of centre with its stat bars to the right, both between the paging arrows at the
// screen's sides; on an upright one the piece stands high between the arrows, its colour row under it
// and the bars below that, above the footer buttons. EquipmentPageFit lays a page out again whenever
// its shape changes, as when a phone is turned.
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace eng {
class RectTransform;
}
class EquipmentSwipeItem;
class Panel_EquipmentStats;
class Panel_EquipmentSwipeView;

// Canvas units from the page's centre unless said otherwise.
struct EquipmentPageLayout {
    static constexpr float cColorButtonSize = 54.0f;
    static constexpr float cColorButtonStep = 70.0f;  // from one colour button's centre to the next
    static constexpr float cArrowSize = 64.0f;
    static constexpr float cBrandSize = 64.0f;
    // Below this width / height the piece and its bars no longer fit side by side between the arrows:
    // at 1.2 the room left of the bars is some 420 units, a turning kite at 12.5 m some 375 across.
    static constexpr float cUprightAspect = 1.2f;

    bool upright = false;
    float titleY = 0.0f, titleHeight = 0.0f;  // the title's box, its top from the page's top edge
    eng::Vector2 piece;                       // the model's locator
    eng::Vector2 name;
    float nameWidth = 0.0f, nameFontSize = 0.0f;
    eng::Vector2 brand;
    eng::Vector2 colourRow;
    eng::Vector2 stats;  // the bars' panel's centre
    float statsWidth = 0.0f;
    float statStep = 0.0f;  // from one bar's row to the next
    float statCaptionY = 0.0f, statCaptionHeight = 0.0f, statCaptionFontSize = 0.0f;  // in a bar's row
    float statTrackY = 0.0f, statTrackHeight = 0.0f;
    float arrowInset = 0.0f;  // from the screen's side to an arrow's centre
    float arrowY = 0.0f;
    float footerX = 0.0f, footerY = 0.0f;  // footerY from the page's bottom edge; Back at -x
    eng::Vector2 footerSize;

    // The layout of a page of that size with that many stat bars.
    static EquipmentPageLayout For(eng::Vector2 pageSize, int bars);
};

// The parts of one page, placed by a layout.
struct EquipmentPageParts {
    eng::Ref<Panel_EquipmentStats> stats;
    eng::Ref<Panel_EquipmentSwipeView> pager;
    eng::Ref<eng::RectTransform> title, nextArrow, previousArrow, backButton, continueButton;
};

void PlaceStats(const EquipmentPageLayout& layout, Panel_EquipmentStats& stats);
void PlaceSwipeItem(const EquipmentPageLayout& layout, EquipmentSwipeItem& item);

class EquipmentPageFit : public eng::Component {
public:
    EquipmentPageParts pParts;

protected:
    // The page's size is read after the frame's layout changes, so a turned screen is fitted before
    // it is drawn.
    void OnLateFrame() override;

private:
    void Fit(eng::Vector2 size);

    eng::Vector2 mFittedSize;  // canvas units; zero until first fitted
};
