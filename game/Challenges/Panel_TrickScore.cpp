/*
 * Runs one jump's entry from live figures to its end. UpdateScore feeds the two halves;
 * ScoringFinished stores the result and slides them together; OnFrame then swaps them for the
 * final figure, sends that off, and reports and destroys the entry when it has gone. RemoveScore
 * is the other way out: it fades the entry and reports nothing.
 */
#include "game/Challenges/Panel_TrickScore.h"

#include "engine/core/TextFormat.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Label.h"
#include "game/QVA/QVACanvasGroup.h"
#include "game/Shared/Pallix.h"

namespace {
// A missing half counts as done, so it cannot hold up the merge.
bool SlideDone(const QVASlidePanel* half) {
    return !half || !half->isAnimating();
}
void Activate(eng::Component* c, bool on) {
    if (c) c->GetGameObject().SetActive(on);
}
}  // namespace

void Panel_TrickScore::OnCreate() {
    QVASlidePanel::OnCreate();
    // The merge and the fly-off's end run in this panel's own frame step after it has slid away.
    pStayActiveWhenHidden = true;
    mCanvasGroup = GetGameObject().GetComponent<QVACanvasGroup>();
    if (QVACanvasGroup* fader = mCanvasGroup.Get()) fader->Show();
    if (QVASlidePanel* half = pSeperateScorePanel.Get()) half->Show(false);
    if (QVASlidePanel* half = pSeperateMultiplierPanel.Get()) half->Show(false);
}

void Panel_TrickScore::UpdateScore(float score, float multiplier) {
    // The cast cuts the fraction off, so 0.9 shows as "0" and 1234.9 as 1234 with its grouping.
    const int whole = static_cast<int>(score);
    if (eng::Label* text = pSeperateScoreText.Get())
        text->SetText(whole == 0 ? "0" : eng::fmt::Number(whole, "#,#", Pallix::VZLCultureInfo()));
    if (eng::Label* text = pSeperateMultiplierText.Get())
        text->SetText(eng::fmt::Number(multiplier, "F2", Pallix::VZLCultureInfo()));
}

void Panel_TrickScore::ScoringFinished(int finalScore, bool scoreSuccess) {
    // A cancelled entry is already fading and due to be destroyed, so a late result is ignored.
    if (mRemovingScore) return;
    mFinalScore = finalScore;
    mScoreSuccess = scoreSuccess;
    if (eng::Label* text = pFinalScoreText.Get()) {
        text->SetText(eng::fmt::Number(finalScore, "#,#", Pallix::VZLCultureInfo()));
        text->SetColor(scoreSuccess ? pIncludeColor : pExcludeColor);
    }
    // OnFrame waits on this flag until both halves have stopped sliding.
    mMergingPanels = true;
    if (QVASlidePanel* half = pSeperateScorePanel.Get()) half->Hide(true);
    if (QVASlidePanel* half = pSeperateMultiplierPanel.Get()) half->Hide(true);
}

void Panel_TrickScore::RemoveScore() {
    mRemovingScore = true;
    if (QVACanvasGroup* fader = mCanvasGroup.Get()) fader->Hide();
    GetGameObject().GetScene().Destroy(&GetGameObject(), cRemoveDelay);
}

void Panel_TrickScore::OnFrame() {
    // The slide step goes first, so the checks below see this frame's animation state.
    QVASlidePanel::OnFrame();
    if (mMergingPanels && SlideDone(pSeperateScorePanel.Get()) && SlideDone(pSeperateMultiplierPanel.Get())) {
        Activate(pSeperateScorePanel.Get(), false);
        Activate(pSeperateMultiplierPanel.Get(), false);
        Activate(pX.Get(), false);
        Activate(pFinalScoreText.Get(), true);
        mMergingPanels = false;
        mPanelsMerged = true;
        // A failed jump's figure drops away rather than flying to the total.
        if (!mScoreSuccess) pOffScreenPosition.y = 2.0f * pOnScreenPosition.y;
        Hide(true);
        if (QVACanvasGroup* fader = mCanvasGroup.Get()) fader->Hide();
        // The fly-off has only just begun; its end is looked for from the next frame on.
        return;
    }
    if (mPanelsMerged && !mFlownOff && !isAnimating()) {
        // Set before raising and destroying, so the figure cannot be reported twice while the
        // object is still there.
        mFlownOff = true;
        if (mScoreSuccess) IncludeFinalTrickScore.Raise(mFinalScore);
        GetGameObject().GetScene().Destroy(&GetGameObject());
    }
}
