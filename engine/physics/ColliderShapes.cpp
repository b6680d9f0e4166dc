// Bullet shapes for each collider kind, built for the object's world scale.
#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/internal/WorldImpl.h"

namespace eng::physics_internal {
namespace {
// Bullet's default collision margin (m); thin shapes get a smaller one so the margin never exceeds
// a fifth of their smallest half extent.
constexpr float cDefaultMargin = 0.04f;
constexpr float cMinExtent = 1e-4f;  // m: a shape flatter than this is kept this thick

// Makes a dimension usable for Bullet: -2 becomes 2 and 0 becomes 0.0001. NaN also becomes the
// minimum, because fmax returns its other argument.
float Positive(float v) {
    return std::fmax(std::fabs(v), cMinExtent);
}

Vector3 AbsScale(Vector3 s) {
    return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}

std::unique_ptr<btCollisionShape> MakeBox(const BoxCollider& c, Vector3 scale) {
    const Vector3 s = AbsScale(scale);
    const Vector3 half(Positive(c.Size().x * s.x) * 0.5f, Positive(c.Size().y * s.y) * 0.5f,
                       Positive(c.Size().z * s.z) * 0.5f);
    auto box = std::make_unique<btBoxShape>(ToBt(half));
    // A box 0.1 m thick has a half extent of 0.05 and gets a margin of 0.01; from a half extent of
    // 0.2 up the default applies.
    box->setMargin(std::fmin(cDefaultMargin, 0.2f * std::fmin(half.x, std::fmin(half.y, half.z))));
    return box;
}

std::unique_ptr<btCollisionShape> MakeSphere(const SphereCollider& c, Vector3 scale) {
    const Vector3 s = AbsScale(scale);
    // A sphere cannot be stretched, so the largest axis scale counts: radius 0.5 at scale (1, 3,
    // 2) becomes 1.5.
    const float k = std::fmax(s.x, std::fmax(s.y, s.z));
    return std::make_unique<btSphereShape>(Positive(c.Radius() * k));
}

std::unique_ptr<btCollisionShape> MakeCapsule(const CapsuleCollider& c, Vector3 scale) {
    const Vector3 s = AbsScale(scale);
    const int axis = static_cast<int>(c.Direction());
    float along = s.y, across = std::fmax(s.x, s.z);
    if (axis == 0) along = s.x, across = std::fmax(s.y, s.z);
    if (axis == 2) along = s.z, across = std::fmax(s.x, s.y);
    const float radius = Positive(c.Radius() * across);
    // Bullet's height is the straight part between the two caps.
    const float straight = std::fmax(std::fabs(c.Height() * along) - 2.0f * radius, 0.0f);
    if (axis == 0) return std::make_unique<btCapsuleShapeX>(radius, straight);
    if (axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, straight);
    return std::make_unique<btCapsuleShape>(radius, straight);
}

}  // namespace

// Rebuilds the shape for the given scale and hands it to the collider's Bullet object, so the
// proxy and its object must exist already. hasShape ends up true only if there was something to
// build.
void WorldImpl::BuildShape(Collider& c, Vector3 worldScale) {
    ColliderProxy& p = *c.mProxy;
    // The old shape may be a scaled wrapper that points at meshShape, so it goes before meshShape
    // can be replaced below.
    p.shape.reset();
    p.hasShape = false;
    // Stays zero for a mesh, whose vertices are already in the object's frame.
    p.offset = Vector3::Zero();
    switch (c.mKind) {
        case Collider::ShapeKind::Box: {
            const auto& box = static_cast<const BoxCollider&>(c);
            p.shape = MakeBox(box, worldScale);
            p.offset = box.Center();
            break;
        }
        case Collider::ShapeKind::Sphere: {
            const auto& sphere = static_cast<const SphereCollider&>(c);
            p.shape = MakeSphere(sphere, worldScale);
            p.offset = sphere.Center();
            break;
        }
        case Collider::ShapeKind::Capsule: {
            const auto& capsule = static_cast<const CapsuleCollider&>(c);
            p.shape = MakeCapsule(capsule, worldScale);
            p.offset = capsule.Center();
            break;
        }
        case Collider::ShapeKind::Mesh: {
            auto& mesh = static_cast<MeshCollider&>(c);
            // The triangle tree is costly to build and does not depend on the scale, so a change
            // of scale alone keeps it and only renews the wrapper.
            if (p.meshDirty) {
                // The tree shape reads through meshData, so it is released first.
                p.meshShape.reset();
                p.meshData.reset();
                if (mesh.mTriangles.empty()) break;
                static_assert(sizeof(Vector3) == 3 * sizeof(btScalar), "vertices are read in place");
                // Bullet keeps pointers into the collider's vectors instead of copying them, so a
                // change to either needs meshDirty set, as SetMesh does through MarkShapeDirty.
                p.meshData = std::make_unique<btTriangleIndexVertexArray>(
                    mesh.TriangleCount(), mesh.mTriangles.data(), static_cast<int>(3 * sizeof(int)),
                    static_cast<int>(mesh.mVertices.size()),
                    reinterpret_cast<btScalar*>(mesh.mVertices.data()), static_cast<int>(sizeof(Vector3)));
                p.meshShape = std::make_unique<btBvhTriangleMeshShape>(p.meshData.get(), true);
                p.meshDirty = false;
            }
            if (!p.meshShape) break;
            if (worldScale == Vector3::One()) {
                // The object does not own the tree twice: an unscaled mesh uses it directly.
                p.shape.reset();
            } else {
                p.shape = std::make_unique<btScaledBvhTriangleMeshShape>(p.meshShape.get(), ToBt(worldScale));
            }
            break;
        }
    }
    p.builtScale = worldScale;
    p.shapeDirty = false;
    if (p.shape) {
        p.object->setCollisionShape(p.shape.get());
        p.hasShape = true;
    } else if (c.mKind == Collider::ShapeKind::Mesh && p.meshShape) {
        // An unscaled mesh left p.shape empty, so the tree itself is used.
        p.object->setCollisionShape(p.meshShape.get());
        p.hasShape = true;
    }
}

// A btTransform holds only rotation and position. The scale is already in the shape, but the
// offset still needs it, which TransformPoint applies: a centre of (0, 1, 0) at scale 2 lies 2 m
// from the object.
btTransform WorldImpl::ColliderWorldTransform(const Collider& c) {
    const Transform& t = c.GetTransform();
    const Vector3 origin = t.TransformPoint(c.mProxy->offset);
    return btTransform(ToBt(Quaternion::Normalize(t.Rotation())), ToBt(origin));
}

}  // namespace eng::physics_internal
