#pragma once
// The "+25" of an XP burst: fades in at the award point, drifts up and fades out.
#include "engine/core/Event.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace eng {
class CanvasGroup;
class Label;
}  // namespace eng

class XPBurstLabel : public eng::Component {
public:
    static inline eng::StaticEvent<XPBurstLabel*> XPBurstLabelDied;

    // --- Authored ---
    eng::Ref<eng::Label> pXPAwarded;
    float pDriftSpeed = 20.0f;  // units/s upward
    float pLifespan = 3.0f;     // s
    float pFadeInTime = 0.3f;   // s
    float pFadeOutTime = 0.5f;  // s, at the end of the lifespan

    void Reset();
    // Shows "+" and five XP for each of the burst's particles.
    void Initialise(int particles, eng::Vector3 canvasStartPos);
    void Advance(float dt);

    bool InUse() const { return mInUse; }
    float Alpha() const;

protected:
    void OnFrame() override;

private:
    eng::CanvasGroup* Group();
    void SetAlpha(float alpha);

    eng::Ref<eng::CanvasGroup> mCanvasGroup;
    float mTimeAlive = 0.0f;
    bool mInUse = false;
};
