/*
 * Checks a marker that hovers over a gate and shows only while the gate is far away. Each test
 * builds a marker, hands it the gate and the rider through Initialise, switches it on with
 * ShowMarker, then moves the gate and steps frames. Distance drives both the visibility, which has
 * separate limits for appearing and vanishing, and the scale. The visible result is read from the
 * pivot, which fades and bobs apart from the marker's own transform.
 */
#include "game/QVA/QVAObjectMarker.h"

#include <cmath>

#include "QVAMarkerScene.h"
#include "engine/core/Log.h"

using eng::Vector3;

namespace {

class QVAObjectMarkerTest : public QVAMarkerScene {
protected:
    QVAObjectMarker* MakeMarker() {
        eng::GameObject* obj = Make("ObjectMarker");
        scene.BeginBuild();
        auto* marker = obj->AddComponent<QVAObjectMarker>();
        marker->pPivot = MakePivot(&obj->GetTransform());
        // Between 20 and 30 m the marker keeps the state it had, so a gate hovering around one
        // limit does not make it flicker.
        marker->pFadeInDistance = 30.0f;
        marker->pFadeOutDistance = 20.0f;
        marker->pScaleMinMax = {1.0f, 3.0f};
        marker->pDistanceMinMax = {20.0f, 40.0f};
        marker->pWcPositionOffset = {0.0f, 5.0f, 0.0f};
        scene.EndBuild();
        return marker;
    }
    // The gate `h` metres from the camera horizontally (and 50 m below, which must not count).
    void PlaceGate(float h) { gate->SetPosition({0.0f, -50.0f, h}); }

    // Starts at 35 m, beyond the fade-in distance, so tests that never move the gate have a marker
    // on show.
    eng::Transform* gate = Point("Gate", {0.0f, -50.0f, 35.0f});
    eng::Transform* rider = Point("Rider", Vector3::Zero());
};

TEST_F(QVAObjectMarkerTest, ShowsFarAwayWithHysteresis) {
    QVAObjectMarker* marker = MakeMarker();
    marker->Initialise(gate, rider);
    marker->ShowMarker(true);
    // The trailing underscore keeps the fixture's Step function callable below; a local type named
    // Step would hide it.
    struct Step_ {
        float h;
        bool showing;
    } steps[] = {{25, false}, {31, true}, {25, true}, {20.5f, true}, {19, false}, {25, false}, {30.5f, true}};
    // 25 m is visited in both states: hidden at first and after 19, showing after 31. With the 50
    // m of height counted, even 19 would measure about 53 m and never hide the marker.
    for (const Step_& s : steps) {
        PlaceGate(s.h);
        Step(1);
        EXPECT_EQ(marker->ShowingForDistance(), s.showing) << s.h;
    }
    Step(60);
    EXPECT_NEAR(PivotOpacity(), 0.425f, 1e-5f);
    PlaceGate(10);
    Step(61);
    EXPECT_FALSE(pivotRenderer->IsEnabled());
}

TEST_F(QVAObjectMarkerTest, ScaleGrowsWithDistanceAndTheMarkerFacesTheCamera) {
    QVAObjectMarker* marker = MakeMarker();
    marker->Initialise(gate, rider);
    marker->ShowMarker(true);
    // The scale runs from 1 at 20 m to 3 at 40 m: 35 gives 1 + 2 x 15 / 20 = 2.5, and 50 is held
    // at 3. Starting at 35 and staying above 20 keeps the marker on show throughout.
    struct Case {
        float h, scale;
    } cases[] = {{35, 2.5f}, {50, 3.0f}, {30, 2.0f}, {21, 1.1f}};
    for (const Case& c : cases) {
        PlaceGate(c.h);
        Step(1);
        EXPECT_NEAR(marker->GetTransform().LocalScale().x, c.scale, 1e-5f) << c.h;
        ExpectNear(marker->GetTransform().Position(), {0, -45, c.h}, 1e-4f);
        // Measured from the gate, not from the marker 5 m above it; the two directions differ by
        // more than the tolerance.
        const Vector3 towardCamera = (Vector3::Zero() - gate->Position()).Normalized();
        ExpectNear(marker->GetTransform().Forward(), towardCamera, 1e-5f);
    }
}

TEST_F(QVAObjectMarkerTest, AnEmptyDistanceRangeGivesTheFarScale) {
    QVAObjectMarker* marker = MakeMarker();
    marker->pDistanceMinMax = {35.0f, 35.0f};
    marker->Initialise(gate, rider);
    marker->ShowMarker(true);
    // With both limits at 35 a plain (h - 35) / 0 would be NaN at exactly 35. The scale has to
    // jump instead: 1 below the limit, 3 from the limit on.
    for (float h : {35.0f, 34.0f, 36.0f}) {
        PlaceGate(h);
        Step(1);
        const float s = marker->GetTransform().LocalScale().x;
        EXPECT_FALSE(std::isnan(s)) << h;
        EXPECT_FLOAT_EQ(s, h < 35.0f ? 1.0f : 3.0f) << h;
    }
}

TEST_F(QVAObjectMarkerTest, NothingToMarkIsLoggedAndStaysFaded) {
    QVAObjectMarker* marker = MakeMarker();
    eng::LogCapture log;
    marker->Initialise(nullptr, rider);
    EXPECT_TRUE(log.Contains("ObjectMarker has nothing to mark!", eng::LogLevel::Error));
    marker->ShowMarker(true);
    Step(60);
    EXPECT_FALSE(pivotRenderer->IsEnabled());
    EXPECT_FALSE(marker->ShowingForDistance());
}

TEST_F(QVAObjectMarkerTest, DisablingFadesDownAndForgetsTheDistanceState) {
    QVAObjectMarker* marker = MakeMarker();
    marker->Initialise(gate, rider);
    marker->ShowMarker(true);
    Step(61);
    ASSERT_TRUE(marker->ShowingForDistance());
    marker->ShowMarker(false);
    Step(1);
    // The gate still stands at 35 m, so this can turn false only because switching off clears the
    // state.
    EXPECT_FALSE(marker->ShowingForDistance());
    EXPECT_TRUE(marker->pPivot->IsFading());
}

TEST_F(QVAObjectMarkerTest, BobRisesAndReturnsOncePerCycle) {
    QVAObjectMarker* marker = MakeMarker();
    marker->pAnimateMarker = true;
    marker->Initialise(gate, rider);
    marker->ShowMarker(true);
    Step(60);  // 1 s of 4: half-way up
    EXPECT_NEAR(marker->pPivot->GetTransform().LocalPosition().y, 1.0f, 1e-3f);
    Step(60);
    EXPECT_NEAR(marker->pPivot->GetTransform().LocalPosition().y, 2.0f, 1e-3f);
    // 240 frames in all, the full 4 s cycle. The bob is in the pivot's local position, so it adds
    // to the marker's place.
    Step(120);
    EXPECT_NEAR(marker->pPivot->GetTransform().LocalPosition().y, 0.0f, 1e-3f);
}

}  // namespace
