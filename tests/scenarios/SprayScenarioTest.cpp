// The board's spray in a free ride, headless, driven only by scripted touches and tilt: none while
// the rider lies in the water before the water start, some while riding at speed; then the pause
// menu's replay, its time bar dragged to a planing frame, rebuilds the spray there; a ride recorded at
// a low frame rate rebuilds it without taking its frames for damaged ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/Effects/BoardEffectsManager.h"
#include "game/QVA/UIBuild.h"
#include "game/Replay/ReplayTimeBar.h"
#include "support/TiltRideFixture.h"

namespace flowtest {
namespace {

class SprayScenario : public TiltRideFixture {
protected:
    eng::ParticleSystem* Spray() const {
        return Coordinator()->pBoardEffectsManager->pBoardSprayManager->pEmitter1->ParticleSystem();
    }

    // Presses the replay's time-bar pointer and drags it 90 % of the way up in `steps` frames (the
    // pointer starts at the recording's start), keeping the finger down.
    void DragPointerUp(int steps) {
        ReplayTimeBar* bar = harness->FindObjectOfType<ReplayTimeBar>();
        ASSERT_NE(bar, nullptr);
        eng::Vector2 grip;
        ASSERT_TRUE(harness->GetEngine().GetUI().ElementScreenCentre("TimeBarButton", grip));
        const float travel = bar->TopLimit() - bar->BottomLimit();
        const float pixelsPerUnit = harness->GetEngine().GetUI().ScreenSize().y / uibuild::cReferenceHeight;
        harness->Input().SetTouch(0, grip);
        harness->Step();
        ASSERT_TRUE(bar->IsScrubbing());
        for (int i = 1; i <= steps; ++i) {
            harness->Input().SetTouch(
                0, {grip.x, grip.y + 0.9f * travel * pixelsPerUnit * static_cast<float>(i) /
                                         static_cast<float>(steps)});
            harness->Step();
        }
    }
};

TEST_F(SprayScenario, SprayOnlyWhilePlaningAndRebuiltAtTheScrubbedReplayFrame) {
    Boot();
    ToMenus();
    harness->StepSeconds(0.6f);  // the loading screen's halves slide away
    ASSERT_NO_FATAL_FAILURE(TapFreeRidePages());
    ASSERT_NO_FATAL_FAILURE(TapPlayOnceLoaded());
    harness->Step(2);
    Touch();
    ASSERT_TRUE(StepUntilState(GameState::InGame, 400));

    // --- Lying in the water before the water start: no spray at any frame. ---
    int wetFrames = 0, sprayWhileDown = 0;
    for (int i = 0; i < 20 * 60 && !Up(); ++i) {
        Fly();
        if (!Newest() || !Newest()->CharacterData().RiderInWater()) continue;
        ++wetFrames;
        sprayWhileDown = std::max(sprayWhileDown, Spray()->ParticleCount());
    }
    ASSERT_TRUE(Up()) << "no water start";
    EXPECT_GT(wetFrames, 30) << "the rider never lay in the water";
    EXPECT_EQ(sprayWhileDown, 0);

    // --- Riding at speed: spray behind the board. ---
    int planingFrames = 0, sprayWhilePlaning = 0;
    for (int i = 0; i < 8 * 60; ++i) {
        Fly();
        if (!Up() || Speed() < 0.6f) continue;
        ++planingFrames;
        sprayWhilePlaning = std::max(sprayWhilePlaning, Spray()->ParticleCount());
    }
    ASSERT_GT(planingFrames, 60) << "never at speed";
    EXPECT_GT(sprayWhilePlaning, 10);

    // --- Pause, REPLAY, and the time bar dragged up near its end: a planing frame. ---
    harness->Input().SetAcceleration({0.0f, -0.7f, -0.7f});
    ASSERT_NO_FATAL_FAILURE(TapIntoReplay());
    const ReplayData* recording = Recorder()->AllReplayData();
    ASSERT_NE(recording, nullptr);
    const float start = Recorder()->ReplayStartTime(), end = Recorder()->ReplayEndTime();
    // Shown from its start, the ride's first frame (the ride is shorter than the recording can
    // hold), lying in the water: the spray left from the live ride is gone.
    bool atEnd = false;
    const ReplayFrameData* first = recording->GetFrameForTime(0.0f, atEnd);
    ASSERT_NE(first, nullptr);
    ASSERT_LT(first->CharacterData().BoardSpeedNormalised(), 0.25f);
    EXPECT_EQ(Spray()->ParticleCount(), 0);
    // 90 % of the way up is some 2 s before the recording's end.
    DragPointerUp(5);
    if (HasFatalFailure()) return;
    harness->Step(2);
    ASSERT_EQ(Recorder()->ReplayState(), ReplayStatus::Scrubbing);
    bool last = false;
    const ReplayFrameData* shown = recording->GetFrameForTime(Recorder()->ReplayCurrentTime() - start, last);
    ASSERT_NE(shown, nullptr);
    EXPECT_GT(Recorder()->ReplayCurrentTime(), start + 0.8f * (end - start));
    ASSERT_GE(shown->CharacterData().BoardSpeedNormalised(), 0.6f) << "the scrubbed frame is not planing";
    // The spray was cleared and stepped again over the frames before this one: there, and held still.
    EXPECT_GT(Spray()->ParticleCount(), 10);
    EXPECT_TRUE(Spray()->IsPaused());
    harness->Input().ReleaseTouch(0);
    harness->Step(2);
    EXPECT_GT(Spray()->ParticleCount(), 10);  // the scrub's end leaves the frame's spray in place
}

// A machine that draws 9 frames a second records a frame every 0.11 s: scrubbing such a ride's
// replay rebuilds the spray over ordinary gaps, and says nothing of damaged frames.
TEST_F(SprayScenario, ARideRecordedAtNineFramesASecondScrubsWithoutDamageLines) {
    Boot(false, 1.0f / 9.0f);
    ToMenus();
    harness->StepSeconds(0.6f);
    ASSERT_NO_FATAL_FAILURE(TapFreeRidePages());
    ASSERT_NO_FATAL_FAILURE(TapPlayOnceLoaded());
    harness->Step(2);
    Touch();
    ASSERT_TRUE(StepUntilState(GameState::InGame, 400));
    for (int i = 0; i < 20 * 9; ++i) Fly();
    harness->Input().SetAcceleration({0.0f, -0.7f, -0.7f});
    ASSERT_NO_FATAL_FAILURE(TapIntoReplay());

    eng::LogCapture log;
    DragPointerUp(9);  // up the bar in nine steps, each a rebuild of the spray
    if (HasFatalFailure()) return;
    ASSERT_EQ(Recorder()->ReplayState(), ReplayStatus::Scrubbing);
    harness->Input().ReleaseTouch(0);
    harness->Step(30);  // and played on from there
    EXPECT_FALSE(log.Contains("Recorded spray frames out of order or not finite"));
}

}  // namespace
}  // namespace flowtest
