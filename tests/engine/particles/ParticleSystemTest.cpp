/*
 * Runs particle systems inside a real scene and frame loop and checks particle counts, ages,
 * positions and state flags after whole numbers of frames. The fixture resets the clock, attaches
 * the particle systems to its loop and makes one system with automatic play and emission off, so a
 * test sees just the particles it asks for. Expected counts are then plain arithmetic: rate times
 * elapsed time, limited by lifetime and by the maximum. Time passes through Frames, or through
 * Simulate when a test steps a system by hand.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/loop/Loop.h"
#include "engine/loop/Time.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Scene.h"

using namespace eng;

namespace {

// 1/60 has no exact float value, so summed frames come only close to round times; ages and clock
// readings are therefore compared with a tolerance.
constexpr float cFrame = 1.0f / 60.0f;

class ParticleSystemTest : public ::testing::Test {
protected:
    // Time is static and would carry its state over from an earlier test in the same process, so
    // it is reset before anything runs.
    void SetUp() override {
        Time::Reset();
        ParticleSystem::Attach(loop);
        ps = Make("spray");
    }
    // Automatic play has to be switched off before the first frame, because that is when a new
    // system would start by itself.
    ParticleSystem* Make(const char* name, Transform* parent = nullptr) {
        auto* p = scene.CreateObject(name, parent)->AddComponent<ParticleSystem>();
        p->SetPlayOnAwake(false);
        p->SetEmissionRate(0.0f);
        return p;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) loop.RunFrame(cFrame);
    }

    Scene scene;
    // Must stay below scene: members are built in declaration order, and the loop is constructed
    // from the scene.
    Loop loop{scene};
    ParticleSystem* ps = nullptr;
};

TEST_F(ParticleSystemTest, RateEmitsItsCountOverTimeAndLifetimeCapsTheCrowd) {
    struct Case {
        float rate;      // per second
        float lifetime;  // s
        int frames;
        int expected;
    };
    const Case cases[] = {
        {10.0f, 5.0f, 60, 10},                            // 1 s at 10 per second
        {10.0f, 5.0f, 150, 25},                           // 2.5 s
        {20.0f, 0.5f, 120, 10},                           // steady state: rate x lifetime
        {0.0f, 5.0f, 60, 0},    {600.0f, 5.0f, 60, 100},  // held at the maximum
    };
    // One system serves all the cases, so it is stopped and emptied first. In the third case 40
    // particles are emitted in 2 s, but each lives 0.5 s, leaving 20 x 0.5 = 10 alive.
    for (const Case& c : cases) {
        ps->Stop();
        ps->Clear();
        ps->SetMaxParticles(100);
        ps->SetEmissionRate(c.rate);
        ps->SetStartLifetime(c.lifetime);
        ps->Play();
        Frames(c.frames);
        EXPECT_EQ(ps->ParticleCount(), c.expected) << c.rate << " per s for " << c.frames << " frames";
    }
}

TEST_F(ParticleSystemTest, ParticlesAgeMoveAndDieAtTheirLifetime) {
    ps->SetStartLifetime(1.0f);
    ps->SetStartSpeed(2.0f);
    // With no spread the particle flies straight along +z, so z alone gives the distance
    // travelled.
    ps->SetConeAngle(0.0f);
    ps->SetStartSize(0.5f);
    ps->SetStartColor(Color(1, 0, 0, 1));
    ps->Play();
    ps->Emit(1);
    Frames(30);
    ASSERT_EQ(ps->ParticleCount(), 1);
    const Particle p = ps->Particles()[0];
    EXPECT_NEAR(p.remainingLifetime, 0.5f, 1e-5f);
    EXPECT_EQ(p.startLifetime, 1.0f);
    EXPECT_NEAR(p.position.z, 1.0f, 1e-5f) << "0.5 s along +z at 2 m/s";
    // Frame 59 leaves 1/60 s of life and frame 60 uses it up, which pins death to the exact frame.
    Frames(29);
    EXPECT_EQ(ps->ParticleCount(), 1);
    Frames(1);
    EXPECT_EQ(ps->ParticleCount(), 0) << "gone when its second is up";
}

TEST_F(ParticleSystemTest, StopKeepsLiveParticlesClearRemovesThem) {
    ps->SetEmissionRate(30.0f);
    ps->Play();
    Frames(60);
    ASSERT_EQ(ps->ParticleCount(), 30);
    ps->Stop();
    EXPECT_FALSE(ps->IsEmitting());
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_TRUE(ps->IsAlive());
    // The lifetime is left at its default, so this count holds only while that default is longer
    // than the roughly 1.5 s the oldest particle has lived by now.
    Frames(30);
    EXPECT_EQ(ps->ParticleCount(), 30) << "no new ones, none killed early";
    ps->Clear();
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleSystemTest, PausedSystemStandsStillAndSimulateLeavesItPaused) {
    ps->SetEmissionRate(60.0f);
    ps->SetStartLifetime(2.0f);
    ps->Play();
    Frames(30);
    ASSERT_EQ(ps->ParticleCount(), 30);
    ps->Pause();
    EXPECT_TRUE(ps->IsPaused());
    // The later checks read index 0 again, so they also need the oldest particle to keep its place
    // while new ones are added.
    const float remaining = ps->Particles()[0].remainingLifetime;
    Frames(60);
    EXPECT_EQ(ps->ParticleCount(), 30);
    EXPECT_EQ(ps->Particles()[0].remainingLifetime, remaining);

    // A quarter second by hand: 15 more, everyone 0.25 s older, still paused, cycle not restarted.
    const float cycle = ps->Time();
    ps->Simulate(0.25f);
    EXPECT_TRUE(ps->IsPaused());
    EXPECT_EQ(ps->ParticleCount(), 45);
    EXPECT_NEAR(ps->Particles()[0].remainingLifetime, remaining - 0.25f, 1e-5f);
    EXPECT_NEAR(ps->Time(), cycle + 0.25f, 1e-5f);
    Frames(10);
    EXPECT_EQ(ps->ParticleCount(), 45) << "the frame clock does not move it";
    ps->Play();
    EXPECT_FALSE(ps->IsPaused());
    Frames(1);
    EXPECT_EQ(ps->ParticleCount(), 46) << "play resumes where it was";

    // Simulating a playing system pauses it; restart clears first.
    ps->Simulate(0.5f, true, true);
    EXPECT_TRUE(ps->IsPaused());
    // 60 per second for 0.5 s gives 30. Without the restart the 46 live particles would still be
    // there, as none has reached its 2 s, and the count would be 76.
    EXPECT_EQ(ps->ParticleCount(), 30);
    EXPECT_NEAR(ps->Time(), 0.5f, 1e-5f);
}

TEST_F(ParticleSystemTest, ChildrenFollowTheParentsControls) {
    ParticleSystem* child = Make("child", &ps->GetTransform());
    ps->SetEmissionRate(10.0f);
    child->SetEmissionRate(20.0f);
    ps->Play();
    EXPECT_TRUE(child->IsPlaying());
    Frames(30);
    ps->Pause();
    EXPECT_TRUE(child->IsPaused());
    // The first 30 frames gave 5 and 10 particles; another half second doubles both, to 10 and 20.
    ps->Simulate(0.5f);
    EXPECT_EQ(ps->ParticleCount(), 10);
    EXPECT_EQ(child->ParticleCount(), 20);
    EXPECT_TRUE(child->IsPaused());
    ps->Simulate(0.5f, false);
    EXPECT_EQ(child->ParticleCount(), 20) << "without children only the parent moves";
    ps->Clear();
    EXPECT_EQ(child->ParticleCount(), 0);
    ps->Play();
    // No frame has run since the clear, so the parent holds no particles. Once it stops emitting,
    // only the child can make IsAlive true.
    ps->Stop(false);
    EXPECT_TRUE(child->IsEmitting());
    EXPECT_TRUE(ps->IsAlive()) << "a child still emitting keeps the family alive";
    EXPECT_FALSE(ps->IsAlive(false));
}

TEST_F(ParticleSystemTest, LifetimesCanBeReadAndWrittenBack) {
    ps->SetStartLifetime(1.0f);
    ps->Play();
    ps->Emit(3);
    std::vector<Particle> cache(2);
    EXPECT_EQ(ps->GetParticles(cache), 2) << "no more than the cache holds";
    cache.resize(static_cast<size_t>(ps->ParticleCount()));
    ASSERT_EQ(ps->GetParticles(cache), 3);
    // Now 1 + 4 = 5 s remain. After 90 frames (1.5 s) that leaves 3.5 s, while the untouched third
    // particle has died at 1 s.
    cache[0].remainingLifetime += 4.0f;
    cache[1].remainingLifetime = 0.0f;  // dies at once
    ps->SetParticles(cache);
    EXPECT_EQ(ps->ParticleCount(), 2);
    Frames(90);
    ASSERT_EQ(ps->ParticleCount(), 1);
    EXPECT_NEAR(ps->Particles()[0].remainingLifetime, 3.5f, 1e-4f);
}

TEST_F(ParticleSystemTest, BurstsFireOncePerCycleAndAShortCycleEnds) {
    ps->SetDuration(1.0f);
    ps->AddBurst(0.0f, 5);
    ps->AddBurst(0.5f, 3);
    ps->SetStartLifetime(10.0f);
    ps->Play();
    Frames(1);
    EXPECT_EQ(ps->ParticleCount(), 5);
    // 31 frames are about 0.517 s, just past the second burst: 5 + 3 = 8. The 10 s lifetime keeps
    // deaths out of the counts.
    Frames(30);
    EXPECT_EQ(ps->ParticleCount(), 8);
    Frames(30);  // past 1 s: the next cycle's first burst
    EXPECT_EQ(ps->ParticleCount(), 13);
    ps->Stop();
    ps->Clear();
    ps->SetLooping(false);
    ps->Play();
    // Two seconds would hold two cycles if the system still looped, giving 16 particles instead of
    // 8.
    Frames(120);
    EXPECT_EQ(ps->ParticleCount(), 8);
    EXPECT_FALSE(ps->IsEmitting()) << "one cycle only";
}

TEST_F(ParticleSystemTest, SpaceDecidesWhetherParticlesFollowTheObject) {
    for (ParticleSpace space : {ParticleSpace::Local, ParticleSpace::World}) {
        ps->Clear();
        ps->SetSimulationSpace(space);
        ps->SetStartSpeed(0.0f);
        ps->Play();
        ps->Emit(1);
        // The object moves after the emission and no frame runs in between, so any shift in the
        // billboard comes from the simulation space and not from motion.
        ps->GetTransform().SetPosition({10, 0, 0});
        std::vector<Billboard> boards;
        ps->CollectBillboards(boards);
        ASSERT_EQ(boards.size(), 1u);
        EXPECT_EQ(boards[0].position, space == ParticleSpace::Local ? Vector3(10, 0, 0) : Vector3(0, 0, 0));
        ps->GetTransform().SetPosition({0, 0, 0});
    }
    // Gravity is a world acceleration whatever the object's turn.
    ps->Clear();
    ps->SetSimulationSpace(ParticleSpace::Local);
    ps->GetTransform().SetEulerAngles({0, 90, 0});
    ps->SetGravity({0, -10, 0});
    // The system is still playing from the loop above, and its start speed is still zero, so
    // gravity alone moves this particle.
    ps->Emit(1);
    Frames(60);
    std::vector<Billboard> boards;
    ps->CollectBillboards(boards);
    ASSERT_EQ(boards.size(), 1u);
    // Semi-implicit steps: velocity first, then position, so 60 steps fall g dt^2 (1 + ... + 60)
    // = 10 / 3600 x 1830 = 5.083 m.
    EXPECT_NEAR(boards[0].position.y, -5.0833f, 1e-3f);
    EXPECT_NEAR(boards[0].position.x, 0.0f, 1e-4f);
}

TEST_F(ParticleSystemTest, PlayOnAwakeInactiveObjectsAndBadSettings) {
    auto* awake = scene.CreateObject("awake")->AddComponent<ParticleSystem>();
    EXPECT_FALSE(awake->IsPlaying());
    Frames(1);
    EXPECT_TRUE(awake->IsPlaying());
    ps->SetEmissionRate(60.0f);
    ps->Play();
    Frames(10);
    ps->GetGameObject().SetActive(false);
    Frames(30);
    ps->GetGameObject().SetActive(true);
    EXPECT_EQ(ps->ParticleCount(), 10) << "an inactive object's particles wait as they were";

    LogCapture log;
    ps->SetEmissionRate(-5.0f);
    // The rate was 60 before, so reading 0 shows that a bad value sets the rate to 0 and does not
    // leave the old one in place.
    EXPECT_EQ(ps->EmissionRate(), 0.0f);
    ps->SetEmissionRate(NAN);
    EXPECT_EQ(ps->EmissionRate(), 0.0f);
    EXPECT_EQ(log.Count("Particle emission rate must be a finite number of at least 0"), 2);
    ps->AddBurst(-1.0f, 3);
    EXPECT_TRUE(ps->Bursts().empty());
    // Lowering the maximum trims the 10 live particles at once, without waiting for a frame.
    ps->SetMaxParticles(4);
    EXPECT_EQ(ps->ParticleCount(), 4);
}

}  // namespace
