// The kite and board pages' parts: the model's depth by screen shape, texture paths by colour and
// wind, the spin's timeline, the stat bars' arrival, and the pages in the real main scene fed odd
// records and stored ids.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "game/Types/BoardSettings.h"
#include "game/Types/KiteSettings.h"
#include "game/UI/OutGame/EquipmentColorVariants.h"
#include "game/UI/OutGame/EquipmentStatsBar.h"
#include "game/UI/OutGame/EquipmentSwipeItem.h"
#include "game/UI/OutGame/Panel_BoardSelection3D.h"
#include "game/UI/OutGame/Panel_EquipmentSwipeView.h"
#include "game/UI/OutGame/Panel_KiteSelection3D.h"
#include "game/UI/OutGame/UIModel3D.h"
#include "support/GameFlowFixture.h"

namespace {

using flowtest::GameFlowFixture;

TEST(EquipmentModelDepth, FollowsTheScreenShape) {
    // A straight line from 12.5 m at 1.33 to 9.5 m at 1.8: 3 m over 0.47, 6.383 m per unit of aspect.
    const struct {
        float aspect, depth, tolerance;
    } cases[] = {
        {1.25f, 12.5f, 0.0f},        // narrower than 4:3: the farthest
        {1.333f, 12.4809f, 1e-3f},   // 4:3, just past the line's start: 12.5 - 0.003 x 6.383
        {1.565f, 11.0f, 1e-4f},      // 12.5 - 0.235 x 6.383
        {1.778f, 9.6404f, 1e-3f},    // 16:9: 12.5 - 0.448 x 6.383
        {2.0f, 9.5f, 0.0f},          // wider than the line's end: the nearest
        {1.2f, 12.5f, 0.0f},         // the narrowest landscape page
        {1.19f, 16.25f, 1e-4f},      // upright from here: 1.3 x 12.5, room for the bars below
        {0.75f, 16.6667f, 1e-3f},    // 3:4: 12.5 / 0.75, in step with the width
        {0.5625f, 22.2222f, 1e-3f},  // 9:16: 12.5 x 16 / 9
        {0.2f, 31.25f, 0.0f},        // taller than 9:22: no farther than 12.5 / 0.4, inside the far clip
        {0.0f, 12.5f, 0.0f},         // no screen yet: the farthest of the landscape shapes
    };
    for (const auto& c : cases)
        EXPECT_NEAR(EquipmentSwipeItem::ModelZForAspect(c.aspect), c.depth, c.tolerance) << c.aspect;
}

TEST(EquipmentTexturePaths, ColourAndKiteSizeForTheWind) {
    KiteSettings kite;
    kite.pHiResTextureFilePath = "Kites/Textures/DriftHiRes_";
    kite.pColorVariants = {eng::Color::White(), eng::Color::White(), eng::Color::White()};
    KiteSettings oneColour;
    oneColour.pHiResTextureFilePath = "Kites/Textures/SoloHiRes_";
    BoardSettings board;
    board.pHiResTextureFilePath = "Boards/Textures/Twin136HiRes";
    const struct {
        const EquipmentSettings* record;
        int colour;
        WindSpeed wind;
        const char* path;
    } cases[] = {
        {&kite, 2, WindSpeed::kt24, "Kites/Textures/DriftHiRes_2_9"},
        {&kite, 0, WindSpeed::kt16, "Kites/Textures/DriftHiRes_0_12"},
        {&kite, 1, WindSpeed::kt32, "Kites/Textures/DriftHiRes_1_7"},
        {&oneColour, 0, WindSpeed::kt24, "Kites/Textures/SoloHiRes_0_9"},
        {&board, 0, WindSpeed::kt32, "Boards/Textures/Twin136HiRes0"},  // boards have no size
    };
    for (const auto& c : cases)
        EXPECT_EQ(EquipmentSwipeItem::TexturePath(*c.record, c.colour, c.wind), c.path);
}

// Yaw (degrees) of the object's forward direction: +z is 0, +x is 90.
float Yaw(const eng::GameObject& o) {
    const eng::Vector3 f = o.GetTransform().LocalRotation() * eng::Vector3::Forward();
    return std::atan2(f.x, f.z) * 180.0f / 3.14159265f;
}

TEST(UIModel3DSpin, WaitsThenSpeedsUpToItsTurningRate) {
    eng::Scene scene;
    eng::GameObject* object = scene.CreateObject("Model");
    auto* model = object->AddComponent<UIModel3D>();
    model->Reset();
    EXPECT_NEAR(Yaw(*object), -120.0f, 1e-3f);
    model->StartAnimating();
    // Frames of 1/8 s: four frames fill the 0.5 s wait; then 90 deg/s^2 adds 11.25 deg/s a frame
    // up to 45 deg/s, each frame turning by its new speed x 1/8 s.
    constexpr float cFrame = 0.125f;
    const struct {
        float speed, turned;  // after that frame: deg/s, degrees since the reset
    } frames[] = {
        {0.0f, 0.0f},      {0.0f, 0.0f},      {0.0f, 0.0f},      {0.0f, 0.0f},      {11.25f, 1.40625f},
        {22.5f, 4.21875f}, {33.75f, 8.4375f}, {45.0f, 14.0625f}, {45.0f, 19.6875f}, {45.0f, 25.3125f},
    };
    for (size_t i = 0; i < std::size(frames); ++i) {
        model->StepAnimation(cFrame);
        SCOPED_TRACE(i + 1);
        EXPECT_FLOAT_EQ(model->AnimationSpeed(), frames[i].speed);
        EXPECT_NEAR(Yaw(*object), -120.0f + frames[i].turned, 1e-3f);
    }
    // A page shown again starts over: still at the opening angle, waiting again.
    model->Reset();
    model->StepAnimation(cFrame);
    EXPECT_FALSE(model->Animating());
    EXPECT_NEAR(Yaw(*object), -120.0f, 1e-3f);
    EXPECT_EQ(model->AnimationSpeed(), 0.0f);
}

TEST(UIModel3DTexture, MissingTextureLeavesNone) {
    eng::Scene scene;
    eng::GameObject* object = scene.CreateObject("Model");
    auto* renderer = object->AddComponent<eng::MeshRenderer>();
    renderer->SetSharedMaterial(eng::Material::Create("QVA Shaders/QVADiffuse"));
    auto* model = object->AddComponent<UIModel3D>();
    model->pRenderer = renderer;
    model->ApplyTexture("Kites/Textures/NoSuchKite_0_9");
    EXPECT_EQ(renderer->SharedMaterial()->GetTexture("_MainTexture"), nullptr);
}

TEST(EquipmentStatsBarFill, ArrivesExactlyAtTheSwipeTime) {
    const struct {
        const char* name;
        float from, to, time, frame;
        int frames;  // frames until the bar stands on its target
    } cases[] = {
        {"rising", 0.0f, 0.8f, 0.35f, 0.05f, 7},
        {"falling", 0.8f, 0.3f, 0.35f, 0.05f, 7},
        // 21 frames of 1/60 s sum to a hair under 0.35 s: the bar still lands on the 21st.
        {"frames of a sixtieth", 0.3f, 0.95f, 0.35f, 1.0f / 60.0f, 21},
        {"unchanged", 0.5f, 0.5f, 0.35f, 0.05f, 1},
    };
    eng::Scene scene;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* bar = scene.CreateObject(c.name)->AddComponent<EquipmentStatsBar>();
        bar->SetStatValue(c.from, 0.0f);
        bar->SetStatValue(c.to, c.time);
        for (int i = 1; i < c.frames; ++i) {
            bar->StepChange(c.frame);
            ASSERT_TRUE(bar->Changing()) << "arrived early, at frame " << i;
            EXPECT_LT(std::fabs(bar->CurrentValue() - c.to), std::fabs(c.from - c.to));
        }
        bar->StepChange(c.frame);
        EXPECT_FALSE(bar->Changing());
        EXPECT_EQ(bar->CurrentValue(), c.to);
    }
    // No time to spend (or a negative one) sets the value at once.
    for (float time : {0.0f, 5e-5f, -1.0f}) {
        auto* bar = scene.CreateObject("instant")->AddComponent<EquipmentStatsBar>();
        bar->SetStatValue(0.6f, time);
        EXPECT_FALSE(bar->Changing()) << time;
        EXPECT_EQ(bar->CurrentValue(), 0.6f) << time;
    }
}

// The pages as the main scene builds them, driven through their own operations.
class EquipmentPages : public GameFlowFixture {
protected:
    void SetUp() override {
        GameFlowFixture::SetUp();
        Boot();
        ToMenus();
    }
    Panel_KiteSelection3D* KitePage() const { return Menus()->pPanelKiteSelection.Get(); }
    Panel_BoardSelection3D* BoardPage() const { return Menus()->pPanelBoardSelection.Get(); }
    EquipmentSwipeItem* CurrentKitePage() const { return KitePage()->pSwipeView->CurrentPage(); }
    // The offered kites' ids, as the list stands: every kite not kept for the kite school.
    std::vector<int> OfferedKites() const {
        std::vector<int> ids;
        for (size_t i = 0; i < KitePage()->pKites.size(); ++i)
            if (!KitePage()->pKites[i].KiteSchoolOnly()) ids.push_back(static_cast<int>(i));
        return ids;
    }
};

TEST_F(EquipmentPages, StoredKiteAndColourChooseTheOpeningPage) {
    const std::vector<int> offered = OfferedKites();
    ASSERT_GE(offered.size(), 2u);
    EXPECT_EQ(KitePage()->OfferedIDs(), offered);
    const int multi = offered[0];  // the first offered kite comes in several colours
    ASSERT_GE(KitePage()->pKites[static_cast<size_t>(multi)].ColorVariants().size(), 3u);
    const struct {
        const char* name;
        int kiteID, colorID;
        int shownKite, shownColour;
        bool kiteLogged, colourLogged;
    } cases[] = {
        {"the kite school's kite is not offered", 0, 0, multi, 0, false, false},
        {"an id past the list", 99, 1, multi, 0, true, false},
        {"a negative id", -1, 0, multi, 0, true, false},
        {"a stored kite and colour", multi, 2, multi, 2, false, false},
        {"a colour the kite lacks", multi, 7, multi, 0, false, true},
        {"a negative colour", multi, -1, multi, 0, false, true},
        {"the last kite", offered.back(), 0, offered.back(), 0, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        eng::LogCapture log;
        KitePage()->ShowPanel(c.kiteID, c.colorID, WindSpeed::kt24);
        EXPECT_EQ(KitePage()->CurrentKiteID(), c.shownKite);
        EXPECT_EQ(KitePage()->CurrentColorID(), c.shownColour);
        EXPECT_EQ(log.Count("Stored equipment id is not in the list; showing the first piece"),
                  c.kiteLogged ? 1 : 0);
        EXPECT_EQ(log.Count("Stored colour is not offered; showing the first colour"),
                  c.colourLogged ? 1 : 0);
        KitePage()->HidePanel();
        harness->Step();  // the pages go at the end of the frame
    }
}

TEST_F(EquipmentPages, ColourChoicesOnlyForTheirOwnPageAndRow) {
    const int kite = OfferedKites()[0];
    KitePage()->ShowPanel(kite, 0, WindSpeed::kt24);
    EquipmentSwipeItem* page = CurrentKitePage();
    ASSERT_NE(page, nullptr);
    const size_t colours = KitePage()->pKites[static_cast<size_t>(kite)].ColorVariants().size();
    EquipmentColorVariants::ColorChosen.Raise(kite, static_cast<int>(colours));  // past the row
    EXPECT_EQ(KitePage()->CurrentColorID(), 0);
    EquipmentColorVariants::ColorChosen.Raise(kite + 1, 1);  // another page's choice
    EXPECT_EQ(KitePage()->CurrentColorID(), 0);
    page->pColorOptions->ColorButtonPressed(1);
    EXPECT_EQ(KitePage()->CurrentColorID(), 1);
    KitePage()->HidePanel();
}

TEST_F(EquipmentPages, ModelsParkedOffToTheSideAndPlacedUnderTheirPage) {
    const int kite = OfferedKites()[0];
    Panel_EquipmentSwipeView* pager = KitePage()->pSwipeView.Get();
    ASSERT_EQ(pager->Models().size(), OfferedKites().size());
    for (const auto& model : pager->Models())
        EXPECT_EQ(model->GetGameObject().GetTransform().Position(), pager->mModelOffscreenPos);
    KitePage()->ShowPanel(kite, 0, WindSpeed::kt24);
    EquipmentSwipeItem* page = CurrentKitePage();
    ASSERT_NE(page, nullptr);
    // In front of the models' camera at the page's depth, and on the screen under its locator.
    const eng::Camera* camera = KitePage()->pCameraUI3D.Get();
    ASSERT_NE(camera, nullptr);
    const eng::Vector3 onScreen =
        camera->WorldToScreenPoint(page->Model()->GetGameObject().GetTransform().Position());
    const eng::Vector3 locator = page->pModelLocator->Position();
    EXPECT_NEAR(onScreen.x, locator.x, 0.5f);
    EXPECT_NEAR(onScreen.y, locator.y, 0.5f);
    EXPECT_NEAR(onScreen.z, page->ModelZ(), 1e-3f);
    KitePage()->HidePanel();
    for (const auto& model : pager->Models())
        EXPECT_EQ(model->GetGameObject().GetTransform().Position(), pager->mModelOffscreenPos);
}

TEST_F(EquipmentPages, MissingModelLeavesNoHoleAndAnEmptyListKeepsTheStoredKite) {
    Menus()->EndOutGameMenus();
    std::vector<KiteSettings>& kites = KitePage()->pKites;
    const std::vector<int> offered = OfferedKites();
    ASSERT_GE(offered.size(), 3u);
    kites[static_cast<size_t>(offered[1])].pHiResModelFilePath = "Kites/Models/NoSuchKite";
    eng::LogCapture log;
    KitePage()->LoadKitesForSelection();
    EXPECT_TRUE(log.Contains("Selection model missing; piece left out of the list"));
    const std::vector<int> kept = {offered[0], offered[2]};
    EXPECT_EQ(KitePage()->OfferedIDs(), kept);
    EXPECT_EQ(KitePage()->pSwipeView->Models().size(), kept.size());
    KitePage()->ShowPanel(offered[2], 0, WindSpeed::kt24);
    EXPECT_EQ(KitePage()->CurrentKiteID(), offered[2]);
    EXPECT_EQ(CurrentKitePage()->Model(), KitePage()->pSwipeView->Models()[1].Get());
    KitePage()->HidePanel();
    KitePage()->UnloadKitesForSelection();

    // Nothing to offer: the menus leave the stored kite as it was.
    for (KiteSettings& k : kites) k.pKiteSchoolOnly = true;
    KitePage()->LoadKitesForSelection();
    Settings().SetKiteID(2);
    Settings().SetKiteColorID(1);
    Settings().SetGameMode(GameMode::Freeride);
    Menus()->ConditionsNextRequested();
    EXPECT_EQ(KitePage()->CurrentKiteID(), -1);
    Menus()->KiteSelectBackRequested();
    EXPECT_EQ(Settings().KiteID(), 2);
    EXPECT_EQ(Settings().KiteColorID(), 1);
}

TEST_F(EquipmentPages, BoardPageNamesEveryBoardItShows) {
    std::vector<int> named;
    auto listen = [&named](int id) { named.push_back(id); };
    Panel_BoardSelection3D::BoardSelected.Add(this, listen);
    BoardPage()->ShowPanel(1);
    EXPECT_EQ(named, std::vector<int>{1}) << "once for the first board, before any swipe";
    BoardPage()->pSwipeView->RightArrowPressed();
    EXPECT_EQ(named, (std::vector<int>{1, 2}));
    BoardPage()->HidePanel();
    Panel_BoardSelection3D::BoardSelected.Remove(this);
}

}  // namespace
