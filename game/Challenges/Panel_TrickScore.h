#pragma once
// One jump's entry on the trick scoreboard: live score and multiplier in two halves while the jump is
// scored, then one merged figure that flies off (a landed jump's figure is added to the board's total
// when the fly-off ends; a failed one drops away in the exclude colour). A cancelled jump's entry fades
// at once and goes 1 s later.
#include "engine/core/Event.h"
#include "engine/math/Color.h"
#include "engine/scene/Object.h"
#include "game/QVA/QVASlidePanel.h"

namespace eng {
class Label;
}
class QVACanvasGroup;

class Panel_TrickScore : public QVASlidePanel {
public:
    static constexpr float cRemoveDelay = 1.0f;  // s from a cancel to the entry's object going

    eng::Ref<QVASlidePanel> pSeperateScorePanel;
    eng::Ref<QVASlidePanel> pSeperateMultiplierPanel;
    eng::Ref<eng::Label> pSeperateScoreText;
    eng::Ref<eng::Label> pSeperateMultiplierText;
    eng::Ref<eng::Label> pFinalScoreText;
    eng::Ref<eng::Label> pX;
    eng::Color pIncludeColor = eng::Color::White();  // a landed jump's figure
    eng::Color pExcludeColor = eng::Color::White();  // a failed jump's figure

    // A landed entry's figure, once its fly-off has ended.
    static inline eng::StaticEvent<int> IncludeFinalTrickScore;

    void UpdateScore(float score, float multiplier);
    void ScoringFinished(int finalScore, bool scoreSuccess);
    void RemoveScore();

    bool Removing() const { return mRemovingScore; }
    bool Merged() const { return mPanelsMerged; }
    int FinalScore() const { return mFinalScore; }

protected:
    void OnCreate() override;
    // The slide step, then the merge and the end of the fly-off.
    void OnFrame() override;

private:
    bool mMergingPanels = false;
    bool mPanelsMerged = false;
    bool mScoreSuccess = false;
    bool mRemovingScore = false;
    bool mFlownOff = false;  // the fly-off's end was handled (the object goes at the end of the frame)
    int mFinalScore = 0;
    eng::Ref<QVACanvasGroup> mCanvasGroup;
};
