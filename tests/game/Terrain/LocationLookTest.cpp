// A location made to fit the session: the turn to the wind, the land colliders and the sun it hands
// the renderer, the weather look its appliers set (only where a table and a material both have an
// entry), and the palm detail chosen by the camera's distance.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "game/Core/CoreTestSupport.h"
#include "game/Shared/Constants.h"
#include "game/Terrain/LocationManager.h"
#include "game/Terrain/TerrainManager.h"
#include "game/Terrain/TerrainTextures.h"
#include "game/Terrain/TreeBatchGroup.h"
#include "game/Terrain/WeatherTimeLand.h"
#include "game/Terrain/WeatherTimeLight.h"
#include "game/Terrain/WeatherTimeSky.h"
#include "game/Terrain/WeatherTimeWater.h"

namespace {

using eng::Color;
using eng::Quaternion;
using eng::Vector3;

// Both template paths are taken down by TearDown whether or not the test registered them.
// cTestLocation has no builder by default, so a test that instantiates it must register its own
// first.
constexpr const char* cTestLocation = "Tests/Terrain/Location";
constexpr const char* cMergedTemplate = "Tests/Terrain/Merged";

// The texture registered under a path, made on first use.
std::shared_ptr<eng::Texture> Tex(const std::string& path) {
    // Looking the path up first makes repeated calls return the same object, so expectations can
    // compare textures by pointer. A texture must be registered before the look is applied:
    // calling this for the first time inside an expectation would make a new texture that no
    // material holds.
    if (auto t = eng::Resources::Load<eng::Texture>(path)) return t;
    auto t = std::make_shared<eng::Texture>(1, 1);
    eng::Resources::Register(path, t);
    return t;
}

// Fixture for tests that touch engine state shared between tests: the template and resource
// registries and the renderer's sun. SetUp clears the sun and TearDown undoes all three, so a test
// can register freely without passing its leftovers on to the next.
class LocationLookTest : public coretest::CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        eng::RenderSettings::SetSun(nullptr);
        // A stand-alone merged object for palm batches: filter and renderer are present but hold
        // no mesh or material, which is enough for a test that only reads the chosen detail level.
        eng::Templates::Register(cMergedTemplate, [](eng::Scene& scene, eng::Transform* parent) {
            eng::GameObject* obj = scene.CreateObject("Merged", parent);
            obj->AddComponent<eng::MeshFilter>();
            obj->AddComponent<eng::MeshRenderer>();
            return obj;
        });
    }
    void TearDown() override {
        eng::Templates::Unregister(cTestLocation);
        eng::Templates::Unregister(cMergedTemplate);
        // The sun is held as a plain pointer to a light in the test's scene, so it is cleared
        // before the base fixture is torn down.
        eng::RenderSettings::SetSun(nullptr);
        eng::Resources::UnloadAll();
        CoreFixture::TearDown();
    }

    eng::GameObject* Object(const std::string& name, eng::Transform* parent = nullptr) {
        return mScene->CreateObject(name, parent);
    }
    // Gives the object a one-cell plane and a material of the named shader. It returns what
    // GetMaterial gives, not the material passed in, because the tests read their results from the
    // material the appliers write to.
    std::shared_ptr<eng::Material> OnRenderer(eng::GameObject* obj, const char* shader) {
        obj->AddComponent<eng::MeshFilter>()->SetSharedMesh(eng::MeshBuilder::Plane(1, 1, 1, 1));
        auto* renderer = obj->AddComponent<eng::MeshRenderer>();
        renderer->SetSharedMaterial(eng::Material::Create(shader));
        return renderer->GetMaterial();
    }
    // The angle in degrees between the whole rotations, so stray pitch or roll counts as error
    // too. Yaws a full turn apart compare equal: -60 and 300 give an error of 0.
    static float YawError(const eng::Transform& t, float yaw) {
        return Quaternion::Angle(t.Rotation(), Quaternion::Euler(0.0f, yaw, 0.0f));
    }
};

TEST_F(LocationLookTest, TurnsTheLocationFortyFiveDegreesLessPerWindStep) {
    struct Case {
        float north;
        WindDirection wind;
        float yaw;
    } cases[] = {
        {30.0f, WindDirection::E, -60.0f},  // 30 - 2 x 45
        {10.0f, WindDirection::N, 10.0f},
        {10.0f, WindDirection::S, 10.0f - 180.0f},
        {10.0f, WindDirection::NW, 10.0f - 315.0f},
    };
    auto* location = Object("Location")->AddComponent<LocationManager>();
    // One location goes through all the cases, so each turn has to replace the last one. If turns
    // added up, the second case would end at -60 + 10 = -50 instead of 10.
    for (const Case& c : cases) {
        location->pRotationForNorth = c.north;
        location->InitialiseLocationForWind(c.wind);
        // The returned angle is checked unwrapped: a north of 10 with a NW wind is seven steps, 10
        // - 315 = -305, not 55. The transform check below accepts either form.
        EXPECT_FLOAT_EQ(location->RotationForWindDirection(c.wind), c.yaw);
        EXPECT_LT(YawError(location->GetTransform(), c.yaw), 0.01f)
            << c.north << " " << static_cast<int>(c.wind);
    }
}

// A location with land colliders in every state, and its light.
eng::GameObject* BuildColliderLocation(eng::Scene& scene, eng::Transform* parent) {
    eng::GameObject* root = scene.CreateObject("Location", parent);
    auto* location = root->AddComponent<LocationManager>();
    location->pRotationForNorth = 90.0f;
    // Makes one object with a box collider under the given parent. The tag is optional because it
    // is one of the things that decide whether the collider counts as land.
    auto land = [&](const std::string& name, eng::Transform* under, bool tagged) {
        eng::GameObject* obj = scene.CreateObject(name, under);
        if (tagged) obj->SetTag(Constants::TAG_TERRAIN_LAND);
        obj->AddComponent<eng::BoxCollider>();
        return obj;
    };
    // A has a child and is made before B, so the expected order, A, A child, B, walks down a
    // branch before moving on to the next sibling.
    eng::GameObject* a = land("A", &root->GetTransform(), true);
    land("A child", &a->GetTransform(), true);
    // Each of the next three objects fails exactly one condition: the tag, the active object, the
    // enabled collider. They sit between A and B, so one gathered by mistake would show up in the
    // middle of the list.
    land("Untagged", &root->GetTransform(), false);
    land("Inactive", &root->GetTransform(), true)->SetActive(false);
    land("Disabled", &root->GetTransform(), true)->GetComponent<eng::BoxCollider>()->SetEnabled(false);
    land("B", &root->GetTransform(), true);
    eng::GameObject* sun = scene.CreateObject("Sun", &root->GetTransform());
    sun->AddComponent<eng::Light>();
    auto* light = sun->AddComponent<WeatherTimeLight>();
    // One entry for each of the five weathers. Only entry 2, Dusk, is filled, so reading the wrong
    // entry would miss the intensity and rotation the test expects.
    light->pWeatherTimeLightSettings.resize(5);
    light->pWeatherTimeLightSettings[2] = {.intensity = 0.5f,
                                           .rotation = {20.0f, 0.0f, 0.0f},
                                           .isRotationLocal = false,
                                           .color = Color::White()};
    location->pTerrainLight = light;
    return root;
}

TEST_F(LocationLookTest, LoadingGathersActiveLandCollidersInOrderAndMakesTheLocationsLightTheSun) {
    eng::Templates::Register(cTestLocation, BuildColliderLocation);
    auto* terrain = Object("Terrain")->AddComponent<TerrainManager>();
    // The location's enum value picks its record: LeMorne uses entry 1, so entry 0 is there only
    // to fill the place before it.
    terrain->pLocations.resize(2);
    terrain->pLocations[1].pLocationPrefab = cTestLocation;
    terrain->LoadLocation(::Location::LeMorne, WindDirection::E, GameMode::Freeride, WeatherTime::Dusk, false,
                          ChallengeID::ChallengeNone);

    std::vector<std::string> names;
    // The template builds the objects out of the test's reach, so they are compared by name.
    // Comparing whole lists also catches a wrong order or a collider gathered twice.
    for (eng::Collider* c : terrain->TerrainColliders()) names.push_back(c->GetGameObject().Name());
    EXPECT_EQ(names, (std::vector<std::string>{"A", "A child", "B"}));

    LocationManager* location = terrain->GetLocationManager();
    ASSERT_NE(location, nullptr);
    EXPECT_LT(YawError(location->GetTransform(), 0.0f), 0.01f);  // 90 - 2 x 45
    eng::Light* light = location->pTerrainLight->GetLight();
    EXPECT_EQ(eng::RenderSettings::Sun(), light);
    // The look comes after the turn: a world rotation is not turned again with the location.
    EXPECT_LT(Quaternion::Angle(light->GetTransform().Rotation(), Quaternion::Euler(20.0f, 0.0f, 0.0f)),
              0.01f);
    EXPECT_FLOAT_EQ(light->Intensity(), 0.5f);

    terrain->RemoveCurrentLocation();
    // Carries out the pending destruction, so the checks below see the state after the objects are
    // gone. From here on the location and light pointers must not be followed; only the manager
    // and the render settings are read.
    mScene->FlushDestroyed(0.0f);
    EXPECT_TRUE(terrain->TerrainColliders().empty());
    EXPECT_EQ(eng::RenderSettings::Sun(), nullptr);
}

// Every applier of a location, authored so each table has a Dusk entry for some parts only.
class LocationLookAppliersTest : public LocationLookTest {
protected:
    void SetUp() override {
        LocationLookTest::SetUp();
        // Only the textures that Dusk should find are registered. The other paths in the tables
        // name nothing, so an applier that read the wrong entry would set no texture and fail the
        // check.
        for (const char* path : {"L/r2", "L/a2", "S/2", "W/2"}) Tex(path);
        location = Object("Location")->AddComponent<LocationManager>();
        eng::Transform* t = &location->GetTransform();

        eng::GameObject* landObj = Object("Land", t);
        land = OnRenderer(landObj, "QVA Shaders/QVALand");
        auto* landApplier = landObj->AddComponent<WeatherTimeLand>();
        // Dusk (2) has red and alpha paths; green stops short of it; blue names no texture.
        landApplier->pWeatherTimeRedTexturePaths = {"L/r0", "L/r1", "L/r2"};
        landApplier->pWeatherTimeGreenTexturePaths = {"L/g0"};
        landApplier->pWeatherTimeBlueTexturePaths = {"L/b0", "L/b1", "L/none"};
        landApplier->pWeatherTimeAlphaTexturePaths = {"L/a0", "L/a1", "L/a2"};
        // Green and blue start with textures of their own so that two outcomes can be told apart:
        // a missing table entry keeps the authored texture, while an entry whose path finds
        // nothing replaces it with null.
        land->SetTexture("_Green", Tex("L/authoredGreen"));
        land->SetTexture("_Blue", Tex("L/authoredBlue"));
        location->pTerrainLand = landApplier;

        eng::GameObject* skyObj = Object("Sky", t);
        sky = OnRenderer(skyObj, "QVA Shaders/QVASkyDome");
        // The dome starts tilted so that the order of rotations matters. The roll has to be
        // applied about the dome's own forward axis, after the tilt; from an unrotated start
        // either order would look right.
        skyObj->GetTransform().SetLocalRotation(Quaternion::Euler(-90.0f, 0.0f, 0.0f));
        auto* skyApplier = skyObj->AddComponent<WeatherTimeSky>();
        skyApplier->pWeatherTimeTexturePaths = {"S/0", "S/1", "S/2"};
        skyApplier->pWeatherTimeRotAngles = {0.0f, 0.0f, 25.0f};
        location->pTerrainSky = skyApplier;

        eng::GameObject* seaObj = Object("Sea", t);
        sea = OnRenderer(seaObj, "QVA Shaders/QVAWaterDepthTrans");
        auto* water = seaObj->AddComponent<WeatherTimeWater>();
        // The entries before Dusk are black, which differs from both the authored and the expected
        // colours, so an index that is off by one shows up.
        water->pWeatherTimeWaterColors = {Color::Black(), Color::Black(), {0.1f, 0.2f, 0.3f, 1}};
        water->pWeatherTimeFoamColors = {Color::Black(), Color::Black(), {0.9f, 0.8f, 0.7f, 1}};
        water->pWeatherTimeTexturePaths = {"W/0", "W/1", "W/2"};
        sea->SetColor("_FoamColor", cAuthoredFoam);
        location->pTerrainWater.emplace_back(water);

        // The rider's and the land's light are one light: the land's, applied last, wins.
        eng::GameObject* sun = Object("Sun", t);
        light = sun->AddComponent<eng::Light>();
        light->SetColor(cAuthoredLight);
        // Both appliers sit on the object that holds the light and so write to the same one. Every
        // rider entry is black at 0.2, so if the rider's came last the light would not end at the
        // land's 0.7.
        auto* rider = sun->AddComponent<WeatherTimeLight>();
        rider->pWeatherTimeLightSettings.resize(
            3, {.intensity = 0.2f, .rotation = {}, .isRotationLocal = false, .color = Color::Black()});
        auto* terrainLight = sun->AddComponent<WeatherTimeLight>();
        terrainLight->pWeatherTimeLightSettings.resize(3);
        terrainLight->pWeatherTimeLightSettings[2] = {
            .intensity = 0.7f, .rotation = {0.0f, 30.0f, 0.0f}, .isRotationLocal = true, .color = cDuskLight};
        location->pRiderLight = rider;
        location->pTerrainLight = terrainLight;
    }

    static constexpr Color cAuthoredFoam{0.5f, 0.5f, 0.5f, 1};
    static constexpr Color cAuthoredLight{1, 1, 0.9f, 1};
    static constexpr Color cDuskLight{1, 0.5f, 0.3f, 1};
    LocationManager* location = nullptr;
    std::shared_ptr<eng::Material> land, sky, sea;
    eng::Light* light = nullptr;
};

TEST_F(LocationLookAppliersTest, DuskSetsOnlyWhatTheTablesAndMaterialsHave) {
    location->SetWeatherTime(WeatherTime::Dusk);

    EXPECT_EQ(land->GetTexture("_Red"), Tex("L/r2"));
    EXPECT_EQ(land->GetTexture("_Green"), Tex("L/authoredGreen"));  // no Dusk entry: as authored
    EXPECT_EQ(land->GetTexture("_Blue"), nullptr);                  // a path naming nothing clears it
    EXPECT_EQ(land->GetTexture("_Alpha"), Tex("L/a2"));

    EXPECT_EQ(sky->MainTexture(), Tex("S/2"));
    // The roll adds to the authored rotation, once.
    EXPECT_LT(Quaternion::Angle(
                  location->pTerrainSky->GetTransform().LocalRotation(),
                  Quaternion::Euler(-90.0f, 0.0f, 0.0f) * Quaternion::AngleAxis(25.0f, Vector3::Forward())),
              0.01f);

    // FixPinkSea is off: the depth-faded sea keeps its shader and takes all three.
    EXPECT_EQ(sea->GetShader()->Name(), "QVA Shaders/QVAWaterDepthTrans");
    EXPECT_EQ(sea->GetColor("_FoamColor"), (Color{0.9f, 0.8f, 0.7f, 1}));
    EXPECT_EQ(sea->GetColor("_WaterColor"), (Color{0.1f, 0.2f, 0.3f, 1}));
    EXPECT_EQ(sea->GetTexture("_ReflectiveColor"), Tex("W/2"));

    EXPECT_EQ(light->GetColor(), cDuskLight);
    EXPECT_FLOAT_EQ(light->Intensity(), 0.7f);
    EXPECT_LT(Quaternion::Angle(light->GetTransform().LocalRotation(), Quaternion::Euler(0.0f, 30.0f, 0.0f)),
              0.01f);
}

TEST_F(LocationLookAppliersTest, FixPinkSeaMakesTheFadedSeaOpaqueWithoutFoam) {
    Profile().SetFixPinkSea(true);
    location->SetWeatherTime(WeatherTime::Dusk);
    EXPECT_EQ(sea->GetShader()->Name(), "QVA Shaders/QVAWaterOpaque");
    // The raw stored value is read by property id, and null would mean the material holds none. It
    // must still be the authored grey, which shows that the Dusk foam colour was not written.
    const eng::Material::Value* foam = sea->FindValue(eng::Shader::PropertyToID("_FoamColor"));
    ASSERT_NE(foam, nullptr);
    EXPECT_EQ((Color{foam->vector.x, foam->vector.y, foam->vector.z, foam->vector.w}), cAuthoredFoam);
    EXPECT_EQ(sea->GetColor("_WaterColor"), (Color{0.1f, 0.2f, 0.3f, 1}));
    EXPECT_EQ(sea->GetTexture("_ReflectiveColor"), Tex("W/2"));
}

// The sea mixes its ramp's two ends instead of fetching it: at every texel centre of the diagonal
// the mix must give the texel a bilinear fetch there would read. The game's ramps, a single
// colour, and a path naming nothing (the default white ramp).
TEST_F(LocationLookTest, TheSeaReadsItsRampFromTheEnds) {
    TerrainTextures::Register();
    eng::Resources::Register("W/one", std::make_shared<eng::Texture>(1, 1));
    // The four channels differ, so a swapped channel is caught. They are also whole steps of an
    // eight-bit channel (51, 102, 153 and 204 out of 255), so storing them in eight bits loses
    // nothing.
    eng::Resources::Load<eng::Texture>("W/one")->SetPixel(0, 0, {0.2f, 0.4f, 0.6f, 0.8f});
    std::vector<std::string> paths = {"W/one", "W/none"};
    for (int w = 0; w < static_cast<int>(WeatherTime::Last); ++w)
        paths.push_back(TerrainTextures::SeaRampPath(static_cast<WeatherTime>(w)));
    const auto channels = [](Color c) { return std::vector<float>{c.r, c.g, c.b, c.a}; };
    for (const std::string& path : paths) {
        eng::GameObject* seaObj = Object("Sea " + path);
        std::shared_ptr<eng::Material> m = OnRenderer(seaObj, "QVA Shaders/QVAWaterOpaque");
        auto* water = seaObj->AddComponent<WeatherTimeWater>();
        // The table has a single entry and Sunny is weather 0, so whatever the path, this one
        // entry is the one applied.
        water->pWeatherTimeTexturePaths = {path};
        water->SetWeatherTime(WeatherTime::Sunny);
        const std::shared_ptr<eng::Texture> ramp = eng::Resources::Load<eng::Texture>(path);
        // A path that names nothing counts as one texel, expected to be white. The ramp is taken
        // to be square, since texel i is read at (i, i).
        const int n = ramp ? ramp->Width() : 1;
        const eng::Vector4 map = m->GetVector("_RampTexels");
        for (int i = 0; i < n; ++i) {
            // The centre of texel i: with n = 4 and i = 1 this is 1.5 / 4 = 0.375. At a centre a
            // bilinear fetch returns exactly that texel, so GetPixel can serve as the expected
            // value.
            const float u = (static_cast<float>(i) + 0.5f) / static_cast<float>(n);
            // The material's vector holds a scale in x and an offset in y that turn the coordinate
            // into a mix share. The clamp keeps the end colours beyond the ends, where the mix
            // would otherwise run past them.
            const float g = std::clamp(u * map.x + map.y, 0.0f, 1.0f);
            const std::vector<float> near = channels(m->GetColor("_RampNear"));
            const std::vector<float> far = channels(m->GetColor("_RampFar"));
            const std::vector<float> want = channels(ramp ? ramp->GetPixel(i, i) : Color(1, 1, 1, 1));
            // The tolerance is just over one eight-bit step, so a value rounded to the
            // neighbouring level passes and a difference of two levels fails.
            for (int k = 0; k < 4; ++k)
                EXPECT_NEAR(near[k] + (far[k] - near[k]) * g, want[k], 1.01f / 255.0f)
                    << path << " texel " << i << " channel " << k;
        }
    }
}

TEST_F(LocationLookAppliersTest, AThreeChannelLandKeepsItsMissingChannelUnset) {
    WeatherTimeLand* applier = location->pTerrainLand.Get();
    // The same tables on a land material without "_Alpha": the others change, "_Alpha" is never set.
    eng::GameObject* beachObj = Object("Three", &location->GetTransform());
    std::shared_ptr<eng::Material> m = OnRenderer(beachObj, "QVA Shaders/QVALand3");
    auto* own = beachObj->AddComponent<WeatherTimeLand>();
    own->pWeatherTimeRedTexturePaths = applier->pWeatherTimeRedTexturePaths;
    own->pWeatherTimeAlphaTexturePaths = applier->pWeatherTimeAlphaTexturePaths;
    // Called on this applier alone, not through the location, so only the three-channel material
    // changes. Its green and blue tables stay empty.
    own->SetWeatherTime(WeatherTime::Dusk);
    EXPECT_EQ(m->GetTexture("_Red"), Tex("L/r2"));
    // GetTexture could not tell an unset property from one set to null, so the test looks for a
    // stored value and expects none.
    EXPECT_EQ(m->FindValue(eng::Shader::PropertyToID("_Alpha")), nullptr);
}

TEST_F(LocationLookAppliersTest, AWeatherOutsideTheTablesAtEitherEndLeavesTheLookAsAuthored) {
    // One value below the first weather, the first value past the last, and one far beyond. The
    // same objects serve all three, so a change made by one would still be there to fail the next.
    for (int w : {-1, 5, 1000}) {
        location->SetWeatherTime(static_cast<WeatherTime>(w));
        // Red was never authored, so null here means that nothing was written, unlike the blue
        // channel at Dusk, which a path naming nothing clears.
        EXPECT_EQ(land->GetTexture("_Red"), nullptr) << w;
        EXPECT_EQ(land->GetTexture("_Green"), Tex("L/authoredGreen")) << w;
        EXPECT_EQ(sky->MainTexture(), nullptr) << w;
        EXPECT_LT(Quaternion::Angle(location->pTerrainSky->GetTransform().LocalRotation(),
                                    Quaternion::Euler(-90.0f, 0.0f, 0.0f)),
                  0.01f)
            << w;
        EXPECT_EQ(sea->GetColor("_FoamColor"), cAuthoredFoam) << w;
        EXPECT_EQ(light->GetColor(), cAuthoredLight) << w;
    }
}

TEST_F(LocationLookTest, APalmBatchShowsLevelOneInsideTheDetailDistanceAndTwoFromItOn) {
    eng::Templates::Register(cTestLocation, [](eng::Scene& scene, eng::Transform* parent) {
        eng::GameObject* root = scene.CreateObject("Location", parent);
        auto* location = root->AddComponent<LocationManager>();
        eng::GameObject* group = scene.CreateObject("Palms", &root->GetTransform());
        // With the palms at x = 10 and the camera on the same axis, the distance is |x - 10|.
        group->GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
        auto* palms = group->AddComponent<TreeBatchGroup>();
        palms->pCombindPrefab = cMergedTemplate;
        location->pTreeBatches.emplace_back(palms);
        return root;
    });
    auto* location = eng::Templates::Instantiate(*mScene, cTestLocation)->GetComponent<LocationManager>();
    TreeBatchGroup* palms = location->pTreeBatches[0].Get();
    // The cases below are worked out from this default, so it is checked first: a changed default
    // then fails here by name and not only as wrong levels.
    EXPECT_FLOAT_EQ(location->pLODDistance1, 25.0f);
    struct Case {
        float x;
        int level;
    } cases[] = {{35.0f, 2}, {34.9f, 1}, {10.0f, 1}, {-15.0f, 2}, {200.0f, 2}};
    // The distances are 25, 24.9, 0, 25 and 190 m. Exactly 25 already gives level 2, on either
    // side of the palms, and even a camera among them gets level 1, not 0. The order also makes
    // one batch switch down and back up.
    for (const Case& c : cases) {
        location->SetLODLevelForCameraPosition({c.x, 0.0f, 0.0f});
        EXPECT_EQ(palms->CurrentLOD(), c.level) << c.x;
    }
}

}  // namespace
