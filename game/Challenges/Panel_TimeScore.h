#pragma once
// The time board's single entry: a bonus shown on screen that flies off into the board's total.
#include "engine/core/Event.h"
#include "engine/scene/Object.h"
#include "game/QVA/QVASlidePanel.h"

namespace eng {
class Label;
}
class QVACanvasGroup;

class Panel_TimeScore : public QVASlidePanel {
public:
    eng::Ref<eng::Label> pScoreText;

    // A shown bonus, once it has flown off.
    static inline eng::StaticEvent<int> IncludeFinalTimeScore;

    void ShowPointsScored(int points);
    bool AddingPoints() const { return mAddingPoints; }

protected:
    // The slide step, then the end of the fly-off.
    void OnFrame() override;

private:
    QVACanvasGroup* canvasGroup();

    eng::Ref<QVACanvasGroup> mCanvasGroup;
    bool mAddingPoints = false;
    int mPointsScored = 0;
};
