/*
 * Keeps the time left as float seconds and takes each frame's time off it while counting. One flag
 * marks a started count, a second whether time passes, so a pause holds without stopping. Labels
 * are written through a remembered copy of the digits.
 */
#include "game/QVA/QVACountdownTimer.h"

#include <string>

#include "engine/loop/Time.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/QVA/QVATimeDigits.h"

void QVACountdownTimer::Initialise(bool actionCameraOn) {
    if (actionCameraOn) return;
    eng::RectTransform* rect = rectTransform();
    if (!rect) return;
    pOnScreenPosition.x = pXPositionWhenActionCameraOff;
    pOffScreenPosition.x = pXPositionWhenActionCameraOff;
    eng::Vector3 position = rect->AnchoredPosition3D();
    position.x = pXPositionWhenActionCameraOff;
    rect->SetAnchoredPosition3D(position);
}

void QVACountdownTimer::SetTimer(float timeInSeconds) {
    mTimer = timeInSeconds;
    mCountingDown = mRunning = false;
    // Forced, because after ClearDisplay the labels no longer match the remembered digits.
    WriteDigits(true);
}

void QVACountdownTimer::StartCountdown() {
    mCountingDown = mRunning = true;
}

void QVACountdownTimer::StopCountdown() {
    mCountingDown = mRunning = false;
}

void QVACountdownTimer::PauseCountdown(bool pause) {
    if (mRunning) mCountingDown = !pause;
}

void QVACountdownTimer::ClearDisplay() {
    for (eng::Label* label : Labels())
        if (label) label->SetText("-");
}

void QVACountdownTimer::OnFrame() {
    QVASlidePanel::OnFrame();
    if (!mCountingDown) return;
    WriteDigits(false);  // so the display lags the count by a frame
    mTimer -= eng::Time::DeltaTime();
    if (mTimer < 0.0f) {
        // Raised before the reset below, so a listener called here still reads a time under zero:
        // 0.01 s left less a 0.016 s frame gives -0.006.
        CountdownEnded.Raise();
        mCountingDown = mRunning = false;
        mTimer = 0.0f;
        // Later frames return early, so the zeros must be written now.
        WriteDigits(false);
    }
}

// The order must match that of QVATimeDigits, as WriteDigits pairs them by index.
std::array<eng::Label*, 6> QVACountdownTimer::Labels() const {
    return {pMinutesTens.Get(),  pMinutesUnits.Get(),   pSecondsTens.Get(),
            pSecondsUnits.Get(), pHundredthsTens.Get(), pHundredthsUnits.Get()};
}

void QVACountdownTimer::WriteDigits(bool forced) {
    const QVATimeDigits now = QVATimeDigits::For(mTimer);
    const std::array<eng::Label*, 6> labels = Labels();
    for (size_t i = 0; i < labels.size(); ++i) {
        if (!forced && now.digits[i] == mDigits[i]) continue;
        mDigits[i] = now.digits[i];
        if (labels[i]) labels[i]->SetText(std::to_string(now.digits[i]));
    }
}
