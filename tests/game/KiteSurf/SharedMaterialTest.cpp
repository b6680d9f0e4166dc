// The shared equipment atlas and the rider model's session life: each source in its region, the
// rest as created, clipping at the edge, one model per session and none after the clean-up.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Templates.h"
#include "game/KiteSurf/Character/CharacterManager.h"
#include "game/KiteSurf/Character/EquipmentModels.h"
#include "game/KiteSurf/Character/RiderModel.h"
#include "game/KiteSurf/Kite/KiteManager.h"
#include "game/KiteSurf/Kite/KiteTemplates.h"
#include "game/KiteSurf/KiteSurfManager.h"
#include "game/Types/GameParameters.h"
#include "tools/ridebot/RideRig.h"

namespace {

// A colour as an RGBA8 texture stores it.
eng::Color Uniform(float r) {
    // Writing and reading back gives the expected colour the same eight-bit rounding as the atlas,
    // so the tests can compare with EXPECT_EQ. A red of 0.1 is 25.5 steps of 1/255, which a byte
    // can't hold exactly.
    eng::Texture one(1, 1);
    one.SetPixel(0, 0, {r, 0.5f, 1.0f - r, 1.0f});
    return one.GetPixel(0, 0);
}

// Shared ownership lets the result go to the resource registry. Where a test dereferences the
// returned temporary instead, the texture lives until that paste call has finished.
std::shared_ptr<eng::Texture> Filled(int w, int h, eng::Color c) {
    auto t = std::make_shared<eng::Texture>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) t->SetPixel(x, y, c);
    return t;
}

// Every pixel of the region equal to `c` (checked at its corners and middle).
void ExpectRegion(const eng::Texture& atlas, AtlasRegion r, eng::Color c, const char* name) {
    // The far edges are exclusive, hence the - 1: a region 256 wide starting at x 256 is sampled
    // at 256, 384 and 511. Sampling the extremes catches a source pasted one pixel off or too
    // small.
    const int xs[] = {r.x, r.x + r.width / 2, r.x + r.width - 1};
    const int ys[] = {r.y, r.y + r.height / 2, r.y + r.height - 1};
    for (int x : xs)
        for (int y : ys) EXPECT_EQ(atlas.GetPixel(x, y), c) << name << " at " << x << "," << y;
}

// The whole path from registered sources to the material on the model. Sources, paths and names
// are parallel arrays, so index i must mean the same piece of equipment in all three.
TEST(SharedMaterial, EachSourceFillsItsRegion) {
    // Sources of distinct colours under the paths the ride's settings name (the rig rides the default
    // settings' colour, rider and harness).
    ridebot::RideRig rig;
    struct Source {
        AtlasRegion region;
        eng::Color colour;
    };
    KiteSurfManager& coordinator = rig.Coordinator();
    CharacterManager& rider = rig.RiderManager();
    // The kite's path also depends on the session's wind speed, so it is asked of the rig rather
    // than written out. A source registered under another path would not be the one the atlas is
    // built from.
    const std::string kitePath = rig.Kite().KiteTexturePath(1, 0, rig.Kite().SessionWindSpeed());
    // Red rises by 0.2 from one source to the next while blue falls, so two swapped regions fail
    // the comparison.
    const Source sources[] = {{cKiteRegion, Uniform(0.1f)},
                              {cBarRegion, Uniform(0.3f)},
                              {cBoardRegion, Uniform(0.5f)},
                              {cRiderRegion, Uniform(0.7f)},
                              {cHarnessRegion, Uniform(0.9f)}};
    const std::string paths[] = {kitePath, coordinator.GetBarTexturePathForKite(1), rider.BoardTexturePath(0),
                                 rider.CharacterTexturePath(0), rider.HarnessTexturePath(0)};
    // Each source has exactly its region's size, so the paste has nothing to clip and no gap to
    // leave. Registration has to come before the material is created, as that call reads the
    // sources.
    for (int i = 0; i < 5; ++i)
        eng::Resources::Register<eng::Texture>(
            paths[i], Filled(sources[i].region.width, sources[i].region.height, sources[i].colour));
    // Kite 1 matches the id used for the kite and bar paths above; the other ids stay at their
    // defaults, matching the zeros there.
    GameParameters ride;
    ride.SetKiteID(1);
    auto material = coordinator.CreateSharedKiteSurferMaterial(ride);
    ASSERT_TRUE(material);
    EXPECT_EQ(material->Name(), "SharedKitesurfer");
    EXPECT_EQ(material->GetShader()->Name(), "QVA Shaders/QVADiffuse");
    auto atlas = material->GetTexture("_MainTexture");
    ASSERT_TRUE(atlas);
    ASSERT_EQ(atlas->Width(), 512);
    ASSERT_EQ(atlas->Height(), 512);
    const char* names[] = {"kite", "bar", "board", "rider", "harness"};
    for (int i = 0; i < 5; ++i) ExpectRegion(*atlas, sources[i].region, sources[i].colour, names[i]);
    // Pasted sources are released.
    for (const std::string& p : paths) EXPECT_FALSE(eng::Resources::IsRegistered(p)) << p;
    // The rider model's parts draw with it.
    eng::GameObject* model = rider.RiderModelObject();
    ASSERT_TRUE(model);
    // Pointers are compared, not contents: a renderer holding an identical copy of the material
    // would fail.
    for (eng::MeshRenderer* r : model->GetComponentsInChildren<eng::MeshRenderer>(true))
        EXPECT_EQ(r->SharedMaterial().get(), material.get());
}

TEST(SharedMaterial, MissingSourcesKeepTheCreationColourAndBigOnesAreClipped) {
    eng::Texture atlas(cAtlasSize, cAtlasSize);
    // Read from the fresh atlas, so the test doesn't depend on which colour a new texture starts
    // with.
    const eng::Color blank = atlas.GetPixel(0, 0);
    const eng::Color red{1.0f, 0.0f, 0.0f, 1.0f};
    // A 300 x 300 source at the kite's origin runs past the right edge and the top.
    KiteSurfManager::PasteTextureIntoBase(atlas, cKiteRegion.x, cKiteRegion.y, *Filled(300, 300, red));
    // From origin (256, 128) the source would cover columns 256 to 555 and rows 128 to 427.
    // Columns stop at 511, the atlas's last, while row 427 is the source's own last row, so 428
    // below stays blank. The checks at 255 and 127 pin the left and lower edges.
    EXPECT_EQ(atlas.GetPixel(511, 427), red);
    EXPECT_EQ(atlas.GetPixel(256, 128), red);
    EXPECT_EQ(atlas.GetPixel(255, 128), blank);
    EXPECT_EQ(atlas.GetPixel(300, 127), blank);
    EXPECT_EQ(atlas.GetPixel(511, 428), blank);
    // Off the other edges too.
    KiteSurfManager::PasteTextureIntoBase(atlas, -10, -10, *Filled(20, 20, red));
    // Source pixels 0 to 9 fall outside on both axes; 10 to 19 land on atlas pixels 0 to 9, so (9,
    // 9) is the last one painted.
    EXPECT_EQ(atlas.GetPixel(9, 9), red);
    EXPECT_EQ(atlas.GetPixel(10, 10), blank);
    // Nothing overlaps the atlas here. There is no value to check: the call just has to return
    // without touching pixels outside it.
    KiteSurfManager::PasteTextureIntoBase(atlas, 600, 600, *Filled(20, 20, red));
}

// The paste takes an origin but no region limit, so a texture larger than its region would spill
// over its neighbours and a smaller one would leave the creation colour showing.
TEST(SharedMaterial, ShippedTexturesAreAtTheirRegionsSizes) {
    RegisterEquipmentModels();
    ridebot::RideRig rig;
    CharacterManager& rider = rig.RiderManager();
    RegisterEquipmentTextures();
    for (int id : {0, 1}) {
        auto tex = rider.LoadCharacterTexture(id);
        ASSERT_TRUE(tex);
        EXPECT_EQ(tex->Width(), cRiderRegion.width);
        EXPECT_EQ(tex->Height(), cRiderRegion.height);
    }
    // Equal sizes alone would also pass if both ids loaded the same picture; one differing pixel
    // shows that they don't.
    EXPECT_NE(rider.LoadCharacterTexture(0)->GetPixel(10, 10),
              rider.LoadCharacterTexture(1)->GetPixel(10, 10));
    auto board = rider.LoadBoardTexture(0);
    ASSERT_TRUE(board);
    EXPECT_EQ(board->Width(), cBoardRegion.width);
    EXPECT_EQ(board->Height(), cBoardRegion.height);
    auto kite = rig.Kite().LoadTexture(1, 0);
    ASSERT_TRUE(kite);
    EXPECT_EQ(kite->Height(), cKiteRegion.height);
}

TEST(SharedMaterial, SecondInitialiseLogsOnceAndKeepsOneModelCleanupRemovesIt) {
    ridebot::RideRig rig;
    CharacterManager& rider = rig.RiderManager();
    // Counts models in the hierarchy instead of asking the manager for its pointer, so a leftover
    // model it no longer refers to would still be found.
    auto countModels = [&] {
        return static_cast<int>(rider.GetGameObject().GetComponentsInChildren<RiderModel>(true).size());
    };
    // The rig's constructor has already initialised the rider, which makes the Initialise call
    // below the second one.
    ASSERT_EQ(countModels(), 1);
    eng::LogCapture log;
    const KiteSettings kite;
    rider.Initialise(kite, cTrainerBarModelPath, 0, 0, 0, false, true, {});
    EXPECT_EQ(log.Count("A character is already loaded"), 1);
    EXPECT_EQ(countModels(), 1);
    // The count is taken with no frame in between, so the model must be gone when Cleanup returns,
    // and the manager's pointer must be null rather than dangling. After that, Initialise has to
    // load a model again.
    rider.Cleanup();
    EXPECT_EQ(countModels(), 0);
    EXPECT_EQ(rider.RiderModelObject(), nullptr);
    rider.Initialise(kite, cTrainerBarModelPath, 0, 0, 0, false, true, {});
    EXPECT_EQ(countModels(), 1);
}

// The ids cover both sides of the range, 7 and 99 above it and -1 below. Comparing with the path
// of id 0 keeps the test independent of the actual file names.
TEST(SharedMaterial, OutOfRangeIdsLogAndUseTheFirstRecord) {
    ridebot::RideRig rig;
    CharacterManager& rider = rig.RiderManager();
    eng::LogCapture log;
    EXPECT_EQ(rider.CharacterTexturePath(7), rider.CharacterTexturePath(0));
    EXPECT_EQ(rider.HarnessTexturePath(-1), rider.HarnessTexturePath(0));
    EXPECT_EQ(rider.BoardTexturePath(99), rider.BoardTexturePath(0));
    EXPECT_TRUE(log.Contains("Character id out of range"));
    EXPECT_TRUE(log.Contains("Harness id out of range"));
    EXPECT_TRUE(log.Contains("Board id out of range"));
}

}  // namespace

namespace {

// Each kite model's canopy draws from the kite's region of the atlas and spans it, corner to corner.
TEST(SharedMaterial, EveryKiteCanopyAddressesTheKiteRegion) {
    ridebot::RideRig rig;  // registers the game's templates
    for (const char* path : {cTrainerKiteModelPath, cBowKiteModelPath, cCKiteModelPath}) {
        SCOPED_TRACE(path);
        eng::GameObject* kite = eng::Templates::Instantiate(rig.GetScene(), path);
        ASSERT_NE(kite, nullptr);
        eng::Transform* canopy = kite->GetTransform().Find("CanopyMesh");
        ASSERT_NE(canopy, nullptr);
        const eng::MeshFilter* filter = canopy->GetGameObject().GetComponent<eng::MeshFilter>();
        ASSERT_TRUE(filter && filter->SharedMesh());
        // The bounds start inverted, so the first vertex replaces all four. Scaling by the atlas
        // size turns UVs into pixels: a u of 0.5 becomes 256, the region's left edge.
        float minU = 1e9f, minV = 1e9f, maxU = -1e9f, maxV = -1e9f;
        for (eng::Vector2 uv : filter->SharedMesh()->UVs()) {
            minU = std::fmin(minU, uv.x * cAtlasSize);
            maxU = std::fmax(maxU, uv.x * cAtlasSize);
            minV = std::fmin(minV, uv.y * cAtlasSize);
            maxV = std::fmax(maxV, uv.y * cAtlasSize);
        }
        EXPECT_NEAR(minU, cKiteRegion.x, 1e-3f);
        // The upper bounds are the region's outer edge, x + width, and not its last pixel as in
        // ExpectRegion, because UVs address pixel borders.
        EXPECT_NEAR(maxU, cKiteRegion.x + cKiteRegion.width, 1e-3f);
        EXPECT_NEAR(minV, cKiteRegion.y, 1e-3f);
        EXPECT_NEAR(maxV, cKiteRegion.y + cKiteRegion.height, 1e-3f);
        // Removed at once, so that the kites don't pile up in the rig's scene over the loop.
        rig.GetScene().DestroyImmediate(kite);
    }
}

}  // namespace
