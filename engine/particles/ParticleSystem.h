#pragma once
// A particle emitter on an object: particles leave a cone around the object's +z at the start
// speed, fall with the gravity given, and die when their lifetime runs out. Emission runs in
// cycles of `Duration` seconds (repeated when looping): a steady rate per second plus bursts at
// set times in the cycle. Systems advance by the scaled frame time just before rendering; a
// paused one stands still, and Simulate moves it on by hand and leaves it paused (so a replay can
// rebuild it to any moment). Operations with `withChildren` also reach the particle systems of
// the object's descendants.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/particles/Particle.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"

namespace eng {

class Loop;

class ParticleSystem : public Component {
public:
    static constexpr int cDefaultMaxParticles = 1000;
    // Longest single step of Simulate (s): a long jump is cut into steps this short so particles
    // emitted along it are spread over it rather than born in one clump.
    static constexpr float cMaxSimulateStep = 0.05f;

    ParticleSystem();
    ~ParticleSystem() override;

    // --- Authored settings ---
    float Duration() const { return mDuration; }
    void SetDuration(float seconds);  // at least 0.05 s
    bool Looping() const { return mLooping; }
    void SetLooping(bool looping) { mLooping = looping; }
    // Play when the object starts (default on).
    bool PlayOnAwake() const { return mPlayOnAwake; }
    void SetPlayOnAwake(bool play) { mPlayOnAwake = play; }
    float StartLifetime() const { return mStartLifetime; }  // s
    void SetStartLifetime(float seconds);
    float StartSpeed() const { return mStartSpeed; }  // m/s
    void SetStartSpeed(float metresPerSecond) { mStartSpeed = metresPerSecond; }
    float StartSize() const { return mStartSize; }  // m
    void SetStartSize(float metres) { mStartSize = metres < 0.0f ? 0.0f : metres; }
    Color StartColor() const { return mStartColor; }
    void SetStartColor(Color c) { mStartColor = c; }
    // Acceleration on every particle, world space (m/s^2); zero by default.
    Vector3 Gravity() const { return mGravity; }
    void SetGravity(Vector3 metresPerSecondSquared) { mGravity = metresPerSecondSquared; }
    // Half-angle of the emission cone about the object's +z (degrees, 0..90).
    float ConeAngle() const { return mConeAngle; }
    void SetConeAngle(float degrees);
    // Radius of the disc (in the object's x-y plane) particles start from (m).
    float ShapeRadius() const { return mShapeRadius; }
    void SetShapeRadius(float metres) { mShapeRadius = metres < 0.0f ? 0.0f : metres; }
    int MaxParticles() const { return mMaxParticles; }
    void SetMaxParticles(int count);
    ParticleSpace SimulationSpace() const { return mSpace; }
    void SetSimulationSpace(ParticleSpace space) { mSpace = space; }
    // Particles per second while emitting.
    float EmissionRate() const { return mEmissionRate; }
    void SetEmissionRate(float perSecond);
    void AddBurst(float time, int count);
    void ClearBursts() { mBursts.clear(); }
    const std::vector<ParticleBurst>& Bursts() const { return mBursts; }
    // Seed of the emission shape's random numbers; the same seed gives the same particles.
    void SetRandomSeed(uint32_t seed) { mRandom = seed ? seed : 1u; }
    // What the billboards show (times their colour); none draws the renderer's soft round sprite.
    Texture* BillboardTexture() const { return mTexture.Get(); }
    void SetBillboardTexture(Texture* texture) { mTexture = texture; }

    // --- Control ---
    // Starts emitting from the start of a cycle (a paused system goes on where it was instead).
    void Play(bool withChildren = true);
    // Freezes particles, emission and the cycle where they are.
    void Pause(bool withChildren = true);
    // Stops emitting; live particles live out their lifetimes.
    void Stop(bool withChildren = true);
    // Removes every live particle.
    void Clear(bool withChildren = true);
    // Moves the system on by `seconds` as a frame would (emitting if it emits), then leaves it
    // paused. With `restart` it first clears and starts a new cycle.
    void Simulate(float seconds, bool withChildren = true, bool restart = false);
    // Emits `count` particles at once.
    void Emit(int count);

    bool IsPlaying() const { return mEmitting && !mPaused; }
    bool IsPaused() const { return mPaused; }
    bool IsEmitting() const { return mEmitting; }
    // Emitting or still has particles (of its own, or of its children's with withChildren).
    bool IsAlive(bool withChildren = true) const;
    // Seconds into the current cycle.
    float Time() const { return static_cast<float>(mTime); }

    // --- Particles ---
    int ParticleCount() const { return static_cast<int>(mParticles.size()); }
    // Read-only view of the live particles (in simulation space), valid until the next step.
    std::span<const Particle> Particles() const { return mParticles; }
    // Copies up to out.size() live particles; returns how many.
    int GetParticles(std::span<Particle> out) const;
    // Replaces the live particles (up to the maximum); those with no lifetime left die at once.
    void SetParticles(std::span<const Particle> particles);
    // Appends the live particles as world-space billboards.
    void CollectBillboards(std::vector<Billboard>& out) const;

    // Every particle system alive, in creation order (for the renderer).
    static const std::vector<ParticleSystem*>& All() { return Registry(); }
    // Adds the hook that advances the scene's active systems just before rendering. Returns its id.
    static int Attach(Loop& loop);

protected:
    void OnStart() override;

private:
    static std::vector<ParticleSystem*>& Registry();
    template <class F>
    void ForFamily(bool withChildren, F&& f);
    template <class F>
    static void ForSubtree(GameObject& object, F& f);
    void Step(double seconds);
    void EmitNow(int count);
    void FireBursts(double from, double to);
    float NextRandom();  // 0..1

    float mDuration = 5.0f;  // s
    bool mLooping = true;
    bool mPlayOnAwake = true;
    float mStartLifetime = 5.0f;  // s
    float mStartSpeed = 5.0f;     // m/s
    float mStartSize = 1.0f;      // m
    Color mStartColor = Color::White();
    Vector3 mGravity;           // m/s^2, world
    float mConeAngle = 25.0f;   // degrees
    float mShapeRadius = 0.0f;  // m
    int mMaxParticles = cDefaultMaxParticles;
    ParticleSpace mSpace = ParticleSpace::Local;
    float mEmissionRate = 10.0f;  // per second
    std::vector<ParticleBurst> mBursts;
    Ref<Texture> mTexture;

    bool mEmitting = false;
    bool mPaused = false;
    double mTime = 0.0;       // s into the cycle
    double mEmitCarry = 0.0;  // fraction of a particle owed by the rate
    uint32_t mRandom = 1u;
    std::vector<Particle> mParticles;
};

}  // namespace eng
