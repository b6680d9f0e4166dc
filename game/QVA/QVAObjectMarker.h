#pragma once
// A 3D marker floating over a world object (a gate, a finish line): it faces the camera, bobs, and
// fades in only while the camera is far enough from the object (with hysteresis), growing with the
// distance.
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/QVA/QVAMinMax.h"

class QVA3dObjectFade;
namespace eng {
class MeshRenderer;
class Transform;
}  // namespace eng

class QVAObjectMarker : public eng::Component {
public:
    eng::Vector3 pWcPositionOffset;         // m, world offset from the marked object
    eng::Ref<QVA3dObjectFade> pPivot;       // fades and bobs
    eng::Ref<eng::MeshRenderer> pRenderer;  // authored; not read
    float pFadeInDistance = 0.0f;           // m, horizontal camera distance beyond which it shows
    float pFadeOutDistance = 0.0f;          // m, horizontal camera distance below which it hides
    QVAMinMax pScaleMinMax;                 // uniform scale at the near and far distance
    QVAMinMax pDistanceMinMax;              // m, the distances the scale runs between
    bool pAnimateMarker = false;            // bob the pivot up and down
    float pAnimDistance = 2.0f;             // m, bob travel
    float pAnimCycleTime = 4.0f;            // s, bob period

    // Forgets the distance state, then the origin and the object; no object is logged.
    void Initialise(eng::Transform* objectToMark, eng::Transform* origin);
    virtual void SetObjectToMark(eng::Transform* objectToMark);
    virtual void SetOrigin(eng::Transform* origin);
    // Resets the pivot's fade.
    virtual void Reset();
    void ShowMarker(bool show) { mEnabled = show; }

    bool ShowingForDistance() const { return mShowingForDistance; }

protected:
    void OnFrame() override;

    eng::Ref<eng::GameObject> mOrigin;
    eng::Ref<eng::GameObject> mObjectToMark;
    bool mEnabled = false;

private:
    float ScaleForDistance(float h) const;

    bool mShowingForDistance = false;  // far enough to show (with hysteresis)
    float mAnimTimer = 0.0f;           // s, bob phase
};
