// The wind window's side edges: their targets from the rider's rating and motion (an edge eases in, so it
// ends within a fraction of a degree), the speeds they move at, and how a kite already outside an edge holds
// it back.
#include <gtest/gtest.h>

#include <cmath>

#include "game/KiteSurf/Kite/WindWindow.h"

namespace {

using eng::Vector3;

constexpr float cStep = 0.02f;  // s
const Vector3 cHarness{0, 1, 0};
const Vector3 cKiteDownwind{0, 10, 17};  // bearing 0: inside every edge

struct Motion {
    CharacterState state;
    Vector3 velocity;  // m/s
    float rating;      // upwind rating
};

// Runs an edge for `seconds` and returns the highest speed it reached.
float RunEdge(WindWindow& edge, const Motion& m, float seconds, Vector3 kite = cKiteDownwind) {
    float fastest = 0.0f;
    for (int i = 0; i < static_cast<int>(seconds / cStep + 0.5f); ++i) {
        edge.UpdateNormal(m.state, m.velocity, m.rating, cHarness, kite, cStep);
        fastest = std::fmax(fastest, std::fabs(edge.mCurrentEdgeSpeed));
    }
    return fastest;
}

TEST(WindWindow, TargetsFromRatingAndDirection) {
    // Rating 1 closes an edge to 10 degrees (positive) or 170 (negative) on the side the board moves
    // to; in the air the rating is at least 0.45 (54 and 126); a still board gives both a target.
    const struct {
        const char* what;
        Motion motion;
        float positive, negative;
        bool positiveNeutral, negativeNeutral;
    } cases[] = {
        {"toward +x at rating 1", {CharacterState::OnBoard, {6, 0, 0}, 1.0f}, 10.0f, 90.0f, false, true},
        {"toward -x at rating 1", {CharacterState::OnBoard, {-6, 0, 0}, 1.0f}, 90.0f, 170.0f, true, false},
        {"no x motion at rating 1", {CharacterState::OnBoard, {0, 0, -3}, 1.0f}, 10.0f, 170.0f, false, false},
        {"in the air, slow", {CharacterState::InAir, {2, 0, 0}, 0.0f}, 54.0f, 90.0f, false, true},
        {"in the air toward -x", {CharacterState::InAir, {-2, 0, 0}, 0.2f}, 90.0f, 126.0f, true, false},
        {"in the air, fast", {CharacterState::InAir, {6, 0, 0}, 0.75f}, 30.0f, 90.0f, false, true},
        {"slow on the board", {CharacterState::OnBoard, {2, 0, 0}, 0.0f}, 90.0f, 90.0f, true, true},
    };
    for (const auto& c : cases) {
        WindWindow positive(true), negative(false);
        RunEdge(positive, c.motion, 8.0f);
        RunEdge(negative, c.motion, 8.0f);
        EXPECT_NEAR(positive.mCurrentEdgeAng, c.positive, 0.2f) << c.what;
        EXPECT_NEAR(negative.mCurrentEdgeAng, c.negative, 0.2f) << c.what;
        EXPECT_EQ(positive.mNeutralPosition, c.positiveNeutral) << c.what;
        EXPECT_EQ(negative.mNeutralPosition, c.negativeNeutral) << c.what;
    }
}

TEST(WindWindow, WorkingEdgeAcceleratesToItsTopSpeed) {
    WindWindow edge(true);
    const Motion fast{CharacterState::OnBoard, {6, 0, 0}, 1.0f};
    RunEdge(edge, fast, cStep);
    EXPECT_FLOAT_EQ(edge.mCurrentEdgeSpeed, -120.0f * cStep);
    const float fastest = RunEdge(edge, fast, 1.0f);
    EXPECT_FLOAT_EQ(fastest, 30.0f);
    // The normal faces into the window: toward -x for the +x edge, and unit length.
    EXPECT_LT(edge.Normal().x, 0.0f);
    EXPECT_NEAR(edge.Normal().Magnitude(), 1.0f, 1e-5f);
}

TEST(WindWindow, NeutralEdgeReturnsSlowly) {
    WindWindow edge(true);
    RunEdge(edge, {CharacterState::OnBoard, {6, 0, 0}, 1.0f}, 6.0f);
    ASSERT_NEAR(edge.mCurrentEdgeAng, 10.0f, 0.2f);
    // Slowing down: back to 90 at no more than 10.5 degrees/s, easing in over the last 5 degrees.
    const Motion slow{CharacterState::OnBoard, {1, 0, 0}, 0.0f};
    const float fastest = RunEdge(edge, slow, 6.0f);
    EXPECT_LE(fastest, 10.5f + 1e-4f);
    EXPECT_GT(edge.mCurrentEdgeAng, 70.0f);
    EXPECT_LT(edge.mCurrentEdgeAng, 80.0f);  // 80 degrees at 10.5 deg/s takes more than 7.6 s
    RunEdge(edge, slow, 6.0f);
    EXPECT_NEAR(edge.mCurrentEdgeAng, 90.0f, 0.2f);
    EXPECT_LT(std::fabs(edge.mCurrentEdgeSpeed), 0.5f);
}

TEST(WindWindow, KiteOutsideTheEdgeHoldsItBack) {
    // The kite 80 degrees from downwind on the +x side, the edge closing in from 90 toward 10: it
    // stops once the kite is 5 degrees or more outside it.
    const float bearing = 80.0f * 3.14159265f / 180.0f;
    const Vector3 kite{17.0f * std::sin(bearing), 10.0f, 17.0f * std::cos(bearing)};
    WindWindow edge(true);
    RunEdge(edge, {CharacterState::OnBoard, {6, 0, 0}, 1.0f}, 6.0f, kite);
    EXPECT_GT(edge.mCurrentEdgeAng, 74.0f);
    EXPECT_LT(edge.mCurrentEdgeAng, 80.0f);
    EXPECT_NEAR(edge.mCurrentEdgeSpeed, 0.0f, 1.0f);
}

TEST(WindWindow, EaseRisesSmoothlyToItsSpeed) {
    EXPECT_FLOAT_EQ(WindWindow::EaseSpeed(0.0f, 5.0f, 30.0f), 0.0f);
    EXPECT_NEAR(WindWindow::EaseSpeed(2.5f, 5.0f, 30.0f), 15.0f, 1e-4f);
    EXPECT_FLOAT_EQ(WindWindow::EaseSpeed(5.0f, 5.0f, 30.0f), 30.0f);
    EXPECT_FLOAT_EQ(WindWindow::EaseSpeed(40.0f, 5.0f, 10.5f), 10.5f);
}

}  // namespace
