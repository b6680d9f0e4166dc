/*
 * Adds up frame times while counting and shows them through six digit labels, using the last
 * written digits to skip unchanged ones. Running and counting are separate flags: a pause clears
 * only the second, so it can be resumed, while a stop clears both and keeps the time. Starting
 * does not zero the timer, so a fresh count needs a reset first.
 */
#include "game/QVA/QVAStopWatch.h"

#include <string>

#include "engine/loop/Time.h"
#include "engine/ui/Label.h"
#include "game/QVA/QVATimeDigits.h"

namespace {
// The ten digit texts, made once so a running stopwatch makes no new text.
const std::string& DigitText(int digit) {
    static const std::array<std::string, 10> cDigits = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    return cDigits[static_cast<size_t>(digit) % cDigits.size()];
}
}  // namespace

void QVAStopWatch::ResetStopWatch() {
    mTimer = 0.0f;
    mCountingUp = mRunning = false;
    WriteDigits();
}

void QVAStopWatch::StartStopWatch() {
    mCountingUp = mRunning = true;
}

void QVAStopWatch::StopStopWatch() {
    mCountingUp = mRunning = false;
}

void QVAStopWatch::PauseStopWatch(bool pause) {
    if (mRunning) mCountingUp = !pause;
}

void QVAStopWatch::OnFrame() {
    // The base step comes before the counting check, so it also runs while the watch is idle or
    // paused.
    QVASlidePanel::OnFrame();
    if (!mCountingUp) return;
    // Written before this frame's time is added, so the first counting frame after a reset still
    // shows zero.
    WriteDigits();
    mTimer += eng::Time::DeltaTime();
}

void QVAStopWatch::WriteDigits() {
    const QVATimeDigits now = QVATimeDigits::For(mTimer);
    const std::array<eng::Label*, 6> labels = {pMinutesTens.Get(),    pMinutesUnits.Get(),
                                               pSecondsTens.Get(),    pSecondsUnits.Get(),
                                               pHundredthsTens.Get(), pHundredthsUnits.Get()};
    for (size_t i = 0; i < labels.size(); ++i) {
        if (now.digits[i] == mDigits[i]) continue;
        mDigits[i] = now.digits[i];
        if (labels[i]) labels[i]->SetText(DigitText(now.digits[i]));
    }
}
