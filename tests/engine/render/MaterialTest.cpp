// Shaders by name, material property rules, keywords and per-renderer instances.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"

using namespace eng;

namespace {

constexpr const char* cDiffuse = "QVA Shaders/QVADiffuse";
constexpr const char* cTransparent = "QVA Shaders/QVATransparentTexture";
constexpr const char* cSeaDepth = "QVA Shaders/QVAWaterDepthTrans";
constexpr const char* cSeaOpaque = "QVA Shaders/QVAWaterOpaque";

// Keywords enabled through Shader's static functions outlive the material and the test that set
// them, so every test built on this fixture ends by clearing them. KeywordsChooseTheVariant, for
// one, finishes with WATER_SIMPLE still enabled globally, which would otherwise change the variant
// picked by whatever test ran next in the process.
class MaterialTest : public ::testing::Test {
protected:
    void TearDown() override { Shader::DisableAllGlobalKeywords(); }
};

TEST_F(MaterialTest, TheGamesShadersDeclareTheirProperties) {
    // Rows with has = false matter as much as the others: they pin down which shaders must not
    // declare a property, such as foam colour on the opaque sea.
    struct Case {
        const char* shader;
        const char* property;
        bool has;
    } cases[] = {
        {cDiffuse, "_MainTexture", true},      {cDiffuse, "_Opacity", false},
        {cTransparent, "_Texture", true},      {cTransparent, "_Opacity", true},
        {cSeaDepth, "_ReflectionTex", true},   {cSeaDepth, "_WaveScale", true},
        {cSeaDepth, "WaveSpeed", true},        {cSeaDepth, "_WaveOffset", true},
        {cSeaDepth, "_WaveScale4", true},      {cSeaDepth, "_FoamColor", true},
        {cSeaDepth, "_WaterColor", true},      {cSeaDepth, "_ReflectiveColor", true},
        {cSeaOpaque, "_ReflectionTex", true},  {cSeaOpaque, "_FoamColor", false},
        {"Unlit/Texture", "_MainTex", true},   {"Unlit/Texture", "_Color", true},
        {"Unlit/Transparent", "_Color", true}, {"Skybox/Gradient", "_SkyColor", true},
    };
    for (const Case& c : cases) {
        const Shader* s = Shader::Find(c.shader);
        // The assert has to come before the material is built. A Material given a null shader
        // takes the error shader instead, so a missing shader would show up only as a missing
        // property, and a row expecting false could even pass.
        ASSERT_NE(s, nullptr) << c.shader;
        EXPECT_EQ(Material(s).HasProperty(c.property), c.has) << c.shader << " " << c.property;
    }
    // Looking up an unknown name yields null here; the substitution of the error shader happens in
    // Material, not in Find.
    EXPECT_EQ(Shader::Find("QVA Shaders/NoSuchShader"), nullptr);
}

TEST_F(MaterialTest, ShaderTagsAnswerTheReflectionQuery) {
    EXPECT_EQ(Material(cSeaDepth).GetTag("WATERMODE"), "Reflective");
    EXPECT_EQ(Material(cSeaOpaque).GetTag("WATERMODE"), "Reflective");
    EXPECT_EQ(Material(cDiffuse).GetTag("WATERMODE"), "");
    // The second argument is returned only when the shader lacks the tag; without it the answer is
    // an empty string.
    EXPECT_EQ(Material(cDiffuse).GetTag("WATERMODE", "Simple"), "Simple");
}

TEST_F(MaterialTest, ValuesReadBackOrFallBackToTheShadersDefaults) {
    Material m(cSeaDepth);
    // Unset: the shader's defaults.
    EXPECT_FLOAT_EQ(m.GetFloat("_WaveScale"), 0.063f);
    // Defaults come from the shader's own declaration, so a material that has set nothing still
    // reads back four wave speeds.
    EXPECT_EQ(m.GetVector("WaveSpeed"), Vector4(19, 9, -16, -7));
    EXPECT_EQ(m.GetTexture("_ReflectionTex"), nullptr);

    m.SetFloat("_WaveScale", 0.2f);
    m.SetVector("_WaveOffset", {0.1f, 0.2f, 0.3f, 0.4f});
    m.SetColor("_WaterColor", {0.1f, 0.2f, 0.3f, 1});
    auto tex = std::make_shared<Texture>(2, 2);
    m.SetTexture("_ReflectionTex", tex);
    EXPECT_FLOAT_EQ(m.GetFloat("_WaveScale"), 0.2f);
    EXPECT_EQ(m.GetVector("_WaveOffset"), Vector4(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(m.GetColor("_WaterColor"), Color(0.1f, 0.2f, 0.3f, 1));
    EXPECT_EQ(m.GetTexture("_ReflectionTex"), tex);
    // Colours and vectors share their storage.
    EXPECT_EQ(m.GetVector("_WaterColor"), Vector4(0.1f, 0.2f, 0.3f, 1));
    // The sharing works in the other direction too: a value written as a vector reads back as a
    // colour, with x, y, z, w becoming r, g, b, a.
    m.SetVector("_FoamColor", {1, 0, 0, 0.5f});
    EXPECT_EQ(m.GetColor("_FoamColor"), Color(1, 0, 0, 0.5f));
    // A null texture clears back to the default.
    m.SetTexture("_ReflectionTex", nullptr);
    EXPECT_EQ(m.GetTexture("_ReflectionTex"), nullptr);
}

TEST_F(MaterialTest, WrongTypesAndUnknownNamesAreHandledWithoutHarm) {
    LogCapture log;
    Material m(cTransparent);
    // The mismatched write is dropped as a whole and logged. The float stays at its default of 1
    // and does not pick up the 2 from the vector's first component.
    m.SetVector("_Opacity", {2, 2, 2, 2});  // a float property
    EXPECT_FLOAT_EQ(m.GetFloat("_Opacity"), 1.0f);
    EXPECT_TRUE(log.Contains("wrong type"));

    // A name the shader lacks is stored but does not count as a property.
    m.SetFloat("_Custom", 3.0f);
    EXPECT_FALSE(m.HasProperty("_Custom"));
    EXPECT_FLOAT_EQ(m.GetFloat("_Custom"), 3.0f);
    // Clearing here makes the count below cover just the three reads that follow.
    log.Clear();
    EXPECT_FLOAT_EQ(m.GetFloat("_Nothing"), 0.0f);
    EXPECT_EQ(m.GetColor("_Nothing"), Color::Clear());
    EXPECT_EQ(m.GetTexture("_Nothing"), nullptr);
    // Each getter logs once for an unknown name and still returns a usable value: zero, the clear
    // colour or null.
    EXPECT_EQ(log.Count("no such"), 3);
}

TEST_F(MaterialTest, MissingShaderFallsBackToTheErrorShader) {
    LogCapture log;
    Material m("QVA Shaders/Missing");
    EXPECT_EQ(m.GetShader(), Shader::ErrorShader());
    EXPECT_TRUE(log.Contains("Shader not found", LogLevel::Error));
    // The cast selects the constructor that takes a shader pointer, since a Material can also be
    // built from a name.
    Material n(static_cast<const Shader*>(nullptr));
    EXPECT_EQ(n.GetShader(), Shader::ErrorShader());
    n.SetShader(nullptr);  // refused, kept
    EXPECT_EQ(n.GetShader(), Shader::ErrorShader());
}

TEST_F(MaterialTest, SwitchingShaderKeepsValuesAndChangesWhatIsDeclared) {
    // The opaque-sea workaround swaps the depth-reading shader for the opaque one.
    Material m(cSeaDepth);
    // Both colours are set while the depth shader declares them, so the checks after the switch
    // show what the material itself carries over.
    m.SetColor("_WaterColor", {0, 0, 1, 1});
    m.SetColor("_FoamColor", {1, 1, 1, 1});
    m.SetShader(Shader::Find(cSeaOpaque));
    EXPECT_EQ(m.GetShader()->Name(), cSeaOpaque);
    // HasProperty asks the current shader, not the stored values, so the foam colour stops
    // counting as a property even though it was set above.
    EXPECT_FALSE(m.HasProperty("_FoamColor"));
    EXPECT_EQ(m.GetColor("_WaterColor"), Color(0, 0, 1, 1));
    // The opaque sea goes down after the rest of the opaque world.
    EXPECT_EQ(m.RenderQueue(), RenderQueue::LastOpaque);
    // An explicit queue on the material overrides the one from its shader, and -1 removes the
    // override so that the shader's queue applies again.
    m.SetRenderQueue(3100);
    EXPECT_EQ(m.RenderQueue(), 3100);
    m.SetRenderQueue(-1);
    EXPECT_EQ(m.RenderQueue(), RenderQueue::LastOpaque);
}

TEST_F(MaterialTest, KeywordsChooseTheVariant) {
    const Shader* s = Shader::Find(cSeaOpaque);
    ASSERT_EQ(s->VariantCount(), 2);
    Material m(s);
    // The lambda asks for the variant afresh on each call, so every check sees the keywords as
    // they stand at that moment.
    auto keywords = [&] { return s->VariantKeywords(m.Variant()); };
    using V = std::vector<std::string>;
    EXPECT_EQ(keywords(), V{"WATER_SIMPLE"});  // none enabled: the group's first
    Shader::EnableKeyword("WATER_REFLECTIVE");
    EXPECT_EQ(keywords(), V{"WATER_REFLECTIVE"});
    Shader::DisableKeyword("WATER_REFLECTIVE");
    Shader::EnableKeyword("WATER_SIMPLE");
    EXPECT_EQ(keywords(), V{"WATER_SIMPLE"});
    // A material's own keyword counts as well as the global ones; the group's order breaks ties.
    Shader::DisableKeyword("WATER_SIMPLE");
    // No global keyword is on at this point, so the material's own keyword alone must select the
    // reflective variant.
    m.EnableKeyword("WATER_REFLECTIVE");
    EXPECT_TRUE(m.IsKeywordEnabled("WATER_REFLECTIVE"));
    EXPECT_EQ(keywords(), V{"WATER_REFLECTIVE"});
    Shader::EnableKeyword("WATER_SIMPLE");
    // Both keywords are now on, one global and one on the material. WATER_SIMPLE wins because it
    // comes first in the group, not because it is global.
    EXPECT_EQ(keywords(), V{"WATER_SIMPLE"});
    m.DisableKeyword("WATER_REFLECTIVE");
    EXPECT_FALSE(m.IsKeywordEnabled("WATER_REFLECTIVE"));
    // Disabling a keyword on the material leaves the global set alone.
    EXPECT_TRUE(Shader::IsKeywordEnabled("WATER_SIMPLE"));
}

TEST_F(MaterialTest, MainTextureFindsTheShadersTextureProperty) {
    // The three shaders call their texture _MainTexture, _MainTex and _Texture, so SetMainTexture
    // cannot write to one fixed name and has to go by what the shader declares.
    auto t = std::make_shared<Texture>(1, 1);
    Material diffuse(cDiffuse);
    diffuse.SetMainTexture(t);
    EXPECT_EQ(diffuse.GetTexture("_MainTexture"), t);
    Material unlit("Unlit/Texture");
    unlit.SetMainTexture(t);
    EXPECT_EQ(unlit.GetTexture("_MainTex"), t);
    Material transparent(cTransparent);
    transparent.SetMainTexture(t);
    EXPECT_EQ(transparent.GetTexture("_Texture"), t);
}

TEST_F(MaterialTest, RenderersCopyTheSharedMaterialOnFirstRequest) {
    Scene scene;
    auto shared = Material::Create(cTransparent);
    shared->SetName("Marker");
    auto* a = scene.CreateObject("A")->AddComponent<MeshRenderer>();
    auto* b = scene.CreateObject("B")->AddComponent<MeshRenderer>();
    a->SetSharedMaterial(shared);
    b->SetSharedMaterial(shared);

    // The first GetMaterial call makes the copy and puts it in the renderer's slot. From then on
    // SharedMaterial returns the copy as well, so code that needs the original must hold on to it
    // or read it before this call.
    auto own = a->GetMaterial();
    EXPECT_NE(own, shared);
    EXPECT_EQ(own->Name(), "Marker (Instance)");
    EXPECT_EQ(a->GetMaterial(), own);  // the same copy every time
    EXPECT_EQ(a->SharedMaterial(), own);
    EXPECT_TRUE(a->HasOwnMaterial(0));
    own->SetFloat("_Opacity", 0.25f);
    // The write to the copy must not reach the original, which still reads the shader's default of
    // 1, nor renderer B, which has not asked for a copy.
    EXPECT_FLOAT_EQ(shared->GetFloat("_Opacity"), 1.0f);
    EXPECT_EQ(b->SharedMaterial(), shared);

    // Setting a shared material again drops the copy.
    a->SetSharedMaterial(shared);
    EXPECT_FALSE(a->HasOwnMaterial(0));
    // After the reset, the next request makes a new copy instead of bringing back the earlier one
    // with its changed opacity.
    EXPECT_NE(a->GetMaterial(), own);

    // Slots 0 and 2 hold the same material but receive separate copies, so changing one slot
    // leaves the other as it was. The null slot stays null and keeps its place, so indices still
    // match.
    b->SetSharedMaterials({shared, nullptr, shared});
    const auto all = b->GetMaterials();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_NE(all[0], shared);
    EXPECT_EQ(all[1], nullptr);
    EXPECT_NE(all[2], all[0]);

    auto* empty = scene.CreateObject("C")->AddComponent<MeshRenderer>();
    EXPECT_EQ(empty->GetMaterial(), nullptr);
}

TEST_F(MaterialTest, RegisteringANameTwiceKeepsTheFirst) {
    LogCapture log;
    ShaderDesc d;
    // The second description carries a name and no properties. If it replaced the first, the
    // _MainTexture check at the end would fail, as would other tests that use this shader from the
    // same registry.
    d.name = cDiffuse;
    EXPECT_EQ(Shader::Register(d), Shader::Find(cDiffuse));
    EXPECT_TRUE(log.Contains("registered twice", LogLevel::Error));
    EXPECT_TRUE(Shader::Find(cDiffuse)->HasProperty(Shader::PropertyToID("_MainTexture")));
}

}  // namespace
