#pragma once
// A challenge's countdown display: minutes, seconds and hundredths counting down once per frame, one
// label per digit, each rewritten only when its digit changes; a class-level event at zero.
#include <array>

#include "engine/core/Event.h"
#include "engine/scene/Object.h"
#include "game/QVA/QVASlidePanel.h"

namespace eng {
class Label;
}

class QVACountdownTimer : public QVASlidePanel {
public:
    // The count has passed zero; heard by the challenges.
    static inline eng::StaticEvent<> CountdownEnded;

    // One digit each; any may be absent.
    eng::Ref<eng::Label> pMinutesTens, pMinutesUnits, pSecondsTens, pSecondsUnits, pHundredthsTens,
        pHundredthsUnits;
    float pXPositionWhenActionCameraOff = 4.0f;  // anchored x, clear of where the action camera's view sits

    // Without the action camera the panel moves to pXPositionWhenActionCameraOff.
    void Initialise(bool actionCameraOn);
    // Idle with this many seconds, every label written.
    void SetTimer(float timeInSeconds);
    void StartCountdown();
    // Idle; the time left is kept.
    void StopCountdown();
    // Only while running: holds or resumes the count.
    void PauseCountdown(bool pause);
    // Every label shows "-"; the digits remembered stay, so the next write rewrites only changes.
    void ClearDisplay();

    float SecondsRemaining() const { return mTimer; }
    bool IsRunning() const { return mRunning; }
    void SetIsRunning(bool running) { mRunning = running; }
    bool IsCounting() const { return mCountingDown; }

protected:
    void OnFrame() override;

private:
    void WriteDigits(bool forced);
    std::array<eng::Label*, 6> Labels() const;

    std::array<int, 6> mDigits{-1, -1, -1, -1, -1, -1};  // last written; -1 so the first write is whole
    float mTimer = 0.0f;                                 // s left
    bool mCountingDown = false;
    bool mRunning = false;  // started and not stopped; a pause keeps it
};
