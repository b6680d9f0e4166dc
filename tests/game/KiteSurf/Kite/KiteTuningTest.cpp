// The shipped kites against the targets they were tuned to, and degenerate tunings that must still
// give finite values to the rider, the recording and the kite rig.
//
// Tuning targets (every real kite, at 16, 24 and 32 knots; the trainer kite has fixed values):
//   | measure                                        | target                                         |
//   |------------------------------------------------|------------------------------------------------|
//   | top air speed (m/s) over the wind speed (m/s)  | 1.2 to 2.5, and rising with the wind           |
//   | 180 degrees of turn, bar hard over, deep       | 1.0 to 1.6 s; a higher turn rating is quicker  |
//   | peak power while looping deep, bar hard over   | at least 0.95                                  |
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/Shared/EquipmentLoader.h"
#include "tests/game/KiteSurf/Kite/KiteFixture.h"

namespace kitetest {
namespace {

constexpr float cKnot = 0.51444f;  // m/s per knot
constexpr float cWindKnots[] = {16.0f, 24.0f, 32.0f};

struct Measures {
    float airSpeedOverWind;
    float halfTurnSeconds;
    float peakPower;
};

class KiteTuning : public ::testing::Test {
protected:
    KiteTuning() {
        eng::Resources::SetContentRoot("");
        RegisterKiteTemplates();
    }
    // Flies kite `id` at wind `w` from deep in the window with the bar hard over.
    Measures Measure(int id, int w) {
        KiteManager* kite = eng::Templates::Instantiate(scene, cKiteRigPath)->GetComponent<KiteManager>();
        kite->Initialise(id, static_cast<WindSpeed>(w));
        kite->Reset();
        kite->pLinesRoot->GetTransform().SetLocalRotation(
            eng::Quaternion::AngleAxis(60.0f, eng::Vector3::Right()));
        kite->mLastKitePosition = kite->KiteOffset();
        const GameControlsData bar{55.0f, false, false, false, 0.0f};
        Measures m{kite->CalculateMaxAirSpeed() / (cWindKnots[w] * cKnot), 0.0f, 0.0f};
        float turned = 0.0f;
        for (int i = 1; i <= 300; ++i) {
            kite->FixedUpdateKiteDynamics(i * cStep, bar, CharacterState::OnBoard, nullptr, {0, 0, -6}, 0.6f,
                                          cStep);
            m.peakPower = std::fmax(m.peakPower, kite->mKitePower);
            turned += std::fabs(kite->mAngularVelocity) * cStep;
            if (turned >= 180.0f && m.halfTurnSeconds == 0.0f) m.halfTurnSeconds = i * cStep;
        }
        scene.DestroyImmediate(&kite->GetGameObject());
        return m;
    }
    eng::Scene scene;
};

TEST_F(KiteTuning, ShippedKitesMeetTheirTargets) {
    const std::vector<KiteSettings> kites = LoadKites();
    for (int id = 1; id < static_cast<int>(kites.size()); ++id) {
        float lastAirSpeed = 0.0f;
        for (int w = 0; w < 3; ++w) {
            const Measures m = Measure(id, w);
            const std::string what = kites[static_cast<size_t>(id)].Name() + " at " + std::to_string(w);
            EXPECT_GE(m.airSpeedOverWind, 1.2f) << what;
            EXPECT_LE(m.airSpeedOverWind, 2.5f) << what;
            const float airSpeed = m.airSpeedOverWind * cWindKnots[w];
            EXPECT_GT(airSpeed, lastAirSpeed) << what;
            lastAirSpeed = airSpeed;
            EXPECT_GE(m.halfTurnSeconds, 1.0f) << what;
            EXPECT_LE(m.halfTurnSeconds, 1.6f) << what;
            EXPECT_GE(m.peakPower, 0.95f) << what;
        }
    }
    // Turn ratings order the turns: the quickest-rated kite turns faster than the slowest-rated.
    int quick = 1, slow = 1;
    for (int id = 1; id < static_cast<int>(kites.size()); ++id) {
        if (kites[static_cast<size_t>(id)].TurnSpeed() > kites[static_cast<size_t>(quick)].TurnSpeed())
            quick = id;
        if (kites[static_cast<size_t>(id)].TurnSpeed() < kites[static_cast<size_t>(slow)].TurnSpeed())
            slow = id;
    }
    for (int w = 0; w < 3; ++w)
        EXPECT_LT(Measure(quick, w).halfTurnSeconds, Measure(slow, w).halfTurnSeconds);
}

// Degenerate tunings: each one would divide by zero somewhere without its guard.
TEST_F(KiteFixture, DegenerateTuningsStayFinite) {
    const struct {
        const char* what;
        void (*apply)(KiteManager&);
    } cases[] = {
        {"lines too short for a tension ramp (0.75 L - 2 < 0)", [](KiteManager& k) { k.mLineLength = 2.5f; }},
        {"lines exactly at the ramp's end (0.75 L - 2 = 0)",
         [](KiteManager& k) { k.mLineLength = 8.0f / 3.0f; }},
        {"no top air speed", [](KiteManager& k) { k.mDriveSpeedMax = k.mDriveSpeedMin = 0.0f; }},
        {"no reach inside the edges", [](KiteManager& k) { k.mMaxWindowInfluenceAngle = 0.0f; }},
        {"no contribution weights",
         [](KiteManager& k) {
             k.pAngularBarContribution = k.pAngularKiteContribution = 0.0f;
             k.pSteeringBarContribution = k.pSteeringKiteContribution = 0.0f;
             k.pPowerFromWindowContribution = k.pPowerFromAirSpeedContribution = 0.0f;
         }},
        {"equal power depths", [](KiteManager& k) { k.pMinWindPowerZ = k.pMaxWindPowerZ = 6.0f; }},
        {"no upwind span", [](KiteManager& k) { k.pMinBoardSpeedForUpwind = 1.0f; }},
    };
    for (const auto& c : cases) {
        kite->SetTrainerKiteParameters();
        kite->mLineLength = 20.0f;
        c.apply(*kite);
        kite->Reset();
        for (int i = 0; i < 200; ++i) {
            HoldBar(i % 80 < 40 ? 45.0f : -30.0f);
            normalisedSpeed = 0.5f;
            boardVelocity = {6, 0, -2};
            Step();
        }
        const KiteData& d = kite->GetKiteData(cStep);
        const eng::Quaternion q = kite->pLinesRoot->GetTransform().LocalRotation();
        for (const float v : {d.Power(), d.Tension(), d.Speed(), d.Boost(), d.NormalisedAirSpeed(),
                              d.Position().x, d.Position().y, d.Position().z, d.Orientation().x, q.x, q.y,
                              q.z, q.w, kite->mAngularVelocity, kite->mSteeringVelocity})
            EXPECT_TRUE(std::isfinite(v)) << c.what;
    }
}

}  // namespace
}  // namespace kitetest
