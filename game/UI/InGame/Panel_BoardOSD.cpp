/*
 * Feeds the speed digits and the edge marker, and places the whole read-out by canvas shape and
 * trick selector side. Values come in through UpdateBoardOSD, which touches neither frame nor
 * speed box. Placing goes through LayoutRelativeToTrickSelector, run on Show and on the selector's
 * layout event; it records the shape and lift it used. OnLateFrame compares that record with the
 * present state and lays out again only when they differ.
 */
#include "game/UI/InGame/Panel_BoardOSD.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/Controls/TouchBarController.h"
#include "game/Shared/ControlParameters.h"
#include "game/Shared/Pallix.h"
#include "game/UI/General/ShapePlacement.h"

int Panel_BoardOSD::SpeedValue(float groundSpeed) {
    // m/s to game units per hour: x 3600 s / 1600 m, truncated toward zero. A speed from a broken
    // step (NaN, huge) shows 0 rather than overflowing the conversion.
    const float v = groundSpeed * 60.0f * 60.0f / 1600.0f;
    // Written as a negated less-than because NaN fails every ordered comparison; testing for >=
    // would let it through to the cast.
    if (!(std::fabs(v) < 1.0e6f)) return 0;
    // 10 m/s gives 36000 / 1600 = 22.5, shown as 22.
    return static_cast<int>(v);
}

void Panel_BoardOSD::Show() {
    QVACanvasGroup::Show();
    // Selector changes are heard only while the panel is enabled, so the place is worked out
    // afresh on each show.
    LayoutRelativeToTrickSelector();
}

void Panel_BoardOSD::UpdateBoardOSD(float accelY, float groundSpeed) {
    if (!IsShowing()) return;
    if (pContainer && pGaugeRoot) {
        // Full heel-side edging puts the marker half the frame's height down, toe side up.
        const float y = -(pContainer->Height() * 0.5f * accelY);
        // Only y moves, the marker's x is kept. In a frame 200 high, accelY 0.5 gives y = -50.
        pGaugeRoot->SetAnchoredPosition({pGaugeRoot->AnchoredPosition().x, y});
    }
    const int v = SpeedValue(groundSpeed);
    // 107 splits into 10 and 7, so the hundreds go into the tens label.
    const int tens = v / 10;
    const int units = v % 10;
    // Text is set only when its digits change. The stored values start at 0, so a label gets its
    // first text when its value first leaves 0.
    if (tens != mCurrentTens) {
        if (pSpeedTextTens) pSpeedTextTens->SetText(std::to_string(tens));
        mCurrentTens = tens;
    }
    if (units != mCurrentUnits) {
        if (pSpeedTextUnits) pSpeedTextUnits->SetText(std::to_string(units));
        mCurrentUnits = units;
    }
}

eng::Vector2 Panel_BoardOSD::UprightSpeedBoxReach() const {
    const eng::RectTransform* frame = eng::RectTransform::Of(GetGameObject());
    if (!frame || !pSpeedo) return {};
    // Its outer edge in line with the frame's, and hung under it.
    const float outer = pUprightGaugeOffsetFromCorner.x - 0.5f * frame->SizeDelta().x * pUprightScale;
    // Sizes inside the frame are scaled, the corner offset is not. By default, a frame 44 wide
    // puts outer at 33.2 - 13.2 = 20; a speed box 80 wide then reaches x = 68, and its top lies at
    // y = 74 - 6 = 68.
    return {outer + pSpeedo->SizeDelta().x * pUprightScale,
            pUprightGaugeOffsetFromCorner.y + pUprightSpeedoAnchoredPosition.y * pUprightScale};
}

bool Panel_BoardOSD::GaugeScreenRect(eng::Rect& rect) const {
    const eng::RectTransform* frame = eng::RectTransform::Of(GetGameObject());
    if (!frame) return false;
    rect = frame->ScreenRect();
    return true;
}

void Panel_BoardOSD::SetGaugeCovered(bool covered) {
    if (covered == mGaugeCovered) return;
    mGaugeCovered = covered;
    if (eng::RectTransform* gauge = pContainer.Get()) gauge->GetGameObject().SetActive(!covered);
}

bool Panel_BoardOSD::CanvasUpright() const {
    const eng::RectTransform* frame = eng::RectTransform::Of(GetGameObject());
    const eng::RectTransform* canvas = frame ? frame->ParentRect() : nullptr;
    return canvas && ShapePlacement::IsUpright(canvas->Size());
}

float Panel_BoardOSD::UprightLiftOverThumbBar(bool selectorOnLeft) const {
    const TouchBarController* bar = pThumbBar.Get();
    const eng::RectTransform* frame = eng::RectTransform::Of(GetGameObject());
    const eng::RectTransform* canvas = frame ? frame->ParentRect() : nullptr;
    Pallix* profile = Pallix::instance();
    if (!bar || !bar->BarLoaded() || !canvas || !pSpeedo || !profile ||
        profile->ControlSettings().kiteControlSetting() != CustomUserSetting_Options::KiteControl_ThumbBar)
        return 0.0f;
    const eng::Rect seen = bar->SeenRectOnCanvas();
    // An empty or NaN rectangle counts as no bar.
    if (!(seen.width > 0.0f && seen.height > 0.0f)) return 0.0f;
    // The read-out's box in its corner and the bar's, canvas units in from the corner's side and up
    // from the bottom.
    const eng::Vector2 frameSize = frame->SizeDelta() * pUprightScale;
    const eng::Vector2 reach = UprightSpeedBoxReach();
    const float outer = pUprightGaugeOffsetFromCorner.x - 0.5f * frameSize.x;
    const float inner = std::max(pUprightGaugeOffsetFromCorner.x + 0.5f * frameSize.x, reach.x);
    // reach.y is the speed box's top, so its scaled height comes off: 68 - 80 * 0.6 = 20 for a box
    // 80 high.
    const float foot = reach.y - pSpeedo->SizeDelta().y * pUprightScale;
    const float head = pUprightGaugeOffsetFromCorner.y + frameSize.y;
    const float half = 0.5f * canvas->Size().x;
    // The bar's x runs from the canvas middle. On a canvas 400 wide, a bar from -190 to -100 lies
    // 10 to 100 in from the left corner; for the right corner the ends swap and change sign.
    const float barOuter = selectorOnLeft ? half - seen.XMax() : half + seen.XMin();
    const float barInner = selectorOnLeft ? half - seen.XMin() : half + seen.XMax();
    // A lift needs overlap both across and up; edges that only touch need none.
    if (barOuter >= inner || barInner <= outer || seen.YMin() >= head || seen.YMax() <= foot) return 0.0f;
    // Over the bar, and never off the top of the screen.
    const float lift = seen.YMax() + pUprightOverThumbBar - foot;
    // With the bar's top at 120 and the foot at 20, the lift is 120 + 20 - 20 = 120. The inner max
    // keeps the upper bound from falling below the lower one, which std::clamp requires.
    return std::clamp(lift, 0.0f, std::max(0.0f, canvas->Size().y - head));
}

void Panel_BoardOSD::LayoutRelativeToTrickSelector() {
    if (!pSpeedo) return;
    eng::RectTransform* frame = eng::RectTransform::Of(GetGameObject());
    const bool upright = CanvasUpright();
    // Stays -1 until there is a speed box to place, and OnLateFrame does nothing before then.
    mLaidOutUpright = upright ? 1 : 0;
    mLaidOutLift = 0.0f;
    Pallix* profile = Pallix::instance();
    const bool selectorOnLeft = profile && profile->ControlSettings().TrickSelectorOnLeft();
    if (upright && frame) {
        // The right corner when the selector is on the left, and the reverse.
        const float side = selectorOnLeft ? 1.0f : 0.0f;
        mLaidOutLift = UprightLiftOverThumbBar(selectorOnLeft);
        frame->SetAnchors({side, 0.0f}, {side, 0.0f});
        frame->SetPivot({0.5f, 0.0f});
        // Inward from the right corner is toward negative x, hence the sign.
        frame->SetAnchoredPosition(
            {selectorOnLeft ? -pUprightGaugeOffsetFromCorner.x : pUprightGaugeOffsetFromCorner.x,
             pUprightGaugeOffsetFromCorner.y + mLaidOutLift});
        frame->SetLocalScale({pUprightScale, pUprightScale, 1.0f});
        pSpeedo->SetAnchors({side, 0.0f}, {side, 0.0f});
        // Pivoted at its top so it hangs below its anchor, and at the same side as the anchor so
        // the outer edges line up.
        pSpeedo->SetPivot({side, 1.0f});
        pSpeedo->SetAnchoredPosition(pUprightSpeedoAnchoredPosition);
        return;
    }
    // Undoes the upright scale after a turn back to wide.
    if (frame) frame->SetLocalScale({1.0f, 1.0f, 1.0f});
    if (frame && pGaugeOffsetFromCorner != eng::Vector2::Zero()) {
        // Wide, the gauge takes the selector's own side, the opposite choice to the upright
        // layout.
        const eng::Vector2 corner{selectorOnLeft ? 0.0f : 1.0f, 0.0f};
        frame->SetAnchors(corner, corner);
        frame->SetPivot({0.5f, 0.0f});
        frame->SetAnchoredPosition({selectorOnLeft ? pGaugeOffsetFromCorner.x : -pGaugeOffsetFromCorner.x,
                                    pGaugeOffsetFromCorner.y});
    }
    if (selectorOnLeft) {
        // Anchored to the frame's right edge and pivoted at its own left, so by default a gap of
        // 16 separates them.
        pSpeedo->SetAnchors(pSpeedoAnchorRight, pSpeedoAnchorRight);
        pSpeedo->SetPivot(pSpeedoPivotRight);
        pSpeedo->SetAnchoredPosition(pSpeedoAnchoredPositionRight);
    } else {
        pSpeedo->SetAnchors(pSpeedoAnchorLeft, pSpeedoAnchorLeft);
        pSpeedo->SetPivot(pSpeedoPivotLeft);
        pSpeedo->SetAnchoredPosition(pSpeedoAnchoredPositionLeft);
    }
}

void Panel_BoardOSD::OnLateFrame() {
    if (mLaidOutUpright < 0) return;
    const bool upright = CanvasUpright();
    if ((mLaidOutUpright == 1) != upright) {
        LayoutRelativeToTrickSelector();
        // The new layout has already measured the lift.
        return;
    }
    if (!upright) return;
    // The bar fitted to a new size, dragged in the layout editor or taken up or put away.
    constexpr float cLiftSlack = 0.5f;  // canvas units: rounding, not a move
    Pallix* profile = Pallix::instance();
    const bool selectorOnLeft = profile && profile->ControlSettings().TrickSelectorOnLeft();
    // The lift comes from the fixed offsets, not from where the frame now stands, so applying it
    // does not alter the next result.
    if (std::fabs(UprightLiftOverThumbBar(selectorOnLeft) - mLaidOutLift) > cLiftSlack)
        LayoutRelativeToTrickSelector();
}

void Panel_BoardOSD::OnEnable() {
    if (pSpeedTextTens) pSpeedTextTens->WarmGlyphs(cSpeedCharacters);
    if (pSpeedTextUnits) pSpeedTextUnits->WarmGlyphs(cSpeedCharacters);
    ControlParameters::TrickSelectorLayoutChanged.Add(this, &Panel_BoardOSD::LayoutRelativeToTrickSelector);
}

void Panel_BoardOSD::OnDisable() {
    // Must name the same object and method as the Add in OnEnable, to undo it.
    ControlParameters::TrickSelectorLayoutChanged.Remove(this,
                                                         &Panel_BoardOSD::LayoutRelativeToTrickSelector);
}
