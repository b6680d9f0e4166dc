// Vegetation batches: palm sets merged into six static meshes (or only given the diffuse materials),
// the detail level they show, and billboard plants whose seeded height variation repeats on every
// load before they merge into one mesh.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "game/Terrain/BillboardBatchGroup.h"
#include "game/Terrain/BillboardShrub.h"
#include "game/Terrain/PalmGroup.h"
#include "game/Terrain/TreeBatchGroup.h"

namespace {

using eng::Vector3;

// Builds small vegetation groups in code, instantiates them as templates and reads back the merged
// objects, materials and scales. The fixture registers a bare mesh object under cMerged, which the
// groups name in pCombindPrefab as the object that receives a merged mesh. Tests that need a group
// pass a fill callback to Make and carry the component pointers out of it through captured locals.
// The merging is over when Make returns, so the checks follow without running a frame. Calls such
// as SetLODLevel and SetWeatherTime then act on that finished result.
constexpr const char* cMerged = "Tests/Vegetation/Merged";
constexpr const char* cGroup = "Tests/Vegetation/Group";

class VegetationBatchTest : public ::testing::Test {
protected:
    VegetationBatchTest() {
        // A merged object needs both components: the filter takes the combined mesh, and the
        // renderer is what carries the shared material and is switched on and off by the detail
        // level.
        eng::Templates::Register(cMerged, [](eng::Scene& scene, eng::Transform* parent) {
            eng::GameObject* obj = scene.CreateObject("Merged", parent);
            obj->AddComponent<eng::MeshFilter>();
            obj->AddComponent<eng::MeshRenderer>();
            return obj;
        });
    }
    // Templates are registered through static calls and not on the scene, so the names are removed
    // here to keep one test's callbacks from reaching the next. A test that never called Make
    // still unregisters cGroup.
    ~VegetationBatchTest() override {
        eng::Templates::Unregister(cMerged);
        eng::Templates::Unregister(cGroup);
    }

    // Builds `fill` into a template and makes it, as a location does at load.
    eng::GameObject* Make(std::function<void(eng::Scene&, eng::GameObject&)> fill) {
        // The callback is stored, so it holds its own copy of `fill`. What `fill` itself captured
        // by reference are locals of the test, which is fine only because the template is
        // instantiated straight away. A test that calls Make more than once relies on the newest
        // registration under cGroup being the one used.
        eng::Templates::Register(cGroup, [fill](eng::Scene& scene, eng::Transform* parent) {
            eng::GameObject* group = scene.CreateObject("Group", parent);
            fill(scene, *group);
            return group;
        });
        return eng::Templates::Instantiate(scene, cGroup);
    }
    // Each quad with a mesh adds 4 vertices to a merge, so the expected counts in the tests are
    // multiples of 4. With `withMesh` false the filter stays empty but the renderer is still
    // there, which gives the merge an entry it has to skip.
    static eng::Ref<eng::MeshFilter> Quad(eng::Scene& scene, eng::Transform& under, bool withMesh = true) {
        eng::GameObject* obj = scene.CreateObject("Quad", &under);
        auto* filter = obj->AddComponent<eng::MeshFilter>();
        if (withMesh) filter->SetSharedMesh(eng::MeshBuilder::Plane(1, 1, 1, 1));  // 4 vertices
        obj->AddComponent<eng::MeshRenderer>();
        return filter;
    }
    // Reads the renderer's own switch and not whether the object is active. The object must have a
    // renderer, as the result is used without a null check.
    static bool Shown(eng::GameObject* obj) { return obj->GetComponent<eng::MeshRenderer>()->IsEnabled(); }

    eng::Scene scene;
};

TEST_F(VegetationBatchTest, APalmGroupWithoutPalmSetsStillMakesSixEmptyMergedObjects) {
    TreeBatchGroup* palms = nullptr;
    // The component is added before its fields are set, here and in the other fills, so these
    // tests depend on the merge starting only after the fill callback has returned.
    Make([&](eng::Scene&, eng::GameObject& g) {
        palms = g.AddComponent<TreeBatchGroup>();
        palms->pCombindPrefab = cMerged;
    });
    for (int level = 0; level < 3; ++level) {
        for (eng::GameObject* merged : {palms->Frongs(level), palms->Trunks(level)}) {
            ASSERT_NE(merged, nullptr);
            // An empty list still gives a mesh, with no vertices, rather than a null one, so code
            // that reads the merged objects needs no special case for a group without palms.
            EXPECT_EQ(merged->GetComponent<eng::MeshFilter>()->SharedMesh()->VertexCount(), 0);
            EXPECT_TRUE(merged->IsStatic());
        }
        EXPECT_EQ(palms->Frongs(level)->Name(), "CombinedFrongsLOD" + std::to_string(level));
        // Fronds and trunks are put on separate layers, the same two for all three detail levels.
        EXPECT_EQ(palms->Frongs(level)->Layer(), 21);
        EXPECT_EQ(palms->Trunks(level)->Layer(), 22);
    }
    EXPECT_EQ(palms->CurrentLOD(), 0);
}

TEST_F(VegetationBatchTest, MergingBakesThePalmSetsAndRestoresTheGroupsPlacement) {
    TreeBatchGroup* palms = nullptr;
    std::vector<eng::GameObject*> sets;
    auto fronds = eng::Material::Create("QVA Shaders/QVAPalm");
    Make([&](eng::Scene& s, eng::GameObject& g) {
        // The position and scale are set to values other than the defaults so that the test can
        // tell which of them ends up in the merged mesh and which is given back to the group.
        g.GetTransform().SetLocalPosition({5, 0, 7});
        g.GetTransform().SetLocalScale({2, 2, 2});
        palms = g.AddComponent<TreeBatchGroup>();
        palms->pCombindPrefab = cMerged;
        palms->pCombinedFrongsMaterial = fronds;
        for (int i = 0; i < 2; ++i) {
            eng::GameObject* set = s.CreateObject("Palm", &g.GetTransform());
            sets.push_back(set);
            auto* p = set->AddComponent<PalmGroup>();
            // Per set, level 0 fronds get one usable quad and one filter without a mesh, and level
            // 2 trunks get one quad. The other lists stay empty, so level 1 fronds must come out
            // with 0 vertices.
            p->frongs_lod0 = {Quad(s, set->GetTransform()), Quad(s, set->GetTransform(), false)};
            p->trunks_lod2 = {Quad(s, set->GetTransform())};
        }
    });
    // Two sets of one mesh each per list; the filter without a mesh is left out.
    EXPECT_EQ(palms->Frongs(0)->GetComponent<eng::MeshFilter>()->SharedMesh()->VertexCount(), 8);
    EXPECT_EQ(palms->Frongs(1)->GetComponent<eng::MeshFilter>()->SharedMesh()->VertexCount(), 0);
    EXPECT_EQ(palms->Trunks(2)->GetComponent<eng::MeshFilter>()->SharedMesh()->VertexCount(), 8);
    EXPECT_EQ(palms->Frongs(0)->GetComponent<eng::MeshRenderer>()->SharedMaterial(), fronds);
    // The group's scale 2 is in the merged quads: 1 m quads become 2 m.
    EXPECT_FLOAT_EQ(palms->Frongs(0)->GetComponent<eng::MeshFilter>()->SharedMesh()->GetBounds().Size().x,
                    2.0f);
    // The source palms are switched off once merged, otherwise they would be drawn a second time
    // on top of the combined mesh.
    for (eng::GameObject* set : sets) EXPECT_FALSE(set->IsActiveSelf());
    EXPECT_EQ(palms->GetTransform().LocalPosition(), (Vector3{5, 0, 7}));
    // The position comes back but the scale does not: it is already in the vertices, and anything
    // placed under a group still scaled by 2 would be enlarged twice, from 1 m to 4 m.
    EXPECT_EQ(palms->GetTransform().LocalScale(), Vector3::One());
}

TEST_F(VegetationBatchTest, EachLevelShowsItsFrondsAndItsTrunksExceptTheFarthest) {
    TreeBatchGroup* palms = nullptr;
    Make([&](eng::Scene&, eng::GameObject& g) {
        palms = g.AddComponent<TreeBatchGroup>();
        palms->pCombindPrefab = cMerged;
    });
    // The group starts at level 0 and each entry differs from the one before it, so every call is
    // a real change and none is dropped as unchanged.
    for (int level : {2, 1, 0, 2}) {
        palms->SetLODLevel(level);
        for (int n = 0; n < 3; ++n) {
            EXPECT_EQ(Shown(palms->Frongs(n)), n == level) << level << " " << n;
            // At level 2 only Frongs(2) is on and all three trunk objects are off. At level 1 both
            // Frongs(1) and Trunks(1) are on.
            EXPECT_EQ(Shown(palms->Trunks(n)), n == level && level != 2) << level << " " << n;
        }
    }
    // Unchanged level: nothing is touched, not even a renderer switched on by hand.
    palms->Trunks(0)->GetComponent<eng::MeshRenderer>()->SetEnabled(true);
    // The loop ended on level 2, where Trunks(0) is off. If the call applied the level again, it
    // would switch off the renderer just enabled by hand.
    palms->SetLODLevel(2);
    EXPECT_TRUE(Shown(palms->Trunks(0)));
}

TEST_F(VegetationBatchTest, DiffuseModeSwapsMaterialsShowsLevelOneAndTakesNoTint) {
    TreeBatchGroup* palms = nullptr;
    eng::Ref<eng::MeshFilter> near, far;
    auto diffuse = eng::Material::Create("QVA Shaders/QVADiffuse");
    auto merged = eng::Material::Create("QVA Shaders/QVAPalm");
    Make([&](eng::Scene& s, eng::GameObject& g) {
        palms = g.AddComponent<TreeBatchGroup>();
        // pCombindPrefab is left unset in this mode, since no merged object is made from it.
        palms->pUseDiffuse = true;
        palms->pDiffuseFrondsMaterial = diffuse;
        palms->pCombinedFrongsMaterial = merged;
        // Entry 0 is the one Sunny uses, so a tint is available. That the material keeps 0.25 and
        // not 0.9 therefore shows the mode ignoring the table, not a missing entry.
        palms->pWeatherTimeFrondsColors = {{.baseLight = 0.9f, .color = eng::Color::Black()}};
        eng::GameObject* set = s.CreateObject("Palm", &g.GetTransform());
        auto* p = set->AddComponent<PalmGroup>();
        near = Quad(s, set->GetTransform());
        far = Quad(s, set->GetTransform());
        p->frongs_lod1 = {near};
        p->frongs_lod2 = {far};
    });
    // The original quads stay in use here: the level 1 quad gets the diffuse material and is
    // shown, while the level 2 quad has its renderer switched off.
    EXPECT_EQ(near->GetGameObject().GetComponent<eng::MeshRenderer>()->SharedMaterial(), diffuse);
    EXPECT_TRUE(near->GetGameObject().GetComponent<eng::MeshRenderer>()->IsEnabled());
    EXPECT_FALSE(far->GetGameObject().GetComponent<eng::MeshRenderer>()->IsEnabled());
    EXPECT_EQ(palms->Frongs(0), nullptr);  // nothing merged
    palms->SetWeatherTime(WeatherTime::Sunny);
    EXPECT_FLOAT_EQ(merged->GetFloat("_BaseLight"), 0.25f);  // the shader's default, untouched
}

TEST_F(VegetationBatchTest, PalmTintSetsOnlyThePropertiesEachSharedMaterialHas) {
    auto fronds = eng::Material::Create("QVA Shaders/QVAPalm");     // "_Color" and "_BaseLight"
    auto trunks = eng::Material::Create("QVA Shaders/QVADiffuse");  // "_Color" only
    TreeBatchGroup* palms = nullptr;
    Make([&](eng::Scene&, eng::GameObject& g) {
        palms = g.AddComponent<TreeBatchGroup>();
        palms->pCombindPrefab = cMerged;
        palms->pCombinedFrongsMaterial = fronds;
        palms->pCombinedTrunksMaterial = trunks;
        // The tables are indexed by the weather value. Three entries cover indices 0 to 2, with
        // Dusk at 2, and Patchy lies past the end and must leave the materials alone.
        palms->pWeatherTimeFrondsColors.resize(3);
        palms->pWeatherTimeFrondsColors[2] = {.baseLight = 0.6f, .color = {0.9f, 0.6f, 0.4f, 1}};
        palms->pWeatherTimeTrunksColors.resize(3);
        palms->pWeatherTimeTrunksColors[2] = {.baseLight = 0.7f, .color = {0.5f, 0.4f, 0.3f, 1}};
    });
    palms->SetWeatherTime(WeatherTime::Patchy);  // beyond both tables: nothing
    EXPECT_EQ(fronds->GetColor("_Color"), eng::Color::White());
    palms->SetWeatherTime(WeatherTime::Dusk);
    EXPECT_EQ(fronds->GetColor("_Color"), (eng::Color{0.9f, 0.6f, 0.4f, 1}));
    EXPECT_FLOAT_EQ(fronds->GetFloat("_BaseLight"), 0.6f);
    EXPECT_EQ(trunks->GetColor("_Color"), (eng::Color{0.5f, 0.4f, 0.3f, 1}));
    // A null value shows that the tint did not add a property the trunk material lacks, even
    // though its table entry has a baseLight of 0.7.
    EXPECT_EQ(trunks->FindValue(eng::Shader::PropertyToID("_BaseLight")), nullptr);
}

TEST_F(VegetationBatchTest, BillboardHeightsRepeatAndATallTreeTakesNoDraw) {
    struct Plant {
        bool tree;
        BillboardShrubHeight height;
        Vector3 scale;
    };
    // Builds the plants, returns their scales right after the merge.
    auto load = [&](const std::vector<Plant>& plants) {
        std::vector<BillboardShrub*> made;
        BillboardBatchGroup* group = nullptr;
        eng::Random::Seed(1234);  // whatever came before, the group reseeds
        Make([&](eng::Scene& s, eng::GameObject& g) {
            g.SetLayer(9);
            group = g.AddComponent<BillboardBatchGroup>();
            group->pCombindPrefab = cMerged;
            for (const Plant& p : plants) {
                eng::GameObject* obj = s.CreateObject("Plant", &g.GetTransform());
                obj->GetTransform().SetLocalScale(p.scale);
                auto* shrub = obj->AddComponent<BillboardShrub>();
                shrub->pIsTree = p.tree;
                shrub->pHeight = p.height;
                shrub->pShrubQuads = {&Quad(s, obj->GetTransform())->GetGameObject()};
                made.push_back(shrub);
            }
        });
        // The merged object is expected as the group's last child. The plants carry no filter of
        // their own, only their quads do, so a last child without one means that nothing was
        // merged and gives null here.
        eng::GameObject* merged =
            group->GetTransform().Children().back()->GetGameObject().GetComponent<eng::MeshFilter>()
                ? &group->GetTransform().Children().back()->GetGameObject()
                : nullptr;
        EXPECT_NE(merged, nullptr);
        if (merged) {
            EXPECT_EQ(merged->Name(), "CombinedBillboards");
            EXPECT_EQ(merged->Layer(), 9);
            EXPECT_EQ(merged->GetComponent<eng::MeshFilter>()->SharedMesh()->VertexCount(),
                      4 * static_cast<int>(plants.size()));
        }
        std::vector<Vector3> scales;
        for (BillboardShrub* shrub : made) scales.push_back(shrub->GetTransform().LocalScale());
        return scales;
    };
    // One plant of each kind: a small tree that gets a random size, a tall tree that keeps its
    // scale of 1.5, and a shrub whose width and height are treated differently.
    const Plant small{true, BillboardShrubHeight::Small, {1, 1, 1}};
    const Plant tall{true, BillboardShrubHeight::Tall, {1.5f, 1.5f, 1.5f}};
    const Plant shrub{false, BillboardShrubHeight::Small, {2, 3, 2}};

    const std::vector<Vector3> first = load({small, tall, shrub});
    EXPECT_EQ(load({small, tall, shrub}), first);  // the same on every load
    EXPECT_EQ(first[1], tall.scale);
    // Leaving out the tall tree must not move the others. Had it used up a random number, the
    // shrub would now get an earlier draw and another height.
    const std::vector<Vector3> withoutTall = load({small, shrub});
    EXPECT_EQ(withoutTall[0], first[0]);
    EXPECT_EQ(withoutTall[1], first[2]);

    // The draws in order from seed 0: the small tree's in [1, 1.2], then the shrub's in [0.75, 1].
    eng::Random::Seed(0);
    const float treeFactor = eng::Random::Range(1.0f, 1.2f);
    const float shrubFactor = eng::Random::Range(0.75f, 1.0f);
    // A tree uses one factor on all three axes, so it grows without changing its proportions.
    EXPECT_EQ(first[0], (Vector3{treeFactor, treeFactor, treeFactor}));
    // Only the shrub's height is random: from 3 it ends between 2.25 and 3, while x and z go from
    // 2 to 1.
    EXPECT_EQ(first[2], (Vector3{1.0f, 3.0f * shrubFactor, 1.0f}));  // the width becomes 1
}

TEST_F(VegetationBatchTest, BillboardTintSetsTheLightColourOnlyWhereTheMaterialAndTableHaveIt) {
    auto lit = eng::Material::Create("QVA Shaders/QVABillboardShrub");
    auto diffuse = eng::Material::Create("QVA Shaders/QVADiffuse");
    BillboardBatchGroup* group = nullptr;
    Make([&](eng::Scene&, eng::GameObject& g) {
        group = g.AddComponent<BillboardBatchGroup>();
        group->pCombindPrefab = cMerged;
        group->pCombinedShrubsMaterial = lit;
        // A single entry, at the index of Sunny. Dawn has none, so the first call must leave the
        // colour white.
        group->pWeatherTimeLightColors = {{0.2f, 0.3f, 0.4f, 1}};
    });
    group->SetWeatherTime(WeatherTime::Dawn);  // no entry
    EXPECT_EQ(lit->GetColor("_LightColor"), eng::Color::White());
    group->SetWeatherTime(WeatherTime::Sunny);
    EXPECT_EQ(lit->GetColor("_LightColor"), (eng::Color{0.2f, 0.3f, 0.4f, 1}));
    // The material is swapped after the merge, so the next call shows that the group reads this
    // field each time it tints.
    group->pCombinedShrubsMaterial = diffuse;
    group->SetWeatherTime(WeatherTime::Sunny);
    EXPECT_EQ(diffuse->FindValue(eng::Shader::PropertyToID("_LightColor")), nullptr);
}

TEST_F(VegetationBatchTest, SetUVPutsEveryQuadOnItsInsetAtlasCell) {
    eng::GameObject* obj = scene.CreateObject("Plant");
    auto* shrub = obj->AddComponent<BillboardShrub>();
    shrub->pShrubQuads = {&Quad(scene, obj->GetTransform())->GetGameObject()};
    struct Case {
        int index;
        float a, b;  // the cell's left and bottom edges
    } cases[] = {{5, 0.25f, 0.25f}, {-3, 0.0f, 0.0f}, {15, 0.75f, 0.75f}, {99, 0.75f, 0.75f}};
    const float p = shrub->padding;
    for (const Case& c : cases) {
        shrub->SetUV(c.index);
        const std::vector<eng::Vector2>& uv = shrub->GetMeshFilters()[0]->SharedMesh()->UVs();
        ASSERT_EQ(uv.size(), 4u);
        // The low edge lies one padding inside the cell, and the high edge two paddings short of
        // the cell's far side.
        const float hi = 0.25f - 2.0f * p;
        // The order matters, as it must match the quad's vertices: low corner, opposite high
        // corner, then high x with low y, and low x with high y.
        const eng::Vector2 want[] = {
            {c.a + p, c.b + p}, {c.a + hi, c.b + hi}, {c.a + hi, c.b + p}, {c.a + p, c.b + hi}};
        for (int i = 0; i < 4; ++i) {
            EXPECT_FLOAT_EQ(uv[static_cast<size_t>(i)].x, want[i].x) << c.index << " " << i;
            EXPECT_FLOAT_EQ(uv[static_cast<size_t>(i)].y, want[i].y) << c.index << " " << i;
        }
    }
}

}  // namespace
