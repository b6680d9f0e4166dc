/*
 * Checks that the world values a transform hands out equal, bit for bit, those computed afresh
 * from the local values up the ancestors. The Walk functions are the reference. For each entry of
 * cCases the test rebuilds an eight-deep chain and a second root, reads the world values so that
 * the caches are full, applies the change and compares the transforms still in the scene. It also
 * requires a new Version() wherever the world matrix changed.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"

using namespace eng;

namespace {

// The world values as a walk up the ancestors computes them, nothing kept between calls.
Matrix4x4 WalkMatrix(const Transform& t) {
    Matrix4x4 m = Matrix4x4::TRS(t.LocalPosition(), t.LocalRotation(), t.LocalScale());
    // Each ancestor goes on the left, giving root * (a * b). Floating-point products can round
    // differently when grouped another way, and the comparison is exact, so the order here
    // matters.
    for (const Transform* p = t.Parent(); p; p = p->Parent())
        m = Matrix4x4::TRS(p->LocalPosition(), p->LocalRotation(), p->LocalScale()) * m;
    return m;
}
Vector3 WalkPosition(const Transform& t) {
    return t.Parent() ? WalkMatrix(*t.Parent()).MultiplyPoint3x4(t.LocalPosition()) : t.LocalPosition();
}
Quaternion WalkRotation(const Transform& t) {
    Quaternion q = t.LocalRotation();
    for (const Transform* p = t.Parent(); p; p = p->Parent()) q = p->LocalRotation() * q;
    return q;
}
// A plain product per axis that leaves rotation out: with x scales of 1.1 on the root and 1.2 on
// a, the result for a is 1.32.
Vector3 WalkScale(const Transform& t) {
    Vector3 s = t.LocalScale();
    for (const Transform* p = t.Parent(); p; p = p->Parent()) s = Vector3::Scale(s, p->LocalScale());
    return s;
}

// Stricter than ==: 0.0 and -0.0 differ here. Padding bytes would be compared too, so T must have
// none.
template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// root - a - b - c - d - e - f - g (a chain deeper than any rig) and a second root `other`.
class TransformCacheTest : public ::testing::Test {
public:
    // Also called by the test body for each case. It appends to chain, so the scene and chain have
    // to be emptied before a repeat call.
    void SetUp() override {
        Transform* parent = nullptr;
        for (const char* name : {"root", "a", "b", "c", "d", "e", "f", "g"}) {
            GameObject* o = scene.CreateObject(name, parent);
            Transform& t = o->GetTransform();
            // Runs from 1 on the root to 8 on g, so no two links share a pose and a mix-up of
            // ancestors shows in the result.
            const float k = static_cast<float>(chain.size()) + 1.0f;
            t.SetLocalPosition({0.3f * k, -0.7f, 1.1f / k});
            t.SetLocalRotation(Quaternion::Euler({11.0f * k, 23.0f, -7.0f * k}));
            t.SetLocalScale({1.0f + 0.1f * k, 0.9f, 1.3f});
            chain.push_back(&t);
            parent = &t;
        }
        other = &scene.CreateObject("other")->GetTransform();
        other->SetLocalPosition({-4, 2, 9});
        other->SetLocalRotation(Quaternion::Euler({0, 130, 20}));
        other->SetLocalScale({2, 0.5f, 3});
    }
    Transform& At(const char* name) { return name == std::string("other") ? *other : *chain[Index(name)]; }
    // Stops at the first match and gives 0, the root, for an unknown name. It reads names through
    // the stored pointers, so after a destruction a name may be asked for only if it comes before
    // the first dead entry.
    size_t Index(const std::string& name) const {
        for (size_t i = 0; i < chain.size(); ++i)
            if (chain[i]->GetGameObject().Name() == name) return i;
        return 0;
    }
    // Starts from the scene's roots, since chain may hold destroyed transforms, and follows first
    // children alone: no object here has more than one.
    std::vector<Transform*> Live() const {
        std::vector<Transform*> out;
        for (const GameObject* o : scene.Roots())
            for (Transform* t = const_cast<Transform*>(&o->GetTransform()); t;
                 t = t->ChildCount() ? t->GetChild(0) : nullptr)
                out.push_back(t);
        return out;
    }

    Scene scene;
    std::vector<Transform*> chain;
    Transform* other = nullptr;
};

struct CacheCase {
    const char* name;
    std::function<void(TransformCacheTest&)> change;
};

// Every change that can reach a transform's world values, made after every cache was filled.
const CacheCase cCases[] = {
    {"own position",
     [](TransformCacheTest& f) {
         f.At("g").SetLocalPosition({5, 6, 7});
     }},
    {"own rotation",
     [](TransformCacheTest& f) {
         f.At("g").SetLocalRotation(Quaternion::Euler({40, 0, 0}));
     }},
    {"own scale",
     [](TransformCacheTest& f) {
         f.At("g").SetLocalScale({3, 3, 0.5f});
     }},
    {"own world pose",
     [](TransformCacheTest& f) {
         f.At("d").SetPositionAndRotation({1, 2, 3}, Quaternion::Euler({0, 45, 0}));
     }},
    {"parent's position",
     [](TransformCacheTest& f) {
         f.At("f").SetLocalPosition({-1, 0, 2});
     }},
    {"parent's rotation",
     [](TransformCacheTest& f) {
         f.At("f").RotateLocal(Quaternion::Euler({0, 0, 30}));
     }},
    {"parent's scale",
     [](TransformCacheTest& f) {
         f.At("f").SetLocalScale({0.5f, 2, 1});
     }},
    {"the root's, seven levels up",
     [](TransformCacheTest& f) {
         f.At("root").SetLocalRotation(Quaternion::Euler({5, 80, 0}));
     }},
    {"an ancestor's after a descendant was read alone",
     [](TransformCacheTest& f) {
         // The leaf's read refreshes its parent's matrix but leaves the ancestors' other values stale.
         f.At("c").SetLocalPosition({0, 9, 0});
         (void)f.At("g").Position();
         // Here c may still be stale while g below it has been refreshed: an invalidation from a
         // that stopped at c would leave g with old values.
         f.At("a").SetLocalScale({2, 2, 2});
         (void)f.At("e").LocalToWorld();
         f.At("c").SetLocalRotation(Quaternion::Euler({0, 0, 90}));
     }},
    {"re-parented keeping the world pose",
     [](TransformCacheTest& f) { f.At("d").SetParent(&f.At("other"), true); }},
    {"re-parented without keeping it",
     [](TransformCacheTest& f) { f.At("d").SetParent(&f.At("other"), false); }},
    {"made a root", [](TransformCacheTest& f) { f.At("d").SetParent(nullptr, true); }},
    {"moved while its parent is inactive",
     [](TransformCacheTest& f) {
         f.At("c").GetGameObject().SetActive(false);
         f.At("c").SetLocalPosition({7, 7, 7});
         f.At("e").SetLocalRotation(Quaternion::Euler({90, 0, 0}));
         f.At("c").GetGameObject().SetActive(true);
     }},
    {"its old parent destroyed after re-parenting",
     [](TransformCacheTest& f) {
         f.At("e").SetParent(&f.At("other"), true);
         // This takes c and d along with b, while e, f and g already hang under other. Looking up
         // a still works because it comes before b in chain.
         f.scene.DestroyImmediate(&f.At("b").GetGameObject());
         f.At("a").SetLocalPosition({3, 3, 3});
         f.At("other").SetLocalScale({1, 1, 1});
     }},
    {"moved while its destruction is pending",
     [](TransformCacheTest& f) {
         // Destruction is deferred and no frame runs here, so e and its descendants stay in the
         // scene and are still checked.
         f.scene.Destroy(&f.At("e").GetGameObject());
         f.At("d").SetLocalPosition({0, -5, 0});
     }},
};

TEST_F(TransformCacheTest, CachedWorldValuesMatchAWalkUpTheAncestorsBitForBit) {
    for (const CacheCase& c : cCases) {
        SCOPED_TRACE(c.name);
        scene.DestroyAll();
        chain.clear();
        SetUp();
        // Fill every cache, and note what the physics would see.
        std::vector<std::pair<Transform*, unsigned long long>> versions;
        std::vector<Matrix4x4> before;
        for (Transform* t : Live()) {
            (void)t->Position(), (void)t->Rotation(), (void)t->LossyScale(), (void)t->LocalToWorld();
            (void)t->WorldToLocal();
            versions.emplace_back(t, t->Version());
            before.push_back(WalkMatrix(*t));
        }
        c.change(*this);
        for (Transform* t : Live()) {
            SCOPED_TRACE(t->GetGameObject().Name());
            EXPECT_TRUE(SameBits(t->LocalToWorld(), WalkMatrix(*t)));
            EXPECT_TRUE(SameBits(t->WorldToLocal(), WalkMatrix(*t).Inverse()));
            EXPECT_TRUE(SameBits(t->Position(), WalkPosition(*t)));
            EXPECT_TRUE(SameBits(t->Rotation(), WalkRotation(*t)));
            EXPECT_TRUE(SameBits(t->LossyScale(), WalkScale(*t)));
            for (size_t i = 0; i < versions.size(); ++i) {
                // The rule runs one way: a moved transform needs a new version, but a new version
                // without a move is accepted. Entries of destroyed transforms are merely compared
                // by address, not dereferenced.
                if (versions[i].first == t && !SameBits(before[i], WalkMatrix(*t))) {
                    EXPECT_NE(t->Version(), versions[i].second) << "moved without a new version";
                }
            }
        }
    }
}

}  // namespace
