/*
 * Runs a countdown in two layers: mRunning says the widget is in use, mCountingDown that time is
 * passing. SetTimer comes before StartCountdown; OnFrame then shows the seconds, announces Go once
 * and ends the count with pFadeTime left, so the fade fills the rest.
 */
#include "game/QVA/QVA321Go.h"

#include <string>

#include "engine/loc/Localization.h"
#include "engine/loop/Time.h"
#include "engine/ui/Label.h"

void QVA321Go::SetTimer(float timeInSeconds) {
    mTimer = timeInSeconds;
    mCountingDown = mRunning = mGo = false;
}

void QVA321Go::StartCountdown() {
    if (mRunning) return;
    mCountingDown = mRunning = true;
    Show();
}

void QVA321Go::StopCountdown(bool immediate) {
    if (!mRunning) return;
    mCountingDown = mRunning = false;
    if (immediate)
        HideImmediate();
    else
        Hide();
}

void QVA321Go::PauseCountdown(bool pause) {
    if (mRunning) mCountingDown = !pause;
}

void QVA321Go::OnFrame() {
    QVACanvasGroup::OnFrame();
    if (!mCountingDown) return;
    // Truncation shows 2 from 2.99 down to 2.0, and Go below 1.0.
    const int count = static_cast<int>(mTimer);
    if (count != mCount) ShowCount(count);
    mTimer -= eng::Time::DeltaTime();
    if (mTimer < pFadeTime) {
        // A long frame can pass both Go and the end: Go comes first, or the run would never start.
        if (!mGo) {
            if (mCount != 0) ShowCount(0);
            AnnounceGo();
        }
        CountdownEnded.Raise();
        // A listener of CountdownEnded may already have stopped or reset the count.
        if (mRunning) mCountingDown = mRunning = false;
        Hide();
    }
    if (!mGo && mCount == 0) AnnounceGo();
}

void QVA321Go::ShowCount(int count) {
    mCount = count;
    if (eng::Label* label = pLabel.Get())
        label->SetText(count == 0 ? eng::Localization::Translate("ChallengeMode/Go") : std::to_string(count));
    CountShown.Raise(count);
}

void QVA321Go::AnnounceGo() {
    mGo = true;
    CountdownGo.Raise();
}
