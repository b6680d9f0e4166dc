#pragma once
// Moves an object (usually a camera) along a smooth curve through control points over a set
// duration: a fly-in or a cutscene. The curve passes through every point (Catmull-Rom), each span
// between neighbours taking an equal share of the time. The object turns toward a look target
// when one is set, otherwise it takes the control points' rotations, blended along the way.
// Control points live in this object's frame, so moving or turning the path object carries the
// whole path. The animation advances in the late-frame pass by the scaled frame time.
#include <functional>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace eng {

class CameraPath : public Component {
public:
    static constexpr float cDefaultDuration = 5.0f;  // s
    static constexpr float cMinDuration = 0.01f;     // s

    struct ControlPoint {
        Vector3 position;                              // metres, in the path object's frame
        Quaternion rotation = Quaternion::Identity();  // in the path object's frame
    };

    // --- Control points ---
    void AddControlPoint(Vector3 localPosition, Quaternion localRotation = Quaternion::Identity());
    void ClearControlPoints() { mPoints.clear(); }
    int ControlPointCount() const { return static_cast<int>(mPoints.size()); }
    // World position and rotation of point `index`; an index out of range logs an error and
    // reads zero / identity, and a write to it does nothing.
    Vector3 ControlPointPosition(int index) const;
    void SetControlPointPosition(int index, Vector3 worldPosition);
    Quaternion ControlPointRotation(int index) const;
    void SetControlPointRotation(int index, Quaternion worldRotation);
    Vector3 ControlPointLocalPosition(int index) const;
    void SetControlPointLocalPosition(int index, Vector3 localPosition);

    // --- What moves and where it looks ---
    void SetAnimatedObject(Transform* object) { mAnimated = object ? &object->GetGameObject() : nullptr; }
    Transform* AnimatedObject() const { return mAnimated ? &mAnimated->GetTransform() : nullptr; }
    // None (null) turns the object by the control points' rotations.
    void SetLookTarget(Transform* target) { mLookTarget = target ? &target->GetGameObject() : nullptr; }
    Transform* LookTarget() const { return mLookTarget ? &mLookTarget->GetTransform() : nullptr; }

    float Duration() const { return mDuration; }  // s
    void SetDuration(float seconds);

    // --- Playback ---
    // Back to the start without playing; the animated object is put at the first point.
    void Initialise();
    // Plays from where it is: from the start when new, stopped or finished; a paused path resumes.
    void Play();
    void Pause();
    // Back to the start, not playing; the object stays where it was.
    void Stop();
    bool IsPlaying() const { return mPlaying; }
    bool IsPaused() const { return mPaused; }
    // Reached its end (until the next Initialise, Play or Stop).
    bool IsFinished() const { return mFinished; }
    float Time() const { return mTime; }  // s from the start

    // The curve in world space at `seconds` from the start (clamped to 0..duration).
    Vector3 PositionAt(float seconds) const;
    Quaternion RotationAt(float seconds) const;

    // Called once each time the path reaches its end, in the order added, over a snapshot taken
    // when the end is reached (adding or removing inside a call is safe). Returns an id.
    int AddFinishedListener(std::function<void(CameraPath&)> listener);
    void RemoveFinishedListener(int id);

protected:
    void OnLateFrame() override;

private:
    // Span index and 0..1 position within it for a time.
    void Locate(float seconds, int& span, float& t) const;
    bool CheckIndex(int index) const;
    void Apply();

    std::vector<ControlPoint> mPoints;
    Ref<GameObject> mAnimated;
    Ref<GameObject> mLookTarget;
    float mDuration = cDefaultDuration;
    float mTime = 0.0f;  // s
    bool mPlaying = false;
    bool mPaused = false;
    bool mFinished = false;
    std::vector<std::pair<int, std::function<void(CameraPath&)>>> mFinishedListeners;
    int mNextListenerId = 1;
};

}  // namespace eng
