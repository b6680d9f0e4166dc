#pragma once
// The rider's legs absorbing a clean landing: a dip whose depth and timing grow with the vertical
// landing speed. A component beside the jump physics; the animation reads AbsorbtionPerc.
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "game/QVA/QVAMinMax.h"

class LandingPhysics : public eng::Component {
public:
    // ---- Authored ----
    QVAMinMax pLandingVelocityMinMax;     // m/s of vertical landing speed mapped to 0..1
    QVAMinMax pAbsorbtionMinMax;          // dip depth (0..1 of the legs) for soft and hard landings
    QVAMinMax pTimeToAbsorbtionMinMax;    // s to sink to the full depth
    QVAMinMax pTimeStayAbsorbtionMinMax;  // s held at the full depth
    QVAMinMax pTimeFromAbsorbtionMinMax;  // s to come back up

    void Reset();
    void InitiatePostLanding(eng::Vector3 landingVelocity);
    void FixedUpdatePostLanding();

    float AbsorbtionPerc() const { return mAbsorbtionPerc; }
    float TargetAbsorbtionPerc() const { return mTargetAbsorbtionPerc; }
    // Where a vertical landing speed lies in the authored range, 0..1.
    float LandingHardness(float verticalSpeed) const;

private:
    float mTargetAbsorbtionPerc = 0.0f;
    float mAbsorbtionPerc = 0.0f;
    float mTimeToAbsorbtion = 0.0f;    // s
    float mTimeStayAbsorbtion = 0.0f;  // s
    float mTimeFromAbsorbtion = 0.0f;  // s
    float mTimeSinceLanding = 0.0f;    // s
};
