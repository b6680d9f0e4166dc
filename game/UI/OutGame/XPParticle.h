#pragma once
// One bright dot of an XP burst: it fans out from the award point, slowing, then turns and speeds
// toward the XP bar and reports its arrival. Its object stays switched off: the manager steps the
// dots in use and draws them all as one mesh, so neither the frame pass nor the canvas walks visit
// a hundred objects a frame.
#include "engine/core/Event.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

class XPParticle : public eng::Component {
public:
    static inline eng::StaticEvent<XPParticle*> XPParticleReachedTarget;

    static constexpr float cFanOutTime = 0.25f;      // s before the first particle turns home
    static constexpr float cFanOutStagger = 0.075f;  // s more for each later particle of a burst
    static constexpr float cFanOutEndSpeed = 10.0f;  // units/s at the end of the fan-out
    static constexpr float cMinSpeed = 75.0f;        // units/s at the start, drawn from this range
    static constexpr float cMaxSpeed = 90.0f;
    static constexpr float cHomingGain = 50.0f;  // speed gained per frame and second of homing
    static constexpr float cTopSpeedFactor = 50.0f;

    // Clear, at the origin and idle.
    void Reset();
    void Initialise(eng::Vector3 canvasStartPos, eng::Vector3 direction, eng::Vector3 targetPosition,
                    int index);
    void SetImageOpacity(float alpha);
    // One step of the flight; the manager calls it each frame with the frame time.
    void Advance(float dt);

    bool InUse() const { return mInUse; }
    eng::Vector3 Position() const { return mPosition; }  // on the canvas
    float Opacity() const { return mOpacity; }
    int Index() const { return mIndex; }
    float TimeAlive() const { return mTimeAlive; }
    float Speed() const { return mSpeed; }
    float MaxSpeed() const { return mMaxSpeed; }
    eng::Vector3 Direction() const { return mDirection; }
    bool Homing() const { return mTimeAlive > FanOutTime(mIndex); }
    static float FanOutTime(int index) { return cFanOutTime + cFanOutStagger * static_cast<float>(index); }

private:
    bool mInUse = false;
    float mOpacity = 0.0f;
    eng::Vector3 mPosition;
    float mTimeAlive = 0.0f;
    eng::Vector3 mDirection;
    eng::Vector3 mTargetPosition;
    int mIndex = 0;
    float mInitialSpeed = 0.0f;
    float mMaxSpeed = 0.0f;
    float mSpeed = 0.0f;
};
