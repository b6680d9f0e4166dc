#pragma once
// Lays the kite school's chain of lessons out for the page's shape, as whichever arrangement shows
// the cards biggest: one row on a wide screen; on a narrower one rows of five or of three wider
// cards that snake down the page (every other row runs right to left, so each rope still joins a
// card to the next). The arrangement is scaled down only as far as the width and the room between
// the title and the back button (and, upright, a goal's banner over it) need.
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace eng {
class RectTransform;
}

class KiteSchoolChainFit : public eng::Component {
public:
    static constexpr float cMargin = 20.0f;  // canvas units kept clear at each side

    std::vector<eng::Ref<eng::RectTransform>> pCards;  // in lesson order
    std::vector<eng::Ref<eng::RectTransform>> pLinks;  // link i joins card i to card i + 1
    eng::Vector2 pCardSize;                            // canvas units, on the row
    float pLinkLength = 0.0f;                          // canvas units between two cards on the row
    float pGridCardWidth = 0.0f;                       // canvas units, in rows of five or three
    float pGridGap = 20.0f;                            // canvas units between two cards there
    float pLinkThickness = 8.0f;                       // canvas units
    float pRowY = 0.0f;                                // canvas units from the page's centre, on the row
    float pRoomTop = 150.0f;     // canvas units under the top edge kept for the rank bar and title
    float pRoomBottom = 134.0f;  // above the bottom edge kept for the back button (60 to 124)
    // Upright, for the back button lower down (16 to 80) and a goal's banner over it (88 to 184).
    float pUprightRoomBottom = 196.0f;
    // Upright, rows of shorter cards closer together: the room left by the banner is short, and the
    // grid's height is what scales the names down. Zero keeps the card's height and the gap.
    float pUprightGridCardHeight = 0.0f;
    float pUprightGridGap = 0.0f;

    // Lays the chain out for its parent's shape now.
    void Fit();
    // Cards a row and the scale the chain takes on a page of that size.
    int ColumnsFor(eng::Vector2 pageSize) const;
    float ScaleFor(eng::Vector2 pageSize) const;

protected:
    void OnEnable() override { Fit(); }
    void OnLateFrame() override;

private:
    struct Arrangement {
        int columns;
        float cardWidth, cardHeight, gap;
    };
    Arrangement For(int columns, eng::Vector2 page) const;
    eng::Vector2 SizeOf(const Arrangement& a) const;
    float ScaleOf(const Arrangement& a, eng::Vector2 page) const;
    eng::Vector2 CardCentre(const Arrangement& a, size_t index) const;
    float RoomBottom(eng::Vector2 page) const;

    eng::Vector2 mFittedPage;  // canvas units; zero until first fitted
};
