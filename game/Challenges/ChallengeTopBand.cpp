/*
 * Moves a challenge's six sliding panels between the place each was built with and a scaled stack
 * at the top left, according to the canvas shape. OnLateFrame drives it: it takes the panels from
 * the interface once, works out the shape and calls Lay, which compares where each panel stands
 * (Read) with where it belongs (NarrowPlace or the saved wide place) and corrects it (Apply). When
 * the shape turned or a panel moved, the in-game interface is told how far down the top is taken.
 */
#include "game/Challenges/ChallengeTopBand.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/Challenges/Panel_PowerUp.h"
#include "game/Challenges/Panel_TimeScoreboard.h"
#include "game/Challenges/Panel_TrickRequest.h"
#include "game/Challenges/Panel_TrickScoreboard.h"
#include "game/Challenges/VZLChallenge_UI.h"
#include "game/QVA/QVACountdownTimer.h"
#include "game/QVA/QVASlidePanel.h"
#include "game/QVA/QVAStopWatch.h"
#include "game/UI/General/ShapePlacement.h"
#include "game/UI/InGame/UIManager_InGame.h"

namespace {
// The values index mSlots, so cSlots has to equal the number of entries here.
enum SlotIndex { cCountdown, cStopwatch, cTrickBoard, cTimeBoard, cPowerUp, cTrickRequest };
}  // namespace

void ChallengeTopBand::SetInGameInterface(UIManager_InGame* inGame) {
    // An interface being replaced gets its picture's clearance lifted here, as later passes only
    // talk to the new one.
    if (UIManager_InGame* before = mInGame.Get(); before && before != inGame)
        before->KeepKiteCamClearOfTopBand(false);
    mInGame = inGame;
    mLaid = false;  // told afresh on the next late pass
    mNarrow = false;
    if (!inGame) return;
    inGame->KeepKiteCamClearOfTopBand(false);
}

ChallengeTopBand::Place ChallengeTopBand::Read(QVASlidePanel& panel) {
    const eng::RectTransform* rt = panel.rectTransform();
    if (!rt) return {};
    return {rt->AnchorMin(),
            rt->AnchorMax(),
            rt->Pivot(),
            rt->SizeDelta(),
            panel.pOnScreenPosition,
            panel.pOffScreenPosition,
            panel.GetTransform().LocalScale().x};
}

void ChallengeTopBand::Apply(QVASlidePanel& panel, const Place& place) {
    eng::RectTransform* rt = panel.rectTransform();
    if (!rt) return;
    rt->SetAnchors(place.anchorMin, place.anchorMax);
    rt->SetPivot(place.pivot);
    rt->SetSizeDelta(place.size);
    panel.pOnScreenPosition = place.onScreen;
    panel.pOffScreenPosition = place.offScreen;
    // Set at once, without a slide; a hidden panel goes to its new off-screen position, so a turn
    // does not bring it into view.
    rt->SetAnchoredPosition3D(panel.onShow() ? place.onScreen : place.offScreen);
    panel.GetTransform().SetLocalScale({place.scale, place.scale, 1.0f});
}

ChallengeTopBand::Place ChallengeTopBand::NarrowPlace(const QVASlidePanel& panel, float canvasWidth) const {
    const eng::Vector2 topLeft{0.0f, 1.0f};
    const eng::RectTransform* rt = eng::RectTransform::Of(panel.GetGameObject());
    const eng::Vector2 size = rt ? rt->SizeDelta() : eng::Vector2{};
    Place p{topLeft, topLeft, topLeft, size, {}, {}, cNarrowScale};
    int index = -1;
    for (int i = 0; i < cSlots; ++i)
        if (mSlots[i].panel.Get() == &panel) index = i;
    switch (index) {
        case cCountdown:
        case cStopwatch:
            p.onScreen = {cEdge, -cEdge, 0.0f};
            p.offScreen = {cEdge, 140.0f, 0.0f};
            break;
        case cTrickBoard:
        case cTimeBoard:
            p.onScreen = {cEdge, -cBoardTop, 0.0f};
            p.offScreen = {cEdge, 300.0f, 0.0f};
            break;
        case cTrickRequest:
            // At its own size, its words readable, across the band; the picture is out meanwhile.
            p.scale = 1.0f;
            p.size = {canvasWidth - 2.0f * cEdge, mSlots[cTrickRequest].wide.size.y};
            p.onScreen = {cEdge, -cRequestTop, 0.0f};
            p.offScreen = {cEdge, 120.0f, 0.0f};
            break;
        // The width is divided by the scale that later shrinks it: on a canvas 1080 wide, (1080 -
        // 20 - 124) / 0.6 = 1560, which shows as 936 and leaves 124 free on the right.
        default:
            // Under the clock up to the pause button, at its built height.
            p.size = {(canvasWidth - cEdge - cPauseRoom) / cNarrowScale, mSlots[cPowerUp].wide.size.y};
            p.onScreen = {cEdge, -cPowerUpTop, 0.0f};
            p.offScreen = {cEdge, 44.0f, 0.0f};
            break;
    }
    return p;
}

bool ChallengeTopBand::Lay(bool narrow, float canvasWidth, bool& allLaid) {
    bool changed = false;
    allLaid = true;
    for (Slot& slot : mSlots) {
        QVASlidePanel* panel = slot.panel.Get();
        if (!panel) continue;
        // A slide runs to the target it started with: the widget is laid out once it has arrived.
        if (panel->isAnimating()) {
            // Keeps mLaid false, so the next pass tries again even when the shape has not changed.
            allLaid = false;
            continue;
        }
        const Place now = Read(*panel);
        if (narrow) {
            // Laid out as built (or placed again by its own enable): that is its wide place.
            if (!slot.narrowKnown || now != slot.narrow) {
                slot.wide = now;
                slot.wideKnown = true;
            }
            // The wide place has to be saved before this call, which takes heights from it. If
            // only the canvas width changed, the panel still stands at its last narrow place, so
            // the wide one is kept and just the new width is applied.
            const Place want = NarrowPlace(*panel, canvasWidth);
            slot.narrow = want;
            slot.narrowKnown = true;
            if (now == want) continue;
            Apply(*panel, want);
            changed = true;
        } else if (slot.wideKnown && now != slot.wide) {
            Apply(*panel, slot.wide);
            changed = true;
        }
    }
    return changed;
}

void ChallengeTopBand::OnLateFrame() {
    VZLChallenge_UI* ui = pUI.Get();
    const eng::RectTransform* widgets = ui ? ui->pRemovePanelsWhenPaused.Get() : nullptr;
    const eng::RectTransform* canvas = widgets ? widgets->ParentRect() : nullptr;
    // With no canvas, or one without height, there is no shape to judge; nothing is changed and
    // the next pass asks again.
    if (!canvas || canvas->Height() <= 0.0f) return;
    if (!mSlotsRead) {
        mSlots[cCountdown].panel = ui->pCountdownTimer.Get();
        mSlots[cStopwatch].panel = ui->pStopwatch.Get();
        mSlots[cTrickBoard].panel = ui->pTrickScoreboard.Get();
        mSlots[cTimeBoard].panel = ui->pTimeScoreboard.Get();
        mSlots[cPowerUp].panel = ui->pPowerUpPanel.Get();
        mSlots[cTrickRequest].panel = ui->pTrickRequester.Get();
        mSlotsRead = true;
    }
    const bool narrow = ShapePlacement::IsUpright(canvas->Size());
    // Compared before mNarrow is overwritten. It stays true while a panel still slides, which also
    // keeps a wide screen's layout going until the last one has arrived.
    const bool turned = narrow != mNarrow || !mLaid;
    mNarrow = narrow;
    // Narrow, every pass: a widget that places itself again when switched on is put back.
    bool allLaid = true;
    const bool changed = (turned || narrow) && Lay(narrow, canvas->Width(), allLaid);
    mLaid = allLaid;
    if (!turned && !changed) return;
    if (UIManager_InGame* inGame = mInGame.Get()) {
        const float taken = ui->TopMiddleTaken();
        // The floor is 105.6 + 194 * 0.6 = 222 canvas units, which holds the read-out under the
        // board's entries even when less is reported as taken.
        inGame->KeepJumpOSDBelow(narrow ? std::max(taken, cEntriesFoot) : taken);
        inGame->KeepKiteCamClearOfTopBand(narrow);
    }
}
