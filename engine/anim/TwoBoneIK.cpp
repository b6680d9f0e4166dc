#include "engine/anim/TwoBoneIK.h"

namespace eng {
namespace {
constexpr float cMinLength = 1e-5f;    // m: shorter bones cannot be solved
constexpr float cReachMargin = 1e-5f;  // m short of full stretch, so the joint keeps a bend axis

// Angle in radians between two directions, from the clamped dot product.
float AngleBetween(Vector3 a, Vector3 b) {
    const Vector3 na = a.Normalized(), nb = b.Normalized();
    if (na == Vector3::Zero() || nb == Vector3::Zero()) return 0.0f;
    return mathf::Acos(mathf::Clamp(Vector3::Dot(na, nb), -1.0f, 1.0f));
}

// Interior angle (radians) opposite side c of a triangle with sides a, b, c.
float OppositeAngle(float a, float b, float c) {
    return mathf::Acos(mathf::Clamp((a * a + b * b - c * c) / (2.0f * a * b), -1.0f, 1.0f));
}

Vector3 AnyPerpendicular(Vector3 v) {
    const Vector3 p = Vector3::Cross(v, Vector3::Up());
    return p.SqrMagnitude() > 1e-8f ? p.Normalized() : Vector3::Cross(v, Vector3::Right()).Normalized();
}
}  // namespace

TwoBoneSolution SolveTwoBoneIK(const TwoBoneChain& chain, Vector3 target, Vector3 hint, float hintWeight) {
    TwoBoneSolution out{chain.rootRotation, chain.midRotation};
    const Vector3 a = chain.root, b = chain.mid, c = chain.end;
    const float upper = Vector3::Distance(a, b), lower = Vector3::Distance(b, c);
    if (upper < cMinLength || lower < cMinLength) return out;
    hintWeight = mathf::Clamp01(hintWeight);

    const float reach = mathf::Clamp(Vector3::Distance(a, target), cMinLength, upper + lower - cReachMargin);
    // Angles now and wanted: at the root between root-end and the upper bone, and at the joint.
    const float rootNow = AngleBetween(c - a, b - a);
    const float jointNow = AngleBetween(a - b, c - b);
    const float rootWanted = OppositeAngle(upper, reach, lower);
    const float jointWanted = OppositeAngle(upper, lower, reach);

    // The plane the chain bends in; a straight chain takes the hint's side or any side.
    Vector3 bendAxis = Vector3::Cross(c - a, b - a).Normalized();
    if (bendAxis == Vector3::Zero()) {
        bendAxis = Vector3::Cross(c - a, hint - a).Normalized();
        if (hintWeight <= 0.0f || bendAxis == Vector3::Zero()) bendAxis = AnyPerpendicular(c - a);
    }
    // Opening the joint (a positive turn about bendAxis widens it), then turning the upper bone so
    // the root-to-end line keeps its direction, then swinging that line onto the target.
    const Quaternion joint = Quaternion::AngleAxis((jointWanted - jointNow) * mathf::cRad2Deg, bendAxis);
    const Quaternion root = Quaternion::AngleAxis((rootWanted - rootNow) * mathf::cRad2Deg, bendAxis);
    const Quaternion swing = Quaternion::FromToRotation(c - a, target - a);
    const Quaternion whole = swing * root;
    out.rootRotation = Quaternion::Normalize(whole * chain.rootRotation);
    out.midRotation = Quaternion::Normalize(whole * joint * chain.midRotation);

    if (hintWeight > 0.0f) {
        // Twist about the root-to-target line: the end stays, the joint turns toward the hint.
        const Vector3 line = (target - a).Normalized();
        const Vector3 newMid = a + whole * (b - a);
        const Vector3 toMid = Vector3::ProjectOnPlane(newMid - a, line);
        const Vector3 toHint = Vector3::ProjectOnPlane(hint - a, line);
        if (line != Vector3::Zero() && toMid.SqrMagnitude() > 1e-10f && toHint.SqrMagnitude() > 1e-10f) {
            const float angle = Vector3::SignedAngle(toMid, toHint, line) * hintWeight;
            const Quaternion twist = Quaternion::AngleAxis(angle, line);
            out.rootRotation = Quaternion::Normalize(twist * out.rootRotation);
            out.midRotation = Quaternion::Normalize(twist * out.midRotation);
        }
    }
    return out;
}

Quaternion ClampedLookAt(Vector3 from, Vector3 forward, Vector3 target, float maxDegrees, float weight) {
    weight = mathf::Clamp01(weight);
    const Vector3 f = forward.Normalized();
    const Vector3 d = (target - from).Normalized();
    if (weight <= 0.0f || f == Vector3::Zero() || d == Vector3::Zero()) return Quaternion::Identity();
    const float angle = Vector3::Angle(f, d);
    if (angle < 1e-4f) return Quaternion::Identity();
    const Quaternion full = Quaternion::FromToRotation(f, d);
    const float share = mathf::Min(1.0f, mathf::Max(0.0f, maxDegrees) / angle) * weight;
    return Quaternion::Slerp(Quaternion::Identity(), full, share);
}

}  // namespace eng
