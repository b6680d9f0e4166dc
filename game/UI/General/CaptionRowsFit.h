#pragma once
// Lays a page's rows of a caption and its controls out for the page's shape. On a wide screen each
// caption stands beside its controls as authored and the block is only scaled down to the width; on
// an upright one each caption stands centred above its controls, so the block needs about half the
// width and stays readable, and it is scaled down whole only as far as the room between the title
// and the footer needs. The component sits on the rows' parent, centred on the page.
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/text/TextLayout.h"

namespace eng {
class Label;
class RectTransform;
}  // namespace eng

class CaptionRowsFit : public eng::Component {
public:
    static constexpr float cMargin = 20.0f;  // canvas units kept clear at each side

    struct Row {
        eng::Ref<eng::Label> caption;
        std::vector<eng::Ref<eng::RectTransform>> controls;  // centred together under the caption
        bool oneAtATime = false;  // the controls take turns in the row: each centred on its own
    };
    std::vector<Row> pRows;
    std::vector<eng::Ref<eng::RectTransform>> pTrailing;  // centred in turn under the rows, one a row
    eng::Ref<eng::RectTransform> pBacking;                // resized to the block when upright
    // Hangs under the backing at its own size whatever the block's scale (a key caption): the
    // block makes room for it above the footer.
    eng::Ref<eng::RectTransform> pBelow;
    float pBelowGap = 0.0f;  // canvas units of the block between the backing and it

    float pWidth = 0.0f;          // canvas units the authored rows span, about the centre
    float pUprightWidth = 0.0f;   // and the upright ones
    float pUprightStep = 110.0f;  // canvas units from one upright row to the next
    float pCaptionRise = 44.0f;   // from an upright row's controls up to its caption
    float pRoomTop = 170.0f;      // canvas units under the top edge kept for the title
    float pRoomBottom = 224.0f;   // above the bottom edge kept for the stacked footer

    // The scale of the block on a page of that size, upright or not.
    float ScaleFor(eng::Vector2 pageSize) const;
    void Fit();

protected:
    void OnEnable() override { Fit(); }
    void OnLateFrame() override;

private:
    struct Authored {
        eng::Vector2 position, size;
        eng::TextAnchor alignment = eng::TextAnchor::MiddleCenter;
    };
    void Remember();
    void PlaceUpright();
    void PlaceAuthored();
    float UprightHeight() const;
    float BelowHeight() const;  // canvas units on the screen, 0 without one

    std::vector<Authored> mAuthored;  // in the order Remember walks the parts
    eng::Vector2 mBodyPosition;
    bool mRemembered = false;
    eng::Vector2 mFittedPage;   // canvas units; zero until first fitted
    float mFittedBelow = 0.0f;  // canvas units, the hanging part's height last fitted for
};
