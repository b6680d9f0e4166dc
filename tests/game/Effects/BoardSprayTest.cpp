/*
 * Checks the spray behind the board in live play and in replay, on a small scene with a particle
 * system of known rate and lifetime. Live updates pass from the effects manager through the spray
 * manager to an emitter, which sets the emission rate and, just after a takeoff, lengthens the
 * life of the particles in the air. A replay jump instead clears the particles, steps the emitter
 * over recorded frames up to the wanted time and leaves the system paused until the next update.
 * Tests of the emitter's arithmetic call it directly with hand-made jumps; the others go through
 * the manager.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/Log.h"
#include "engine/loop/Loop.h"
#include "engine/loop/Time.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/Effects/BoardEffectsManager.h"
#include "game/Replay/ReplayData.h"
#include "game/Types/JumpData_Replay.h"
#include "tests/support/AllocationCounter.h"

namespace {

constexpr float cFrame = 1.0f / 60.0f;
constexpr float cMaxRate = 140.0f;  // particles per second: 1/14 of it is 10
constexpr float cLife = 2.0f;       // s

// The effects manager, its spray and an emitter on a plain particle system.
class BoardSprayTest : public ::testing::Test {
protected:
    // Wires the chain by hand: manager to spray, spray to emitter, with the emitter on the same
    // object as the particle system. Play on awake is off and Play is called once the settings are
    // in, so the system runs with the known values from the start.
    void SetUp() override {
        eng::Time::Reset();
        eng::ParticleSystem::Attach(loop);
        eng::GameObject* root = scene.CreateObject("BoardEffects");
        effects = root->AddComponent<BoardEffectsManager>();
        eng::GameObject* sprayObj = scene.CreateObject("BoardSpray", &root->GetTransform());
        spray = sprayObj->AddComponent<BoardSprayManager>();
        effects->pBoardSprayManager = spray;
        eng::GameObject* emitterObj = scene.CreateObject("Emitter", &sprayObj->GetTransform());
        ps = emitterObj->AddComponent<eng::ParticleSystem>();
        ps->SetPlayOnAwake(false);
        ps->SetEmissionRate(cMaxRate);
        ps->SetStartLifetime(cLife);
        ps->SetMaxParticles(1000);
        ps->SetSimulationSpace(eng::ParticleSpace::World);
        ps->Play();
        emitter = emitterObj->AddComponent<BoardSprayEmitter>();
        spray->pEmitter1 = emitter;
    }

    // A jump record with only its landing time and validity set. The time in the air keeps its
    // default, which counts as just off the water in the tests that rely on it.
    static JumpData_Replay Landed(float timeLanded, bool valid = true) {
        JumpData_Replay jump;
        jump.SetTimeLanded(timeLanded);
        jump.SetDataValid(valid);
        return jump;
    }

    // Fills `frames` captures: frame i at times[i] (or i/60 past 10 s), all at the given speed.
    static void Record(ReplayData& replay, const std::vector<float>& times, float speed = 0.0f) {
        for (float t : times) {
            // The frame being captured is filled in first and then stored under its time by
            // SaveFrame; in the other order each time would get the data of the frame before.
            // Calling Record again appends to what is there.
            replay.CharacterDataFrameReference().UpdateCharacterData_Replay(
                {1.0f, 0.0f, 2.0f}, eng::Quaternion::Identity(), CharacterState::OnBoard, {}, 0.0f, speed,
                0.0f, 0.0f, 0.0f, false, TrickSelectionType::None, 0.0f, nullptr);
            replay.SaveFrame(t);
        }
    }

    eng::Scene scene;
    // Built from the scene, so it has to be declared after it: it is then constructed later and
    // destroyed earlier.
    eng::Loop loop{scene};
    BoardEffectsManager* effects = nullptr;
    BoardSprayManager* spray = nullptr;
    BoardSprayEmitter* emitter = nullptr;
    eng::ParticleSystem* ps = nullptr;
};

// Three rules in order: less than 0.25 s after a valid landing the rate is full, even in the air
// or at a standstill; otherwise the air gives none; on the water the rate is the speed factor
// times the lean factor, each held between 0 and 1 and taken without sign. At speed 0.3 and 5
// degrees that is 1/7 x 1/2 of 140, so 10 per second.
TEST_F(BoardSprayTest, RateFollowsLandingAirSpeedAndLean) {
    struct Case {
        const char* what;
        bool wake;
        float sinceLanding;  // s; negative: no jump record
        bool valid;
        bool inAir;
        float speed;  // normalised
        float lean;   // degrees
        float share;  // of the maximum
    };
    const Case cases[] = {
        {"burst at zero speed", false, 0.2f, true, false, 0.0f, 0.0f, 1.0f},
        {"burst in the air", false, 0.2f, true, true, 0.0f, 0.0f, 1.0f},
        {"burst over at 0.25 s", false, 0.25f, true, true, 1.0f, 20.0f, 0.0f},
        {"air without a jump", false, -1.0f, true, true, 1.0f, 20.0f, 0.0f},
        // speed factor (0.3 - 0.25) / (0.6 - 0.25) = 1/7, lean factor 5 / 10
        {"0.3 and 5 degrees", false, -1.0f, true, false, 0.3f, 5.0f, 1.0f / 14.0f},
        {"backwards and leaning away", false, -1.0f, true, false, -0.7f, -12.0f, 1.0f},
        {"below planing", false, -1.0f, true, false, 0.2f, 20.0f, 0.0f},
        {"an invalid jump lands nothing", false, 0.1f, false, false, 0.0f, 0.0f, 0.0f},
        {"wake mode has no lean factor", true, -1.0f, true, false, 0.3f, 0.0f, 1.0f / 7.0f},
    };
    // One emitter serves all the cases, including those that set the rate to 0. Later cases still
    // expect a share of 140, so the emitter must keep the maximum apart from the current rate.
    for (const Case& c : cases) {
        emitter->pIsWake = c.wake;
        // With a negative sinceLanding this record would lie in the future, but it is then not
        // passed on: the emitter gets null.
        const JumpData_Replay jump = Landed(100.0f - c.sinceLanding, c.valid);
        emitter->UpdateBoardSpray(100.0f, cFrame, c.lean, c.speed, c.inAir,
                                  c.sinceLanding < 0 ? nullptr : &jump);
        EXPECT_NEAR(ps->EmissionRate(), c.share * cMaxRate, 1e-3f) << c.what;
    }
}

// In the first tenth of a second of air each update adds four times its step to every live
// particle: 4 x 0.05 s = 0.2 s. At exactly 0.1 s the gain is over.
TEST_F(BoardSprayTest, TakeoffGivesLiveParticlesFourTimesTheStepOfLife) {
    struct Case {
        const char* what;
        bool wake;
        bool inAir;
        bool withJump;
        bool valid;
        float timeInAir;  // s
        float gain;       // s of life added over a 0.05 s step
    };
    const Case cases[] = {
        {"just off the water", false, true, true, true, 0.05f, 0.2f},
        {"valid flag not consulted", false, true, true, false, 0.0f, 0.2f},
        {"after the first tenth", false, true, true, true, 0.1f, 0.0f},
        {"on the water", false, false, true, true, 0.0f, 0.0f},
        {"without a jump record", false, true, false, true, 0.0f, 0.0f},
        {"wake mode", true, true, true, true, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        ps->Clear();
        ps->Emit(5);
        // One particle can stand for all five, because they share a fixed start lifetime and were
        // emitted together.
        const float before = ps->Particles()[0].remainingLifetime;
        emitter->pIsWake = c.wake;
        JumpData_Replay jump = Landed(0.0f, c.valid);
        jump.SetTimeInAir(c.timeInAir);
        // No loop frame runs here, so the particles neither age nor grow in number, and a change
        // in their life can only come from this call.
        emitter->UpdateBoardSpray(100.0f, 0.05f, 0.0f, 0.0f, c.inAir, c.withJump ? &jump : nullptr);
        ASSERT_EQ(ps->ParticleCount(), 5) << c.what;
        for (const eng::Particle& p : ps->Particles())
            EXPECT_NEAR(p.remainingLifetime, before + c.gain, 1e-5f) << c.what;
    }
}

TEST_F(BoardSprayTest, CacheStartsAt64AndGrowsToTheCrowdWithoutAllocating) {
    EXPECT_EQ(emitter->CacheSize(), 64);
    JumpData_Replay jump = Landed(0.0f);
    ps->Emit(300);
    // Starts counting after the particles are emitted, so only the update is measured. Growing
    // from 64 to 300 must therefore fit in storage the emitter already holds.
    test::AllocationCounter allocations;
    emitter->UpdateBoardSpray(100.0f, cFrame, 0.0f, 0.0f, true, &jump);
    EXPECT_EQ(allocations.Count(), 0);
    EXPECT_EQ(emitter->CacheSize(), 300);
    // Every particle is checked, since an update that stopped at the old cache size would leave
    // those after the first 64 without their gain of 4/60 s.
    for (const eng::Particle& p : ps->Particles())
        EXPECT_NEAR(p.remainingLifetime, cLife + 4.0f * cFrame, 1e-5f);
    ps->Clear();
    ps->Emit(10);
    emitter->UpdateBoardSpray(100.0f, cFrame, 0.0f, 0.0f, true, &jump);
    EXPECT_EQ(emitter->CacheSize(), 300);  // only grows
}

// A pause lasts until UpdateEffects runs again; resuming the game does not lift it. Reset does one
// of two things: an inactive spray is only switched on and keeps its particles, an active one is
// cleared.
TEST_F(BoardSprayTest, PauseHoldsUntilTheNextUpdateAndResetClearsOrReactivates) {
    effects->OnPauseGame();
    EXPECT_TRUE(ps->IsPaused());
    effects->UpdateEffects(1.0f, {}, eng::Quaternion::Identity(), {}, 1.0f, 20.0f, false, nullptr);
    EXPECT_FALSE(ps->IsPaused());
    effects->Replay_PauseUntilCalled();
    EXPECT_TRUE(ps->IsPaused());
    effects->OnResumeGame();  // resuming the game leaves the spray to the next update
    EXPECT_TRUE(ps->IsPaused());

    ps->Emit(7);
    // Switched off by hand to reach the first kind of Reset; the second call then finds the spray
    // active.
    spray->GetGameObject().SetActive(false);
    effects->Reset();
    EXPECT_TRUE(spray->GetGameObject().IsActiveSelf());
    EXPECT_EQ(ps->ParticleCount(), 7);  // as they were
    effects->Reset();
    EXPECT_EQ(ps->ParticleCount(), 0);
    ps->Emit(3);
    effects->RemoveAllEffects();
    EXPECT_EQ(ps->ParticleCount(), 0);
}

TEST_F(BoardSprayTest, LiveSprayHoldsTheLocatorsPoseAtItsHeight) {
    eng::GameObject* locator = scene.CreateObject("Locator");
    locator->GetTransform().SetPosition({3.0f, 1.5f, -4.0f});
    locator->GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    spray->pParticleLocator = locator;
    spray->pPosY = 0.02f;
    // The position and rotation passed in differ from the locator's on purpose. The spray must
    // take x, z and heading from the locator, and its height from pPosY instead of the locator's
    // 1.5.
    effects->UpdateEffects(1.0f, {50.0f, 50.0f, 50.0f}, eng::Quaternion::Identity(), {}, 1.0f, 20.0f, false,
                           nullptr);
    const eng::Vector3 at = spray->GetTransform().Position();
    EXPECT_FLOAT_EQ(at.x, 3.0f);
    EXPECT_FLOAT_EQ(at.y, 0.02f);
    EXPECT_FLOAT_EQ(at.z, -4.0f);
    EXPECT_NEAR(spray->GetTransform().EulerAngles().y, 90.0f, 1e-3f);
}

// Which frames a re-simulation steps shows where it meets a frame with a time that is not a number:
// that frame, and only that one, is skipped with the log line.
TEST_F(BoardSprayTest, ResimulationCoversOneLifetimeBackFromTheRequiredFrame) {
    struct Case {
        int badFrame;
        bool visited;
    };
    // 2 s of life at 60 per second: end 1000 - 1 - 120 = 879, so 879 to 1000 (122 steps).
    const Case cases[] = {{878, false}, {879, true}, {1000, true}};
    for (const Case& c : cases) {
        std::vector<float> times;
        for (int i = 0; i < 1100; ++i) times.push_back(10.0f + i * cFrame);
        // Spoils a single frame, so the log line appears only if the run reaches it. The cases sit
        // on both sides of the first frame and on the last one.
        times[static_cast<size_t>(c.badFrame)] = std::numeric_limits<float>::quiet_NaN();
        ReplayData replay;
        Record(replay, times);
        eng::LogCapture log;
        // The extra millisecond puts the wanted time clearly past frame 1000's, so float rounding
        // cannot choose frame 999 instead.
        effects->Replay_SimulateEffectsToTime(10.0f + 1000.0f * cFrame + 0.001f, &replay);
        EXPECT_EQ(log.Contains("Recorded spray frames"), c.visited) << "frame " << c.badFrame;
    }
}

TEST_F(BoardSprayTest, ResimulationClearsThenEmitsOverTheRecordedSteps) {
    // Frame 0 lands (the burst: 600 per second); the others hold no jump and no speed, so the
    // particles left are 600 x frame 0's step.
    ps->SetEmissionRate(600.0f);
    // Made after the rate was raised, so that its maximum is 600 and not the 140 of SetUp; the
    // expected counts below rest on it.
    BoardSprayEmitter* fresh = ps->GetGameObject().AddComponent<BoardSprayEmitter>();
    spray->pEmitter1 = fresh;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        std::vector<float> times;
        int particles;
        bool logged;
    };
    // The count follows from the gap after frame 0: 0.05 s x 600 = 30, 0.125 s gives 75 and 0.25 s
    // gives 150. The 5 s gap counts as 0.1 s and gives 60. Gaps that are negative or not finite
    // emit nothing, and each such case must also leave the log line.
    const std::vector<Case> cases = {
        {"a frame apart", {0.0f, 0.05f, 0.1f}, 30, false},
        // Captures come once a rendered frame: at 8 frames a second, or a stall the loop caps at 0.25 s,
        // a gap past 0.1 s is ordinary play and is stepped as it was lived.
        {"frames of a ride at 8 per second", {0.0f, 0.125f, 0.25f}, 75, false},
        {"a stalled frame at the loop's cap", {0.0f, 0.25f, 0.3f}, 150, false},
        {"a 5 s gap is clamped to 0.1 s", {0.0f, 5.0f, 5.05f}, 60, true},
        {"a time that is not a number is skipped", {nan, 0.05f, 0.1f}, 0, true},
        {"an infinite gap steps nothing", {0.0f, inf, inf}, 0, true},
        {"a backward gap steps nothing", {0.5f, 0.4f, 0.45f}, 0, true},
    };
    for (const Case& c : cases) {
        ReplayData replay;
        for (size_t i = 0; i < c.times.size(); ++i) {
            // Frames are recorded one at a time, so the frame just stored has index i and its jump
            // can be replaced before the next one comes.
            Record(replay, {c.times[i]});
            JumpData_Replay& jump = const_cast<ReplayFrameData*>(replay.GetFrameForIndex(static_cast<int>(i)))
                                        ->CharacterData()
                                        .JumpData();
            // Every frame gets the same landing time, but only frame 0's record is valid, so the
            // burst cannot run on into the later steps.
            jump = Landed(c.times[0], i == 0);
        }
        // These nine would show up in the count if the run did not clear the system before it
        // emits.
        ps->Emit(9);  // cleared first
        eng::LogCapture log;
        effects->Replay_SimulateEffectsToTime(inf, &replay);  // to the last frame, whatever its time
        EXPECT_EQ(ps->ParticleCount(), c.particles) << c.what;
        EXPECT_EQ(log.Contains("Recorded spray frames"), c.logged) << c.what;
        EXPECT_TRUE(ps->IsPaused()) << c.what;  // until the next shown frame updates it
    }
}

TEST_F(BoardSprayTest, ResimulationWithoutFramesLeavesTheSprayAlone) {
    ps->Emit(4);
    ReplayData empty;
    // Without recorded frames there is nothing to rebuild the spray from, so neither an empty nor
    // a null replay may clear it.
    effects->Replay_SimulateEffectsToTime(5.0f, &empty);
    effects->Replay_SimulateEffectsToTime(5.0f, nullptr);
    EXPECT_EQ(ps->ParticleCount(), 4);

    // Before the first frame only position 0 is stepped, by 0 s.
    ReplayData replay;
    // Recorded at full speed, yet a step of 0 s emits nothing. The count of 0 also shows that the
    // four particles from above were cleared this time.
    Record(replay, {10.0f, 10.0f + cFrame}, 1.0f);
    eng::LogCapture log;
    effects->Replay_SimulateEffectsToTime(3.0f, &replay);
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_FALSE(log.Contains("Recorded spray frames"));
}

TEST_F(BoardSprayTest, MaxLifeIsTheSystemsStartLifetimeOrSixWithoutOne) {
    EXPECT_FLOAT_EQ(spray->BoardSprayMaxLifeInSeconds(), cLife);
    // This object has no particle system, so the emitter falls back to 6 s, and its update has to
    // cope with the missing system.
    auto* bare = scene.CreateObject("Bare")->AddComponent<BoardSprayEmitter>();
    EXPECT_FLOAT_EQ(bare->MaxParticleLifeInSeconds(), 6.0f);
    bare->UpdateBoardSpray(1.0f, cFrame, 10.0f, 1.0f, false, nullptr);  // nothing to set, no fault
}

TEST_F(BoardSprayTest, LiveAndReplayStepsAllocateNothing) {
    std::vector<float> times;
    // Fills the replay to its full frame count, the largest recording a run can meet.
    for (int i = 0; i < ReplayData::cFrameCount; ++i) times.push_back(i * cFrame);
    ReplayData replay;
    Record(replay, times, 1.0f);
    JumpData_Replay jump = Landed(0.0f);
    // Once to reach the crowd's size; after that nothing grows.
    effects->Replay_SimulateEffectsToTime(1e6f, &replay);
    // In the air with a jump just begun, so this update also takes the path that lengthens lives
    // and uses the particle cache.
    effects->UpdateEffects(40.0f, {}, eng::Quaternion::Identity(), {}, 1.0f, 20.0f, true, &jump);
    // From here on the same calls are repeated, with a loop frame and a pause added, and none of
    // them may allocate.
    test::AllocationCounter allocations;
    effects->Replay_SimulateEffectsToTime(1e6f, &replay);
    effects->UpdateEffects(40.0f, {}, eng::Quaternion::Identity(), {}, 1.0f, 20.0f, true, &jump);
    loop.RunFrame(cFrame);
    effects->OnPauseGame();
    EXPECT_EQ(allocations.Count(), 0);
}

}  // namespace
