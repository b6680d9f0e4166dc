#pragma once
// A challenge's clock, power-up bar and score board on a narrow screen (upright or near-square): at a
// smaller size, one under the other in the top band left of the pause button, above the highest the
// kite flies, the board last so that its entries rise into it over nothing else; an on-demand
// request at its own size across the band under the entries. The action camera's picture stays out
// meanwhile, and the jump read-out slides in below them. On a wide screen each keeps the place it
// was built with. Follows a turn of the screen.
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class QVASlidePanel;
class UIManager_InGame;
class VZLChallenge_UI;

class ChallengeTopBand : public eng::Component {
public:
    static constexpr float cNarrowScale = 0.6f;  // the clock's digits 29 canvas units, the titles 12
    static constexpr float cEdge = 20.0f;        // canvas units from the screen's left and top edges
    static constexpr float cGap = 8.0f;          // canvas units between the rows
    // Canvas units kept free at the top right: the pause button, 96 wide at 20 in, and a gap.
    static constexpr float cPauseRoom = 20.0f + 96.0f + cGap;
    static constexpr float cPowerUpTop = cEdge + 80.0f * cNarrowScale + cGap;      // under the clock
    static constexpr float cBoardTop = cPowerUpTop + 36.0f * cNarrowScale + cGap;  // under the bar
    // A landed jump's entry opens 80 under the board and is 50 high (both scaled): the jump read-out
    // slides in below it.
    static constexpr float cEntriesFoot = cBoardTop + (64.0f + 80.0f + 50.0f) * cNarrowScale;
    static constexpr float cRequestTop = cEntriesFoot + cGap;  // an on-demand request, under the entries

    eng::Ref<VZLChallenge_UI> pUI;

    // The session's in-game interface, for the picture and the jump read-out; null at the end.
    void SetInGameInterface(UIManager_InGame* inGame);
    bool Narrow() const { return mNarrow; }

protected:
    void OnLateFrame() override;

private:
    // A widget's placement, as built or as laid out narrow.
    struct Place {
        eng::Vector2 anchorMin, anchorMax, pivot, size;
        eng::Vector3 onScreen, offScreen;
        float scale = 1.0f;
        bool operator==(const Place&) const = default;
    };
    struct Slot {
        eng::Ref<QVASlidePanel> panel;
        Place wide;  // as built, taken when it is first laid out narrow
        bool wideKnown = false;
        Place narrow;  // as last laid out narrow: any other place is one the widget gave itself
        bool narrowKnown = false;
    };
    static Place Read(QVASlidePanel& panel);
    static void Apply(QVASlidePanel& panel, const Place& place);
    Place NarrowPlace(const QVASlidePanel& panel, float canvasWidth) const;
    // Each widget at the place for the shape; true when one moved. `allLaid` is false while one still
    // slides: it is laid out after.
    bool Lay(bool narrow, float canvasWidth, bool& allLaid);

    static constexpr int cSlots = 6;
    Slot mSlots[cSlots];
    bool mSlotsRead = false;
    bool mNarrow = false;
    bool mLaid = false;  // every widget stands at its place for mNarrow
    eng::Ref<UIManager_InGame> mInGame;
};
