/*
 * Plays and stops the particle system on its own object in answer to two Panel_KiteSchool events.
 * It listens between OnEnable and OnDisable, and each Add has a matching Remove, so neither event
 * keeps a handler to a disabled component.
 */
#include "game/UI/OutGame/UnlockRewardPS.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "game/UI/OutGame/Panel_KiteSchool.h"

void UnlockRewardPS::OnEnable() {
    Panel_KiteSchool::KiteSchoolUnlockedFeatureStart.Add(this, &UnlockRewardPS::StartParticles);
    Panel_KiteSchool::KiteSchoolUnlockedFeatureEnd.Add(this, &UnlockRewardPS::StopParticles);
}

void UnlockRewardPS::OnDisable() {
    Panel_KiteSchool::KiteSchoolUnlockedFeatureStart.Remove(this, &UnlockRewardPS::StartParticles);
    Panel_KiteSchool::KiteSchoolUnlockedFeatureEnd.Remove(this, &UnlockRewardPS::StopParticles);
}

eng::ParticleSystem* UnlockRewardPS::Particles() {
    // Looked up on first use and then kept; while none is found, each call looks again.
    if (!mParticleSystem) mParticleSystem = GetGameObject().GetComponent<eng::ParticleSystem>();
    return mParticleSystem.Get();
}

void UnlockRewardPS::StartParticles() {
    if (eng::ParticleSystem* ps = Particles()) ps->Play();
}

void UnlockRewardPS::StopParticles() {
    if (eng::ParticleSystem* ps = Particles()) ps->Stop();
}
