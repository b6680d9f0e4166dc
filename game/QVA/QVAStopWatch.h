#pragma once
// A challenge's stopwatch display: minutes, seconds and hundredths counting up once per frame, one label
// per digit, each rewritten only when its digit changes, from ten texts made once.
#include <array>

#include "engine/scene/Object.h"
#include "game/QVA/QVASlidePanel.h"

namespace eng {
class Label;
}

class QVAStopWatch : public QVASlidePanel {
public:
    // One digit each; any may be absent.
    eng::Ref<eng::Label> pMinutesTens, pMinutesUnits, pSecondsTens, pSecondsUnits, pHundredthsTens,
        pHundredthsUnits;

    // Idle at 0; only the labels whose digit changes are written.
    void ResetStopWatch();
    void StartStopWatch();
    void StopStopWatch();
    // Only while running: holds or resumes the count.
    void PauseStopWatch(bool pause);

    float SecondsCounted() const { return mTimer; }
    bool IsRunning() const { return mRunning; }
    bool IsCounting() const { return mCountingUp; }

protected:
    void OnFrame() override;

private:
    void WriteDigits();

    // Last written. 0 at creation: the labels keep their authored text until a digit first leaves 0.
    std::array<int, 6> mDigits{};
    float mTimer = 0.0f;  // s counted
    bool mCountingUp = false;
    bool mRunning = false;
};
