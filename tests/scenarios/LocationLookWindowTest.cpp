// LeMorne in a real window under a virtual X server, from one fixed camera in each of the five
// weather looks: the sky above, the sea below, the mountain and the beach palms between, checked by
// region, and each look told apart from the others.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "game/Terrain/TerrainManager.h"
#include "game/Terrain/TerrainTemplates.h"
#include "support/GameWindowFixture.h"

namespace {

using eng::Color;
using eng::Vector3;

constexpr const char* cLookScene = "Tests/Scenes/LocationLook";

using windowtest::Difference;
using windowtest::Mean;

// Pixels of a rectangle that are green-dominant: foliage.
int Greenish(const eng::Texture& image, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const Color c = image.GetPixel(x, y);
            n += c.g > c.r * 1.05f && c.g > c.b * 1.05f ? 1 : 0;
        }
    return n;
}

class LocationLookWindow : public windowtest::GameWindowSmoke {
protected:
    void SetUp() override {
        RegisterTerrainTemplates();
        // The camera looks from the bay's inner end across the reef to the beach and the mountain.
        eng::Templates::Register(cLookScene, [](eng::Scene& scene, eng::Transform*) {
            eng::GameObject* cam = scene.CreateObject("Camera");
            cam->GetTransform().SetPosition({-20.0f, 5.0f, 85.0f});
            cam->GetTransform().SetRotation(eng::Quaternion::LookRotation(Vector3{25.0f, 14.0f, 150.0f}));
            auto* camera = cam->AddComponent<eng::Camera>();
            camera->SetFieldOfView(65.0f);
            camera->SetFarClipPlane(1500.0f);
            auto* terrain = scene.CreateObject("Terrain")->AddComponent<TerrainManager>();
            terrain->pLocations = AuthoredLocations();
            return nullptr;
        });
        Boot({.buildList = {cLookScene}, .gameTemplates = false});
    }
    void TearDown() override {
        GameWindowSmoke::TearDown();
        eng::Templates::Unregister(cLookScene);
    }
    std::shared_ptr<eng::Texture> Shot(WeatherTime weather, const std::string& name) {
        auto* terrain = engine->GetScene().FindObjectOfType<TerrainManager>();
        terrain->RemoveCurrentLocation();
        engine->Run(1);
        terrain->LoadLocation(::Location::LeMorne, WindDirection::SE, GameMode::Freeride, weather, false,
                              ChallengeID::ChallengeNone);
        engine->Run(2);
        return GameWindowSmoke::Shot(1, name.c_str());
    }
};

TEST_F(LocationLookWindow, LeMorneInEachLookHasSkySeaLandAndPalmsAndEachLookDiffers) {
    const char* names[] = {"Sunny", "Dawn", "Dusk", "Overcast", "Patchy"};
    struct Regions {
        Color sky, sea, land;
    };
    std::array<Regions, 5> seen{};
    for (int w = 0; w < 5; ++w) {
        auto image = Shot(static_cast<WeatherTime>(w), std::string("location_look_") + names[w]);
        ASSERT_NE(image, nullptr) << names[w];
        Regions& r = seen[static_cast<size_t>(w)];
        r.sky = Mean(*image, 40, 660, 400, 710);
        r.sea = Mean(*image, 200, 10, 1080, 90);
        r.land = Mean(*image, 760, 420, 900, 480);  // the mountain's flank
        SCOPED_TRACE(names[w]);
        // Sky over sea over land: three different surfaces; the sea bluer than it is red but at
        // dusk, when it mirrors the glowing sky.
        EXPECT_GT(Difference(r.sky, r.sea), 0.1f);
        EXPECT_GT(Difference(r.land, r.sky), 0.1f);
        if (static_cast<WeatherTime>(w) != WeatherTime::Dusk) {
            EXPECT_GT(r.sea.b, r.sea.r);
        }
        // Palm fronds and bushes along the beach band.
        EXPECT_GT(Greenish(*image, 0, 300, 1280, 420), 300);
    }
    for (int a = 0; a < 5; ++a)
        for (int b = a + 1; b < 5; ++b) {
            const Regions &x = seen[static_cast<size_t>(a)], &y = seen[static_cast<size_t>(b)];
            EXPECT_GT(Difference(x.sky, y.sky) + Difference(x.sea, y.sea) + Difference(x.land, y.land), 0.15f)
                << names[a] << " and " << names[b] << " look alike";
        }
    // The warm looks are warm at the horizon's sky, the overcast one is grey.
    EXPECT_GT(seen[2].sky.r, seen[2].sky.b);
    EXPECT_LT(std::abs(seen[3].sky.r - seen[3].sky.b), 0.15f);
}

}  // namespace
