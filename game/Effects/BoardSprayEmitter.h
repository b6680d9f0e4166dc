#pragma once
// Sets the spray's particle system from the board: the emission rate rises with speed and lean,
// bursts to the maximum just after a landing and stops in the air; particles alive at take-off
// are given longer lives. Runs live (the engine advances the system) or steps the system itself
// when a replay rebuilds the spray.
#include <vector>

#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Component.h"

class JumpData_Replay;

class BoardSprayEmitter : public eng::Component {
public:
    static constexpr int cInitialCacheSizeForParticleLifeExtension = 64;  // particles
    static constexpr float cNoParticleSystemLife = 6.0f;  // s, what a re-simulation covers without one

    float pMaxLeanAngleForMaxSpeed = 10.0f;  // degrees of lean from which the lean factor is 1
    float pMinSpeedForMaxEmmisions = 0.6f;   // normalised speed above which the speed factor is 1
    float pMaxSpeedForNoEmmisions = 0.25f;   // normalised speed below which the speed factor is 0
    bool pIsWake = false;                    // no lean factor and no lifetime extension

    float MaxParticleLifeInSeconds() const;
    void Reset();
    void PauseUntilCalled();
    // Live step: resumes a paused system; the engine then advances it in real time.
    void UpdateBoardSpray(float gameTime, float timeDelta, float boardLeanAngle, float normalisedBoardSpeed,
                          bool boardInAir, const JumpData_Replay* jumpData);
    // Replay step: advances the system by timeDelta itself and leaves it paused.
    void SimulateBoardSpray(float gameTime, float timeDelta, float boardLeanAngle, float normalisedBoardSpeed,
                            bool boardInAir, const JumpData_Replay* jumpData);

    eng::ParticleSystem* ParticleSystem() const { return mParticleSystem.Get(); }
    float MaxEmissions() const { return mMaxEmissions; }  // particles per second
    int CacheSize() const { return mCacheSizeForParticleLifeExtension; }

protected:
    void OnCreate() override;

private:
    void SetEmissionRate(float gameTime, float boardLeanAngle, float normalisedBoardSpeed, bool boardInAir,
                         const JumpData_Replay* jumpData);
    void ExtendLifetimes(float timeDelta, bool boardInAir, const JumpData_Replay* jumpData);

    eng::Ref<eng::ParticleSystem> mParticleSystem;  // on the same object
    float mMaxEmissions = 0.0f;                     // particles per second, the authored rate
    int mCacheSizeForParticleLifeExtension = cInitialCacheSizeForParticleLifeExtension;
    // Reserved at creation for the system's most particles, so growing it never allocates.
    std::vector<eng::Particle> particles;
};
