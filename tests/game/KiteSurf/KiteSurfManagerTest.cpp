// The session coordinator in the ride rig (no interface, so a reset waits for a fade that never
// comes): contacts by tag and source, the crash's length, and the state machine's fixed points.
#include <gtest/gtest.h>

#include <string>
#include <vector>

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
#include "game/UI/InGame/UIManager_InGame.h"
#include "tools/ridebot/RideBot.h"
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

// Steps the rig `seconds` long with the controls left alone, or until `until` holds.
template <class Until>
void StepFor(ridebot::RideRig& rig, float seconds, Until until) {
    GameControlsData controls;
    for (float t = 0.0f; t < seconds && !until(); t += ridebot::RideRig::cStep) rig.Step(controls);
}

void StepFor(ridebot::RideRig& rig, float seconds) {
    StepFor(rig, seconds, [] { return false; });
}

// The rider put back at `spot` as the game does it: the reset begun, the screen covered (the rider
// and the kite put back there), then clear again.
void PutBackAt(ridebot::RideRig& rig, eng::Vector3 spot) {
    rig.Coordinator().SetTutorialCharacterResetPosition(spot);
    rig.Coordinator().ForceTutorialCharacterReset();
    UIManager_InGame::FadeOutComplete.Raise();
    UIManager_InGame::FadeInComplete.Raise();
}

// A reset spot beside a steep shore downwind: the kite put back overhead drifts into the land before
// the rider is up, and each put-back there ended the same way, so he never rode on. The kite meets
// the land once the screen is clear again, or while it still clears. The next put-back goes to where
// the session started, and the ride goes on from there.
TEST(KiteSurfManagerContacts, KiteFlownIntoLandAfterAPutBackSendsTheNextOneToTheStart) {
    const struct Case {
        const char* name;
        float shore;  // m downwind of the spot to the land's face; the kite is put back 3 m downwind
        bool downBeforeClear;
    } cases[] = {{"after the screen cleared", 8.0f, false}, {"while the screen clears", 5.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ridebot::RideRig rig;
        const eng::Vector3 start = rig.Coordinator().CharacterResetPosition();
        const eng::Vector3 spot = start + eng::Vector3(40.0f, 0.0f, 25.0f);
        // Higher than the kite flies, from below the sea up, and wider than its window.
        eng::GameObject* land = rig.GetScene().CreateObject("Land");
        land->SetTag("Tag_TerrainLand");
        land->GetTransform().SetPosition(spot + eng::Vector3(0.0f, 14.0f, c.shore + 20.0f));
        land->AddComponent<eng::BoxCollider>()->SetSize({40.0f, 32.0f, 40.0f});

        rig.Coordinator().SetTutorialCharacterResetPosition(spot);
        rig.Coordinator().ForceTutorialCharacterReset();
        std::vector<eng::Vector3> putBacks;
        while (putBacks.size() < 4 && rig.Action() == ActionState::ResetCharacterPosition) {
            StepFor(rig, 1.5f);  // the wait before the fade: a kite that met the land falls
            putBacks.push_back(rig.Coordinator().CharacterResetPosition());
            UIManager_InGame::FadeOutComplete.Raise();
            StepFor(rig, 0.6f);  // covered, then clearing
            if (putBacks.size() == 1) {
                EXPECT_EQ(rig.Kite().CollidingWithWater(), c.downBeforeClear);
            }
            UIManager_InGame::FadeInComplete.Raise();
            StepFor(rig, 5.0f, [&] { return rig.Action() != ActionState::Default; });
        }
        EXPECT_EQ(putBacks.size(), 2u) << "put back again and again";
        if (putBacks.size() != 2) continue;
        EXPECT_EQ(putBacks[0], spot);
        EXPECT_EQ(putBacks[1], start);
        EXPECT_EQ(rig.Action(), ActionState::Default);
        EXPECT_FALSE(rig.Kite().CollidingWithWater());
    }
}

// Where the next put-back goes after a kite contact: to the start only for land met after a
// put-back, before the rider is up on his board again; else where he was, as ever (a lesson
// without a board keeps its own rules).
TEST(KiteSurfManagerContacts, OnlyLandMetBeforeTheRiderIsUpAgainSendsTheNextPutBackToTheStart) {
    enum class Before { Riding, PutBack, PutBackAndUp };
    const struct Case {
        const char* name;
        Before before;
        const char* tag;
        bool toStart;
        TutorialType lesson = TutorialType::None;
    } cases[] = {
        {"put back, land", Before::PutBack, "Tag_TerrainLand", true},
        {"put back, the sea", Before::PutBack, "", false},
        {"put back and up again, land", Before::PutBackAndUp, "Tag_TerrainLand", false},
        // A dropped kite that meets the land again before the screen fades.
        {"dropped while riding, land", Before::Riding, "Tag_TerrainLand", false},
        {"put back body dragging, land", Before::PutBack, "Tag_TerrainLand", false,
         TutorialType::BodyDragging},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ridebot::RideRig rig;
        if (c.lesson != TutorialType::None) {
            GameParameters lesson;
            lesson.SetGameMode(GameMode::Tutorial);
            lesson.SetTutorial(c.lesson);
            rig.Coordinator().Cleanup();
            rig.Coordinator().Initialise({}, lesson, false, RidingConditions{});
        }
        const eng::Vector3 start = rig.Coordinator().CharacterResetPosition();
        const eng::Vector3 spot = start + eng::Vector3(40.0f, 0.0f, 25.0f);
        switch (c.before) {
            case Before::Riding:
                rig.Coordinator().SetTutorialCharacterResetPosition(spot);
                KiteManager::KiteCollidedWithTerrain.Raise("Tag_TerrainLand");
                break;
            case Before::PutBack:
                PutBackAt(rig, spot);
                break;
            case Before::PutBackAndUp: {
                PutBackAt(rig, spot);
                ridebot::RideBot bot;
                GameControlsData controls;
                for (int i = 0; i < 3000 && !rig.RiderManager().RiderIsUpOnBoard(); ++i) {
                    bot.Update(rig, controls);
                    rig.Step(controls);
                }
                ASSERT_TRUE(rig.RiderManager().RiderIsUpOnBoard());
                ASSERT_EQ(rig.Action(), ActionState::Default);
                break;
            }
        }
        const eng::Vector3 where = rig.Coordinator().CharacterResetPosition();
        ASSERT_NE(where, start);
        KiteManager::KiteCollidedWithTerrain.Raise(c.tag);
        EXPECT_EQ(rig.Action(), ActionState::ResetCharacterPosition);
        EXPECT_EQ(rig.Coordinator().CharacterResetPosition(), c.toStart ? start : where);
    }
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
