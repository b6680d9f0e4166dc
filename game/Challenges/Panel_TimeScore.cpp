/*
 * Shows a bonus at its on-screen place and at once starts sliding and fading it away; when the
 * slide ends, OnFrame raises the event with the points.
 */
#include "game/Challenges/Panel_TimeScore.h"

#include "engine/core/TextFormat.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"
#include "game/QVA/QVACanvasGroup.h"
#include "game/Shared/Pallix.h"

QVACanvasGroup* Panel_TimeScore::canvasGroup() {
    // Looked up on first use and cached; without the component the bonus slides but does not fade.
    if (!mCanvasGroup) mCanvasGroup = GetGameObject().GetComponent<QVACanvasGroup>();
    return mCanvasGroup.Get();
}

void Panel_TimeScore::ShowPointsScored(int points) {
    mAddingPoints = true;
    if (eng::Label* text = pScoreText.Get())
        text->SetText(eng::fmt::Number(points, "#,#", Pallix::VZLCultureInfo()));
    Show(false);
    Hide(true);
    if (QVACanvasGroup* fader = canvasGroup()) {
        fader->ShowImmediate();
        fader->Hide();
    }
    mPointsScored = points;
}

void Panel_TimeScore::OnFrame() {
    QVASlidePanel::OnFrame();
    // Clearing the flag before raising makes each bonus count once.
    if (mAddingPoints && !isAnimating()) {
        mAddingPoints = false;
        IncludeFinalTimeScore.Raise(mPointsScored);
    }
}
