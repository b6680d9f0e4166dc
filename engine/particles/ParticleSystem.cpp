/*
 * Emits, ages and moves particles, and hands them out as billboards. Each system enters a shared
 * registry while it exists; the hook set up by Attach walks that list once a frame and steps the
 * started, enabled, unpaused systems of its scene. Step first ages and moves what is alive, then
 * adds births from bursts and from the steady rate, both through EmitNow, which keeps to the
 * particle limit. Play, Stop, Pause and Simulate steer this through mEmitting, mPaused, mTime and
 * mEmitCarry, for one system or for its object's whole subtree.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/loop/Loop.h"
#include "engine/loop/Time.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace eng {
namespace {
// Frame times add up in float steps; this much short of a whole particle or of a lifetime's end
// counts as reached, so 60 frames of 1/60 s at 10 per second give exactly 10.
constexpr double cTolerance = 1e-6;
// Before the renderer's own render-phase hooks.
constexpr int cAdvanceHookOrder = -100;
// Must stay above zero: Step takes the duration off in a loop, which would not end for a duration
// of 0.
constexpr float cMinDuration = 0.05f;  // s
}  // namespace

// Built on the first call, so it exists before the first constructor adds to it. The pointers do
// not own their systems.
std::vector<ParticleSystem*>& ParticleSystem::Registry() {
    static std::vector<ParticleSystem*> sAll;
    return sAll;
}

ParticleSystem::ParticleSystem() {
    Registry().push_back(this);
}

// Without this the frame hook would walk into a destroyed system.
ParticleSystem::~ParticleSystem() {
    std::erase(Registry(), this);
}

// The hook keeps a raw pointer to the scene the loop has now, so that scene must outlive the hook.
int ParticleSystem::Attach(Loop& loop) {
    Scene* scene = &loop.GetScene();
    return loop.AddHook(
        Loop::Phase::Render,
        [scene] {
            const double dt = Time::DeltaTime();
            // Stepping never creates or destroys systems, so the registry can be walked as it is
            // (no copy: this runs every frame).
            const std::vector<ParticleSystem*>& systems = Registry();
            for (size_t i = 0; i < systems.size(); ++i) {
                ParticleSystem* ps = systems[i];
                if (ps->mPaused || !ps->IsStarted() || !ps->IsActiveAndEnabled()) continue;
                // The registry spans all scenes; without this test, hooks for two scenes would
                // step each system twice a frame.
                if (&ps->GetGameObject().GetScene() != scene) continue;
                ps->Step(dt);
            }
        },
        cAdvanceHookOrder);
}

void ParticleSystem::OnStart() {
    // Only this system: others on the object or below it decide by their own mPlayOnAwake.
    if (mPlayOnAwake) Play(false);
}

void ParticleSystem::SetDuration(float seconds) {
    // NaN is the one value unequal to itself; it becomes 0 here and is then raised to the minimum.
    mDuration = std::max(cMinDuration, seconds == seconds ? seconds : 0.0f);
}

void ParticleSystem::SetStartLifetime(float seconds) {
    mStartLifetime = std::max(0.0f, seconds == seconds ? seconds : 0.0f);
}

void ParticleSystem::SetConeAngle(float degrees) {
    mConeAngle = mathf::Clamp(degrees == degrees ? degrees : 0.0f, 0.0f, 90.0f);
}

void ParticleSystem::SetMaxParticles(int count) {
    mMaxParticles = std::max(0, count);
    // New particles go at the back, so shrinking drops the latest ones.
    if (static_cast<int>(mParticles.size()) > mMaxParticles)
        mParticles.resize(static_cast<size_t>(mMaxParticles));
}

void ParticleSystem::SetEmissionRate(float perSecond) {
    // Written as a negated comparison so that NaN fails it too.
    if (!(perSecond >= 0.0f) || std::isinf(perSecond)) {
        log::Error("particles", "Particle emission rate must be a finite number of at least 0");
        perSecond = 0.0f;
    }
    mEmissionRate = perSecond;
}

void ParticleSystem::AddBurst(float time, int count) {
    if (!(time >= 0.0f) || count < 0) {
        log::Error("particles", "Particle burst needs a time and count of at least 0");
        return;
    }
    // Bursts fire for times from 0 up to but not including the duration, so one timed at the
    // duration or later stays silent.
    mBursts.push_back({time, count});
}

// Walks the object's systems, then its descendants' depth-first, without building a list: the spray
// pauses, clears and simulates its family every frame.
template <class F>
void ParticleSystem::ForFamily(bool withChildren, F&& f) {
    if (!withChildren) {
        f(this);
        return;
    }
    ForSubtree(GetGameObject(), f);
}

template <class F>
void ParticleSystem::ForSubtree(GameObject& object, F& f) {
    // Systems already marked for destruction are passed over, though the walk still goes on into
    // the children.
    for (const auto& c : object.Components())
        if (auto* ps = dynamic_cast<ParticleSystem*>(c.get()); ps && !c->IsDestroyRequested()) f(ps);
    for (Transform* child : object.GetTransform().Children()) ForSubtree(child->GetGameObject(), f);
}

void ParticleSystem::Play(bool withChildren) {
    ForFamily(withChildren, [](ParticleSystem* ps) {
        // A system paused while emitting picks up its cycle where it was. One that had stopped
        // emitting starts a new cycle at time 0 and keeps its live particles.
        if (ps->mPaused) {
            ps->mPaused = false;
            if (ps->mEmitting) return;
        }
        if (ps->mEmitting) return;
        ps->mEmitting = true;
        ps->mTime = 0.0;
        ps->mEmitCarry = 0.0;
    });
}

void ParticleSystem::Pause(bool withChildren) {
    // Only the frame hook looks at this flag; Simulate and Emit still work on a paused system.
    ForFamily(withChildren, [](ParticleSystem* ps) { ps->mPaused = true; });
}

// Live particles are kept and age out in later steps.
void ParticleSystem::Stop(bool withChildren) {
    ForFamily(withChildren, [](ParticleSystem* ps) {
        ps->mEmitting = false;
        ps->mEmitCarry = 0.0;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForFamily(withChildren, [](ParticleSystem* ps) { ps->mParticles.clear(); });
}

void ParticleSystem::Simulate(float seconds, bool withChildren, bool restart) {
    const double total = seconds > 0.0f ? seconds : 0.0;
    ForFamily(withChildren, [&](ParticleSystem* ps) {
        if (restart) {
            ps->mParticles.clear();
            ps->mPaused = false;
            // Play restarts the time and the carry only for a system that is not emitting. It gets
            // false because ForFamily already visits the children.
            ps->mEmitting = false;
            ps->Play(false);
        }
        double left = total;
        while (left > cTolerance) {
            // Long spans are cut into slices, since motion is integrated per step and one large
            // step would follow a curved path badly.
            const double step = std::min<double>(left, cMaxSimulateStep);
            ps->Step(step);
            left -= step;
        }
        // Left paused so that the frame hook does not move the result on; Play resumes it.
        ps->mPaused = true;
    });
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (mEmitting || !mParticles.empty()) return true;
    if (!withChildren) return false;
    for (ParticleSystem* ps : GetGameObject().GetComponentsInChildren<ParticleSystem>(true))
        if (ps->mEmitting || !ps->mParticles.empty()) return true;
    return false;
}

// Xorshift generator: the state must not be 0, or it stays 0. Dropping the low 8 bits of a 32-bit
// state leaves 24, which a float holds exactly, so the result lies in 0..1 with 1 excluded.
float ParticleSystem::NextRandom() {
    mRandom ^= mRandom << 13;
    mRandom ^= mRandom >> 17;
    mRandom ^= mRandom << 5;
    return static_cast<float>(mRandom >> 8) / 16777216.0f;
}

void ParticleSystem::Emit(int count) {
    EmitNow(count);
}

void ParticleSystem::EmitNow(int count) {
    const int room = mMaxParticles - static_cast<int>(mParticles.size());
    // Births beyond the limit are dropped, not held back for later.
    count = std::min(count, room);
    if (count <= 0) return;
    const Transform& t = GetTransform();
    // An angle of 0 makes this 1, so every particle leaves along +z; 90 degrees gives about 0 and
    // a half sphere.
    const float cosMax = mathf::Cos(mConeAngle * mathf::cDeg2Rad);
    for (int i = 0; i < count; ++i) {
        // A direction spread evenly over the cone's cap, a start point evenly over the disc.
        const float cosTheta = 1.0f - NextRandom() * (1.0f - cosMax);
        const float sinTheta = mathf::Sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
        const float phi = NextRandom() * 2.0f * mathf::cPi;
        const Vector3 dir(sinTheta * mathf::Cos(phi), sinTheta * mathf::Sin(phi), cosTheta);
        // The square root evens out the area: a draw of 0.25 gives half the radius, inside which
        // lies a quarter of the disc.
        const float r = mShapeRadius * mathf::Sqrt(NextRandom());
        const float a = NextRandom() * 2.0f * mathf::cPi;
        const Vector3 start(r * mathf::Cos(a), r * mathf::Sin(a), 0.0f);
        Particle p;
        if (mSpace == ParticleSpace::World) {
            p.position = t.TransformPoint(start);
            p.velocity = t.TransformDirection(dir) * mStartSpeed;
        } else {
            p.position = start;
            p.velocity = dir * mStartSpeed;
        }
        p.remainingLifetime = p.startLifetime = mStartLifetime;
        p.size = mStartSize;
        p.color = mStartColor;
        if (p.remainingLifetime > cTolerance) mParticles.push_back(p);
    }
}

void ParticleSystem::FireBursts(double from, double to) {
    // The start is included and the end is not, so a burst at 0.5 s between steps meeting at 0.5
    // fires once, in the second.
    for (const ParticleBurst& b : mBursts)
        if (b.time >= from && b.time < to) EmitNow(b.count);
}

void ParticleSystem::Step(double seconds) {
    if (seconds <= 0.0) return;
    // Live particles first: they age, fall and move; the ones out of lifetime go.
    const Vector3 g =
        mSpace == ParticleSpace::World ? mGravity : GetTransform().InverseTransformDirection(mGravity);
    const float dt = static_cast<float>(seconds);
    std::erase_if(mParticles, [&](Particle& p) {
        p.remainingLifetime -= dt;
        if (p.remainingLifetime <= cTolerance) return true;
        // Velocity changes before position, so a particle moves with this step's gravity already
        // applied.
        p.velocity += g * dt;
        p.position += p.velocity * dt;
        return false;
    });
    if (!mEmitting) return;
    // Then this step's births: bursts whose time the cycle passes, and the steady rate.
    double from = mTime;
    double to = mTime + seconds;
    const double duration = mDuration;
    bool ended = false;
    // A step may cross the end of the cycle, even several times. With a duration of 2, time 1.9
    // and a step of 0.3, bursts in 1.9..2 fire, then to becomes 0.2 and those in 0..0.2 follow.
    while (to >= duration - cTolerance) {
        FireBursts(from, duration);
        if (!mLooping) {
            ended = true;
            to = duration;
            break;
        }
        to -= duration;
        from = 0.0;
        // The tolerance can end a cycle slightly early, leaving a tiny negative time; the new
        // cycle starts at exactly 0.
        if (to < cTolerance) to = 0.0;
    }
    if (!ended) FireBursts(from, to);
    mEmitCarry += static_cast<double>(mEmissionRate) * seconds;
    // Fractions carry over between steps: 10 per second at 1/60 s adds about 0.167, so a particle
    // is born every sixth step.
    const double whole = std::floor(mEmitCarry + cTolerance);
    if (whole >= 1.0) {
        // The tolerance can round up past the carry, which must not go negative.
        mEmitCarry = std::max(0.0, mEmitCarry - whole);
        // Capped before the cast, as a double too large for int has no defined conversion.
        EmitNow(static_cast<int>(std::min<double>(whole, mMaxParticles)));
    }
    mTime = to;
    if (ended) {
        mEmitting = false;
        mEmitCarry = 0.0;
    }
}

// Copies from the front of the list and returns how many were written, which is the smaller of the
// two sizes.
int ParticleSystem::GetParticles(std::span<Particle> out) const {
    const size_t n = std::min(out.size(), mParticles.size());
    std::copy_n(mParticles.begin(), n, out.begin());
    return static_cast<int>(n);
}

// Replaces the whole set. Positions and velocities are taken as being in the system's simulation
// space; expired entries are skipped and those past the limit are dropped.
void ParticleSystem::SetParticles(std::span<const Particle> particles) {
    mParticles.clear();
    for (const Particle& p : particles) {
        if (static_cast<int>(mParticles.size()) >= mMaxParticles) break;
        if (p.remainingLifetime > cTolerance) mParticles.push_back(p);
    }
}

// Appends without clearing, so one list can gather several systems. Local positions go through the
// object's matrix, but size is passed on unscaled.
void ParticleSystem::CollectBillboards(std::vector<Billboard>& out) const {
    const bool local = mSpace == ParticleSpace::Local;
    const Matrix4x4 toWorld = local ? GetTransform().LocalToWorld() : Matrix4x4();
    for (const Particle& p : mParticles)
        out.push_back({local ? toWorld.MultiplyPoint3x4(p.position) : p.position, p.size, p.color});
}

}  // namespace eng
