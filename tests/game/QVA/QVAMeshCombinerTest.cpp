/*
 * Checks how a mesh combiner merges several box-shaped parts into the one filter on its own
 * object. The fixture builds the parts and a combiner whose renderer starts switched off;
 * CombineMeshes then runs, and the tests read vertex counts, bounds, material and pose back
 * through ownFilter and ownRenderer. A kept source shows its state at once through its renderer,
 * while a destroyed one can be told only after a frame step. MakeCombiner has to run before
 * MergedBounds, which reads the filter it stores.
 */
#include "game/QVA/QVAMeshCombiner.h"

#include "QVAFrames.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/QVA/QVAMeshCombinerAllChildren.h"

using eng::Bounds;
using eng::Vector3;

namespace {

class QVAMeshCombinerTest : public QVAFrames {
protected:
    // A part: a box of 24 vertices at `position`, drawn.
    eng::MeshFilter* Part(const char* name, Vector3 position, eng::Transform* parent = nullptr,
                          bool withMesh = true) {
        // The object gets its parent first and its place afterwards, in world space, so `position`
        // is a world position even for a nested part.
        eng::GameObject* obj = Make(name, parent);
        obj->GetTransform().SetPosition(position);
        auto* filter = obj->AddComponent<eng::MeshFilter>();
        if (withMesh) filter->SetSharedMesh(eng::MeshBuilder::Box());
        obj->AddComponent<eng::MeshRenderer>();
        return filter;
    }
    static eng::MeshRenderer* RendererOf(const eng::Component* c) {
        return c->GetGameObject().GetComponent<eng::MeshRenderer>();
    }
    // The combiner's object with its own (empty) filter and renderer.
    template <class T>
    T* MakeCombiner() {
        eng::GameObject* obj = Make("Combined");
        ownFilter = obj->AddComponent<eng::MeshFilter>();
        ownRenderer = obj->AddComponent<eng::MeshRenderer>();
        // Switched off here so that a renderer found enabled after a combine can only have been
        // enabled by it.
        ownRenderer->SetEnabled(false);
        T* c = obj->AddComponent<T>();
        c->pCombinedMaterial = material;
        return c;
    }
    Bounds MergedBounds() const {
        // The bounds are worked out afresh from the vertices before they are read, so the result
        // tells where the vertices are now. The filter must already hold a mesh.
        ownFilter->SharedMesh()->RecalculateBounds();
        return ownFilter->SharedMesh()->GetBounds();
    }

    std::shared_ptr<eng::Material> material = eng::Material::Create("QVA Shaders/QVADiffuse");
    // Both stay null until MakeCombiner runs; a second call would point them at the newer
    // combiner.
    eng::MeshFilter* ownFilter = nullptr;
    eng::MeshRenderer* ownRenderer = nullptr;
};

TEST_F(QVAMeshCombinerTest, MergesTheListInWorldSpaceAndTakesItsPose) {
    eng::MeshFilter* a = Part("A", {10, 0, 0});
    eng::MeshFilter* b = Part("B", {0, 0, 5});
    eng::MeshFilter* empty = Part("Empty", {0, 0, 0}, nullptr, false);
    auto* combiner = MakeCombiner<QVAMeshCombiner>();
    // The filter without a mesh stands between the two real ones: stopping at it instead of
    // skipping it would lose B and give 24 vertices, not 48.
    combiner->pMeshesToCombine = {a, empty, b};
    combiner->pDestroyMeshesAfterCombine = true;
    combiner->CombineMeshes();

    const auto& merged = ownFilter->SharedMesh();
    ASSERT_TRUE(merged);
    EXPECT_EQ(merged->VertexCount(), 48);
    EXPECT_EQ(merged->SubMeshCount(), 1);
    const Bounds box = MergedBounds();  // unit boxes around (10, 0, 0) and (0, 0, 5)
    // A covers x 9.5 to 10.5 and B covers z 4.5 to 5.5. These are bounds of the mesh's own
    // vertices, so the pose given to the combiner's transform does not enter them.
    EXPECT_EQ(box.Min(), Vector3(-0.5f, -0.5f, -0.5f));
    EXPECT_EQ(box.Max(), Vector3(10.5f, 0.5f, 5.5f));

    EXPECT_TRUE(ownRenderer->IsEnabled());
    EXPECT_EQ(ownRenderer->SharedMaterial(), material);
    const eng::Transform& t = combiner->GetTransform();
    EXPECT_EQ(t.LocalPosition(), Vector3(0.0f, -0.025f, 0.025f));
    EXPECT_NEAR(t.LocalEulerAngles().y, 270.0f, 1e-3f);  // -90 read back in 0..360

    // The filter without a mesh is left as it was.
    EXPECT_TRUE(RendererOf(empty)->IsEnabled());
    // Taken before the step, because `a` must not be dereferenced after it. A Ref reads false once
    // its object is destroyed.
    eng::Ref<eng::GameObject> aObj(&a->GetGameObject()), emptyObj(&empty->GetGameObject());
    Step(1);
    EXPECT_FALSE(aObj);
    EXPECT_TRUE(emptyObj);
}

TEST_F(QVAMeshCombinerTest, KeptSourcesAreSwitchedOffAndNoLongerMoveTheMergedMesh) {
    eng::MeshFilter* a = Part("A", {3, 0, 0});
    auto* combiner = MakeCombiner<QVAMeshCombiner>();
    combiner->pMeshesToCombine = {a};
    combiner->pDestroyCombinedMaterialAfterCombine = true;
    combiner->CombineMeshes();
    EXPECT_FALSE(RendererOf(a)->IsEnabled());
    EXPECT_FALSE(combiner->pCombinedMaterial);           // the reference is dropped
    EXPECT_EQ(ownRenderer->SharedMaterial(), material);  // the renderer keeps it
    const Bounds before = MergedBounds();
    // Moving the source 97 units would shift the recalculated bounds if the merged mesh still
    // depended on it.
    a->GetTransform().SetPosition({100, 0, 0});
    EXPECT_EQ(MergedBounds(), before);
}

TEST_F(QVAMeshCombinerTest, AFilterOnTheCombinersOwnObjectIsMergedButNeverDestroyed) {
    auto* combiner = MakeCombiner<QVAMeshCombiner>();
    // The own box is a source too, so its vertices have to be read before the filter takes the
    // merged mesh: 24 of its own and 24 of A make 48.
    ownFilter->SetSharedMesh(eng::MeshBuilder::Box());
    eng::MeshFilter* a = Part("A", {2, 0, 0});
    combiner->pMeshesToCombine = {ownFilter, a};
    combiner->pDestroyMeshesAfterCombine = true;
    combiner->CombineMeshes();
    EXPECT_EQ(ownFilter->SharedMesh()->VertexCount(), 48);
    eng::Ref<eng::GameObject> self(&combiner->GetGameObject());
    // A destruction asked for during the combine would have taken effect by the end of this step.
    Step(1);
    EXPECT_TRUE(self);
    EXPECT_TRUE(ownRenderer->IsEnabled());
}

TEST_F(QVAMeshCombinerTest, NoSourcesGiveAnEmptyMeshWithMaterialAndPose) {
    auto* combiner = MakeCombiner<QVAMeshCombiner>();
    combiner->CombineMeshes();
    ASSERT_TRUE(ownFilter->SharedMesh());
    EXPECT_EQ(ownFilter->SharedMesh()->VertexCount(), 0);
    EXPECT_EQ(ownRenderer->SharedMaterial(), material);
    EXPECT_EQ(combiner->GetTransform().LocalPosition(), Vector3(0.0f, -0.025f, 0.025f));
}

TEST_F(QVAMeshCombinerTest, WithoutItsOwnFilterItLogsAndLeavesTheSources) {
    eng::MeshFilter* a = Part("A", {2, 0, 0});
    // Built by hand, since MakeCombiner would add the very filter and renderer that have to be
    // absent here.
    auto* combiner = Make("Bare")->AddComponent<QVAMeshCombiner>();
    combiner->pMeshesToCombine = {a};
    eng::LogCapture log;
    combiner->CombineMeshes();
    EXPECT_TRUE(log.Contains("Mesh combiner needs its own mesh filter and renderer", eng::LogLevel::Error));
    EXPECT_TRUE(RendererOf(a)->IsEnabled());
}

TEST_F(QVAMeshCombinerTest, AllChildrenMergesTheActiveOnesBelowIt) {
    auto* combiner = MakeCombiner<QVAMeshCombinerAllChildren>();
    eng::Transform* root = &combiner->GetTransform();
    ownFilter->SetSharedMesh(eng::MeshBuilder::Box(Vector3(50, 50, 50)));  // its own: not a source
    eng::MeshFilter* a = Part("A", {1, 0, 0}, root);
    eng::MeshFilter* b = Part("B", {0, 0, 4}, &a->GetTransform());  // a grandchild
    eng::MeshFilter* off = Part("Off", {-9, 0, 0}, root);
    off->GetGameObject().SetActive(false);
    Part("NoMesh", {0, 0, 0}, root, false);
    combiner->pDestroyMeshesAfterCombine = true;
    combiner->CombineMeshes();

    // A and B give 2 x 24. The combiner's own box would raise the count to 72, and so would the
    // inactive part.
    EXPECT_EQ(ownFilter->SharedMesh()->VertexCount(), 48);
    const Bounds box = MergedBounds();
    // B stands at world x 0 although its parent is at x 1, hence the minimum of -0.5. Merging Off
    // would pull it to -9.5.
    EXPECT_EQ(box.Min(), Vector3(-0.5f, -0.5f, -0.5f));
    EXPECT_EQ(box.Max(), Vector3(1.5f, 0.5f, 4.5f));
    eng::Ref<eng::GameObject> aObj(&a->GetGameObject()), bObj(&b->GetGameObject()),
        offObj(&off->GetGameObject());
    Step(1);
    EXPECT_FALSE(aObj);
    EXPECT_FALSE(bObj);
    EXPECT_TRUE(offObj);
    EXPECT_EQ(ownRenderer->SharedMaterial(), material);
}

}  // namespace
