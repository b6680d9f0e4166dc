// The rider in a real window under a virtual X server: a free ride of the game, the rider lying back
// in the water; where the camera shows rider, board, bar, lines and kite, the screenshot has their
// colours from the session's equipment atlas, and another rider and kite colour change those regions.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "game/Core/GameManager.h"
#include "game/KiteSurf/Board/BoardManager.h"
#include "game/KiteSurf/Character/CharacterAnimationManager.h"
#include "game/KiteSurf/Character/CharacterControlBarManager.h"
#include "game/KiteSurf/Character/CharacterManager.h"
#include "game/KiteSurf/Character/EquipmentModels.h"
#include "game/KiteSurf/Kite/KiteManager.h"
#include "game/KiteSurf/KiteSurfManager.h"
#include "game/Shared/LanguageManager.h"
#include "game/Shared/Pallix.h"
#include "game/Types/GameParameters.h"
#include "game/Types/KiteData.h"
#include "game/UI/OutGame/Panel_Loading.h"
#include "game/UI/OutGame/UIManager_OutGame.h"
#include "support/GameWindowFixture.h"

namespace {

using eng::Color;
using eng::Vector3;

// A colour's share of each channel: lighting scales a surface's colour, its shares stay.
Vector3 Shares(Color c) {
    const float sum = c.r + c.g + c.b;
    return sum > 1e-3f ? Vector3{c.r / sum, c.g / sum, c.b / sum} : Vector3{1.0f / 3, 1.0f / 3, 1.0f / 3};
}

struct Look {
    // Pixels (of a 15 x 15 patch round each point) with the colour of the part there.
    int rider = 0, board = 0, bar = 0, kite = 0;
    int riderAsBefore = 0, kiteAsBefore = 0;  // pixels in the colours of an earlier ride
    int lineRows = 0;                         // of 10 rows between bar and kite, those crossed by a line
    int lineRowsAside = 0;                    // the same rows 100 pixels to the side, over open sea
    Color riderColour, kiteColour;            // from the atlas
    bool riderLow = false;                    // the rider in the lower middle of the view
    bool barAtChest = false;                  // the bar between the hips and the head on screen
    bool linesRise = false;                   // the kite above the bar on screen
};

class RiderLookWindow : public windowtest::GameWindowSmoke {
protected:
    void SetUp() override { KS_SKIP_WITHOUT_DISPLAY(); }  // each ride boots its own game
    void Tap() {
#if KS_TEST_SDL
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.x = 640;
            e.button.y = 360;
            SDL_PushEvent(&e);
            engine->Run(1);
        }
#endif
    }
    static int Matching(const eng::Texture& shot, Vector3 screen, Color want) {
        const Vector3 w = Shares(want);
        int n = 0;
        for (int dy = -7; dy <= 7; ++dy)
            for (int dx = -7; dx <= 7; ++dx) {
                const int x = static_cast<int>(screen.x) + dx, y = static_cast<int>(screen.y) + dy;
                if (x < 0 || y < 0 || x >= shot.Width() || y >= shot.Height()) continue;
                const Color c = shot.GetPixel(x, y);
                if (c.r + c.g + c.b > 0.15f && Vector3::Distance(Shares(c), w) < 0.06f) ++n;
            }
        return n;
    }

    // A free ride with this rider and kite colour, a second in the water, and what the camera shows.
    // A thin line across row `y` near `x`: a pixel unlike the background 10 pixels to its side.
    static bool LineCrosses(const eng::Texture& shot, float x, float y) {
        const int row = static_cast<int>(y);
        for (int dx = -6; dx <= 6; ++dx) {
            const int px = static_cast<int>(x) + dx;
            if (px < 12 || px >= shot.Width() - 12 || row < 0 || row >= shot.Height()) continue;
            const Color c = shot.GetPixel(px, row), b = shot.GetPixel(px - 10, row);
            if (std::fabs(c.r - b.r) + std::fabs(c.g - b.g) + std::fabs(c.b - b.b) > 0.05f) return true;
        }
        return false;
    }

    Look Ride(int characterID, int kiteColourID, const char* name, Color riderBefore = {},
              Color kiteBefore = {}) {
        Look look;
        Boot({.scene = 1});
        if (!engine || !engine->IsWindowed()) return look;
        EXPECT_TRUE(StepUntilState(GameState::OutGameMenus, 1200));
        engine->Run(2);
        GameParameters& settings = *Pallix::instance()->GameSettings();
        settings.SetGameMode(GameMode::Freeride);
        settings.SetLocation(::Location::LeMorne);
        settings.SetCharacterID(characterID);
        settings.SetKiteColorID(kiteColourID);
        UIManager_OutGame::PlayGameRequested.Raise();
        for (int i = 0; i < 900 && !Find<Panel_Loading>()->PlayButtonShowing(); ++i) engine->Run(1);
        Find<GameManager>()->HandleLoadingScreenPlayRequest();
        engine->Run(2);
        Tap();  // skips the fly-ins
        EXPECT_TRUE(StepUntilState(GameState::InGame, 1200));
        engine->Run(60);
        // The heads-up panels cover the bottom middle, where the rider lies: off for the picture.
        for (eng::Canvas* canvas : engine->GetScene().FindObjectsOfType<eng::Canvas>())
            canvas->SetEnabled(false);
        auto shot = Shot(1, name);
        if (!shot) {
            ADD_FAILURE() << "no screenshot";
            return look;
        }

        KiteSurfManager* k = Find<KiteSurfManager>();
        CharacterManager* rider = k->pCharacterManager.Get();
        CharacterAnimationManager* anim = rider->Animation();
        eng::Animator* animator = anim->GetGameObject().GetComponent<eng::Animator>();
        const eng::Camera* camera = eng::Camera::Main();
        auto atlas = rider->RiderModelObject()
                         ->GetComponentInChildren<eng::MeshRenderer>()
                         ->SharedMaterial()
                         ->GetTexture("_MainTexture");
        auto atlasAt = [&](AtlasRegion r, float u, float v) {
            return atlas->GetPixel(r.x + static_cast<int>(u * r.width), r.y + static_cast<int>(v * r.height));
        };
        look.riderColour = atlasAt(cRiderRegion, 0.5f, 0.3f);
        look.kiteColour = atlasAt(cKiteRegion, 0.5f, 0.3f);
        const Vector3 hips =
            camera->WorldToScreenPoint(animator->GetBoneTransform(eng::HumanBone::Hips)->Position());
        const Vector3 head =
            camera->WorldToScreenPoint(animator->GetBoneTransform(eng::HumanBone::Head)->Position());
        const Vector3 board = camera->WorldToScreenPoint(rider->Board()->GetTransform().Position());
        const Vector3 bar = camera->WorldToScreenPoint(rider->Bar()->ControlBar()->Position());
        const Vector3 kitePoint = k->GetKiteData().Position();
        const Vector3 kite = camera->WorldToScreenPoint(kitePoint);
        look.rider = Matching(*shot, hips, look.riderColour);
        look.board = Matching(*shot, board, atlasAt(cBoardRegion, 0.5f, 0.3f));
        look.bar = Matching(*shot, bar, atlasAt(cBarRegion, 0.5f, 0.3f));
        look.kite = Matching(*shot, kite, look.kiteColour);
        look.riderAsBefore = Matching(*shot, hips, riderBefore);
        look.kiteAsBefore = Matching(*shot, kite, kiteBefore);
        // Rows from a tenth to two fifths of the way up from the bar to the kite, over the sea; the
        // rows aside lie left of them, clear of the mountain's reflection right of the middle.
        for (int i = 0; i < 10; ++i) {
            const Vector3 p = Vector3::Lerp(bar, kite, 0.1f + 0.03f * static_cast<float>(i));
            look.lineRows += LineCrosses(*shot, p.x, p.y) ? 1 : 0;
            look.lineRowsAside += LineCrosses(*shot, p.x - 100.0f, p.y) ? 1 : 0;
        }
        look.riderLow = hips.y < shot->Height() * 0.5f && std::fabs(hips.x - shot->Width() * 0.5f) < 200.0f;
        look.barAtChest =
            bar.y > std::fmin(hips.y, head.y) - 20.0f && bar.y < std::fmax(hips.y, head.y) + 20.0f;
        look.linesRise = kite.y > bar.y;
        return look;
    }
};

TEST_F(RiderLookWindow, EquipmentShowsItsColoursWhereTheCameraSeesIt) {
    const Look first = Ride(0, 0, "rider_look_first");
    if (IsSkipped()) return;
    EXPECT_TRUE(first.riderLow);
    EXPECT_TRUE(first.barAtChest);
    EXPECT_TRUE(first.linesRise);
    EXPECT_GT(first.rider, 10);
    EXPECT_GT(first.board, 10);
    EXPECT_GT(first.bar, 5);
    EXPECT_GT(first.kite, 10);
    EXPECT_GE(first.lineRows, 6);
    EXPECT_LE(first.lineRowsAside, 1);

    const Look second = Ride(1, 1, "rider_look_second", first.riderColour, first.kiteColour);
    EXPECT_GT(Vector3::Distance(Shares(first.riderColour), Shares(second.riderColour)), 0.1f);
    EXPECT_GT(Vector3::Distance(Shares(first.kiteColour), Shares(second.kiteColour)), 0.1f);
    EXPECT_GT(second.rider, 10);
    EXPECT_GT(second.kite, 10);
    EXPECT_EQ(second.riderAsBefore, 0);
    EXPECT_EQ(second.kiteAsBefore, 0);
}

}  // namespace
