#include "game/UI/OutGame/EquipmentPageLayout.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/UI/OutGame/EquipmentColorButton.h"
#include "game/UI/OutGame/EquipmentColorVariants.h"
#include "game/UI/OutGame/EquipmentStatsBar.h"
#include "game/UI/OutGame/EquipmentSwipeItem.h"
#include "game/UI/OutGame/Panel_EquipmentStats.h"
#include "game/UI/OutGame/Panel_EquipmentSwipeView.h"

namespace {
// Both shapes.
constexpr float cGap = 24.0f;  // canvas units kept clear between neighbours
constexpr float cColorButtonStep = EquipmentPageLayout::cColorButtonStep;
constexpr float cColorRowHeight = EquipmentPageLayout::cColorButtonSize + 12.0f;  // the ring's width

// Landscape: the 1280 x 720 layout, narrowed for 4:3. A kite turning at 9.6 m (16:9) reaches some 110
// units above its locator and 200 below it: the name above it under the title, the colour row below
// it over the footer buttons.
constexpr float cTitleY = -70.0f, cTitleHeight = 90.0f;  // as every menu page's
constexpr float cArrowInset = 50.0f;
constexpr float cModelY = 10.0f;
constexpr float cNameY = 175.0f, cNameWidth = 520.0f, cNameFontSize = 44.0f;
constexpr float cBrandOffset = -175.0f;  // from the piece: beside the name
constexpr float cColorRowY = -230.0f;
// The top bar's centre: the bars' shade then starts 6 under the title's box, a full gap under its line.
constexpr float cStatsX = 300.0f, cStatsTop = 150.0f, cStatStep = 72.0f;
constexpr float cStatsMaxWidth = 340.0f;
constexpr float cStatsWidthShare = 0.3f;  // of the page's width, on a narrow screen
constexpr float cFooterX = 220.0f, cFooterY = 24.0f;
constexpr eng::Vector2 cFooterSize{300.0f, 64.0f};

// Upright, from the page's top edge down: the title, the name, the piece, its colours, the bars; the
// footer buttons under them. A kite turning at 16.25 m (its nearest upright) reaches some 70 units
// above its locator and 105 below it.
constexpr float cUprightArrowInset = 40.0f;
// A shallower title box, its line nearer the rank bar above than the name below.
constexpr float cUprightTitleY = -64.0f, cUprightTitleHeight = 70.0f;
constexpr float cUprightNameDrop = 155.0f;
constexpr float cUprightNameFontSize = 36.0f;  // under a title shrunk to the width
constexpr float cUprightPieceDrop = 250.0f;
constexpr float cUprightColorRowDrop = 395.0f;
constexpr float cUprightStatsDrop = 440.0f;  // to the bars' top edge
constexpr float cUprightStatStep = 40.0f;    // five bars clear of the footer buttons
constexpr float cUprightMargin = 20.0f;      // at the screen's sides
constexpr float cUprightFooterY = 16.0f;
constexpr float cUprightFooterHeight = 56.0f;

void Place(eng::RectTransform* rt, eng::Vector2 position) {
    if (rt) rt->SetAnchoredPosition(position);
}
void Place(eng::RectTransform* rt, eng::Vector2 position, eng::Vector2 size) {
    if (!rt) return;
    rt->SetAnchoredPosition(position);
    rt->SetSizeDelta(size);
}
eng::RectTransform* RectOf(const eng::Component* c) {
    return c ? eng::RectTransform::Of(c->GetGameObject()) : nullptr;
}
}  // namespace

EquipmentPageLayout EquipmentPageLayout::For(eng::Vector2 pageSize, int bars) {
    EquipmentPageLayout l;
    const float w = pageSize.x, top = pageSize.y * 0.5f;
    const float rows = static_cast<float>(std::max(bars, 1));
    l.upright = pageSize.y > 0.0f && w / pageSize.y < cUprightAspect;
    if (!l.upright) {
        l.titleY = cTitleY, l.titleHeight = cTitleHeight;
        l.arrowInset = cArrowInset;
        l.arrowY = cModelY;
        // The bars end clear of the right arrow; the piece stands midway between the left arrow and them.
        const float arrowInner = w * 0.5f - cArrowInset - cArrowSize * 0.5f;
        l.statsWidth = std::min(cStatsMaxWidth, cStatsWidthShare * w);
        l.statStep = cStatStep;
        l.stats = {std::min(cStatsX, arrowInner - cGap - l.statsWidth * 0.5f),
                   cStatsTop - 0.5f * cStatStep * (rows - 1.0f)};
        l.piece = {(l.stats.x - l.statsWidth * 0.5f - arrowInner) * 0.5f, cModelY};
        l.name = {l.piece.x, cNameY};
        l.nameWidth = cNameWidth;
        l.nameFontSize = cNameFontSize;
        l.brand = {l.piece.x + cBrandOffset, cNameY};
        l.colourRow = {l.piece.x, cColorRowY};
        l.statCaptionY = 14.0f, l.statCaptionHeight = 32.0f, l.statCaptionFontSize = 24.0f;
        l.statTrackY = -16.0f, l.statTrackHeight = 18.0f;
        l.footerX = cFooterX, l.footerY = cFooterY, l.footerSize = cFooterSize;
        return l;
    }
    l.titleY = cUprightTitleY, l.titleHeight = cUprightTitleHeight;
    l.arrowInset = cUprightArrowInset;
    l.piece = {0.0f, top - cUprightPieceDrop};
    l.arrowY = l.piece.y;
    l.name = {0.0f, top - cUprightNameDrop};
    l.brand = {-w * 0.5f + cUprightMargin + cBrandSize * 0.5f, l.name.y};
    l.nameWidth = std::max(w - 2.0f * (cUprightMargin + cBrandSize + 8.0f), 0.0f);
    l.nameFontSize = cUprightNameFontSize;
    l.colourRow = {0.0f, top - cUprightColorRowDrop};
    l.statsWidth = std::min(cStatsMaxWidth, w - 2.0f * cUprightMargin);
    l.statStep = cUprightStatStep;
    l.stats = {0.0f, top - cUprightStatsDrop - 0.5f * cUprightStatStep * rows};
    l.statCaptionY = 9.0f, l.statCaptionHeight = 24.0f, l.statCaptionFontSize = 20.0f;
    l.statTrackY = -12.0f, l.statTrackHeight = 12.0f;
    // Two buttons side by side in the width, each at most its landscape width.
    l.footerSize = {std::min(cFooterSize.x, w * 0.5f - cUprightMargin - 8.0f), cUprightFooterHeight};
    l.footerX = w * 0.25f;
    l.footerY = cUprightFooterY;
    return l;
}

void PlaceStats(const EquipmentPageLayout& layout, Panel_EquipmentStats& stats) {
    const float rows = static_cast<float>(stats.pStatBars.size());
    Place(RectOf(&stats), layout.stats, {layout.statsWidth, layout.statStep * rows});
    for (size_t i = 0; i < stats.pStatBars.size(); ++i) {
        EquipmentStatsBar* bar = stats.pStatBars[i].Get();
        if (!bar) continue;
        const float y = 0.5f * layout.statStep * (rows - 1.0f) - layout.statStep * static_cast<float>(i);
        eng::RectTransform* row = RectOf(bar);
        Place(row, {0.0f, y}, {layout.statsWidth, layout.statStep});
        if (eng::Label* caption = bar->pStatName.Get()) {
            Place(RectOf(caption), {0.0f, layout.statCaptionY},
                  {layout.statsWidth, layout.statCaptionHeight});
            caption->SetFontSize(layout.statCaptionFontSize);
        }
        const eng::Vector2 trackSize{layout.statsWidth, layout.statTrackHeight};
        Place(RectOf(bar->pFillImage.Get()), {0.0f, layout.statTrackY}, trackSize);
        if (eng::Transform* track = row ? row->GetGameObject().GetTransform().Find("StatTrack") : nullptr)
            Place(eng::RectTransform::Of(track->GetGameObject()), {0.0f, layout.statTrackY}, trackSize);
    }
}

void PlaceSwipeItem(const EquipmentPageLayout& layout, EquipmentSwipeItem& item) {
    if (eng::Label* name = item.pEquipmentName.Get()) {
        Place(RectOf(name), layout.name, {layout.nameWidth, 60.0f});
        name->SetFontSize(layout.nameFontSize);
    }
    Place(RectOf(item.pEquipmentBranding_Kite.Get()), layout.brand);
    Place(RectOf(item.pEquipmentBranding_Board.Get()), layout.brand);
    Place(item.pModelLocator.Get(), layout.piece);
    if (EquipmentColorVariants* row = item.pColorOptions.Get()) {
        const float width = cColorButtonStep * static_cast<float>(row->pColorButtons.size());
        Place(RectOf(row), layout.colourRow, {width, cColorRowHeight});
    }
}

void EquipmentPageFit::OnLateFrame() {
    const eng::RectTransform* page = eng::RectTransform::Of(GetGameObject());
    if (!page) return;
    const eng::Vector2 size = page->Size();
    if (size.x != mFittedSize.x || size.y != mFittedSize.y) Fit(size);
}

void EquipmentPageFit::Fit(eng::Vector2 size) {
    const float oldWidth = mFittedSize.x;
    mFittedSize = size;
    Panel_EquipmentStats* stats = pParts.stats.Get();
    const int bars = stats ? static_cast<int>(stats->pStatBars.size()) : 0;
    const EquipmentPageLayout layout = EquipmentPageLayout::For(size, bars);
    if (stats) PlaceStats(layout, *stats);
    // The title's width is the title fit's.
    if (eng::RectTransform* title = pParts.title.Get())
        Place(title, {0.0f, layout.titleY}, {title->SizeDelta().x, layout.titleHeight});
    Place(pParts.nextArrow.Get(), {-layout.arrowInset, layout.arrowY});
    Place(pParts.previousArrow.Get(), {layout.arrowInset, layout.arrowY});
    Place(pParts.backButton.Get(), {-layout.footerX, layout.footerY}, layout.footerSize);
    Place(pParts.continueButton.Get(), {layout.footerX, layout.footerY}, layout.footerSize);
    Panel_EquipmentSwipeView* pager = pParts.pager.Get();
    if (!pager) return;
    for (int i = 0; i < pager->ItemCount(); ++i) {
        EquipmentSwipeItem* item = pager->Page(i);
        if (!item) continue;
        PlaceSwipeItem(layout, *item);
        // A page put away to the side stays as many page widths off as it was.
        eng::RectTransform* rt = eng::RectTransform::Of(item->GetGameObject());
        if (rt && !item->isAnimating() && oldWidth > 0.0f) {
            const eng::Vector3 p = rt->AnchoredPosition3D();
            rt->SetAnchoredPosition3D({p.x * size.x / oldWidth, p.y, p.z});
        }
        item->FitModelToScreen();
    }
}
