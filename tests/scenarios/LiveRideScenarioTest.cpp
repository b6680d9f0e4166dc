// A free ride in the real game, headless, driven only by touches and the device's tilt: the menus
// into the ride, a water start, a reach with the kite flown by tilt and the board edged by a thumb on
// the edging slider, a turn onto the other tack, the kite flown into the sea
// and the rider reset, riding again, the pause menu and End; the profile's statistics afterwards.
// Two runs end in the same state.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/Controls/BoardController_EdgingSlider.h"
#include "game/KiteSurf/Character/CharacterManager.h"
#include "game/KiteSurf/Character/CharacterPhysics.h"
#include "game/KiteSurf/Kite/KiteManager.h"
#include "game/QVA/QVAOffscreenMarker3D.h"
#include "game/Shared/ProfilePrefs.h"
#include "game/Shared/SessionStats.h"
#include "game/Terrain/TerrainBoundary.h"
#include "game/Types/KiteData.h"
#include "game/UI/OutGame/Panel_LifetimeStats.h"
#include "tests/support/TiltRideFixture.h"

namespace flowtest {
namespace {

using eng::Vector3;

unsigned Mix(unsigned h, float v) {
    unsigned bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    return (h ^ bits) * 16777619u;
}

class LiveRide : public TiltRideFixture {
protected:
    CharacterPhysics& Rider() const { return *Coordinator()->pCharacterManager->Physics(); }
    // One frame of the scripted rider: the kite flown by tilt (minding jumps), the board edged by the
    // slider; the metres ridden counted.
    void Fly() override {
        KiteSurfManager* k = Coordinator();
        SteerByTilt();
        EXPECT_TRUE(EdgeBy(Up() ? pilot.EdgeBoard(Rider(), 0.0f) : 0.0f)) << "no slider knob on screen";
        harness->Step();
        const Vector3 now = k->RiderTransform().Position();
        // A frame rides well under a metre; the reset's jump back is no riding.
        const float moved = Vector3(now.x - last.x, 0.0f, now.z - last.z).Magnitude();
        if (moved < 3.0f) ridden += moved;
        last = now;
    }

    // The riding-area arrow is drawn, in view, and lies from the rider toward the area's centre.
    void ExpectArrowTowardArea() const {
        KiteSurfManager* k = Coordinator();
        QVAOffscreenMarker3D* marker = k->KiteAreaMarker();
        ASSERT_NE(marker, nullptr);
        ASSERT_TRUE(marker->pRenderer->IsEnabled()) << "the arrow is not drawn";
        const Vector3 arrow = marker->pRenderer->GetTransform().Position();
        const Vector3 view = eng::Camera::Main()->WorldToViewportPoint(arrow);
        EXPECT_GT(view.z, 0.0f);
        EXPECT_GT(view.x, 0.0f);
        EXPECT_LT(view.x, 1.0f);
        EXPECT_GT(view.y, 0.0f);
        EXPECT_LT(view.y, 1.0f);
        const Vector3 rider = k->RiderTransform().Position();
        const Vector3 centre = harness->FindObjectOfType<TerrainBoundary>()->Origin().Position();
        const Vector3 toArrow = Vector3(arrow.x - rider.x, 0.0f, arrow.z - rider.z);
        const Vector3 toCentre = Vector3(centre.x - rider.x, 0.0f, centre.z - rider.z);
        EXPECT_GT(Vector3::Dot(toArrow.Normalized(), toCentre.Normalized()), 0.95f);
        EXPECT_GT(toArrow.Magnitude(), 2.0f) << "the arrow sits on the rider";
    }
    bool ArrowDrawn() const {
        QVAOffscreenMarker3D* marker = Coordinator()->KiteAreaMarker();
        return marker && marker->pRenderer->IsEnabled() &&
               marker->pRenderer->GetGameObject().IsActiveInHierarchy();
    }

    // The whole ride; the end state's hash.
    unsigned Ride() {
        Boot();
        ToMenus();
        harness->StepSeconds(0.6f);  // the loading screen's halves slide away
        const int sessions = ProfilePrefs::GetInt("Sessions");
        const float sessionsTime = ProfilePrefs::GetFloat("SessionsTime");
        const float groundDistance = ProfilePrefs::GetFloat("GroundDistance");

        // --- FREE RIDE, through the pages, play; a touch skips the fly-ins. ---
        EXPECT_TRUE(ToFreeRide());
        KiteSurfManager* k = Coordinator();
        last = k->RiderTransform().Position();
        int resets = 0;
        KiteSurfManager::KitesurfManagerReset.Add(this, [&resets] { ++resets; });

        // --- The water start, then a reach at the 16-knot cruising speed (25-35 km/h). ---
        EXPECT_TRUE(FlyFor(20.0f, [&] { return Up(); })) << "no water start";
        FlyFor(4.0f);  // up to speed
        float speedSum = 0.0f;
        int speedFrames = 0;
        bool fell = false;
        bool arrowInside = false;
        FlyFor(8.0f, [&] {
            speedSum += Rider().Speed();
            ++speedFrames;
            fell = fell || !Up();
            arrowInside = arrowInside || ArrowDrawn();
            return false;
        });
        const float cruise = speedSum / static_cast<float>(speedFrames);
        EXPECT_FALSE(fell);
        EXPECT_FALSE(arrowInside) << "the riding-area arrow shows inside the area";
        EXPECT_GT(cruise, 7.0f);
        EXPECT_LT(cruise, 10.0f);

        // --- A turn onto the other tack: the kite flown across to the other side, and the rider, who
        // sinks as it crosses the power zone, up again riding the other way. ---
        const float tack = Rider().Velocity().x;
        pilot.Plan().travelSide = -pilot.Plan().travelSide;
        EXPECT_TRUE(FlyFor(30.0f, [&] {
            return Up() && Rider().Velocity().x * tack < 0.0f && std::fabs(Rider().Velocity().x) > 4.0f;
        })) << "no turn";

        // --- On out of the riding area: first the warning, then past the outer box the reset. ---
        EXPECT_TRUE(FlyFor(120.0f, [&] { return k->ShowingKiteAreaWarning(); })) << "never warned";
        FlyFor(0.5f);  // the arrow fades in
        if (k->ShowingKiteAreaWarning()) ExpectArrowTowardArea();
        EXPECT_EQ(resets, 0);
        EXPECT_TRUE(FlyFor(60.0f, [&] { return resets > 0; })) << "never reset from outside";
        EXPECT_FALSE(k->ShowingKiteAreaWarning());
        EXPECT_TRUE(FlyFor(20.0f, [&] { return Up(); })) << "no water start after the area reset";
        resets = 0;

        // --- The kite flown into the sea: down, and after the fade the rider is reset. ---
        pilot.Plan().kiteElevation = -30.0f;
        pilot.Plan().kiteFloor = -90.0f;
        EXPECT_TRUE(FlyFor(15.0f, [&] { return resets > 0; })) << "the kite never went down";
        EXPECT_TRUE(k->GetSessionStats().HasDroppedKite());

        // --- Riding again after the reset: kite and rider move. ---
        pilot.Plan().kiteElevation = ridebot::RidePlan().kiteElevation;
        pilot.Plan().kiteFloor = ridebot::RidePlan().kiteFloor;
        const Vector3 kiteBefore = k->GetKiteData().Position();
        const float againFrom = ridden;
        EXPECT_TRUE(FlyFor(20.0f, [&] { return Up(); })) << "no water start after the reset";
        float kiteMoved = 0.0f;  // m, the farthest the kite got from where the reset put it
        FlyFor(8.0f, [&] {
            kiteMoved = std::fmax(kiteMoved, (k->GetKiteData().Position() - kiteBefore).Magnitude());
            return false;
        });
        EXPECT_GT(ridden - againFrom, 20.0f);
        EXPECT_GT(kiteMoved, 5.0f);
        KiteSurfManager::KitesurfManagerReset.Remove(this);

        // --- Pause, End: the session's statistics go into the profile. ---
        TiltFor(0.0f);
        LiftEdgeThumb();
        Press("InGameMenuButton");
        harness->Step();
        EXPECT_EQ(State(), GameState::InGameMenus);
        const float sessionTime = k->GetSessionStats().SessionTimeSeconds();
        const float metres = k->GetSessionStats().KilometresCovered() * 1600.0f;
        Press("EndButton");
        harness->Step();
        EXPECT_EQ(ProfilePrefs::GetInt("Sessions"), sessions + 1);
        EXPECT_NEAR(ProfilePrefs::GetFloat("SessionsTime"), sessionsTime + sessionTime, 1e-3f);
        EXPECT_TRUE(ProfilePrefs::GetBool("RiderHasDroppedKite"));
        // A game kilometre is 1600 m; the statistics count what the rider rode, not the reset.
        EXPECT_NEAR(ProfilePrefs::GetFloat("GroundDistance") - groundDistance, metres / 1600.0f, 1e-4f);
        EXPECT_NEAR(metres, ridden, 0.05f * ridden);
        EXPECT_GT(sessionTime, 30.0f);

        // --- Back on the home page, the profile's statistics page shows the ride as stored. ---
        EXPECT_TRUE(StepUntilState(GameState::OutGameMenus, 400));
        harness->StepSeconds(0.6f);
        Press("ProfileButton");
        harness->StepSeconds(0.6f);
        Press("LifetimeStatsButton");
        harness->StepSeconds(0.6f);
        auto shown = [&](const char* value) {
            const eng::GameObject* text = harness->Find(std::string(value) + " Text");
            const eng::Label* label = text ? text->GetComponent<eng::Label>() : nullptr;
            return label ? label->Text() : std::string("(none)");
        };
        EXPECT_EQ(shown("StatsSessionsValue"), std::to_string(sessions + 1));
        EXPECT_EQ(shown("StatsDistanceValue"),
                  lifetimestats::Distance(ProfilePrefs::GetFloat("GroundDistance")));
        EXPECT_EQ(shown("StatsTotalTimeValue"), lifetimestats::Time(ProfilePrefs::GetFloat("SessionsTime")));

        unsigned h = 0;
        const Vector3 p = last;
        const Vector3 kp = k->GetKiteData().Position();
        for (float v : {p.x, p.y, p.z, kp.x, kp.y, kp.z, ridden, sessionTime}) h = Mix(h, v);
        return h;
    }

    Vector3 last;
    float ridden = 0.0f;  // m over the water, resets left out
};

TEST_F(LiveRide, FreeRideByTiltAndTouchEndsInOneState) {
    const unsigned first = Ride();
    if (HasFailure()) return;
    // Again from a fresh boot, profile and statics: the same end, bit for bit.
    harness.reset();
    ResetStatics();
    pilot = ridebot::RideBot();
    ridden = 0.0f;
    edgeThumbDown = false;
    EXPECT_EQ(Ride(), first);
}

}  // namespace
}  // namespace flowtest
