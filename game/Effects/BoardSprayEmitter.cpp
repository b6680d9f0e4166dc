/*
 * Turns the board's speed, lean and jump record into an emission rate and longer particle lives.
 * The live and the replay call share the same two steps: the rate is set first, then lives are
 * extended for a board that has just left the water. The live call leaves the advance to the
 * engine, while the replay call ends by stepping the system itself. The rate the system has at
 * creation is kept as the ceiling that later rates are scaled from.
 */
#include "game/Effects/BoardSprayEmitter.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/scene/GameObject.h"
#include "game/Types/JumpData_Replay.h"

namespace {
constexpr float cLandingBurstSeconds = 0.25f;  // s after a landing at which the spray is at its maximum
constexpr float cNoLanding = 99999.0f;         // s since a landing when there was none
constexpr float cTakeoffSeconds = 0.1f;        // s after take-off in which the particles live longer
constexpr float cLifeGainPerSecond = 4.0f;     // s of extra life per second of that window

// A recording's value that is not a number counts as no speed or lean: no spray rather than a log
// line every frame.
float Magnitude(float v) {
    return std::isfinite(v) ? std::fabs(v) : 0.0f;
}
}  // namespace

void BoardSprayEmitter::OnCreate() {
    mParticleSystem = GetGameObject().GetComponent<eng::ParticleSystem>();
    const eng::ParticleSystem* ps = mParticleSystem.Get();
    // Read once, before SetEmissionRate overwrites the system's own rate; a later reading would
    // give an already scaled value.
    if (ps) mMaxEmissions = ps->EmissionRate();
    particles.reserve(static_cast<size_t>(
        std::max(cInitialCacheSizeForParticleLifeExtension, ps ? ps->MaxParticles() : 0)));
    // This size must agree with the starting value of mCacheSizeForParticleLifeExtension, which
    // ExtendLifetimes compares with the particle count instead of asking the vector.
    particles.resize(static_cast<size_t>(cInitialCacheSizeForParticleLifeExtension));
}

float BoardSprayEmitter::MaxParticleLifeInSeconds() const {
    const eng::ParticleSystem* ps = mParticleSystem.Get();
    return ps ? ps->StartLifetime() : cNoParticleSystemLife;
}

void BoardSprayEmitter::Reset() {
    if (eng::ParticleSystem* ps = mParticleSystem.Get()) ps->Clear(true);
}

void BoardSprayEmitter::PauseUntilCalled() {
    if (eng::ParticleSystem* ps = mParticleSystem.Get()) ps->Pause(true);
}

void BoardSprayEmitter::UpdateBoardSpray(float gameTime, float timeDelta, float boardLeanAngle,
                                         float normalisedBoardSpeed, bool boardInAir,
                                         const JumpData_Replay* jumpData) {
    eng::ParticleSystem* ps = mParticleSystem.Get();
    if (!ps) return;
    // PauseUntilCalled or an earlier replay step may have left the system paused, and a paused one
    // would not advance.
    if (ps->IsPaused()) ps->Play(true);
    SetEmissionRate(gameTime, boardLeanAngle, normalisedBoardSpeed, boardInAir, jumpData);
    ExtendLifetimes(timeDelta, boardInAir, jumpData);
}

void BoardSprayEmitter::SimulateBoardSpray(float gameTime, float timeDelta, float boardLeanAngle,
                                           float normalisedBoardSpeed, bool boardInAir,
                                           const JumpData_Replay* jumpData) {
    eng::ParticleSystem* ps = mParticleSystem.Get();
    if (!ps) return;
    SetEmissionRate(gameTime, boardLeanAngle, normalisedBoardSpeed, boardInAir, jumpData);
    ExtendLifetimes(timeDelta, boardInAir, jumpData);
    // Stepped last, so that this frame's rate and lifetimes already apply to the time being
    // simulated.
    ps->Simulate(timeDelta, true, false);
}

// A recent landing wins over everything, even a board already in the air again; otherwise a board
// in the air gives 0. Both callers have checked the particle system, which is used here without a
// test.
void BoardSprayEmitter::SetEmissionRate(float gameTime, float boardLeanAngle, float normalisedBoardSpeed,
                                        bool boardInAir, const JumpData_Replay* jumpData) {
    const float sinceLanding =
        jumpData && jumpData->DataValid() ? gameTime - jumpData->TimeLanded() : cNoLanding;
    float rate = 0.0f;
    if (sinceLanding < cLandingBurstSeconds) {
        rate = mMaxEmissions;
    } else if (!boardInAir) {
        const float speed = Magnitude(normalisedBoardSpeed);
        // With both thresholds equal the band is 0, and a speed exactly on them keeps the starting
        // factor of 1 rather than dividing by zero.
        const float band = pMinSpeedForMaxEmmisions - pMaxSpeedForNoEmmisions;
        float speedFactor = 1.0f;
        if (speed > pMinSpeedForMaxEmmisions)
            speedFactor = 1.0f;
        else if (speed < pMaxSpeedForNoEmmisions)
            speedFactor = 0.0f;
        else if (band > 0.0f)
            speedFactor = (speed - pMaxSpeedForNoEmmisions) / band;
        if (pIsWake) {
            rate = speedFactor * mMaxEmissions;
        } else {
            const float lean = Magnitude(boardLeanAngle);
            // The comparison comes before the division, so a limit of 0 gives 1. With the default
            // settings, speed 0.425 gives 0.175 / 0.35 = 0.5 and 5 degrees of lean gives 0.5, so
            // the rate is a quarter of the maximum.
            const float leanFactor =
                lean >= pMaxLeanAngleForMaxSpeed ? 1.0f : lean / pMaxLeanAngleForMaxSpeed;
            rate = mMaxEmissions * (speedFactor * leanFactor);
        }
    }
    mParticleSystem->SetEmissionRate(rate);
}

// Adds life in proportion to the step, so the total hardly depends on the frame rate: 4 s per
// second over a 0.1 s window comes to about 0.4 s. The negated comparison also turns away a time
// in the air that is not a number.
void BoardSprayEmitter::ExtendLifetimes(float timeDelta, bool boardInAir, const JumpData_Replay* jumpData) {
    // The record's valid flag is not consulted here: only its time in the air.
    if (pIsWake || !boardInAir || !jumpData || !(jumpData->TimeInAir() < cTakeoffSeconds)) return;
    eng::ParticleSystem& ps = *mParticleSystem;
    const int count = ps.ParticleCount();
    // The buffer grows to the largest count met and never shrinks.
    if (count > mCacheSizeForParticleLifeExtension) {
        mCacheSizeForParticleLifeExtension = count;
        particles.resize(static_cast<size_t>(count));
    }
    const int read = ps.GetParticles(std::span<eng::Particle>(particles.data(), particles.size()));
    const float gain = cLifeGainPerSecond * timeDelta;
    for (int i = 0; i < read; ++i) particles[static_cast<size_t>(i)].remainingLifetime += gain;
    // Just the entries read this time go back; the rest of the buffer may hold particles from an
    // earlier, larger read.
    ps.SetParticles(std::span<const eng::Particle>(particles.data(), static_cast<size_t>(read)));
}
