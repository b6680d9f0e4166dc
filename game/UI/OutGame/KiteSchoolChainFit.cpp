/*
 * Arranges the cards and links in a single row or a snaking grid and scales the whole chain to its
 * parent. ColumnsFor compares the scale each candidate would get, and Fit then places everything
 * for the winner. The late-frame hook repeats this when the parent's size differs from the last
 * one fitted.
 */
#include "game/UI/OutGame/KiteSchoolChainFit.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/UI/General/ShapePlacement.h"

namespace {
constexpr int cGridColumns[] = {5, 3};  // the rows tried after the single row, widest first

void Place(eng::RectTransform* rt, eng::Vector2 centre, eng::Vector2 size) {
    if (!rt) return;
    rt->SetAnchoredPosition(centre);
    rt->SetSizeDelta(size);
}
}  // namespace

KiteSchoolChainFit::Arrangement KiteSchoolChainFit::For(int columns, eng::Vector2 page) const {
    const int all = static_cast<int>(pCards.size());
    if (columns >= all) return {all, pCardSize.x, pCardSize.y, pLinkLength};
    if (ShapePlacement::IsUpright(page) && pUprightGridCardHeight > 0.0f)
        return {columns, pGridCardWidth, pUprightGridCardHeight, pUprightGridGap};
    return {columns, pGridCardWidth, pCardSize.y, pGridGap};
}

eng::Vector2 KiteSchoolChainFit::SizeOf(const Arrangement& a) const {
    const int n = static_cast<int>(pCards.size());
    // At least one column, so an empty chain does not divide by zero; its zero rows give a height
    // of minus one gap, which ScaleOf answers with 1.
    const int columns = std::max(1, std::min(a.columns, n));
    const int rows = (n + columns - 1) / columns;
    const float across = static_cast<float>(columns), down = static_cast<float>(rows);
    return {across * a.cardWidth + (across - 1.0f) * a.gap, down * a.cardHeight + (down - 1.0f) * a.gap};
}

float KiteSchoolChainFit::ScaleOf(const Arrangement& a, eng::Vector2 page) const {
    const eng::Vector2 size = SizeOf(a);
    if (size.x <= 0.0f || size.y <= 0.0f) return 1.0f;
    float s = (page.x - 2.0f * cMargin) / size.x;
    // One row stands in the page's middle; rows share the room under the title.
    if (a.columns < static_cast<int>(pCards.size()))
        s = std::min(s, (page.y - pRoomTop - RoomBottom(page)) / size.y);
    // Capped at 1, so a roomy page leaves the cards at their own size.
    return std::clamp(s, 0.0f, 1.0f);
}

int KiteSchoolChainFit::ColumnsFor(eng::Vector2 page) const {
    Arrangement best = For(static_cast<int>(pCards.size()), page);
    float bestScale = ScaleOf(best, page);
    for (int columns : cGridColumns) {
        const Arrangement a = For(columns, page);
        const float s = ScaleOf(a, page);
        // Strictly greater, so a tie keeps the earlier candidate. With nine cards of 118 and links
        // of 16 the row is 1190 wide: on a 960 x 720 page that is not upright it scales to 0.77,
        // while five columns of 160 with gaps of 20 need 880 and stay at 1, so five wins and three
        // cannot beat it.
        if (s > bestScale) {
            best = a;
            bestScale = s;
        }
    }
    return best.columns;
}

float KiteSchoolChainFit::ScaleFor(eng::Vector2 page) const {
    return ScaleOf(For(ColumnsFor(page), page), page);
}

float KiteSchoolChainFit::RoomBottom(eng::Vector2 page) const {
    return ShapePlacement::IsUpright(page) ? pUprightRoomBottom : pRoomBottom;
}

void KiteSchoolChainFit::OnLateFrame() {
    const eng::RectTransform* chain = eng::RectTransform::Of(GetGameObject());
    const eng::RectTransform* page = chain ? chain->ParentRect() : nullptr;
    if (page && !(page->Size() == mFittedPage)) Fit();
}

eng::Vector2 KiteSchoolChainFit::CardCentre(const Arrangement& a, size_t index) const {
    const eng::Vector2 size = SizeOf(a);
    const int row = static_cast<int>(index) / a.columns, along = static_cast<int>(index) % a.columns;
    // Odd rows are mirrored: with five columns, card 5 is row 1, along 0, so column 4, right under
    // card 4.
    const int column = row % 2 == 0 ? along : a.columns - 1 - along;
    return {-0.5f * size.x + 0.5f * a.cardWidth + (a.cardWidth + a.gap) * static_cast<float>(column),
            0.5f * size.y - 0.5f * a.cardHeight - (a.cardHeight + a.gap) * static_cast<float>(row)};
}

void KiteSchoolChainFit::Fit() {
    eng::RectTransform* chain = eng::RectTransform::Of(GetGameObject());
    const eng::RectTransform* page = chain ? chain->ParentRect() : nullptr;
    // Returns before the size is recorded, so a chain still without cards is tried again on later
    // frames.
    if (!page || pCards.empty()) return;
    mFittedPage = page->Size();
    const Arrangement a = For(ColumnsFor(mFittedPage), mFittedPage);
    for (size_t i = 0; i < pCards.size(); ++i)
        Place(pCards[i].Get(), CardCentre(a, i), {a.cardWidth, a.cardHeight});
    for (size_t i = 0; i < pLinks.size() && i + 1 < pCards.size(); ++i) {
        const eng::Vector2 from = CardCentre(a, i), to = CardCentre(a, i + 1);
        // Cards of one row get their y from the same sum, so exact equality is sound. The extra 4
        // units tuck the link 2 under each card.
        const eng::Vector2 length = from.y == to.y ? eng::Vector2{a.gap + 4.0f, pLinkThickness}
                                                   : eng::Vector2{pLinkThickness, a.gap + 4.0f};
        Place(pLinks[i].Get(), (from + to) * 0.5f, length);
    }
    chain->SetSizeDelta(SizeOf(a));
    // A row in the page's middle; rows centred in the room between the title and the back button.
    const bool row = a.columns == static_cast<int>(pCards.size());
    // With 150 kept above and 134 below, the rows' centre sits at -8.
    chain->SetAnchoredPosition({0.0f, row ? pRowY : 0.5f * (RoomBottom(mFittedPage) - pRoomTop)});
    const float s = ScaleOf(a, mFittedPage);
    chain->SetLocalScale({s, s, 1.0f});
}
