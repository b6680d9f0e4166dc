/*
 * Keeps the running total of time bonuses. ScoringFinished only starts the entry's fly-off; the
 * total changes later, when the entry raises IncludeFinalTimeScore and the handler here adds the
 * points. The board listens only between OnEnable and OnDisable.
 */
#include "game/Challenges/Panel_TimeScoreboard.h"

#include "engine/core/TextFormat.h"
#include "engine/ui/Label.h"
#include "game/Challenges/Panel_TimeScore.h"
#include "game/QVA/QVACountdownTimer.h"
#include "game/Shared/Pallix.h"

void Panel_TimeScoreboard::OnEnable() {
    Panel_TimeScore::IncludeFinalTimeScore.Add(this, &Panel_TimeScoreboard::OnIncludeFinalTimeScore);
}

void Panel_TimeScoreboard::OnDisable() {
    Panel_TimeScore::IncludeFinalTimeScore.RemoveAll(this);
}

// The event is static and outlives the board, so no subscription may be left behind.
void Panel_TimeScoreboard::OnDestroy() {
    Panel_TimeScore::IncludeFinalTimeScore.RemoveAll(this);
}

void Panel_TimeScoreboard::ResetScores() {
    mSessionScore = 0;
    if (eng::Label* label = pSessionScore.Get()) label->SetText("0");
    if (QVACountdownTimer* timer = pCountdownTimer.Get()) timer->SetTimer(0.0f);
}

void Panel_TimeScoreboard::ScoringFinished(int finalScore, bool /*scoreSuccess*/) {
    if (Panel_TimeScore* entry = pTimeScore.Get()) entry->ShowPointsScored(finalScore);
}

void Panel_TimeScoreboard::OnIncludeFinalTimeScore(int timeScore) {
    mSessionScore += timeScore;
    // The "#,#" pattern writes no digit for zero, hence the separate "0".
    if (eng::Label* label = pSessionScore.Get())
        label->SetText(mSessionScore == 0 ? "0"
                                          : eng::fmt::Number(mSessionScore, "#,#", Pallix::VZLCultureInfo()));
}
