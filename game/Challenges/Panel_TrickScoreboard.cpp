/*
 * Opens an entry for each scored jump and adds up the landed ones. ScoreKeeper's events start,
 * cancel or end the current entry; live figures come in through UpdateTrickScore. Once a jump ends
 * the board lets go of its entry, which finishes its animation and destroys itself. The total
 * grows only when the entry raises IncludeFinalTrickScore, so it lags behind the jump's end by the
 * merge and the fly-off.
 */
#include "game/Challenges/Panel_TrickScoreboard.h"

#include "engine/core/Log.h"
#include "engine/core/TextFormat.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Label.h"
#include "game/Challenges/Panel_TrickScore.h"
#include "game/KiteSurf/ScoreKeeper.h"
#include "game/Shared/Pallix.h"

void Panel_TrickScoreboard::OnEnable() {
    ScoreKeeper::TrickScoreStarted.Add(this, &Panel_TrickScoreboard::OnTrickScoreStarted);
    ScoreKeeper::TrickScoreCancelled.Add(this, &Panel_TrickScoreboard::CancelCurrentTrickScore);
    ScoreKeeper::TrickScoreEndedSuccess.Add(this, &Panel_TrickScoreboard::OnTrickScoreEndedSuccess);
    ScoreKeeper::TrickScoreEndedFail.Add(this, &Panel_TrickScoreboard::OnTrickScoreEndedFail);
    Panel_TrickScore::IncludeFinalTrickScore.Add(this, &Panel_TrickScoreboard::OnIncludeFinalTrickScore);
}

void Panel_TrickScoreboard::OnDisable() {
    Unsubscribe();
}

void Panel_TrickScoreboard::OnDestroy() {
    Unsubscribe();
}

// Shared by disable and destroy: the events are static, and a handler left behind would be called
// on a board that is gone.
void Panel_TrickScoreboard::Unsubscribe() {
    ScoreKeeper::TrickScoreStarted.RemoveAll(this);
    ScoreKeeper::TrickScoreCancelled.RemoveAll(this);
    ScoreKeeper::TrickScoreEndedSuccess.RemoveAll(this);
    ScoreKeeper::TrickScoreEndedFail.RemoveAll(this);
    Panel_TrickScore::IncludeFinalTrickScore.RemoveAll(this);
}

// Only the total is cleared; an open entry is dropped through CancelCurrentTrickScore.
void Panel_TrickScoreboard::ResetScores() {
    mSessionScore = 0;
    if (eng::Label* label = pSessionScore.Get()) label->SetText("0");
}

void Panel_TrickScoreboard::UpdateTrickScore(float score, float multiplier) {
    // Figures that arrive with no entry open are dropped.
    if (Panel_TrickScore* entry = mCurrentTrickScorePanel.Get()) entry->UpdateScore(score, multiplier);
}

void Panel_TrickScoreboard::CancelCurrentTrickScore() {
    Panel_TrickScore* entry = mCurrentTrickScorePanel.Get();
    if (!entry) return;
    entry->RemoveScore();
    // The entry fades and goes by itself; forgetting it here lets the next jump open a new one
    // straight away.
    mCurrentTrickScorePanel = nullptr;
}

void Panel_TrickScoreboard::OnTrickScoreStarted() {
    // One entry is open at a time: a second start before an end or a cancel keeps the first.
    if (mCurrentTrickScorePanel) return;
    eng::GameObject* obj =
        eng::Templates::Instantiate(GetGameObject().GetScene(), pTrickScorePanelPrefab, &GetTransform());
    Panel_TrickScore* entry = obj ? obj->GetComponent<Panel_TrickScore>() : nullptr;
    if (!entry) {
        eng::log::Error("challenges", "Trick score entry template missing - jump not shown");
        // A template that builds an object without the entry component would otherwise leave that
        // object under the board.
        if (obj) GetGameObject().GetScene().Destroy(obj);
        return;
    }
    obj->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    mCurrentTrickScorePanel = entry;
    // Put in place without a slide, as the jump is already being scored.
    entry->Show(false);
}

void Panel_TrickScoreboard::OnTrickScoreEndedSuccess(int total) {
    if (Panel_TrickScore* entry = mCurrentTrickScorePanel.Get()) entry->ScoringFinished(total, true);
    // Released before the fly-off is over, so entries of quick successive jumps can overlap on
    // screen.
    mCurrentTrickScorePanel = nullptr;
}

void Panel_TrickScoreboard::OnTrickScoreEndedFail(int total) {
    if (Panel_TrickScore* entry = mCurrentTrickScorePanel.Get()) entry->ScoringFinished(total, false);
    mCurrentTrickScorePanel = nullptr;
}

void Panel_TrickScoreboard::OnIncludeFinalTrickScore(int finalScore) {
    // Only landed entries raise this: with 1200 on the board, a landed 350 makes 1550 and a failed
    // 350 leaves 1200.
    mSessionScore += finalScore;
    if (eng::Label* label = pSessionScore.Get())
        label->SetText(mSessionScore == 0 ? "0"
                                          : eng::fmt::Number(mSessionScore, "#,#", Pallix::VZLCultureInfo()));
}
