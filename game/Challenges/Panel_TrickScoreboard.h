#pragma once
// The trick scoreboard: the challenge's running total and, while a jump is scored, its open entry.
// It hears the trick scorer only while its object is enabled; a jump that ends with no open entry (the
// board was enabled mid-jump) is ignored.
#include <string>

#include "engine/scene/Object.h"
#include "game/QVA/QVASlidePanel.h"

namespace eng {
class Label;
}
class Panel_TrickScore;

class Panel_TrickScoreboard : public QVASlidePanel {
public:
    std::string pTrickScorePanelPrefab;  // template of one entry (a Panel_TrickScore)
    eng::Ref<eng::Label> pSessionScore;

    void ResetScores();
    void UpdateTrickScore(float score, float multiplier);
    void CancelCurrentTrickScore();

    int SessionScore() const { return mSessionScore; }
    Panel_TrickScore* CurrentTrickScorePanel() const { return mCurrentTrickScorePanel.Get(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnTrickScoreStarted();
    void OnTrickScoreEndedSuccess(int total);
    void OnTrickScoreEndedFail(int total);
    void OnIncludeFinalTrickScore(int finalScore);
    void Unsubscribe();

    int mSessionScore = 0;
    eng::Ref<Panel_TrickScore> mCurrentTrickScorePanel;
};
