// Loading a kite for the session: the kite lists from content, the model sized for the wind, the
// tuning from the kite's ratings and the wind's ranges, and every bad id, table or wind speed falling
// back to something that flies (the first kite, the trainer's tuning).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/resources/Resources.h"
#include "game/Core/Pallix.h"
#include "game/UI/EquipmentLoader.h"
#include "tests/game/KiteSurf/Kite/KiteFixture.h"
#include "tests/support/TempTree.h"

namespace kitetest {
namespace {

// A rig made from the template with the shipped content, before any kite is loaded.
class KiteLoading : public ::testing::Test {
protected:
    // Templates must be registered before Instantiate can build the rig from cKiteRigPath.
    // NumberKites then gives the kites their ids by list position, which
    // KitesAreNumberedInListOrder checks. No kite is loaded here, so a test that needs the model
    // calls Initialise itself.
    KiteLoading() {
        eng::Resources::SetContentRoot("");
        RegisterKiteTemplates();
        kite = eng::Templates::Instantiate(scene, cKiteRigPath)->GetComponent<KiteManager>();
        kite->NumberKites();
    }
    // The tuning fields as one comparable list.
    static std::vector<float> Tuning(const KiteManager& k) {
        // Lists are compared with exact float equality, so a matching tuning must be the same
        // values, not merely close ones. A tuning field left out here goes unchecked in every test
        // that compares through this list.
        return {k.mDriveSpeedMin,
                k.mDriveSpeedMax,
                k.mAngularAcceleration,
                k.mAngularVelocityMin,
                k.mAngularVelocityMax,
                k.mMaxDriveOverspeedPercOnBoard,
                k.mMaxAngularOverspeedPercOnBoard,
                k.mMaxDriveOverspeedPercInAir,
                k.mMaxAngularOverspeedPercInAir,
                k.mMaxSteeringAcceleration,
                k.mMaxSteeringVelocity,
                k.mMaxWindowInfluenceAngle};
    }
    // Takes the expected values from SetTrainerKiteParameters instead of repeating them as
    // numbers. A second KiteManager is used because calling it on `kite` would overwrite the very
    // tuning under test.
    std::vector<float> TrainerTuning() {
        KiteManager& other = *scene.CreateObject("other")->AddComponent<KiteManager>();
        other.SetTrainerKiteParameters();
        return Tuning(other);
    }
    // Reads the x scale alone, and dereferences the model, so a kite has to be loaded first.
    float ModelScale() const { return kite->KiteModel()->GetTransform().LocalScale().x; }

    eng::Scene scene;
    KiteManager* kite = nullptr;
    // As a member this exists before the constructor body runs, so messages from building the rig
    // are captured too. Tests that look for one case's message call Clear first.
    eng::LogCapture log;
};

TEST_F(KiteLoading, ShippedListsAreUsable) {
    const auto kites = LoadKites();
    ASSERT_GE(kites.size(), 4u);
    // The first record is the school-only trainer and the fallback for bad ids, which is why the
    // loops over real kites start at 1.
    EXPECT_TRUE(kites[0].KiteSchoolOnly());
    int offered = 0;
    for (size_t i = 1; i < kites.size(); ++i) {
        offered += kites[i].KiteSchoolOnly() ? 0 : 1;
        EXPECT_TRUE(eng::Templates::Has(kites[i].ModelFilePath())) << kites[i].Name();
        EXPECT_TRUE(kites[i].IsKite());
        // Each pair of real kites is compared once. Two kites may share one or two of these
        // ratings; only a match in all three fails.
        for (size_t j = 1; j < i; ++j)
            EXPECT_FALSE(kites[i].Drive() == kites[j].Drive() &&
                         kites[i].TurnSpeed() == kites[j].TurnSpeed() && kites[i].Boost() == kites[j].Boost())
                << "kites " << i << " and " << j << " rate alike";
    }
    EXPECT_GE(offered, 3);
    EXPECT_GE(LoadBoards().size(), 3u);
    EXPECT_FALSE(LoadRiders().empty());
    EXPECT_FALSE(LoadHarnesses().empty());
    // One entry per wind speed, in the order 16, 24, 32 knots; the tests below index the table
    // with 0 for kt16 and 1 for kt24.
    EXPECT_EQ(LoadKiteSizeScalars(cKiteSizeScalarsPath).size(), 3u);
    for (const auto& entry : LoadKiteSizeScalars(cKiteSizeScalarsPath)) EXPECT_TRUE(entry.IsValid());
    EXPECT_FALSE(log.Contains("", eng::LogLevel::Error));
}

TEST_F(KiteLoading, KitesAreNumberedInListOrder) {
    for (size_t i = 0; i < kite->KiteList().size(); ++i)
        EXPECT_EQ(kite->KiteList()[i].ID(), static_cast<int>(i));
}

TEST_F(KiteLoading, TrainerKiteFliesTheSameInEveryWind) {
    kite->Initialise(0, WindSpeed::kt32);
    // Model size follows the wind even for the trainer: 0.882 is also what kite 3 gets at 32 knots
    // in SecondInitialiseKeepsTheLoadedKite. The tuning, by contrast, stays fixed.
    EXPECT_NEAR(ModelScale(), 0.882f, 1e-3f);
    EXPECT_EQ(Tuning(*kite), TrainerTuning());
    // The trainer's texture path ends at the colour number, without the wind-dependent part that
    // real kites append.
    EXPECT_EQ(kite->KiteTexturePath(0, 0, WindSpeed::kt32), "Kites/Textures/Trainer_0");
    EXPECT_EQ(kite->mLineLength, kite->KiteList()[0].LineLength());
    EXPECT_EQ(kite->mBoostStat, kite->KiteList()[0].Boost());
}

TEST_F(KiteLoading, RealKiteTakesTheWindsRanges) {
    kite->Initialise(2, WindSpeed::kt16);
    EXPECT_NEAR(ModelScale(), 1.106f, 1e-3f);
    const KiteSettings& k = kite->KiteList()[2];
    // ScaledValue places a rating from 0 to 1 within the range held by the wind's entry. Each
    // range has its own rating: Drive for top drive speed, Response for angular acceleration,
    // Kiteloop for overspeed in the air. The window angle is taken from the entry unscaled.
    const KiteSizeScalars& s = kite->pKiteSizeScalars[0];
    EXPECT_FLOAT_EQ(kite->mDriveSpeedMax, s.maxDriveSpeed.ScaledValue(k.Drive()));
    EXPECT_FLOAT_EQ(kite->mAngularAcceleration, s.angularAcceleration.ScaledValue(k.Response()));
    EXPECT_FLOAT_EQ(kite->mMaxAngularOverspeedPercInAir, s.angularOverspeedInAir.ScaledValue(k.Kiteloop()));
    EXPECT_EQ(kite->mMaxWindowInfluenceAngle, s.windowInfluenceAngle);
    EXPECT_EQ(kite->mHangtimeStat, k.Hangtime());
    const std::string path = kite->KiteTexturePath(2, 1, WindSpeed::kt16);
    // The suffix is the colour id, an underscore and a number chosen by the wind: colour 1 at 16
    // knots gives "1_12", colour 0 at 24 knots gives "0_9".
    EXPECT_EQ(path, k.TextureFilePath() + "1_12");
    EXPECT_EQ(kite->KiteTexturePath(1, 0, WindSpeed::kt24), kite->KiteList()[1].TextureFilePath() + "0_9");
    EXPECT_EQ(kite->GetBarModelPathForKite(2), k.BarModelFilePath());
}

TEST_F(KiteLoading, HalfRatingGivesTheMiddleOfEachRange) {
    // The rating is changed in the list before the calculation reads it. At 0.5 a range of 10 to
    // 20 would give 15, and one Drive rating sets both the minimum and maximum drive speed.
    kite->pKites[1].pDrive = 0.5f;
    kite->CalculateKiteParameters(1, WindSpeed::kt24);
    const KiteSizeScalars& s = kite->pKiteSizeScalars[1];
    EXPECT_FLOAT_EQ(kite->mDriveSpeedMin, (s.minDriveSpeed.min + s.minDriveSpeed.max) / 2.0f);
    EXPECT_FLOAT_EQ(kite->mDriveSpeedMax, (s.maxDriveSpeed.min + s.maxDriveSpeed.max) / 2.0f);
}

TEST_F(KiteLoading, TuningErrorsFallBackToTheTrainersValues) {
    // Each broken entry is a copy of a shipped one with a single field changed, so a rejection can
    // only be due to that field.
    KiteSizeScalars bad = kite->pKiteSizeScalars[1];
    bad.maxDriveSpeed = {0.0f, 0.0f};  // would make the top air speed 0
    KiteSizeScalars huge = kite->pKiteSizeScalars[1];
    huge.minAngularVelocity = {9.2e18f, 9.2e18f};  // finite and positive, but no kite turns so
    KiteSizeScalars wide = kite->pKiteSizeScalars[1];
    wide.windowInfluenceAngle = 400.0f;  // degrees: past the whole window
    // Tables are held by value, so the cases keep the shipped entries after the loop starts
    // replacing the kite's table. Each broken entry sits at the index its wind selects. The
    // two-entry table is rejected even at kt16, whose entry is present, because the table size
    // itself must match the wind options.
    const struct {
        const char* what;
        std::vector<KiteSizeScalars> table;
        WindSpeed wind;
        const char* logged;
    } cases[] = {
        {"two entries",
         {kite->pKiteSizeScalars[0], kite->pKiteSizeScalars[1]},
         WindSpeed::kt16,
         "Kite Size Scalars does not match Wind Speed Options"},
        {"no table", {}, WindSpeed::kt24, "Kite Size Scalars does not match Wind Speed Options"},
        {"wind beyond the table", kite->pKiteSizeScalars, WindSpeed::Last, "Invalid wind speed"},
        {"negative wind", kite->pKiteSizeScalars, static_cast<WindSpeed>(-1), "Invalid wind speed"},
        {"entry that stops the kite",
         {kite->pKiteSizeScalars[0], bad, kite->pKiteSizeScalars[2]},
         WindSpeed::kt24,
         "Kite Size Scalars entry is invalid"},
        {"entry that spins the kite at 9.2e18 degrees a second",
         {kite->pKiteSizeScalars[0], huge, kite->pKiteSizeScalars[2]},
         WindSpeed::kt24,
         "Kite Size Scalars entry is invalid"},
        {"entry whose edge reaches past the window",
         {kite->pKiteSizeScalars[0], kite->pKiteSizeScalars[1], wide},
         WindSpeed::kt32,
         "Kite Size Scalars entry is invalid"},
    };
    const std::vector<float> trainer = TrainerTuning();
    for (const auto& c : cases) {
        log.Clear();
        kite->pKiteSizeScalars = c.table;
        // After the first case the fields already hold the trainer's values, so a fallback that
        // wrote nothing would pass. Zeroing one compared field makes each case prove that the
        // tuning was written again.
        kite->mDriveSpeedMax = 0.0f;  // as a first session would have it
        kite->CalculateKiteParameters(3, c.wind);
        EXPECT_TRUE(log.Contains(c.logged, eng::LogLevel::Error)) << c.what;
        EXPECT_EQ(Tuning(*kite), trainer) << c.what;
        EXPECT_GT(kite->CalculateMaxAirSpeed(), 0.0f) << c.what;
        EXPECT_EQ(kite->mBoostStat, kite->KiteList()[3].Boost()) << c.what;  // the kite's own ratings stay
    }
}

TEST_F(KiteLoading, OutOfRangeColourIdsUseTheFirstColour) {
    struct Case {
        int kite, colour;
        const char* suffix;  // of the texture path, 16 kt
        bool logged;
    };
    // Read from the content so that the first invalid id moves with the list: with three colours,
    // 2 is the last valid id and 3 falls back to 0.
    const int colours = static_cast<int>(kite->KiteList()[2].ColorVariants().size());
    ASSERT_GE(colours, 2);
    const Case cases[] = {
        {2, 1, "1_12", false},      {2, colours - 1, nullptr, false},
        {2, colours, "0_12", true}, {2, -1, "0_12", true},
        {0, 0, "0", false},  // the trainer: one colour
        {0, 3, "0", true},
    };
    for (const Case& c : cases) {
        log.Clear();
        const std::string path = kite->KiteTexturePath(c.kite, c.colour, WindSpeed::kt16);
        const std::string base = kite->KiteList()[static_cast<size_t>(c.kite)].TextureFilePath();
        // A null suffix stands for a valid colour that keeps its own number, for example "2_12"
        // when the last id is 2.
        const std::string suffix = c.suffix ? c.suffix : std::to_string(c.colour) + "_12";
        EXPECT_EQ(path, base + suffix) << c.kite << " " << c.colour;
        // Checked both ways: a bad id must log the error, and a valid one must not.
        EXPECT_EQ(log.Contains("Kite colour id out of range - using the first colour", eng::LogLevel::Error),
                  c.logged)
            << c.kite << " " << c.colour;
    }
}

TEST_F(KiteLoading, OutOfRangeIdsUseTheFirstKite) {
    // Id 4 is the first past the end only while the rig has exactly four kites. A fifth shipped
    // kite would make it valid, and this list would have to change.
    for (const int id : {-1, 4, 99}) {
        log.Clear();
        EXPECT_EQ(kite->ValidKiteID(id), 0) << id;
        EXPECT_TRUE(log.Contains("Kite id out of range - using the first kite", eng::LogLevel::Error)) << id;
        EXPECT_EQ(kite->GetBarModelPathForKite(id), kite->KiteList()[0].BarModelFilePath());
    }
    // The fallback also covers loading: id 42 loads kite 0, hence the trainer's tuning despite the
    // valid wind.
    kite->Initialise(42, WindSpeed::kt24);
    ASSERT_TRUE(kite->HasKiteModel());
    EXPECT_EQ(Tuning(*kite), TrainerTuning());

    // No kites authored at all: the built-in trainer record still flies.
    KiteManager* bare = nullptr;
    {
        eng::GameObject* rig = scene.CreateObject("bare");
        bare = rig->AddComponent<KiteManager>();
        // This manager is not made from the template, so its lines root is assigned by hand before
        // Initialise.
        bare->pLinesRoot = scene.CreateObject("lines", &rig->GetTransform());
    }
    bare->Initialise(3, WindSpeed::kt16);
    EXPECT_TRUE(bare->HasKiteModel());
    EXPECT_GT(bare->CalculateMaxAirSpeed(), 0.0f);
}

TEST_F(KiteLoading, SecondInitialiseKeepsTheLoadedKite) {
    kite->Initialise(1, WindSpeed::kt24);
    const float drive = kite->mDriveSpeedMax;
    // Both the kite and the wind differ from the first call, so an overwrite would show in the
    // drive speed. Cleanup has to come between two loads for the second to take effect.
    kite->Initialise(3, WindSpeed::kt32);
    EXPECT_TRUE(
        log.Contains("A kite is already loaded - probably it hasn't been destroyed after the last session"));
    EXPECT_EQ(kite->mDriveSpeedMax, drive);
    kite->Cleanup();
    EXPECT_FALSE(kite->HasKiteModel());
    kite->Initialise(3, WindSpeed::kt32);
    EXPECT_TRUE(kite->HasKiteModel());
    EXPECT_NEAR(ModelScale(), 0.882f, 1e-3f);
}

TEST_F(KiteLoading, SharedMaterialSkipsTheShadowMesh) {
    // The built-in shaders are registered before Material::Create asks for one by name.
    eng::RegisterBuiltinShaders();
    kite->Initialise(1, WindSpeed::kt24);
    const auto renderers = kite->KiteModel()->GetComponentsInChildren<eng::MeshRenderer>(true);
    ASSERT_GE(renderers.size(), 2u);
    // Pins the renderer order that the index checks below rely on: the shadow mesh first, then the
    // one mesh expected to receive the material.
    ASSERT_EQ(renderers[0]->GetGameObject().Name(), "shadowDummy");
    auto material = eng::Material::Create("QVA Shaders/QVADiffuse");
    kite->ApplySharedMaterial(1, material);
    EXPECT_EQ(renderers[0]->SharedMaterial(), nullptr);
    EXPECT_EQ(renderers[1]->SharedMaterial(), material);
    for (size_t i = 2; i < renderers.size(); ++i) EXPECT_EQ(renderers[i]->SharedMaterial(), nullptr);
}

TEST_F(KiteLoading, SessionWindComesFromTheProfile) {
    // The profile is a singleton shared between tests, so it is reset before use and again at the
    // end to keep the 16 knot setting from leaking out. Initialise without a wind argument reads
    // that setting; 1.106 is the 16 knot model scale.
    Pallix::ResetSingletonForNewRun();
    Pallix::instance()->GameSettings()->SetWindSpeed(WindSpeed::kt16);
    kite->Initialise(1);
    EXPECT_NEAR(ModelScale(), 1.106f, 1e-3f);
    Pallix::ResetSingletonForNewRun();
}

TEST(EquipmentLoader, BadValuesAreLoggedAndReplaced) {
    test::TempTree content;
    // Bad fields are replaced one by one and the record is kept. Line length 0 becomes 20, ratings
    // 1.7 and -2 are clamped to 1 and 0, the five-digit colour is dropped, the unknown brand
    // becomes Test, and the text given for a turn speed yields 0.5.
    content.Write("Equipment/Kites.json", R"({"records": [
        {"pName": "A", "pLineLength": 0, "pDrive": 1.7, "pBoost": -2, "pColorVariants": ["#12345", "#102030"],
         "pBrand": "Nobody"},
        {"pName": "B", "pLineLength": 25, "pTurnSpeed": "fast"}
    ]})");
    content.Write("Equipment/Boards.json", R"({"records": [{"pName": "C", "pPop": 3}]})");
    eng::Resources::SetContentRoot(content.Path());
    eng::LogCapture log;
    const auto kites = LoadKites();
    ASSERT_EQ(kites.size(), 2u);
    EXPECT_EQ(kites[0].LineLength(), 20.0f);
    EXPECT_EQ(kites[0].Drive(), 1.0f);
    EXPECT_EQ(kites[0].Boost(), 0.0f);
    ASSERT_EQ(kites[0].ColorVariants().size(), 1u);
    // The surviving colour is "#102030"; its red byte is hex 10, so 16 / 255, about 0.063.
    EXPECT_NEAR(kites[0].ColorVariants()[0].r, 16.0f / 255.0f, 1e-6f);
    EXPECT_EQ(kites[0].pBrand, Brand::Test);
    EXPECT_EQ(kites[1].LineLength(), 25.0f);
    EXPECT_EQ(kites[1].TurnSpeed(), 0.5f);
    EXPECT_EQ(LoadBoards()[0].Pop(), 1.0f);
    EXPECT_TRUE(log.Contains("Kite line length out of range - using 20 m"));
    EXPECT_TRUE(log.Contains("Equipment rating outside 0 to 1 - clamped"));
    EXPECT_TRUE(log.Contains("Equipment colour is not #RRGGBB - skipped"));
    // A missing list is empty, logged.
    EXPECT_TRUE(LoadRiders().empty());
    EXPECT_TRUE(LoadKiteSizeScalars("Tuning/Nothing").empty());
    // The content root is global state, so it is put back to the value the KiteLoading fixture
    // uses before the temporary tree goes away.
    eng::Resources::SetContentRoot("");
}

TEST(EquipmentLoader, IndexOnlyWithinTheList) {
    // With three items, ids 0 to 2 pass through, while 3 and -1 give 0 and a log entry. An empty
    // list has no first item to fall back to, so even id 0 gives -1, which a caller must not use
    // as an index.
    const struct {
        int count, id, expected;
        bool logged;
    } cases[] = {{3, 0, 0, false}, {3, 2, 2, false}, {3, 3, 0, true}, {3, -1, 0, true}, {0, 0, -1, true}};
    for (const auto& c : cases) {
        eng::LogCapture log;
        EXPECT_EQ(EquipmentIndex(c.count, c.id, "Board id out of range"), c.expected)
            << c.count << " " << c.id;
        EXPECT_EQ(log.Contains("Board id out of range"), c.logged);
    }
    KiteSettings k;
    // An enum value without a brand must still give a printable name.
    k.pBrand = static_cast<Brand>(9);
    EXPECT_EQ(k.BrandName(), "Unknown");
    k.pBrand = Brand::Skua;
    EXPECT_EQ(k.BrandName(), "Skua");
}

}  // namespace
}  // namespace kitetest
