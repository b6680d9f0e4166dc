#pragma once
// A 3D pointer a short way from the origin, turned toward the target, scaled for the screen shape and
// the view, bobbing back and forth and faded through a QVA3dObjectFade pivot. It is placed by the
// frustum method (where the line to the target leaves the view) or the view-direction method (by the
// angle of the line from the world's forward axis). The pointer keeps being placed while its pivot
// fades out, so it fades where it stands.
#include "engine/scene/Object.h"
#include "game/QVA/QVAOffscreenMarker.h"

class QVA3dObjectFade;
namespace eng {
class MeshRenderer;
}

class QVAOffscreenMarker3D : public QVAOffscreenMarker {
public:
    // Screen shapes (width / height) the _Lo and _Hi values are authored for; 0.4699999 is their
    // difference in single precision.
    static constexpr float cAspectLo = 1.33f;
    static constexpr float cAspectSpan = 0.4699999f;
    static constexpr float cAngleForMinScale = 150.0f;  // degrees from +z: nearest and smallest
    static constexpr float cAngleForMaxScale = 111.0f;  // degrees from +z: farthest and largest

    float pMarkerDistanceMax = 8.0f;        // m, farthest pointer distance from the origin
    float pMarkerDistanceMin_Hi = 3.75f;    // m, nearest pointer distance at width / height 1.8
    float pMarkerDistanceMin_Lo = 8.0f;     // m, nearest pointer distance at width / height 1.33
    float pMarkerScaleMax = 1.0f;           // largest pointer scale
    float pMarkerScaleMin_Hi = 0.66f;       // smallest pointer scale at width / height 1.8
    float pMarkerScaleMin_Lo = 0.8f;        // smallest pointer scale at width / height 1.33
    eng::Ref<eng::MeshRenderer> pRenderer;  // the pointer's renderer (authored; not read)
    eng::Ref<QVA3dObjectFade> pPivot;       // child carrying the pointer's meshes; fades and bobs
    bool pAnimatePointer = false;           // bob the pivot
    bool pClampY = false;                   // keep the pointer at the origin's height when it was set
    bool pUseCameraFrustrum = false;        // frustum method, else view-direction method
    float pAnimDistance = 2.0f;             // m, bob travel
    float pAnimCycleTime = 4.0f;            // s, bob period

    // Also takes the origin's height and this screen's nearest distance and smallest scale (blended
    // from the _Lo and _Hi values without clamping, so other screens extrapolate).
    void SetOrigin(eng::Transform* origin) override;
    // Resets the pivot's fade.
    void Reset() override;
    // A change to false starts the fade-out; showing is left to the per-frame step.
    void ShowMarker(bool show) override;
    // Keep the pointer up while the target is on screen.
    void ShowWhenTargetOnScreen(bool show) { mShowWhenTargetOnScreen = show; }

    float MarkerDistanceMin() const { return mMarkerDistanceMin; }
    float MarkerScaleMin() const { return mMarkerScaleMin; }

protected:
    void OnFrame() override;

private:
    // Pointer scale for a point by its distance from the main camera.
    float ScaleForPoint(eng::Vector3 point) const;
    void Place(eng::Vector3 direction, float distance, float scale);
    void Bob();

    float mWorldClampY = 0.0f;        // m, the origin's height when SetOrigin was called
    float mMarkerDistanceMin = 8.0f;  // m, for this screen
    float mMarkerScaleMin = 0.8f;     // for this screen
    bool mShowWhenTargetOnScreen = false;
    float mAnimTimer = 0.0f;  // s, bob phase
};
