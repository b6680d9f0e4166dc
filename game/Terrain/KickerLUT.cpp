/*
 * Samples a ramp's surface once with downward rays, then answers height and normal queries by
 * blending the four samples around a point. The constructor fills the grid through
 * CreateLUTEntryForPosition. GetPointFromLUT applies the ramp's current growth, heading and base
 * height to the blend, so the stored samples stay unchanged while the ramp moves.
 */
#include "game/Terrain/KickerLUT.h"

#include "engine/core/Log.h"
#include "engine/math/Geometry.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "game/Terrain/Kicker.h"

using eng::Vector3;
namespace mathf = eng::mathf;

KickerLUT::KickerLUT(Kicker& theKicker) {
    eng::BoxCollider* box = theKicker.pBoxCollider.Get();
    if (box == nullptr) return;
    // Sampling at the origin makes the stored heights relative to the ramp's base, which is why
    // GetPointFromLUT adds the ramp's y back.
    theKicker.GetTransform().SetPosition(Vector3::Zero());
    const Vector3 size = box->Size();
    const Vector3 centre = box->Center();
    // Under a metre there is no second grid point to interpolate toward.
    if (!(size.x >= cLutGranularity) || !(size.z >= cLutGranularity)) {
        eng::log::Error("terrain", "Kicker box is under 1 m: no grid");
        return;
    }
    // A 10.5 m side gives 11 points 1.05 m apart: the spacing stretches so that the last point
    // lands on the box's far face.
    mCellsX = mathf::TruncToInt(size.x / cLutGranularity) + 1;
    mCellsZ = mathf::TruncToInt(size.z / cLutGranularity) + 1;
    mIncX = size.x / static_cast<float>(mCellsX - 1);
    mIncZ = size.z / static_cast<float>(mCellsZ - 1);
    mLUT.reserve(static_cast<size_t>(mCellsX) * static_cast<size_t>(mCellsZ));
    const eng::Transform& frame = box->GetTransform();
    // The rays start on the box's top face, at its low x and low z corner, and travel down through
    // the box.
    const Vector3 start{centre.x - size.x * 0.5f, centre.y + size.y * 0.5f, centre.z - size.z * 0.5f};
    // x must stay the outer loop: the push_back order has to match the z + x * mCellsZ of Index.
    for (int x = 0; x < mCellsX; ++x) {
        for (int z = 0; z < mCellsZ; ++z) {
            const Vector3 local =
                start + Vector3(mIncX * static_cast<float>(x), 0.0f, mIncZ * static_cast<float>(z));
            mLUT.push_back(CreateLUTEntryForPosition(frame.TransformPoint(local)));
        }
    }
}

KickerLUTEntry KickerLUT::CreateLUTEntryForPosition(Vector3 point) {
    KickerLUTEntry entry;
    eng::PhysicsWorld* world = eng::PhysicsWorld::Current();
    eng::RaycastHit hit;
    // A miss, or no physics world, leaves the default entry of height 0 and normal up.
    if (world != nullptr &&
        world->Raycast(eng::Ray(point, Vector3::Down()), hit, cMaxRayLength, cRampLayerMask)) {
        entry.height = hit.point.y;
        entry.normal = hit.normal;
    }
    return entry;
}

int KickerLUT::Index(int x, int z) const {
    // Without cells the upper bound would be -1, so callers test for an empty grid first.
    x = mathf::Clamp(x, 0, mCellsX - 1);
    z = mathf::Clamp(z, 0, mCellsZ - 1);
    return z + x * mCellsZ;
}

float KickerLUT::LutHeightForXZ(int x, int z) const {
    if (mLUT.empty()) return 0.0f;
    return mLUT[static_cast<size_t>(Index(x, z))].height;
}

Vector3 KickerLUT::LutNormalForXZ(int x, int z) const {
    if (mLUT.empty()) return Vector3::Up();
    return mLUT[static_cast<size_t>(Index(x, z))].normal;
}

Vector3 KickerLUT::GetPointFromLUT(Vector3 point, Vector3& pointNormal, const Kicker& theKicker) const {
    pointNormal = Vector3::Up();
    const eng::BoxCollider* box = theKicker.pBoxCollider.Get();
    if (mLUT.empty() || box == nullptr) return {point.x, 0.0f, point.z};
    const Vector3 size = box->Size();
    const Vector3 centre = box->Center();
    const Vector3 p = box->GetTransform().InverseTransformPoint(point);
    const float ex = p.x - (centre.x - size.x * 0.5f);
    const float ez = p.z - (centre.z - size.z * 0.5f);
    // Cell indices stay inside the grid so the far corner always exists; the weights are the remainder
    // as a share of the cell.
    const int ix = mathf::Clamp(mathf::FloorToInt(ex / mIncX), 0, mCellsX - 2);
    const int iz = mathf::Clamp(mathf::FloorToInt(ez / mIncZ), 0, mCellsZ - 2);
    // With 1 m cells on a 4 m side, ex = 2.25 gives cell 2 and weight 0.25, while ex = 4 gives
    // cell 3 and weight 1, which is the last point.
    const float fx = mathf::Clamp01((ex - mIncX * static_cast<float>(ix)) / mIncX);
    const float fz = mathf::Clamp01((ez - mIncZ * static_cast<float>(iz)) / mIncZ);

    const Vector3 n0 = Vector3::Lerp(LutNormalForXZ(ix, iz), LutNormalForXZ(ix, iz + 1), fz);
    const Vector3 n1 = Vector3::Lerp(LutNormalForXZ(ix + 1, iz), LutNormalForXZ(ix + 1, iz + 1), fz);
    Vector3 normal = Vector3::Lerp(Vector3::Up(), Vector3::Lerp(n0, n1, fx), theKicker.scaleFactor());
    // A unit heading has squared length 1 and a zero one 0, so 0.5 tells them apart.
    const Vector3 heading = theKicker.velocity().Normalized();
    if (heading.SqrMagnitude() > 0.5f)
        normal = eng::Quaternion::FromToRotation(Vector3::Forward(), heading) * normal;

    const float h00 = LutHeightForXZ(ix, iz);
    const float h0 = h00 + fz * (LutHeightForXZ(ix, iz + 1) - h00);
    const float h10 = LutHeightForXZ(ix + 1, iz);
    const float h1 = h10 + fz * (LutHeightForXZ(ix + 1, iz + 1) - h10);
    // A blended 2 m at growth 0.5 with the ramp at y = 0 gives 1 m, returned as 1.08. Since the
    // lift cancels cWaterLevel, a surface just above the water returns just above 0 and meets the
    // flat sea without a step.
    float height = theKicker.scaleFactor() * (h0 + fx * (h1 - h0)) + theKicker.GetTransform().Position().y;
    if (height > cWaterLevel) {
        height += 0.08f;  // the ramp's surface sits just above the water it rises from
        pointNormal = normal;
    } else {
        height = 0.0f;
    }
    return {point.x, height, point.z};
}
