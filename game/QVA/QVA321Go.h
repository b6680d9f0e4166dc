#pragma once
// The big 3, 2, 1, Go before a challenge run: counts down once per frame, shows each whole second
// (Go at 0), and fades out as the count ends. Sounds are the audio manager's: it hears CountShown.
#include "engine/core/Event.h"
#include "engine/scene/Object.h"
#include "game/QVA/QVACanvasGroup.h"

namespace eng {
class Label;
}

class QVA321Go : public QVACanvasGroup {
public:
    static inline eng::StaticEvent<> CountdownGo;     // Go is announced; the run may start
    static inline eng::StaticEvent<> CountdownEnded;  // the count is over, the widget fading out
    static inline eng::StaticEvent<int> CountShown;   // a new whole second shows: a pip, or at 0 the go sound

    eng::Ref<eng::Label> pLabel;  // may be absent

    QVA321Go() {
        pFadeTime = 0.5f;
        pMaxOpacity = 1.0f;
    }

    // Idle with this many seconds; Go is to be announced again.
    void SetTimer(float timeInSeconds);
    // When idle: counting, and fading in.
    void StartCountdown();
    // When running: idle, and hidden (at once when immediate).
    void StopCountdown(bool immediate);
    // Only while running: holds or resumes the count.
    void PauseCountdown(bool pause);

    bool IsRunning() const { return mRunning; }
    bool IsCounting() const { return mCountingDown; }
    bool GoAnnounced() const { return mGo; }
    float SecondsLeft() const { return mTimer; }

protected:
    void OnFrame() override;

private:
    void ShowCount(int count);
    void AnnounceGo();

    int mCount = 0;       // the whole second last shown
    float mTimer = 0.0f;  // s left
    bool mCountingDown = false;
    bool mRunning = false;
    bool mGo = false;  // Go has been announced
};
