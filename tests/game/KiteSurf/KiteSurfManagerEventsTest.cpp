// The coordinator's session events and resets in the ride rig: the order the events come in and the
// state their listeners see, the riding-area bands, when a reset's fade starts, and the rider's
// in-water turn waiting for the board to stop.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Image.h"
#include "game/Controls/Panel_TrickSelection.h"
#include "game/KiteSurf/Board/BoardManager.h"
#include "game/KiteSurf/Character/CharacterManager.h"
#include "game/KiteSurf/Character/CharacterPhysics.h"
#include "game/KiteSurf/Kite/KiteManager.h"
#include "game/KiteSurf/KiteSurfManager.h"
#include "game/Terrain/KickerManager.h"
#include "game/Terrain/LocationManager.h"
#include "game/Terrain/LocationSettings.h"
#include "game/Terrain/TerrainBoundary.h"
#include "game/Terrain/TerrainManager.h"
#include "game/Types/GameParameters.h"
#include "game/UI/InGame/UIManager_InGame.h"
#include "game/UI/Panel_FadeOutIn.h"
#include "tools/ridebot/RideBot.h"
#include "tools/ridebot/RideRig.h"

namespace {

// Each session event as it is raised, with the action state its listener reads at that moment.
struct Heard {
    std::string event;
    ActionState state;
};

class EventLog {
public:
    explicit EventLog(const KiteSurfManager& coordinator) : mCoordinator(coordinator) {
        KiteSurfManager::KitesurfManagerReset.Add(this, [this] { Note("Reset"); });
        KiteSurfManager::LoadingForJump.Add(this, [this](float, bool) { Note("Loading"); });
        KiteSurfManager::LoadingForJumpFinished.Add(this, [this] { Note("LoadingFinished"); });
        KiteSurfManager::LoadingForJumpCancelled.Add(this, [this] { Note("LoadingCancelled"); });
        KiteSurfManager::JumpLandedInSuccess.Add(this, [this] { Note("Landed"); });
        KiteSurfManager::JumpLandedInWipeout.Add(this, [this] { Note("WipedOut"); });
        KiteSurfManager::ResettingCharacterPosition.Add(this, [this] { Note("Resetting"); });
        KiteSurfManager::CollidingWithTerrain.Add(this, [this] { Note("Colliding"); });
    }
    ~EventLog() {
        KiteSurfManager::KitesurfManagerReset.Remove(this);
        KiteSurfManager::LoadingForJump.Remove(this);
        KiteSurfManager::LoadingForJumpFinished.Remove(this);
        KiteSurfManager::LoadingForJumpCancelled.Remove(this);
        KiteSurfManager::JumpLandedInSuccess.Remove(this);
        KiteSurfManager::JumpLandedInWipeout.Remove(this);
        KiteSurfManager::ResettingCharacterPosition.Remove(this);
        KiteSurfManager::CollidingWithTerrain.Remove(this);
    }
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    std::vector<Heard> heard;
    int Count(const std::string& event) const {
        int n = 0;
        for (const Heard& h : heard) n += h.event == event ? 1 : 0;
        return n;
    }
    // Index of the first hearing of `event`, or -1.
    int First(const std::string& event) const {
        for (size_t i = 0; i < heard.size(); ++i)
            if (heard[i].event == event) return static_cast<int>(i);
        return -1;
    }

private:
    void Note(const char* event) { heard.push_back({event, mCoordinator.CurrentActionState()}); }
    const KiteSurfManager& mCoordinator;
};

// Rides with the scripted rider until `done` holds or `limit` steps have passed; true if it held.
template <class Done>
bool RideUntil(ridebot::RideRig& rig, ridebot::RideBot& bot, GameControlsData& controls, Done done,
               int limit = 3000) {
    for (int i = 0; i < limit; ++i) {
        if (done()) return true;
        bot.Update(rig, controls);
        rig.Step(controls);
    }
    return done();
}

TEST(KiteSurfManagerEvents, SessionStartRaisesResetOnceBeforeDefault) {
    ridebot::RideRig rig;
    KiteSurfManager& k = rig.Coordinator();
    k.Cleanup();
    EventLog log(k);
    k.Initialise({}, GameParameters(), false, RidingConditions{});
    ASSERT_EQ(log.Count("Reset"), 1);
    EXPECT_EQ(log.heard[static_cast<size_t>(log.First("Reset"))].state, ActionState::None);
    EXPECT_EQ(k.CurrentActionState(), ActionState::Default);
    EXPECT_EQ(k.PreviousActionState(), ActionState::None);
}

TEST(KiteSurfManagerEvents, EnterEventsAreHeardInTheStateBeingLeft) {
    struct Case {
        const char* name;
        void (*trigger)();
        const char* event;
    };
    const Case cases[] = {
        {"board on land", [] { BoardManager::BoardCollidedWithTerrain.Raise("Tag_TerrainLand"); },
         "Colliding"},
        {"kite down", [] { KiteManager::KiteCollidedWithTerrain.Raise(""); }, "Resetting"},
    };
    for (const Case& c : cases) {
        ridebot::RideRig rig;
        EventLog log(rig.Coordinator());
        c.trigger();
        ASSERT_EQ(log.Count(c.event), 1) << c.name;
        EXPECT_EQ(log.heard[static_cast<size_t>(log.First(c.event))].state, ActionState::Default) << c.name;
        EXPECT_NE(rig.Action(), ActionState::Default) << c.name;
    }
}

TEST(KiteSurfManagerEvents, TheTrickRoadIsHeardInOrder) {
    // Press at 10 s, hold 0.5 s, release: a load of 25 physics steps, then the pop and the flight.
    ridebot::RideOptions options;
    options.windSpeed = WindSpeed::kt24;
    ridebot::RideRig rig(options);
    ridebot::RidePlan plan;
    plan.popAt = 10.0f;
    plan.loadFor = 0.5f;
    ridebot::RideBot bot(plan);
    GameControlsData controls;
    EventLog log(rig.Coordinator());
    int loadSteps = 0;
    ASSERT_TRUE(RideUntil(rig, bot, controls, [&] {
        loadSteps += rig.Action() == ActionState::Load ? 1 : 0;
        return log.Count("Landed") > 0;
    }));

    // On the press, heard in Default; then once in every physics step spent loading, in Load.
    const int first = log.First("Loading");
    ASSERT_GE(first, 0);
    EXPECT_EQ(log.heard[static_cast<size_t>(first)].state, ActionState::Default);
    EXPECT_EQ(log.Count("Loading"), 1 + loadSteps);
    for (size_t i = static_cast<size_t>(first) + 1; i < log.heard.size(); ++i) {
        if (log.heard[i].event == "Loading") {
            EXPECT_EQ(log.heard[i].state, ActionState::Load);
        }
    }
    // The load ends (in Load) before the pop is prepared; the landing is heard still in the air.
    const int finished = log.First("LoadingFinished");
    ASSERT_GT(finished, first);
    EXPECT_EQ(log.heard[static_cast<size_t>(finished)].state, ActionState::Load);
    EXPECT_EQ(log.Count("LoadingCancelled"), 0);
    EXPECT_EQ(log.heard[static_cast<size_t>(log.First("Landed"))].state, ActionState::Jump);
    EXPECT_EQ(rig.Action(), ActionState::Default);
    EXPECT_EQ(rig.Coordinator().PreviousActionState(), ActionState::Jump);
}

// A pop with a trick that has no descriptor (the "any" and "none" values, ids past the list) is
// refused with a line and the ride stays loading, free to pop a real trick or cancel.
TEST(KiteSurfManagerEvents, APopWithATrickWithoutADescriptorIsRefused) {
    ridebot::RideOptions options;
    options.windSpeed = WindSpeed::kt24;
    ridebot::RideRig rig(options);
    ridebot::RideBot bot;
    GameControlsData controls;
    ASSERT_TRUE(RideUntil(rig, bot, controls,
                          [&] { return rig.GameTime() > 8.0f && rig.RiderManager().RiderIsUpOnBoard(); }));
    Panel_TrickSelection::RequestLoadForTrick.Raise();
    ASSERT_EQ(rig.Action(), ActionState::Load);
    for (const AirTrickType trick : {AirTrickType::ALL, AirTrickType::NONE, static_cast<AirTrickType>(10)}) {
        eng::LogCapture log;
        Panel_TrickSelection::RequestPopForTrick.Raise(trick);
        EXPECT_EQ(rig.Action(), ActionState::Load) << static_cast<int>(trick);
        EXPECT_TRUE(log.Contains("[ride] Pop refused - the trick has no descriptor", eng::LogLevel::Error))
            << static_cast<int>(trick);
    }
    Panel_TrickSelection::RequestPopForTrick.Raise(AirTrickType::JUMP);
    EXPECT_EQ(rig.Action(), ActionState::Pop);
}

// A rig whose coordinator has an in-game interface with a screen fader, so a reset's fade can be
// seen starting.
struct FadingRig {
    FadingRig() {
        eng::GameObject* ui = rig.GetScene().CreateObject("UIManager_InGame");
        eng::GameObject* faderObj = rig.GetScene().CreateObject("ScreenFader", &ui->GetTransform());
        faderObj->AddComponent<eng::Image>();
        fader = faderObj->AddComponent<Panel_FadeOutIn>();
        manager = ui->AddComponent<UIManager_InGame>();
        manager->pScreenFader = fader;
        rig.Coordinator().pUiManager = manager;
    }
    // Steps (kite held overhead, so a kite in the sea never ends the reset early) until the screen
    // starts fading; the number of physics steps run, or -1 after `limit`.
    int StepsUntilFade(int limit = 200) {
        GameControlsData controls;
        for (int i = 1; i <= limit; ++i) {
            rig.Kite().Reset();
            rig.Step(controls);
            if (manager->ScreenFading()) return i;
        }
        return -1;
    }
    ridebot::RideRig rig;
    Panel_FadeOutIn* fader = nullptr;
    UIManager_InGame* manager = nullptr;
};

TEST(KiteSurfManagerResets, AKiteDownFadesAfterItsWaitUnlessTheRiderHadFallen) {
    // From Default the fade waits pResetAfterKiteCollisionTime (1.5 s): the run that sees a timer of
    // 1.5 s is the 76th (float sums of 0.02 may leave it a step later). From a crash or a wipeout
    // the fade starts at the first run.
    {
        FadingRig f;
        KiteManager::KiteCollidedWithTerrain.Raise("");
        const int steps = f.StepsUntilFade();
        EXPECT_GE(steps, 76);
        EXPECT_LE(steps, 77);
    }
    {
        FadingRig f;
        BoardManager::BoardCollidedWithTerrain.Raise("Tag_TerrainLand");
        ASSERT_EQ(f.rig.Action(), ActionState::CrashIntoTerrain);
        KiteManager::KiteCollidedWithTerrain.Raise("");
        EXPECT_EQ(f.StepsUntilFade(), 1);
    }
    {
        FadingRig f;
        ridebot::RidePlan plan;
        plan.popAt = 10.0f;
        plan.loadFor = 0.5f;
        ridebot::RideBot bot(plan);
        GameControlsData controls;
        ASSERT_TRUE(RideUntil(f.rig, bot, controls, [&] { return f.rig.Action() == ActionState::Jump; }));
        CharacterManager::AirTimeEndedInWipeout.Raise();
        ASSERT_EQ(f.rig.Action(), ActionState::Wipeout);
        KiteManager::KiteCollidedWithTerrain.Raise("");
        EXPECT_EQ(f.StepsUntilFade(), 1);
    }
}

TEST(KiteSurfManagerResets, TheFadeOutResetsAndTheFadeInReturnsToDefault) {
    FadingRig f;
    EventLog log(f.rig.Coordinator());
    BoardManager::BoardCollidedWithTerrain.Raise("Tag_TerrainLand");
    KiteManager::KiteCollidedWithTerrain.Raise("");
    ASSERT_EQ(f.StepsUntilFade(), 1);
    f.manager->FadeScreenOutComplete();
    EXPECT_EQ(log.Count("Reset"), 1);
    EXPECT_EQ(f.rig.Action(), ActionState::ResetCharacterPosition);
    f.manager->FadeScreenInComplete();
    EXPECT_EQ(f.rig.Action(), ActionState::Default);
    EXPECT_FALSE(f.rig.Coordinator().RiderHoldsBarNeutral());
}

// The kite area's boxes (the middle one 100 x 200 m, the inner 5 m inside it, the outer 10 m
// outside), moved to `at` when given, handed to the rig's coordinator.
void AddBoundary(ridebot::RideRig& rig, std::optional<eng::Vector3> at = {}) {
    TerrainBoundary* boundary = TerrainBoundary::Create(rig.GetScene(), nullptr);
    boundary->SetOriginSizeAndSpacing({100.0f, 0.0f, 200.0f}, 5.0f, 10.0f);
    if (at) boundary->GetTransform().SetPosition(*at);
    rig.Coordinator().InitialiseBoundaries(boundary);
}

TEST(KiteSurfManagerBoundary, BandsWarnHoldAndReset) {
    // Middle box 100 x 200 m, inner 5 m narrower in all (95 x 195), outer 10 m wider (110 x 210): along
    // x the inner box ends 47.5 m out, the middle 50 m, the outer 55 m.
    struct Step {
        float x;  // m from the centre along x
        bool warning;
        ActionState state;
    };
    const Step ride[] = {
        {0.0f, false, ActionState::Default},                 // inside the inner box
        {49.0f, false, ActionState::Default},                // between inner and middle: keeps "no warning"
        {52.5f, true, ActionState::Default},                 // between middle and outer: warns
        {49.0f, true, ActionState::Default},                 // back in the band: keeps warning
        {0.0f, false, ActionState::Default},                 // inside again: the warning goes
        {52.5f, true, ActionState::Default},                 //
        {58.0f, true, ActionState::ResetCharacterPosition},  // out of the outer box: reset
    };
    ridebot::RideRig rig;
    AddBoundary(rig);
    GameControlsData controls;
    eng::Transform& rider = rig.Rider().GetTransform();
    const eng::Vector3 start = rider.Position();
    for (const Step& s : ride) {
        for (int i = 0; i < 3; ++i) {  // the boxes hear the rider one step after it is moved
            rig.Kite().Reset();
            rider.SetPosition({s.x, start.y, start.z});
            rig.Step(controls);
        }
        EXPECT_EQ(rig.Coordinator().ShowingKiteAreaWarning(), s.warning) << s.x;
        EXPECT_EQ(rig.Action(), s.state) << s.x;
        EXPECT_EQ(rig.Coordinator().OutsideKiteArea(), s.x > 47.5f) << s.x;
    }
}

TEST(KiteSurfManagerBoundary, NothingIsKnownBeforeTheBoxesReportAndNothingIsSuppressedAway) {
    struct Case {
        const char* name;
        bool boxesBuilt;  // a boundary whose boxes never hear the rider (placed far off)
        bool hidden;      // the warning suppressed for an on-screen display
    };
    const Case cases[] = {{"no boundary", false, false}, {"boxes not yet reporting", true, false}};
    for (const Case& c : cases) {
        ridebot::RideRig rig;
        if (c.boxesBuilt) AddBoundary(rig, eng::Vector3{5000.0f, 0.0f, 0.0f});
        GameControlsData controls;
        for (int i = 0; i < 5; ++i) {
            rig.Kite().Reset();
            rig.Step(controls);
        }
        EXPECT_FALSE(rig.Coordinator().ShowingKiteAreaWarning()) << c.name;
        EXPECT_FALSE(rig.Coordinator().OutsideKiteArea()) << c.name;
        EXPECT_EQ(rig.Action(), ActionState::Default) << c.name;
    }
    // Out past the outer box with the warning suppressed: neither warning nor reset.
    ridebot::RideRig rig;
    AddBoundary(rig);
    GameControlsData controls;
    eng::Transform& rider = rig.Rider().GetTransform();
    const eng::Vector3 start = rider.Position();
    for (float x : {0.0f, 58.0f}) {
        for (int i = 0; i < 3; ++i) {
            rig.Kite().Reset();
            rig.Coordinator().ShowKiteAreaWarningForOSD(false);
            rider.SetPosition({x, start.y, start.z});
            rig.Step(controls);
        }
    }
    EXPECT_FALSE(rig.Coordinator().ShowingKiteAreaWarning());
    EXPECT_EQ(rig.Action(), ActionState::Default);
    EXPECT_TRUE(rig.Coordinator().OutsideKiteArea());
}

TEST(CharacterManagerStates, TheInWaterTurnWaitsForTheBoardToStop) {
    // A rider riding at speed asks for the in-water turn: the coordinator is in ResetAfterFall at
    // once, but the rider's own state turns to ResettingInWater only in a step that ends with the
    // board's speed exactly 0.
    ridebot::RideRig rig;
    ridebot::RideBot bot;
    GameControlsData controls;
    ASSERT_TRUE(RideUntil(rig, bot, controls, [&] { return rig.Rider().Speed() > 5.0f; }));
    CharacterManager::RequestInWaterReset.Raise();
    ASSERT_EQ(rig.Action(), ActionState::ResetAfterFall);
    int moving = 0, turning = 0;
    for (int i = 0; i < 500 && rig.Action() == ActionState::ResetAfterFall; ++i) {
        rig.Kite().Reset();
        rig.Step(controls);
        if (rig.RiderManager().GetCharacterState() == CharacterState::ResettingInWater) {
            ++turning;
            EXPECT_EQ(rig.Rider().Speed(), 0.0f) << "step " << i;
        } else if (turning == 0 && rig.Rider().Speed() != 0.0f) {
            ++moving;
        }
    }
    EXPECT_GT(moving, 0);  // it slowed down first
    EXPECT_GT(turning, 0);
}

TEST(CharacterManagerStates, AWipeoutWithTheGrabHeldAsksForTheInWaterTurnOnce) {
    // A grab held through the touchdown lays the rider face down: once the wipeout ends he lies
    // fallen forward, and the physics asks for the in-water turn in every step until the turn is
    // done. The coordinator takes the first ask up; the rider raises no other.
    const struct {
        const char* what;
        float travelSide;
        AirTrickType trick;
    } cases[] = {
        {"a back 180 to the right", 1.0f, AirTrickType::BACK_180},
        {"a back 180 to the left", -1.0f, AirTrickType::BACK_180},
        {"a front 360 to the left", -1.0f, AirTrickType::FRONT_360},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ridebot::RideOptions options;
        options.windSpeed = WindSpeed::kt24;
        ridebot::RideRig rig(options);
        ridebot::RidePlan plan;
        plan.travelSide = c.travelSide;
        plan.trick = c.trick;
        plan.popAt = 10.0f;
        plan.loadFor = 0.5f;
        plan.grab = BoardGrabType::BACK_TAIL;
        plan.grabAfter = 0.2f;
        plan.grabFor = 20.0f;  // held on through the touchdown
        ridebot::RideBot bot(plan);
        GameControlsData controls;
        int turnedWhileAsked = 0;  // steps of the turn itself
        ASSERT_TRUE(RideUntil(rig, bot, controls, [&] {
            turnedWhileAsked += rig.RiderManager().GetCharacterState() == CharacterState::ResettingInWater;
            return rig.GetCounts().inWaterResetsEnded > 0;
        }));
        const ridebot::RideCounts& counts = rig.GetCounts();
        EXPECT_EQ(counts.wipeouts, 1);
        EXPECT_EQ(counts.inWaterResets, 1);
        EXPECT_GT(turnedWhileAsked, 50);  // the 1.5 s turn was made, not skipped
        EXPECT_EQ(rig.Action(), ActionState::Default);
    }
}

}  // namespace

namespace {

// Where the test location's one piece of land lies (its box, 20 m square, centre and height, m).
eng::Vector3 gLandCentre;
float gLandHeight = 1.0f;

eng::GameObject* BuildLandPatch(eng::Scene& scene, eng::Transform* parent) {
    eng::GameObject* location = scene.CreateObject("LandPatch", parent);
    auto* manager = location->AddComponent<LocationManager>();
    eng::GameObject* water = scene.CreateObject("Water", &location->GetTransform());
    manager->pKickerManagers.emplace_back(water->AddComponent<KickerManager>());
    eng::GameObject* land = scene.CreateObject("Land", &location->GetTransform());
    land->SetTag("Tag_TerrainLand");
    land->GetTransform().SetPosition(gLandCentre);
    land->AddComponent<eng::BoxCollider>()->SetSize({20.0f, gLandHeight, 20.0f});
    return location;
}

TEST(KiteSurfManagerResetPosition, FollowsTheRiderOnlyOverOpenWater) {
    // Land of any height under the rider, down to 0.75 m under the sea, keeps the old reset position.
    struct Case {
        const char* name;
        eng::Vector3 landCentre;
        float landHeight;  // m, the box's thickness
        bool follows;
    };
    const Case cases[] = {
        {"land far off", {500.0f, 0.0f, 0.0f}, 1.0f, true},
        {"a beach under the rider", {0.0f, -0.25f, 0.0f}, 1.0f, false},
        {"a reef 0.5 m down", {0.0f, -1.0f, 0.0f}, 1.0f, false},          // top at -0.5
        {"a sea floor 1 m down", {0.0f, -1.5f, 0.0f}, 1.0f, true},        // top at -1
        {"a cliff top 9.5 m up", {0.0f, 9.0f, 0.0f}, 1.0f, false},        // top at 9.5
        {"an island 15 m up", {0.0f, 0.0f, 0.0f}, 30.0f, false},          // from 15 m under to 15 over
        {"a mountain 125 m up", {0.0f, 60.0f, 0.0f}, 130.0f, false},      // its base 5 m under
        {"land just beside the rider", {10.5f, 0.0f, 0.0f}, 1.0f, true},  // its edge 0.5 m off
    };
    eng::Templates::Register("Test/LandPatch", BuildLandPatch);
    for (const Case& c : cases) {
        ridebot::RideOptions options;
        options.start = {-60.0f, 0.0f, -60.0f};  // away from the land, so a follow shows
        ridebot::RideRig rig(options);
        gLandCentre = c.landCentre;
        gLandHeight = c.landHeight;
        TerrainManager& terrain = rig.Terrain();
        LocationSettings patch;
        patch.pLocationPrefab = "Test/LandPatch";
        terrain.pLocations = {LocationSettings{}, patch};
        terrain.LoadLocation(::Location::LeMorne, WindDirection::N, GameMode::Freeride, WeatherTime::Sunny,
                             false, ChallengeID::ChallengeNone);
        ASSERT_EQ(terrain.TerrainColliders().size(), 1u) << c.name;
        // The land box sits around x = 0 in the loaded location's frame; the rider is moved there.
        const eng::Vector3 before = rig.Coordinator().CharacterResetPosition();
        eng::Transform& rider = rig.Rider().GetTransform();
        const eng::Vector3 to{terrain.TerrainColliders()[0]->GetTransform().Position().x - c.landCentre.x,
                              before.y, terrain.TerrainColliders()[0]->GetTransform().Position().z};
        GameControlsData controls;
        rig.Kite().Reset();
        rider.SetPosition(to);
        rig.Step(controls);
        const eng::Vector3 now = rig.Coordinator().CharacterResetPosition();
        ASSERT_GT((before - rider.Position()).Magnitude(), 50.0f) << c.name;
        if (c.follows) {
            EXPECT_NEAR((now - rider.Position()).Magnitude(), 0.0f, 0.05f) << c.name;
        } else {
            EXPECT_EQ(now, before) << c.name;
        }
    }
}

}  // namespace
