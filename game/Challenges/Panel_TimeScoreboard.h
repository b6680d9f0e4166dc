#pragma once
// The time board: the running total of the time bonuses, each flying in from the single entry.
#include "engine/scene/Object.h"
#include "game/QVA/QVASlidePanel.h"

namespace eng {
class Label;
}
class Panel_TimeScore;
class QVACountdownTimer;

class Panel_TimeScoreboard : public QVASlidePanel {
public:
    eng::Ref<Panel_TimeScore> pTimeScore;
    eng::Ref<QVACountdownTimer> pCountdownTimer;
    eng::Ref<eng::Label> pSessionScore;

    void ResetScores();
    // The bonus flies off from the entry; whether it was earned is not shown.
    void ScoringFinished(int finalScore, bool scoreSuccess);

    int SessionScore() const { return mSessionScore; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnIncludeFinalTimeScore(int timeScore);

    int mSessionScore = 0;
};
