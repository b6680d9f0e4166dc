// The world of a free ride in one road, headless, driven only by scripted touches and tilt: FREE
// RIDE from the home page with free riding unlocked, play, a touch skipping the fly-ins, LeMorne in
// the session's weather, the palm detail following the camera (far all ride, then the paused
// replay's camera carried up to the palms and back), spray only while planing, the kite steered into
// the sea and the rider reset behind the fade, then the pause menu's replay rebuilding the spray as
// it plays.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <set>

#include "engine/math/Color.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Material.h"
#include "engine/render/RendererComponent.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "game/Cameras/FollowCam.h"
#include "game/Effects/BoardEffectsManager.h"
#include "game/Terrain/LocationManager.h"
#include "game/Terrain/TreeBatchGroup.h"
#include "game/Terrain/WeatherTimeWater.h"
#include "game/UI/Panel_FadeOutIn.h"
#include "support/TiltRideFixture.h"

namespace flowtest {
namespace {

class WorldLook : public TiltRideFixture {
protected:
    void TearDown() override {
        KiteSurfManager::KitesurfManagerReset.Remove(this);
        TiltRideFixture::TearDown();
    }
    eng::ParticleSystem* Spray() const {
        return Coordinator()->pBoardEffectsManager->pBoardSprayManager->pEmitter1->ParticleSystem();
    }
    LocationManager* Location() const { return Terrain()->GetLocationManager(); }
    // Checks this frame's palm detail against the follow camera: level 1 nearer than the location's
    // detail distance, else 2.
    void CheckPalmDetail() {
        const eng::Vector3 camera = harness->FindObjectOfType<FollowCam>()->GetTransform().Position();
        for (const eng::Ref<TreeBatchGroup>& palms : Location()->pTreeBatches) {
            const float d = eng::Vector3::Distance(camera, palms->GetTransform().Position());
            const int want = d < Location()->pLODDistance1 ? 1 : 2;
            nearest = std::min(nearest, d);
            levelsSeen.insert(palms->CurrentLOD());
            if (palms->CurrentLOD() != want) ++wrongDetail;
        }
    }
    void FlyChecked() {
        Fly();
        CheckPalmDetail();
    }

    float nearest = FLT_MAX;  // m, the closest the camera came to a palm batch
    std::set<int> levelsSeen;
    int wrongDetail = 0;  // batch frames whose level disagreed with the camera's distance
};

TEST_F(WorldLook, FreeRideAtLeMorneInItsLookWithPalmDetailSprayKiteDownAndReplay) {
    Boot();
    ToMenus();
    // A profile past the direction-change lesson, which unlocks free riding.
    Pallix::instance()->OnTutorialFinishedInSuccess(TutorialType::ChangeDirection);
    ASSERT_TRUE(Pallix::instance()->FeatureUnlocked(UnlockType::Freeride));
    harness->StepSeconds(0.6f);  // the loading screen's halves slide away

    // --- FREE RIDE, through the pages, play; a touch skips the fly-ins. ---
    ASSERT_NO_FATAL_FAILURE(TapFreeRidePages());
    ASSERT_NO_FATAL_FAILURE(TapPlayOnceLoaded());
    for (int i = 0; i < 30; ++i) {
        harness->Step();
        CheckPalmDetail();
    }
    EXPECT_EQ(Terrain()->FlyInIndex(), 1);
    Touch();
    EXPECT_EQ(Terrain()->FlyInIndex(), 3);  // on to the last, which plays out into the ride
    ASSERT_TRUE(StepUntilState(GameState::InGame, 400));

    // --- LeMorne in the session's weather: the sea's colour is its table's entry for it. ---
    ASSERT_EQ(Terrain()->CurrentLocation(), ::Location::LeMorne);
    ASSERT_NE(Location(), nullptr);
    const WeatherTime weather = Settings().WeatherTime();
    EXPECT_EQ(Location()->CurrentWeatherTime(), weather);
    ASSERT_FALSE(Location()->pTerrainWater.empty());
    WeatherTimeWater* water = Location()->pTerrainWater.front().Get();
    const eng::Color want = water->pWeatherTimeWaterColors.at(static_cast<size_t>(weather));
    auto* sea = water->GetGameObject().GetComponent<eng::RendererComponent>();
    ASSERT_NE(sea, nullptr);
    const eng::Color got = sea->SharedMaterial()->GetColor("_WaterColor");
    EXPECT_FLOAT_EQ(got.r, want.r);
    EXPECT_FLOAT_EQ(got.g, want.g);
    EXPECT_FLOAT_EQ(got.b, want.b);
    ASSERT_EQ(Location()->pTreeBatches.size(), 3u);

    // --- Lying in the water before the water start: no spray at any frame. ---
    int wetFrames = 0, sprayWhileDown = 0;
    for (int i = 0; i < 20 * 60 && !Up(); ++i) {
        FlyChecked();
        if (!Newest() || !Newest()->CharacterData().RiderInWater()) continue;
        ++wetFrames;
        sprayWhileDown = std::max(sprayWhileDown, Spray()->ParticleCount());
    }
    ASSERT_TRUE(Up()) << "no water start";
    EXPECT_GT(wetFrames, 30) << "the rider never lay in the water";
    EXPECT_EQ(sprayWhileDown, 0);

    // --- Riding at speed: spray behind the board. ---
    int planingFrames = 0, sprayWhilePlaning = 0;
    for (int i = 0; i < 8 * 60; ++i) {
        FlyChecked();
        if (!Up() || Speed() < 0.6f) continue;
        ++planingFrames;
        sprayWhilePlaning = std::max(sprayWhilePlaning, Spray()->ParticleCount());
    }
    ASSERT_GT(planingFrames, 60) << "never at speed";
    EXPECT_GT(sprayWhilePlaning, 10);

    // --- The bar hard over: the kite into the sea, and the rider reset once the fade covers the view. ---
    bool resetCovered = false;
    int resets = 0;
    Panel_FadeOutIn* fader = InGameUI()->pScreenFader.Get();
    ASSERT_NE(fader, nullptr);
    auto* cover = fader->GetGameObject().GetComponent<eng::Image>();
    ASSERT_NE(cover, nullptr);
    KiteSurfManager::KitesurfManagerReset.Add(this, [&] {
        ++resets;
        resetCovered = fader->GetGameObject().IsActiveInHierarchy() && cover->Alpha() == 1.0f;
    });
    TiltFor(55.0f);
    ASSERT_TRUE(harness->StepUntil([&] { return Kite()->CollidingWithWater(); }, 6 * 60))
        << "the kite never went down";
    EXPECT_FALSE(fader->IsFading());
    for (int i = 0; i < 10 * 60 && resets == 0; ++i) {
        harness->Step();
        CheckPalmDetail();
    }
    EXPECT_EQ(resets, 1);
    EXPECT_TRUE(resetCovered) << "the rider was reset in view";
    EXPECT_EQ(Spray()->ParticleCount(), 0);  // a reset clears the spray
    EXPECT_EQ(wrongDetail, 0);

    // --- Pause, REPLAY: from the ride's first frame in the water without spray, played on to
    // planing frames where the spray is there again. ---
    TiltFor(0.0f);
    ASSERT_NO_FATAL_FAILURE(TapIntoReplay());
    const ReplayData* recording = Recorder()->AllReplayData();
    ASSERT_NE(recording, nullptr);
    EXPECT_EQ(Spray()->ParticleCount(), 0);

    // The ride's camera never came near the palms, which stand along the far beach. Held at the
    // replay's start, the camera taken up the beach and back: the nearest batch's detail follows it.
    EXPECT_GT(nearest, Location()->pLODDistance1);
    EXPECT_EQ(levelsSeen, std::set<int>{2});
    ASSERT_EQ(Recorder()->ReplayState(), ReplayStatus::Paused);
    eng::Transform& camera = harness->FindObjectOfType<FollowCam>()->GetTransform();
    const eng::Vector3 from = camera.Position();
    TreeBatchGroup* middle = Location()->pTreeBatches[1].Get();
    const eng::Vector3 palms = middle->GetTransform().Position();
    const eng::Vector3 toward = (from - palms).Normalized();
    for (const float d : {24.9f, 25.1f, 10.0f, 200.0f}) {
        camera.SetPosition(palms + toward * d);
        harness->Step();
        EXPECT_EQ(middle->CurrentLOD(), d < 25.0f ? 1 : 2) << d << " m";
    }
    camera.SetPosition(from);

    harness->Step(30);  // the replay controls slide in
    Tap("PlayPauseButton");
    ASSERT_EQ(Recorder()->ReplayState(), ReplayStatus::Playing);
    const float start = Recorder()->ReplayStartTime();
    int replayPlaning = 0, replaySpray = 0;
    for (int i = 0; i < 40 * 60 && Recorder()->ReplayState() == ReplayStatus::Playing; ++i) {
        harness->Step();
        bool last = false;
        const ReplayFrameData* shown =
            recording->GetFrameForTime(Recorder()->ReplayCurrentTime() - start, last);
        if (!shown || shown->CharacterData().BoardSpeedNormalised() < 0.6f) continue;
        ++replayPlaning;
        replaySpray = std::max(replaySpray, Spray()->ParticleCount());
    }
    EXPECT_GT(replayPlaning, 60) << "the replay never showed the planing";
    EXPECT_GT(replaySpray, 10);
}

}  // namespace
}  // namespace flowtest
