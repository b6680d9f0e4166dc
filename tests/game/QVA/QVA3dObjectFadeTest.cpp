/*
 * Steps a small object tree frame by frame and checks how a fade changes the opacity and enabled
 * state of its renderers. MakeFade builds the tree and keeps its renderers in the fixture, where
 * the tests read them after each Step. A step lasts 1/60 s, so the default fade takes 60 of them.
 * Requests such as FadeUp take effect over the following steps, while Reset applies at once.
 */
#include "game/QVA/QVA3dObjectFade.h"

#include "QVAMarkerScene.h"

namespace {

class QVA3dObjectFadeTest : public QVAMarkerScene {
protected:
    // The spare child is deactivated before the fade component is added, so the fade never meets
    // it active. The initial opacity is set before EndBuild, in time for the first reset.
    QVA3dObjectFade* MakeFade(float initialOpacity = 0.0f) {
        eng::GameObject* obj = Make("Pointer");
        own = AddMesh(obj);
        eng::GameObject* child = Make("Tip", &obj->GetTransform());
        child->GetTransform().SetLocalPosition({0.0f, 0.0f, 1.0f});
        tip = AddMesh(child);
        eng::GameObject* hiddenChild = Make("Spare", &obj->GetTransform());
        spare = AddMesh(hiddenChild);
        hiddenChild->SetActive(false);
        scene.BeginBuild();
        auto* fade = obj->AddComponent<QVA3dObjectFade>();
        fade->pInitialOpacity = initialOpacity;
        scene.EndBuild();
        return fade;
    }
    // Reads the material rather than the fade's own state, so the tests check what is drawn.
    static float Opacity(eng::MeshRenderer* r) {
        return r->GetMaterial()->GetFloat(QVA3dObjectFade::cOpacityProperty);
    }

    eng::MeshRenderer* own = nullptr;
    eng::MeshRenderer* tip = nullptr;
    eng::MeshRenderer* spare = nullptr;
};

TEST_F(QVA3dObjectFadeTest, FadesTheRenderersInAndOutAndSwitchesThemAtZero) {
    QVA3dObjectFade* fade = MakeFade();
    Step(1);  // the reset before the first frame applies the initial opacity 0
    EXPECT_FALSE(own->IsEnabled());
    EXPECT_FALSE(tip->IsEnabled());
    EXPECT_FALSE(fade->IsShowing());

    fade->FadeUp();
    Step(1);
    EXPECT_TRUE(own->IsEnabled());
    EXPECT_TRUE(tip->IsEnabled());
    // The ramp is linear up to 0.425: one step of 60 gives about 0.0071.
    EXPECT_NEAR(Opacity(own), 0.425f / 60.0f, 1e-6f);
    Step(29);
    EXPECT_NEAR(Opacity(tip), 0.2125f, 1e-5f);  // half-way after 0.5 s
    Step(30);                                   // 1 s
    EXPECT_FLOAT_EQ(Opacity(own), 0.425f);
    EXPECT_FALSE(fade->IsFading());
    EXPECT_TRUE(spare->IsEnabled());  // an inactive child is left alone
    EXPECT_FLOAT_EQ(Opacity(spare), 1.0f);

    fade->FadeDown();
    // After 59 steps a sixtieth of the opacity is left, so the renderers must still be on; step 60
    // reaches zero and switches them off.
    Step(59);
    EXPECT_TRUE(fade->IsShowing());  // until the fade-out has finished
    EXPECT_TRUE(own->IsEnabled());
    Step(1);
    EXPECT_FALSE(fade->IsShowing());
    EXPECT_FALSE(own->IsEnabled());
    EXPECT_FALSE(tip->IsEnabled());
}

TEST_F(QVA3dObjectFadeTest, ResetJumpsToTheInitialOpacity) {
    QVA3dObjectFade* fade = MakeFade(0.3f);
    Step(1);
    EXPECT_TRUE(own->IsEnabled());
    EXPECT_FLOAT_EQ(Opacity(own), 0.3f);
    EXPECT_TRUE(fade->IsShowing());  // counts as up at full time
    fade->FadeUp();                  // already up
    EXPECT_FALSE(fade->IsFading());
    fade->FadeDown();
    // Half-way down, so Reset has both a running fade to stop and a changed opacity to restore,
    // with no step needed.
    Step(30);
    fade->Reset();
    EXPECT_FLOAT_EQ(Opacity(own), 0.3f);
    EXPECT_FALSE(fade->IsFading());
}

TEST_F(QVA3dObjectFadeTest, ZeroFadeTimeJumps) {
    QVA3dObjectFade* fade = MakeFade();
    // With no duration, a single step must complete the fade in either direction.
    fade->pFadeTime = 0.0f;
    Step(1);
    fade->FadeUp();
    Step(1);
    EXPECT_FLOAT_EQ(Opacity(own), 0.425f);
    fade->FadeDown();
    Step(1);
    EXPECT_FALSE(own->IsEnabled());
}

}  // namespace
