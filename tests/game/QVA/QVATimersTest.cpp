// The challenge timers stepped in frames: the digits they show and when they rewrite them, the
// countdown's end, pausing, and the 3-2-1-go's counts, sounds and events in their order.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "QVAFrames.h"
#include "engine/loc/Localization.h"
#include "engine/loop/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/QVA/QVA321Go.h"
#include "game/QVA/QVACountdownTimer.h"
#include "game/QVA/QVAStopWatch.h"

namespace {

// Keeps the labels of the timer made last and the events heard so far. MakeTimer overwrites the
// labels, so Shown and Mark refer to the newest timer only.
class QVATimersTest : public QVAFrames {
protected:
    // The time scale and the events are static and outlive the fixture. The scale is put back for
    // later tests, and the listeners, which capture this, must go before the object does.
    ~QVATimersTest() override {
        eng::Time::SetTimeScale(1.0f);
        QVACountdownTimer::CountdownEnded.RemoveAll(this);
        QVA321Go::CountdownGo.RemoveAll(this);
        QVA321Go::CountdownEnded.RemoveAll(this);
        QVA321Go::CountShown.RemoveAll(this);
    }
    // A timer panel with its six digit labels.
    template <class T>
    T* MakeTimer() {
        eng::RectTransform* rt = eng::CreateUIElement(scene, "Timer");
        T* timer = rt->GetGameObject().AddComponent<T>();
        // The slots run in display order, from the tens of minutes to the units of hundredths, so
        // joining the labels gives the time as it is read.
        std::array<eng::Ref<eng::Label>*, 6> slots = {&timer->pMinutesTens,    &timer->pMinutesUnits,
                                                      &timer->pSecondsTens,    &timer->pSecondsUnits,
                                                      &timer->pHundredthsTens, &timer->pHundredthsUnits};
        for (size_t i = 0; i < slots.size(); ++i) {
            labels[i] = eng::CreateUIElement(scene, "Digit", rt)->GetGameObject().AddComponent<eng::Label>();
            *slots[i] = labels[i];
        }
        return timer;
    }
    QVA321Go* Make321Go() {
        eng::GameObject& obj = eng::CreateUIElement(scene, "321Go")->GetGameObject();
        obj.AddComponent<eng::CanvasGroup>();
        return obj.AddComponent<QVA321Go>();
    }
    std::string Shown() const {
        std::string s;
        for (eng::Label* l : labels) s += l->Text();
        return s;
    }
    // Fills the labels with a text that is not a digit, so that any digit the timer writes
    // afterwards stands out.
    void Mark() {
        for (eng::Label* l : labels) l->SetText("x");
    }
    // All events go into one list, so a test can check their order across the different sources.
    void Listen() {
        QVACountdownTimer::CountdownEnded.Add(this, [this] { heard.push_back("TimerEnded"); });
        QVA321Go::CountdownGo.Add(this, [this] { heard.push_back("Go"); });
        QVA321Go::CountdownEnded.Add(this, [this] { heard.push_back("End"); });
        QVA321Go::CountShown.Add(this, [this](int c) { heard.push_back(std::to_string(c)); });
    }

    std::array<eng::Label*, 6> labels{};
    std::vector<std::string> heard;
};

TEST_F(QVATimersTest, TheDigitRuleSplitsMinutesSecondsAndHundredths) {
    struct Case {
        float seconds;
        const char* shown;
    };
    // 65.5 s is 1 minute, 5 seconds and 50 hundredths, hence 01 05 50. 754.25 s is 12 x 60 +
    // 34.25, hence 12 34 25.
    const Case cases[] = {{65.5f, "010550"}, {0.0f, "000000"}, {59.99f, "005999"}, {754.25f, "123425"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        QVACountdownTimer* timer = MakeTimer<QVACountdownTimer>();
        timer->SetTimer(c.seconds);
        EXPECT_EQ(Shown(), c.shown);
    }
}

TEST_F(QVATimersTest, ACountdownRaisesItsEndOnceAndShowsZero) {
    Listen();
    QVACountdownTimer* timer = MakeTimer<QVACountdownTimer>();
    timer->SetTimer(1.0f);
    timer->StartCountdown();
    Step(1);
    EXPECT_EQ(Shown(), "000100");  // the display lags the count by a frame
    // With the first frame this makes 61 frames, or 1.017 s. The count passes zero and is held at
    // exactly 0.
    Step(60);                      // 1 s of frames and one more: the count goes below zero
    EXPECT_EQ(heard, (std::vector<std::string>{"TimerEnded"}));
    EXPECT_EQ(Shown(), "000000");
    EXPECT_EQ(timer->SecondsRemaining(), 0.0f);
    EXPECT_FALSE(timer->IsRunning());
    timer->PauseCountdown(false);  // no longer running: resuming does nothing
    Step(60);
    EXPECT_FALSE(timer->IsCounting());
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(QVATimersTest, PausingHoldsOnlyARunningCountdown) {
    QVACountdownTimer* timer = MakeTimer<QVACountdownTimer>();
    timer->SetTimer(10.0f);
    timer->PauseCountdown(false);  // never started: resuming does not start it
    Step(10);
    EXPECT_FALSE(timer->IsCounting());
    EXPECT_EQ(timer->SecondsRemaining(), 10.0f);

    timer->StartCountdown();
    Step(30);
    // A pause keeps IsRunning true, which is what allows a later resume. A timer that never
    // started or has ended is not running, so resuming leaves it still.
    timer->PauseCountdown(true);
    const float held = timer->SecondsRemaining();
    Step(30);
    EXPECT_EQ(timer->SecondsRemaining(), held);
    EXPECT_TRUE(timer->IsRunning());
    timer->PauseCountdown(false);
    Step(30);
    // Only the 30 frames before and the 30 after the pause count, one second in all, so 10 becomes
    // 9. The tolerance covers the summed frame times.
    EXPECT_NEAR(timer->SecondsRemaining(), 9.0f, 1e-4f);

    timer->ClearDisplay();
    EXPECT_EQ(Shown(), "------");
    // Neither clearing the display nor stopping changes the time left. Stopping only ends the run.
    timer->StopCountdown();
    EXPECT_NEAR(timer->SecondsRemaining(), 9.0f, 1e-4f);
    EXPECT_FALSE(timer->IsRunning());
}

TEST_F(QVATimersTest, WithoutTheActionCameraTheCountdownMovesToItsOwnX) {
    for (bool actionCamera : {true, false}) {
        QVACountdownTimer* timer = MakeTimer<QVACountdownTimer>();
        timer->pOnScreenPosition = {-200.0f, 10.0f, 0.0f};
        timer->pOffScreenPosition = {-200.0f, 300.0f, 0.0f};
        timer->rectTransform()->SetAnchoredPosition3D({-200.0f, 300.0f, 0.0f});
        timer->Initialise(actionCamera);
        // Without the action camera both positions and the panel itself move to x 4, while y keeps
        // its value.
        const float x = actionCamera ? -200.0f : 4.0f;
        EXPECT_EQ(timer->pOnScreenPosition.x, x);
        EXPECT_EQ(timer->pOffScreenPosition.x, x);
        EXPECT_EQ(timer->rectTransform()->AnchoredPosition3D().x, x);
        EXPECT_EQ(timer->pOffScreenPosition.y, 300.0f);
    }
}

TEST_F(QVATimersTest, AStopwatchRewritesOnlyTheDigitsThatChange) {
    QVAStopWatch* watch = MakeTimer<QVAStopWatch>();
    Mark();
    watch->ResetStopWatch();
    EXPECT_EQ(Shown(), "xxxxxx");  // every digit is still 0: the authored text stays
    watch->StartStopWatch();
    // 4992 frames at 60 a second are 83.2 s, or 1 minute 23.2 seconds. Only the first four digits
    // are compared below, as rounding may shift the hundredths.
    for (int i = 0; i < 4992; ++i) Step(1);  // 83.2 s
    EXPECT_NEAR(watch->SecondsCounted(), 83.2f, 0.01f);
    EXPECT_EQ(Shown().substr(0, 4), "x123");  // 01:23, the minute tens never left 0

    // The hundredths are not known in advance, so the shown text is saved to work out which labels
    // the reset has to rewrite.
    const std::string before = Shown();
    Mark();
    watch->ResetStopWatch();
    for (size_t i = 0; i < labels.size(); ++i) {
        SCOPED_TRACE(i);
        // A label that showed its last digit as 0 (or never left it) is not touched.
        const bool wasZero = before[i] == '0' || before[i] == 'x';
        EXPECT_EQ(labels[i]->Text(), wasZero ? "x" : "0");
    }
    EXPECT_EQ(watch->SecondsCounted(), 0.0f);
    EXPECT_FALSE(watch->IsRunning());

    watch->PauseStopWatch(false);  // idle: nothing starts
    Step(5);
    EXPECT_EQ(watch->SecondsCounted(), 0.0f);
}

TEST_F(QVATimersTest, The321GoCountsPipsThenGoThenItsEnd) {
    Listen();
    // The label is optional: the same events must come in the same order without one.
    for (bool withLabel : {true, false}) {
        SCOPED_TRACE(withLabel);
        heard.clear();
        QVA321Go* go = Make321Go();
        eng::Label* label = nullptr;
        if (withLabel) {
            label = eng::CreateUIElement(scene, "Count", &go->GetGameObject().GetTransform())
                        ->GetGameObject()
                        .AddComponent<eng::Label>();
            go->pLabel = label;
        }
        go->SetTimer(4.0f);
        go->StartCountdown();
        int goFrame = -1;
        int endFrame = -1;
        for (int frame = 1; frame <= 240; ++frame) {
            // Entries added past this size were heard during this frame, which dates Go and the
            // end to a frame number.
            const size_t before = heard.size();
            Step(1);
            for (size_t i = before; i < heard.size(); ++i) {
                if (heard[i] == "Go") goFrame = frame;
                if (heard[i] == "End") endFrame = frame;
            }
            if (frame == 1 && label) {
                EXPECT_EQ(label->Text(), "4");
            }
        }
        EXPECT_EQ(heard, (std::vector<std::string>{"4", "3", "2", "1", "0", "Go", "End"}));
        // Go once under 1 s is left, 3 s after the start; the end under 0.5 s, 3.5 s after it.
        EXPECT_NEAR(goFrame, 181, 1);
        // After 180 frames exactly 1 s is left and after 210 exactly 0.5 s. Both limits must be
        // passed, so the events fall one frame later, give or take one for rounding.
        EXPECT_NEAR(endFrame, 211, 1);
        EXPECT_FALSE(go->IsRunning());
        if (label) {
            // The expected text goes through the same translation key, so the check does not
            // depend on the language in use.
            EXPECT_EQ(label->Text(), eng::Localization::Translate("ChallengeMode/Go"));
        }
    }
}

TEST_F(QVATimersTest, The321GoRestartedMidCountAnnouncesGoAgain) {
    Listen();
    QVA321Go* go = Make321Go();
    go->SetTimer(4.0f);
    go->StartCountdown();
    // 200 frames are 3.33 s, which leaves 0.67 s: under the 1 s limit for Go but above the 0.5 s
    // limit for the end.
    Step(200);  // past Go, before the end
    ASSERT_TRUE(go->GoAnnounced());
    go->PauseCountdown(true);
    // Unpaused, the end would come after about 0.17 s more, well within these 60 frames.
    Step(60);  // a pause freezes the count
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "End"), 0);
    go->StopCountdown(true);
    // Clearing the list leaves only the second run in it, so its Go proves that the restart forgot
    // the earlier announcement.
    heard.clear();
    go->SetTimer(4.0f);
    go->StartCountdown();
    Step(240);
    EXPECT_EQ(heard, (std::vector<std::string>{"4", "3", "2", "1", "0", "Go", "End"}));
}

TEST_F(QVATimersTest, AFramePassingBothGoAndTheEndAnnouncesGoFirst) {
    Listen();
    QVA321Go* go = Make321Go();
    go->SetTimer(1.05f);
    go->StartCountdown();
    eng::Time::SetTimeScale(3.0f);
    // Step's frames would each take only 0.05 s at this scale and would pass the two limits in
    // different frames, so one long frame is run directly.
    loop.RunFrame(0.2f);  // 0.6 s of game time: from 1.05 straight to 0.45
    EXPECT_EQ(heard, (std::vector<std::string>{"1", "0", "Go", "End"}));
}

}  // namespace
