// The downwind blitz and the competition zone in the real main scene, with the trick points they read
// scripted: the finish line and its buoys, the time bonus and the time-out, the zone's ring of buoys
// (equal parts, short edges, land under a point), the zone as the session's boundary, the judging, and
// what the profile is told. The shipped templates build their courses from LeMorne's data.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/analytics/Analytics.h"
#include "engine/core/Log.h"
#include "engine/loop/Loop.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/Challenges/ChallengeManager.h"
#include "game/Challenges/ChallengeTemplates.h"
#include "game/Challenges/Challenge_CompZone.h"
#include "game/Challenges/Challenge_Dblitz.h"
#include "game/Challenges/VZLChallenge_UI.h"
#include "game/Core/GameManager.h"
#include "game/KiteSurf/Character/CharacterManager.h"
#include "game/KiteSurf/KiteSurfManager.h"
#include "game/QVA/QVA321Go.h"
#include "game/QVA/QVA3dObjectFade.h"
#include "game/QVA/QVACountdownTimer.h"
#include "game/QVA/QVAMeshCombinerAllChildren.h"
#include "game/QVA/QVAObjectMarker.h"
#include "game/Shared/Constants.h"
#include "game/Shared/Pallix.h"
#include "game/Terrain/LocationManager.h"
#include "game/Terrain/TerrainBoundary.h"
#include "game/Terrain/TerrainBoundary_Collider.h"
#include "game/Terrain/TerrainManager.h"
#include "game/Types/CommonChallengeMode.h"
#include "game/Types/GameParameters.h"
#include "tests/game/Challenges/ChallengeFlowFixture.h"

namespace {

using eng::Vector3;

// The kinds with the trick points they read set by the test.
class ScriptedBlitz : public Challenge_Dblitz {
public:
    int points = 0;

protected:
    int SessionPoints() const override { return points; }
};

class ScriptedZone : public Challenge_CompZone {
public:
    int points = 0;

protected:
    int SessionPoints() const override { return points; }
};

ChallengeDescriptor Row(ChallengeID id, ChallengeType type, int oneStar) {
    ChallengeDescriptor d;
    d.challengeID = id;
    d.challengeType = type;
    d.oneStarPtsOrSecs = oneStar, d.twoStarPtsOrSecs = oneStar + 5000, d.threeStarPtsOrSecs = oneStar + 10000;
    d.timeLimit = 30.0f;
    d.hasTimeLimit = d.useCountdownTimer = d.scoreIsPointsNotTime = d.highestIsBest = true;
    d.isImplemented = true;
    return d;
}

class CourseKindsTest : public challengetest::ChallengeFlowFixture {
protected:
    void SetUp() override {
        ChallengeFlowFixture::SetUp();
        eng::Templates::Register("Test/ScriptedBlitz", [](eng::Scene& scene, eng::Transform* parent) {
            eng::GameObject* root = scene.CreateObject("ScriptedBlitz", parent);
            auto* kind = root->AddComponent<ScriptedBlitz>();
            kind->pFinishLinePrefab = std::string(cFinishLineTemplate);
            kind->pObjectMarkerPrefab = std::string(cTargetMarkerTemplate);
            kind->pOffscreenMarkerPrefab = std::string(cOffscreenTargetMarkerTemplate);
            challengetest::AddStartWidgets(scene, root, kind);
            return root;
        });
        eng::Templates::Register("Test/ScriptedZone", [](eng::Scene& scene, eng::Transform* parent) {
            eng::GameObject* root = scene.CreateObject("ScriptedZone", parent);
            auto* kind = root->AddComponent<ScriptedZone>();
            kind->pBoundaryBuoyPrefab = std::string(cZoneBuoyTemplate);
            kind->pCompZoneBoundaryPrefab = std::string(cZoneBoundaryTemplate);
            challengetest::AddStartWidgets(scene, root, kind);
            return root;
        });
        Boot();
    }
    // Into the start page of challenge `id` (its row replaced by `row`) built from `prefab`.
    void Ride(const char* prefab, const ChallengeDescriptor& row) {
        if (row.challengeType == ChallengeType::DownwindBlitz)
            Challenges()->pChallengePrefab_Dblitz = prefab;
        else
            Challenges()->pChallengePrefab_CompZone = prefab;
        Challenges()->pChallenges[static_cast<size_t>(row.challengeID) - 1] = row;
        ASSERT_NO_FATAL_FAILURE(RideChallenge(row.challengeID));
        harness->Step(2);
    }
    // From the start page into the run; at each frame of the count `duringCount` runs.
    template <typename Kind, typename Each>
    void ToTheRun(Kind* kind, Each duringCount) {
        kind->OkButtonPressed();
        ASSERT_TRUE(harness->StepUntil(
            [&] {
                if (kind->State() == ChallengeState::ChallengeStart) duringCount();
                return kind->State() == ChallengeState::Challenge;
            },
            600));
    }
    template <typename Kind>
    void ToTheRun(Kind* kind) {
        ToTheRun(kind, [] {});
    }
    ScriptedBlitz* Blitz() const { return harness->FindObjectOfType<ScriptedBlitz>(); }
    ScriptedZone* Zone() const { return harness->FindObjectOfType<ScriptedZone>(); }
    static QVACountdownTimer* Clock(VZLChallenge* kind) { return kind->pUIManager->pCountdownTimer.Get(); }
    // The rider's trigger meets the finish line's rope ("Line") or the buoy named `part`.
    void Contact(const ScriptedBlitz* kind, const std::string& part) {
        eng::GameObject& obj = part == "Line"
                                   ? *kind->FinishLine()
                                   : kind->FinishLine()->GetTransform().Find(part)->GetGameObject();
        CharacterManager::CharacterCollidedWithTerrain.Raise(*obj.GetComponent<eng::Collider>());
    }
    // The clock held at `seconds`, so the finish reads exactly that.
    static void HoldClock(VZLChallenge* kind, float seconds) {
        Clock(kind)->SetTimer(seconds);
        Clock(kind)->PauseCountdown(true);
    }
};

// ---------------------------------------------------------------- downwind blitz

TEST_F(CourseKindsTest, TheFinishLineStandsAtTheEndPointAcrossTheCourseAndIsMarkedOnlyInTheRun) {
    Ride("Test/ScriptedBlitz", Row(ChallengeID::Challenge1, ChallengeType::DownwindBlitz, 12500));
    ScriptedBlitz* kind = Blitz();
    ASSERT_NE(kind, nullptr);
    ASSERT_NE(kind->FinishLine(), nullptr);
    const eng::Transform& line = kind->FinishLine()->GetTransform();
    EXPECT_LT(Vector3::Distance(line.Position(),
                                Terrain()->GetKitesurferChallengeEndPoint(ChallengeID::Challenge1)),
              1e-3f);
    // Turned a quarter about the vertical: the rope, along its own x, lies along the wind.
    EXPECT_NEAR(std::fabs(line.TransformDirection(Vector3::Right()).z), 1.0f, 1e-4f);
    auto* marker = kind->GetGameObject().GetComponentInChildren<QVAObjectMarker>();
    ASSERT_NE(marker, nullptr);
    harness->Step(5);
    EXPECT_FALSE(marker->pPivot->IsShowing());
    ToTheRun(kind);
    EXPECT_TRUE(harness->StepUntil([&] { return marker->pPivot->IsShowing(); }, 120))
        << "the marker over a far finish shows in the run";
}

TEST_F(CourseKindsTest, FinishingAddsTheTimeLeftAsBonusAndJudgesTheTotal) {
    struct Case {
        const char* part;
        float secondsLeft;
        bool passes;
    };
    // 2,000 trick points; the one-star mark is 12,500.
    const Case cases[] = {{"Line", 10.5f, true}, {"Buoy B", 10.5f, true}, {"Line", 10.4999f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.part) + " at " + std::to_string(c.secondsLeft));
        TearDown();
        SetUp();
        const ChallengeDescriptor row = Row(ChallengeID::Challenge1, ChallengeType::DownwindBlitz, 12500);
        Ride("Test/ScriptedBlitz", row);
        ScriptedBlitz* kind = Blitz();
        kind->points = 2000;
        ToTheRun(kind);
        HoldClock(kind, c.secondsLeft);
        eng::AnalyticsCapture sent;
        Contact(kind, c.part);
        ASSERT_EQ(kind->State(), ChallengeState::ChallengeEnd);
        EXPECT_EQ(kind->ResultPoints(), 2000);
        EXPECT_EQ(kind->ResultTimeBonus(), c.passes ? 10500 : 10499);  // truncated
        EXPECT_EQ(kind->ResultTotal(), 2000 + kind->ResultTimeBonus());
        EXPECT_EQ(kind->ChallengeEndedInSuccess(), c.passes);
        if (c.passes) {
            EXPECT_EQ(Pallix::instance()->ChallengeScore(ChallengeID::Challenge1), 12500);
            EXPECT_EQ(CommonChallengeMode::StarsForChallengeScore(row, 12500), 0);  // passed at the mark
        }
        // Only the trick points reach the lifetime total.
        EXPECT_EQ(Pallix::instance()->TotalChallengePoints(), 2000);
    }
}

TEST_F(CourseKindsTest, ContactBeforeTheRunDoesNothing) {
    Ride("Test/ScriptedBlitz", Row(ChallengeID::Challenge1, ChallengeType::DownwindBlitz, 100));
    ScriptedBlitz* kind = Blitz();
    Contact(kind, "Line");
    EXPECT_EQ(kind->State(), ChallengeState::Entry);
    int touched = 0;
    ToTheRun(kind, [&] {
        Contact(kind, touched++ % 2 ? "Line" : "Buoy A");
        EXPECT_EQ(kind->State(), ChallengeState::ChallengeStart);
    });
    EXPECT_GT(touched, 10);
    EXPECT_FALSE(kind->ChallengeInEndState());
}

TEST_F(CourseKindsTest, ATimeOutFailsOnTimeAndCountsTheTrickPointsOnly) {
    Ride("Test/ScriptedBlitz", Row(ChallengeID::Challenge1, ChallengeType::DownwindBlitz, 100));
    ScriptedBlitz* kind = Blitz();
    kind->points = 50000;  // far above the mark: a time-out fails all the same
    ToTheRun(kind);
    eng::AnalyticsCapture sent;
    Clock(kind)->SetTimer(0.05f);
    Clock(kind)->StartCountdown();
    ASSERT_TRUE(harness->StepUntil([&] { return kind->ChallengeInEndState(); }, 60));
    EXPECT_TRUE(kind->TimeRunOut());
    EXPECT_FALSE(kind->ChallengeEndedInSuccess());
    EXPECT_EQ(kind->ResultTimeBonus(), 0);
    EXPECT_EQ(Pallix::instance()->TotalChallengePoints(), 50000);
    EXPECT_EQ(Pallix::instance()->ChallengeScore(ChallengeID::Challenge1), 0);
    bool failTime = false;
    for (const eng::AnalyticsEvent& e : sent.Events())
        for (const auto& [field, value] : e.fields)
            if (field == "fail_time" && value == 1) failTime = true;
    EXPECT_TRUE(failTime);
}

// ---------------------------------------------------------------- competition zone

// Ring placement on a kind of its own, outside any session.
class ZoneBuoys : public ::testing::Test {
protected:
    ZoneBuoys() {
        world.Attach(loop);
        RegisterChallengeTemplates();
        kind = scene.CreateObject("Zone")->AddComponent<Challenge_CompZone>();
        kind->pBoundaryBuoyPrefab = std::string(cZoneBuoyTemplate);
        kind->pCompZoneBoundaryPrefab = std::string(cZoneBoundaryTemplate);
    }
    std::vector<float> DistancesAlong(Vector3 from) const {
        std::vector<float> d;
        for (const auto& buoy : kind->BoundaryBuoys())
            d.push_back(Vector3::Distance(from, buoy->GetTransform().Position()));
        return d;
    }
    eng::BoxCollider* ZoneBox(Vector3 size, Vector3 at, float yaw) {
        eng::GameObject* obj = scene.CreateObject("ZoneBox");
        obj->GetTransform().SetPosition(at);
        obj->GetTransform().SetRotation(eng::Quaternion::Euler(0.0f, yaw, 0.0f));
        auto* box = obj->AddComponent<eng::BoxCollider>();
        box->SetSize(size);
        box->SetEnabled(false);
        return box;
    }

    // The world detaches from the loop when it goes, so it is declared after (destroyed before) it.
    eng::Scene scene;
    eng::Loop loop{scene};
    eng::PhysicsWorld world;
    Challenge_CompZone* kind = nullptr;
};

TEST_F(ZoneBuoys, AnEdgeIsDividedIntoEqualPartsOfAtLeastTheSpacing) {
    struct Case {
        float length;
        bool includeFirst;
        std::vector<float> at;  // m from the edge's start
    };
    const Case cases[] = {{23.0f, false, {5.75f, 11.5f, 17.25f, 23.0f}},
                          {10.0f, true, {0.0f, 5.0f, 10.0f}},
                          {4.0f, false, {}},
                          {4.0f, true, {}},  // no part to divide: nothing, not a buoy at 0 / 0
                          {0.0f, true, {}}};
    const Vector3 a{3.0f, 0.0f, -2.0f};
    const Vector3 dir = Vector3{3.0f, 0.0f, 4.0f}.Normalized();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.length) + (c.includeFirst ? " with its first point" : ""));
        kind->PlaceBuoysAlongLine(a, a + dir * c.length, {}, c.includeFirst);
        const std::vector<float> d = DistancesAlong(a);
        ASSERT_EQ(d.size(), c.at.size());
        for (size_t i = 0; i < d.size(); ++i) EXPECT_NEAR(d[i], c.at[i], 1e-3f);
        for (const auto& buoy : kind->BoundaryBuoys()) {
            const Vector3 p = buoy->GetTransform().Position();
            EXPECT_NEAR(Vector3::Distance(a, p) + Vector3::Distance(p, a + dir * c.length), c.length, 1e-3f);
            scene.DestroyImmediate(buoy.Get());
        }
        kind->CreateCompZoneBoundary(nullptr, {});  // empties the list
    }
}

TEST_F(ZoneBuoys, TheRingPutsOneBuoyOnEachCornerAndSkipsLand) {
    // 20 m by 10 m, turned: 4 + 2 + 4 + 2 buoys, the corners among them.
    eng::BoxCollider* zone = ZoneBox({20.0f, 0.0f, 10.0f}, {50.0f, 0.0f, 30.0f}, 30.0f);
    kind->CreateCompZoneBoundary(zone, {});
    ASSERT_EQ(kind->BoundaryBuoys().size(), 12u);
    const eng::Transform& t = zone->GetTransform();
    for (const Vector3 corner :
         {Vector3{-10, 0, 5}, Vector3{10, 0, 5}, Vector3{10, 0, -5}, Vector3{-10, 0, -5}}) {
        int on = 0;
        for (const auto& buoy : kind->BoundaryBuoys())
            if (Vector3::Distance(buoy->GetTransform().Position(), t.TransformPoint(corner)) < 1e-3f) ++on;
        EXPECT_EQ(on, 1);
    }
    ASSERT_NE(kind->Boundaries(), nullptr);
    // The boundary's middle box is the zone, placed and turned with it.
    const TerrainBoundary& area = *kind->Boundaries();
    EXPECT_EQ(area.pMiddleCollider->GetTransform().LocalScale().x, 20.0f);
    EXPECT_EQ(area.pMiddleCollider->GetTransform().LocalScale().z, 10.0f);
    EXPECT_LT(Vector3::Distance(area.GetTransform().Position(), t.Position()), 1e-4f);

    // A rock on the first edge (P1 to P2): its buoys at 5 and 10 m are skipped.
    eng::GameObject* rock = scene.CreateObject("Rock");
    rock->GetTransform().SetPosition(t.TransformPoint({-2.5f, 0.0f, 5.0f}));
    rock->GetTransform().SetRotation(t.Rotation());
    auto* land = rock->AddComponent<eng::BoxCollider>();
    land->SetSize({6.0f, 2.0f, 1.0f});
    for (const auto& buoy : kind->BoundaryBuoys()) scene.DestroyImmediate(buoy.Get());
    kind->CreateCompZoneBoundary(zone, {land});
    EXPECT_EQ(kind->BoundaryBuoys().size(), 10u);
    for (const auto& buoy : kind->BoundaryBuoys())
        for (const float x : {-5.0f, 0.0f})
            EXPECT_GT(Vector3::Distance(buoy->GetTransform().Position(), t.TransformPoint({x, 0.0f, 5.0f})),
                      1.0f);
    // A zone of 4 m by 4 m has no ring at all.
    kind->CreateCompZoneBoundary(ZoneBox({4.0f, 0.0f, 4.0f}, {}, 0.0f), {});
    EXPECT_TRUE(kind->BoundaryBuoys().empty());
}

// Land of any height is found under an edge: a low rock, an island rising 15 m above the sea (its box
// reaching from 15 m under to 15 m over it, like the location's) and a mountain; a box sunk under the
// water line, or standing beside the edge, leaves its buoys alone.
TEST_F(ZoneBuoys, LandOfAnyHeightUnderAnEdgeTakesItsBuoys) {
    struct Case {
        const char* land;
        Vector3 centre;  // m, world
        Vector3 size;    // m
        size_t left;     // of the 20 m edge's 4 buoys (at 5, 10, 15, 20 m)
    };
    // The box spans x 6..14 m under the edge: the buoys at 10 m goes, those at 5, 15 and 20 m stay.
    const Case cases[] = {{"rock", {10.0f, 0.0f, 0.0f}, {8.0f, 2.0f, 4.0f}, 3},
                          {"island", {10.0f, 0.0f, 0.0f}, {8.0f, 30.0f, 4.0f}, 3},
                          {"mountain", {10.0f, 60.0f, 0.0f}, {8.0f, 130.0f, 4.0f}, 3},
                          {"sunk reef", {10.0f, -3.0f, 0.0f}, {8.0f, 2.0f, 4.0f}, 4},
                          {"beside", {10.0f, 0.0f, 10.0f}, {8.0f, 30.0f, 4.0f}, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.land);
        eng::GameObject* obj = scene.CreateObject(c.land);
        obj->GetTransform().SetPosition(c.centre);
        auto* land = obj->AddComponent<eng::BoxCollider>();
        land->SetSize(c.size);
        kind->PlaceBuoysAlongLine({0.0f, 0.0f, 0.0f}, {20.0f, 0.0f, 0.0f}, {land}, false);
        EXPECT_EQ(kind->BoundaryBuoys().size(), c.left);
        for (const auto& buoy : kind->BoundaryBuoys()) scene.DestroyImmediate(buoy.Get());
        kind->CreateCompZoneBoundary(nullptr, {});  // empties the list
        scene.DestroyImmediate(obj);
    }
}

TEST_F(CourseKindsTest, TheZoneIsTheSessionsBoundaryAndATimeOutAtTheMarkSucceeds) {
    struct Case {
        int points;
        bool passes;
    };
    for (const Case& c : {Case{8000, true}, Case{7999, false}}) {
        SCOPED_TRACE(c.points);
        TearDown();
        SetUp();
        Ride("Test/ScriptedZone", Row(ChallengeID::Challenge2, ChallengeType::CompZone, 8000));
        ScriptedZone* kind = Zone();
        ASSERT_NE(kind, nullptr);
        ASSERT_NE(kind->Boundaries(), nullptr);
        EXPECT_EQ(Coordinator()->Boundaries(), kind->Boundaries());
        EXPECT_FALSE(kind->BoundaryBuoys().empty());
        ToTheRun(kind);
        kind->points = c.points;
        Clock(kind)->SetTimer(0.05f);
        Clock(kind)->StartCountdown();
        Clock(kind)->StartCountdown();
        ASSERT_TRUE(harness->StepUntil([&] { return kind->ChallengeInEndState(); }, 60));
        EXPECT_TRUE(kind->TimeRunOut());
        EXPECT_EQ(kind->ChallengeEndedInSuccess(), c.passes);
        EXPECT_EQ(kind->ResultTotal(), c.points);
        EXPECT_EQ(Pallix::instance()->ChallengeScore(ChallengeID::Challenge2), c.passes ? c.points : 0);
        EXPECT_EQ(Pallix::instance()->TotalChallengePoints(), c.points);
    }
}

// A location list too short for the challenge: no zone, no ring, the location's boundary stays.
TEST_F(CourseKindsTest, AZoneChallengeWithoutADescriptorKeepsTheLocationsBoundary) {
    eng::LogCapture log;
    ChallengeDescriptor row = Row(ChallengeID::Challenge12, ChallengeType::CompZone, 100);
    Ride("Test/ScriptedZone", row);
    // LeMorne holds 13 entries; the ride is made again with the list cut to 12.
    LocationManager* location = Terrain()->GetLocationManager();
    ASSERT_NE(location, nullptr);
    location->pChallengeDesciptors.resize(12);
    ScriptedZone* kind = Zone();
    kind->Cleanup();
    log.Clear();
    kind->Initialise(row, Terrain(), Coordinator(), Recorder(), Controls(), InGameUI());
    EXPECT_TRUE(log.Contains("No LocationChallengeDescriptor found for challengeID Challenge12",
                             eng::LogLevel::Error));
    EXPECT_EQ(kind->Boundaries(), nullptr);
    EXPECT_TRUE(kind->BoundaryBuoys().empty());
    EXPECT_EQ(Terrain()->GetKitesurferChallengeEndPoint(ChallengeID::Challenge12), Vector3::Zero());
}

TEST_F(CourseKindsTest, TheShippedTemplatesBuildTheirCoursesWithoutErrors) {
    for (const int row : {0, 1}) {
        SCOPED_TRACE(row);
        TearDown();
        SetUp();
        eng::LogCapture log;
        const ChallengeDescriptor& d = Challenges()->pChallenges[static_cast<size_t>(row)];
        Ride(row == 0 ? cDownwindBlitzChallengeTemplate.data() : cCompZoneChallengeTemplate.data(), d);
        if (row == 0) {
            auto* blitz = harness->FindObjectOfType<Challenge_Dblitz>();
            ASSERT_NE(blitz, nullptr);
            ASSERT_NE(blitz->FinishLine(), nullptr);
            EXPECT_EQ(blitz->FinishLine()->Tag(), Constants::TAG_TERRAIN_FINISH_LINE);
        } else {
            auto* zone = harness->FindObjectOfType<Challenge_CompZone>();
            ASSERT_NE(zone, nullptr);
            EXPECT_GT(zone->BoundaryBuoys().size(), 40u);  // the whole ring stands on open water
            ASSERT_NE(zone->pBoundaryRoot, nullptr);
            EXPECT_TRUE(zone->pBoundaryRoot->GetGameObject()
                            .GetComponent<eng::MeshRenderer>()
                            ->IsEnabled());  // merged
        }
        harness->Step(40);
        ASSERT_TRUE(Press("ChallengeStart OK"));
        ASSERT_TRUE(harness->StepUntil([&] { return Coordinator()->KiteSessionRunning(); }, 400));
        for (const eng::LogLine& line : log.Lines())
            if (line.level >= eng::LogLevel::Error) ADD_FAILURE() << line.text;
    }
}

}  // namespace
