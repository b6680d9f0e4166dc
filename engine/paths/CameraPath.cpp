/*
 * Turns a playback time into a pose and puts the animated object there. Locate maps the time to a
 * span and a position within it, PositionAt and RotationAt blend the control points around that
 * span in the path object's frame and then go to world space, and Apply joins the two, letting a
 * look target override the rotation. Play, Pause and Stop set the time and flags from which
 * OnLateFrame advances the path. At most one of mPlaying, mPaused and mFinished is set at a time.
 */
#include "engine/paths/CameraPath.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/loop/Time.h"
#include "engine/math/Mathf.h"

namespace eng {
namespace {
// Uniform Catmull-Rom between p1 and p2 with neighbours p0 and p3.
Vector3 CatmullRom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
    // Gives p1 at t = 0 and p2 at t = 1. The slope at p1 is (p2 - p0) / 2, which the span before
    // also ends with, so neighbouring spans join without a kink.
    const float t2 = t * t;
    const float t3 = t2 * t;
    return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
           0.5f;
}
}  // namespace

void CameraPath::AddControlPoint(Vector3 localPosition, Quaternion localRotation) {
    // Normalised here and in SetControlPointRotation, so the Slerp in RotationAt gets unit
    // rotations.
    mPoints.push_back({localPosition, Quaternion::Normalize(localRotation)});
}

bool CameraPath::CheckIndex(int index) const {
    if (index >= 0 && index < ControlPointCount()) return true;
    log::Error("paths", "Camera path control point index out of range");
    return false;
}

Vector3 CameraPath::ControlPointPosition(int index) const {
    if (!CheckIndex(index)) return Vector3::Zero();
    return GetTransform().TransformPoint(mPoints[static_cast<size_t>(index)].position);
}

void CameraPath::SetControlPointPosition(int index, Vector3 worldPosition) {
    if (!CheckIndex(index)) return;
    mPoints[static_cast<size_t>(index)].position = GetTransform().InverseTransformPoint(worldPosition);
}

Quaternion CameraPath::ControlPointRotation(int index) const {
    if (!CheckIndex(index)) return Quaternion::Identity();
    return GetTransform().Rotation() * mPoints[static_cast<size_t>(index)].rotation;
}

void CameraPath::SetControlPointRotation(int index, Quaternion worldRotation) {
    if (!CheckIndex(index)) return;
    // The reader returns object * local, so the inverse of the object's rotation goes on the left
    // to undo it.
    mPoints[static_cast<size_t>(index)].rotation =
        Quaternion::Normalize(Quaternion::Inverse(GetTransform().Rotation()) * worldRotation);
}

Vector3 CameraPath::ControlPointLocalPosition(int index) const {
    if (!CheckIndex(index)) return Vector3::Zero();
    return mPoints[static_cast<size_t>(index)].position;
}

void CameraPath::SetControlPointLocalPosition(int index, Vector3 localPosition) {
    if (!CheckIndex(index)) return;
    mPoints[static_cast<size_t>(index)].position = localPosition;
}

void CameraPath::SetDuration(float seconds) {
    // Written as a negated test so that NaN is caught too. The minimum also keeps Locate from
    // dividing by zero.
    if (!(seconds >= cMinDuration)) {
        log::Error("paths", "Camera path duration is too short");
        seconds = cMinDuration;
    }
    mDuration = seconds;
}

void CameraPath::Locate(float seconds, int& span, float& t) const {
    const int spans = ControlPointCount() - 1;
    span = 0;
    t = 0.0f;
    if (spans <= 0) return;
    // With 4 points over 5 s, 2.5 s gives u = 0.5 * 3 = 1.5: span 1, t = 0.5.
    const float u = mathf::Clamp(seconds / mDuration, 0.0f, 1.0f) * static_cast<float>(spans);
    // At the very end u equals the number of spans; the cap turns that into the last span with t =
    // 1, so the point after it always exists.
    span = std::min(static_cast<int>(u), spans - 1);
    t = u - static_cast<float>(span);
}

Vector3 CameraPath::PositionAt(float seconds) const {
    if (mPoints.empty()) return GetTransform().Position();
    int i = 0;
    float t = 0.0f;
    Locate(seconds, i, t);
    const int last = ControlPointCount() - 1;
    auto at = [&](int k) { return mPoints[static_cast<size_t>(k)].position; };
    Vector3 local;
    // A single point has no span, and at(i + 1) would read past the end.
    if (last == 0) {
        local = at(0);
    } else {
        // Past the ends the curve continues straight, so it leaves the first point and reaches
        // the last heading along their spans.
        const Vector3 p1 = at(i), p2 = at(i + 1);
        const Vector3 p0 = i > 0 ? at(i - 1) : p1 * 2.0f - p2;
        const Vector3 p3 = i + 2 <= last ? at(i + 2) : p2 * 2.0f - p1;
        local = CatmullRom(p0, p1, p2, p3, t);
    }
    return GetTransform().TransformPoint(local);
}

Quaternion CameraPath::RotationAt(float seconds) const {
    if (mPoints.empty()) return GetTransform().Rotation();
    int i = 0;
    float t = 0.0f;
    Locate(seconds, i, t);
    const size_t a = static_cast<size_t>(i);
    // With a single point b falls back to a, and the rotation blends with itself.
    const size_t b = std::min(a + 1, mPoints.size() - 1);
    // Eased at each point so the turn does not change pace abruptly there.
    return GetTransform().Rotation() *
           Quaternion::Slerp(mPoints[a].rotation, mPoints[b].rotation, mathf::SmoothStep(0.0f, 1.0f, t));
}

void CameraPath::Apply() {
    Transform* object = AnimatedObject();
    if (!object || mPoints.empty()) return;
    const Vector3 position = PositionAt(mTime);
    Quaternion rotation = RotationAt(mTime);
    if (Transform* target = LookTarget()) {
        const Vector3 toTarget = target->Position() - position;
        // Right on top of the target there is no direction to look in: keep the last one.
        rotation = toTarget.SqrMagnitude() > 1e-10f ? Quaternion::LookRotation(toTarget) : object->Rotation();
    }
    object->SetPositionAndRotation(position, rotation);
}

void CameraPath::Initialise() {
    mTime = 0.0f;
    mPlaying = mPaused = mFinished = false;
    Apply();
}

void CameraPath::Play() {
    if (mPoints.empty()) log::Warning("paths", "Camera path has no control points");
    // Only a paused or already playing path keeps its time; any other state starts over.
    if (mFinished || (!mPaused && !mPlaying)) mTime = 0.0f;
    mPlaying = true;
    mPaused = mFinished = false;
    Apply();
}

void CameraPath::Pause() {
    // Only a playing path can pause, so a stopped or finished one still starts from zero at the
    // next Play.
    if (!mPlaying) return;
    mPlaying = false;
    mPaused = true;
}

void CameraPath::Stop() {
    mPlaying = mPaused = mFinished = false;
    mTime = 0.0f;
}

int CameraPath::AddFinishedListener(std::function<void(CameraPath&)> listener) {
    const int id = mNextListenerId++;
    mFinishedListeners.emplace_back(id, std::move(listener));
    return id;
}

void CameraPath::RemoveFinishedListener(int id) {
    std::erase_if(mFinishedListeners, [id](const auto& l) { return l.first == id; });
}

void CameraPath::OnLateFrame() {
    if (!mPlaying) return;
    mTime += Time::DeltaTime();
    // The small tolerance ends the path in this frame when the summed frame times fall short of
    // the duration by rounding alone.
    if (mTime + 1e-6f < mDuration) {
        Apply();
        return;
    }
    // The last frame usually overshoots; setting the time to the duration leaves the object
    // exactly at the last point.
    mTime = mDuration;
    Apply();
    // The flags change before the listeners run, so a listener sees a finished path and may call
    // Play to start it again without that being overwritten here.
    mPlaying = false;
    mFinished = true;
    const auto listeners = mFinishedListeners;
    for (const auto& l : listeners) l.second(*this);
}

}  // namespace eng
