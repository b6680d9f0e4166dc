// The session coordinator in the ride rig (no interface, so a reset waits for a fade that never
// comes): contacts by tag and source, the crash's length, and the state machine's fixed points.
#include <gtest/gtest.h>

#include <string>

#include "engine/io/ScopedDataFolder.h"
#include "engine/physics/BoxCollider.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/GameObject.h"
#include "game/KiteSurf/Board/BoardManager.h"
#include "game/KiteSurf/Character/CharacterManager.h"
#include "game/KiteSurf/Kite/KiteManager.h"
#include "game/KiteSurf/KiteSurfManager.h"
#include "game/Shared/Pallix.h"
#include "game/Shared/SessionStats.h"
#include "game/Types/GameParameters.h"
#include "tools/ridebot/RideRig.h"

namespace {

enum class Source { Rider, Board, Kite };

struct ContactCase {
    Source source;
    const char* tag;
    ActionState expected;  // in free riding, from Default
};

constexpr ContactCase cContacts[] = {
    {Source::Rider, "Tag_TerrainLand", ActionState::CrashIntoTerrain},
    {Source::Board, "Tag_TerrainLand", ActionState::CrashIntoTerrain},
    {Source::Rider, "Tag_TerrainBoundaryInner", ActionState::Default},
    {Source::Rider, "Tag_TerrainBoundaryOuter", ActionState::Default},
    {Source::Board, "Tag_CompZoneBoundary", ActionState::Default},
    {Source::Board, "Tag_TerrainTimeTrialGateBuoy", ActionState::Default},
    {Source::Rider, "Tag_TerrainTutorialCollider", ActionState::Default},
    // Finish lines are handled elsewhere only in a challenge.
    {Source::Rider, "Tag_TerrainFinishLine", ActionState::CrashIntoTerrain},
    {Source::Board, "Tag_TerrainFinishLineBuoy", ActionState::CrashIntoTerrain},
    // Tags compare exactly.
    {Source::Board, "tag_terrainboundaryinner", ActionState::CrashIntoTerrain},
    // The kite goes down on anything, the sea included.
    {Source::Kite, "", ActionState::ResetCharacterPosition},
    {Source::Kite, "Tag_TerrainBoundaryInner", ActionState::ResetCharacterPosition},
};

TEST(KiteSurfManagerContacts, EachSourceAndTagLeadsToItsState) {
    for (const ContactCase& c : cContacts) {
        ridebot::RideRig rig;
        ASSERT_EQ(rig.Action(), ActionState::Default);
        eng::GameObject* other = rig.GetScene().CreateObject("Other");
        other->SetTag(c.tag);
        eng::BoxCollider* collider = other->AddComponent<eng::BoxCollider>();
        switch (c.source) {
            case Source::Rider:
                CharacterManager::CharacterCollidedWithTerrain.Raise(*collider);
                break;
            case Source::Board:
                BoardManager::BoardCollidedWithTerrain.Raise(c.tag);
                break;
            case Source::Kite:
                KiteManager::KiteCollidedWithTerrain.Raise(c.tag);
                break;
        }
        EXPECT_EQ(rig.Action(), c.expected) << c.tag << " from source " << static_cast<int>(c.source);
    }
}

TEST(KiteSurfManagerContacts, BoardIgnoredWhileBeingResetRiderNot) {
    ridebot::RideRig rig;
    KiteManager::KiteCollidedWithTerrain.Raise("");
    ASSERT_EQ(rig.Action(), ActionState::ResetCharacterPosition);
    BoardManager::BoardCollidedWithTerrain.Raise("Tag_TerrainLand");
    EXPECT_EQ(rig.Action(), ActionState::ResetCharacterPosition);
    eng::GameObject* land = rig.GetScene().CreateObject("Land");
    land->SetTag("Tag_TerrainLand");
    CharacterManager::CharacterCollidedWithTerrain.Raise(*land->AddComponent<eng::BoxCollider>());
    EXPECT_EQ(rig.Action(), ActionState::CrashIntoTerrain);
}

// A reset spot kept beside the shore, where the rider put back still touches the land: each reset
// there met the land again and the rider never came back. The crash that follows puts him back
// where the session started, and the session rides on.
TEST(KiteSurfManagerContacts, LandMetWhileBeingPutBackSendsTheNextResetToTheStart) {
    ridebot::RideRig rig;
    const eng::Vector3 start = rig.Coordinator().CharacterResetPosition();
    const eng::Vector3 shore = start + eng::Vector3(40.0f, 0.0f, 25.0f);
    rig.Coordinator().SetTutorialCharacterResetPosition(shore);
    eng::GameObject* land = rig.GetScene().CreateObject("Land");
    land->SetTag("Tag_TerrainLand");
    eng::BoxCollider* box = land->AddComponent<eng::BoxCollider>();
    CharacterManager::CharacterCollidedWithTerrain.Raise(*box);
    ASSERT_EQ(rig.Action(), ActionState::CrashIntoTerrain);
    GameControlsData controls;
    for (int step = 0; step < 200 && rig.Action() == ActionState::CrashIntoTerrain; ++step) {
        rig.Kite().Reset();  // held overhead, clear of the sea
        rig.Step(controls);
    }
    ASSERT_EQ(rig.Action(), ActionState::ResetCharacterPosition);
    EXPECT_EQ(rig.Coordinator().CharacterResetPosition(), shore);
    CharacterManager::CharacterCollidedWithTerrain.Raise(*box);
    ASSERT_EQ(rig.Action(), ActionState::CrashIntoTerrain);
    EXPECT_EQ(rig.Coordinator().CharacterResetPosition(), start) << "the next reset goes to the shore again";
}

TEST(KiteSurfManagerContacts, KiteDroppedIsCountedInTheSessionStatistics) {
    ridebot::RideRig rig;
    rig.Coordinator().KiteSessionStarted();
    EXPECT_FALSE(rig.Coordinator().GetSessionStats().HasDroppedKite());
    KiteManager::KiteCollidedWithTerrain.Raise("");
    EXPECT_TRUE(rig.Coordinator().GetSessionStats().HasDroppedKite());
}

TEST(KiteSurfManagerCrash, LastsJustOverTwoSecondsOfPhysicsTime) {
    ridebot::RideRig rig;
    GameControlsData controls;
    BoardManager::BoardCollidedWithTerrain.Raise("Tag_TerrainLand");
    ASSERT_EQ(rig.Action(), ActionState::CrashIntoTerrain);
    int steps = 0;
    while (rig.Action() == ActionState::CrashIntoTerrain && steps < 500) {
        rig.Kite().Reset();  // held overhead: a kite falling into the sea would end the crash early
        rig.Step(controls);
        ++steps;
        EXPECT_TRUE(rig.Coordinator().RiderHoldsBarNeutral());
    }
    // The timer is compared (strictly) before it moves on: the run that sees more than 2 s is the
    // 102nd, at a timer of 2.02 s (float sums of 0.02 may land the 101st just over 2).
    EXPECT_GE(steps, 101);
    EXPECT_LE(steps, 102);
    EXPECT_EQ(rig.Action(), ActionState::ResetCharacterPosition);
    EXPECT_EQ(rig.Coordinator().PreviousActionState(), ActionState::CrashIntoTerrain);
}

TEST(KiteSurfManagerSession, CleanupReturnsToNoneAndHandlersThenDoNothing) {
    ridebot::RideRig rig;
    rig.Coordinator().Cleanup();
    EXPECT_EQ(rig.Action(), ActionState::None);
    KiteManager::KiteCollidedWithTerrain.Raise("");
    BoardManager::BoardCollidedWithTerrain.Raise("Tag_TerrainLand");
    EXPECT_EQ(rig.Action(), ActionState::None);
    rig.Coordinator().Initialise({}, GameParameters(), false, RidingConditions{});
    EXPECT_EQ(rig.Action(), ActionState::Default);
}

TEST(KiteSurfManagerSession, TheSessionsOwnModeDecidesWhetherItsStatisticsAreKept) {
    const struct Case {
        GameMode mode;
        int kept;
    } cases[] = {{GameMode::Freeride, 1}, {GameMode::ChallengeMode, 1}, {GameMode::Tutorial, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        eng::ScopedDataFolder data;
        Pallix::ResetSingletonForNewRun();
        {
            ridebot::RideRig rig;
            Pallix* profile = Pallix::instance();
            ASSERT_NE(profile, nullptr);
            // The profile says otherwise: the session goes by the settings it was started with.
            profile->GameSettings()->SetGameMode(c.kept ? GameMode::Tutorial : GameMode::Freeride);
            GameParameters settings;
            settings.SetGameMode(c.mode);
            rig.Coordinator().Initialise({}, settings, false, RidingConditions{});
            rig.Coordinator().KiteSessionEnded();
            EXPECT_EQ(profile->TotalSessions(), c.kept);
        }
        Pallix::ResetSingletonForNewRun();
        eng::Prefs::Close();
    }
}

}  // namespace
