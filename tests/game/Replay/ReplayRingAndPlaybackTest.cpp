// The recording ring's window and rotation, and the player's status changes and clock.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/testing/Harness.h"
#include "game/Replay/ReplayData.h"
#include "game/Replay/ReplayManager.h"
#include "game/Types/GameControlsData.h"

namespace {

// Captures `count` frames 1/60 s apart from game time 10.
void Capture(ReplayData& data, int count) {
    for (int i = 0; i < count; ++i)
        data.SaveFrame(10.0f + static_cast<float>(data.CurrentSaveFrame()) / 60.0f);
}

TEST(ReplayRing, TheWindowIsTheNewest1800FramesAndAFullRingRotatesInPlace) {
    ReplayData data;
    bool isLast = true;
    EXPECT_EQ(data.GetFrameLast(), nullptr);
    data.GetFrameForTime(0.0f, isLast);
    EXPECT_FALSE(isLast);

    data.SaveFrame(10.0f);
    EXPECT_EQ(data.CurrentSaveFrame(), 1);
    EXPECT_EQ(data.StartGameTime(), 10.0f);
    EXPECT_EQ(data.EndGameTime(), 10.0f);
    data.GetFrameForTime(0.0f, isLast);
    EXPECT_TRUE(isLast);  // one frame is always the last

    Capture(data, 1799);  // 1,800 frames: the window starts at the first
    EXPECT_EQ(data.StartGameTime(), 10.0f);
    Capture(data, 1);  // the 1,801st: the window moves on by one
    EXPECT_EQ(data.CurrentSaveFrame(), 1801);
    EXPECT_FLOAT_EQ(data.StartGameTime(), data.GetFrameForIndex(1)->GameTime());

    Capture(data, 299);  // the 2,100th: full
    const ReplayFrameData* oldest = data.GetFrameForIndex(0);
    EXPECT_EQ(data.CurrentSaveFrame(), 2099);
    EXPECT_FLOAT_EQ(data.StartGameTime(), data.GetFrameForIndex(299)->GameTime());
    data.SaveFrame(99.0f);  // refills the slot that was the oldest frame
    EXPECT_EQ(data.CurrentSaveFrame(), 2099);
    EXPECT_EQ(data.GetFrameLast()->GameTime(), 99.0f);
    EXPECT_NE(data.GetFrameForIndex(0), oldest);

    const ReplayFrameData* last = data.GetFrameForTime(1000.0f, isLast);
    EXPECT_TRUE(isLast);
    EXPECT_EQ(last, data.GetFrameLast());
    EXPECT_EQ(data.GetFrameForIndex(-5), data.GetFrameForIndex(0));
    EXPECT_EQ(data.GetFrameForIndex(5000), data.GetFrameLast());
}

class ReplayPlaybackTest : public ::testing::Test {
protected:
    eng::Harness harness{eng::HarnessOptions{}};
    ReplayManager* replay = harness.GetScene().CreateObject("Replay")->AddComponent<ReplayManager>();
    GameControlsData controls;

    void Record(int frames) {
        replay->InitialiseForRecording();
        for (int i = 0; i < frames; ++i) replay->SaveReplayData(static_cast<float>(i) / 60.0f, controls);
    }
};

TEST_F(ReplayPlaybackTest, StatusChangesOfThePlayButtonAndTheScrub) {
    Record(30);
    harness.Step();  // a frame time for the playback clock
    replay->PrepareForPlayback();
    EXPECT_EQ(replay->ReplayState(), ReplayStatus::Paused);
    replay->PlayPauseReloadButtonPressed();
    EXPECT_EQ(replay->ReplayState(), ReplayStatus::Playing);
    // Scrubbing from Playing returns to Playing; onto the newest frame and released: Finished.
    replay->ScrubStarted();
    replay->Scrubbing(replay->ReplayStartTime() + 0.1f);
    replay->PlayReplay();
    replay->ScrubEnded();
    EXPECT_EQ(replay->ReplayState(), ReplayStatus::Playing);
    replay->ScrubStarted();
    replay->Scrubbing(replay->ReplayEndTime() + 1.0f);
    replay->PlayReplay();
    EXPECT_EQ(replay->ReplayState(), ReplayStatus::Scrubbing);
    replay->ScrubEnded();
    EXPECT_EQ(replay->ReplayState(), ReplayStatus::Finished);
    // A scrub begun while finished remembers Paused.
    replay->ScrubStarted();
    replay->Scrubbing(replay->ReplayStartTime());
    replay->PlayReplay();
    replay->ScrubEnded();
    EXPECT_EQ(replay->ReplayState(), ReplayStatus::Paused);
    // Finished and pressed: back to the start, paused.
    replay->PlayPauseReloadButtonPressed();
    while (replay->ReplayState() == ReplayStatus::Playing) replay->PlayReplay();
    EXPECT_EQ(replay->ReplayState(), ReplayStatus::Finished);
    replay->PlayPauseReloadButtonPressed();
    EXPECT_EQ(replay->ReplayState(), ReplayStatus::Paused);
    EXPECT_EQ(replay->ReplayCurrentTime(), replay->ReplayStartTime());
}

TEST_F(ReplayPlaybackTest, WithoutARecordingNothingIsShownAndCapturingLogs) {
    EXPECT_EQ(replay->PlayReplay(), nullptr);
    EXPECT_EQ(replay->EndReplay(), nullptr);
    eng::LogCapture log;
    replay->SaveReplayData(1.0f, controls);
    EXPECT_TRUE(log.Contains("Attempting to save replay when one hasn't been initialised"));
    Record(0);
    EXPECT_EQ(replay->EndReplay(), nullptr);  // armed but empty
}

}  // namespace
