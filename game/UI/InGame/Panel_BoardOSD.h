#pragma once
// The board read-out: the speed in two digit labels and a gauge marker that follows the board's edge
// force. The gauge stands above the trick selector's outer end, so the middle of the screen, where the
// follow view shows the rider and board, stays clear; the speed box sits on its side away from the
// trick selector. On an upright screen the controls fill the bottom and the kite flies over the
// middle: the read-out stands in the bottom corner away from the trick selector, the gauge over the
// speed box, and over the thumb bar where the bar stands in that corner.
#include "engine/math/Geometry.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Object.h"
#include "game/QVA/QVACanvasGroup.h"

namespace eng {
class Label;
class RectTransform;
}  // namespace eng

class TouchBarController;

class Panel_BoardOSD : public QVACanvasGroup {
public:
    eng::Ref<eng::RectTransform> pContainer;  // the gauge's frame; its height is the marker's travel
    eng::Ref<eng::RectTransform> pGaugeRoot;  // the marker
    eng::Ref<eng::RectTransform> pSpeedo;     // the speed box
    eng::Ref<eng::Label> pSpeedTextTens;      // tens (and hundreds)
    eng::Ref<eng::Label> pSpeedTextUnits;     // the last digit
    eng::Vector2 pSpeedoAnchorLeft{0.0f, 0.5f};
    eng::Vector2 pSpeedoPivotLeft{1.0f, 0.5f};
    eng::Vector2 pSpeedoAnchoredPositionLeft{-16.0f, 0.0f};  // canvas units
    eng::Vector2 pSpeedoAnchorRight{1.0f, 0.5f};
    eng::Vector2 pSpeedoPivotRight{0.0f, 0.5f};
    eng::Vector2 pSpeedoAnchoredPositionRight{16.0f, 0.0f};  // canvas units
    // Canvas units from the bottom corner on the trick selector's side to the gauge frame's bottom
    // middle, x counted inward; zero leaves the frame where it was authored.
    eng::Vector2 pGaugeOffsetFromCorner{0.0f, 0.0f};
    // On an upright screen the sky from the horizon to near the top is the kite's, either way the
    // rider rides: the read-out stands on the water in the bottom corner away from the trick
    // selector, the speed box in the corner and the gauge over it, drawn at pUprightScale. Canvas
    // units from that corner to the gauge frame's bottom middle, x counted inward: 20 in, over the
    // speed box (80 high, 10 under the frame, both scaled) 20 up.
    float pUprightScale = 0.6f;
    eng::Vector2 pUprightGaugeOffsetFromCorner{20.0f + 22.0f * 0.6f, 20.0f + 90.0f * 0.6f};
    eng::Vector2 pUprightSpeedoAnchoredPosition{0.0f, -10.0f};  // under the frame, their outer edges in line
    // The thumb bar: while it steers the kite and stands in the read-out's upright corner, the
    // read-out stands over it, the speed box as far over the bar's top as it stands over the bottom
    // of the screen elsewhere. The bar is the player's thumb's and too tall to go up instead.
    eng::Ref<TouchBarController> pThumbBar;
    float pUprightOverThumbBar = 20.0f;  // canvas units from the bar's top to the speed box

    // The base fade-in, then the speed box placed.
    void Show() override;
    // accelY: edge force -1..+1, positive toward the heel side; groundSpeed in m/s. Only while showing.
    void UpdateBoardOSD(float accelY, float groundSpeed);
    // The gauge frame on the trick selector's side, the speed box on its side away from the selector.
    void LayoutRelativeToTrickSelector();
    // Canvas units across and up from its bottom corner to the far corner of the speed box, upright.
    eng::Vector2 UprightSpeedBoxReach() const;
    // Where the gauge is drawn on the screen (pixels, y up), hidden or not; false before it is built.
    bool GaugeScreenRect(eng::Rect& rect) const;
    // A panel being read over the gauge: the gauge is not drawn under it, the speed box stays.
    void SetGaugeCovered(bool covered);

    // The value the digits show for a speed in m/s: the speed in the game's 1600 m units per hour.
    static int SpeedValue(float groundSpeed);
    // Every character the digit labels can show; rendered into the font cache when the panel comes
    // up, so a new digit never renders a glyph in the middle of a ride.
    static constexpr const char* cSpeedCharacters = "-0123456789";

protected:
    void OnEnable() override;
    void OnDisable() override;
    // A window turned between wide and upright lays the read-out out again.
    void OnLateFrame() override;

private:
    // True when the canvas the read-out stands on is upright; false without one.
    bool CanvasUpright() const;
    // Canvas units the upright read-out stands up from its corner to clear the thumb bar there; 0
    // where the bar does not steer the kite or stands clear of the corner.
    float UprightLiftOverThumbBar(bool selectorOnLeft) const;

    int mLaidOutUpright = -1;    // the shape last laid out for: -1 none yet, 0 wide, 1 upright
    float mLaidOutLift = 0.0f;   // canvas units, the lift over the thumb bar last laid out upright
    bool mGaugeCovered = false;  // a panel stands over the gauge
    int mCurrentTens = 0;        // tens value last written
    int mCurrentUnits = 0;       // units value last written
};
