/*
 * Checks the two parts of the wake, the trail of quads and the lines with their patches, by moving
 * a board by hand in known steps. Both managers build their pieces from registered templates into
 * a pool of set size, lay them down as the board covers distance, and take back old ones when the
 * pool runs low. No loop runs, so what is laid down depends only on the positions, velocities and
 * air state passed in. Single quads and patches are also made on their own to check their fading,
 * texture cells and random looks.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "game/Effects/BoardWakeLinesManager.h"
#include "game/Effects/BoardWakeManager.h"
#include "game/Effects/EffectsTemplates.h"

namespace {

constexpr float cStep = 0.02f;  // s
// 6.25 m/s over 0.02 s: the board moves 0.125 m a step, exact in float, so lengths land on the
// thresholds without rounding.
constexpr float cSpeed = 6.25f;
// Must stay cSpeed x cStep, 6.25 x 0.02. The positions come from this value and the velocity from
// cSpeed, so changing one alone would make them disagree.
constexpr float cAdvance = 0.125f;

// Velocity at the board's speed in the horizontal plane, turned from +x towards +z.
eng::Vector3 Heading(float degrees) {
    const float r = degrees * eng::mathf::cDeg2Rad;
    return {std::cos(r) * cSpeed, 0.0f, std::sin(r) * cSpeed};
}

class BoardWakeTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterEffectsTemplates(); }

    // The template and pool size are set before Reset, so that the trail starts with them. Each
    // call makes a new object, so a test can hold several independent trails.
    BoardWakeManager* Trail(int pool) {
        auto* wake = scene.CreateObject("BoardWake")->AddComponent<BoardWakeManager>();
        wake->pQuadPrefab = cBoardWakeQuadTemplate;
        wake->pPooledQuads = pool;
        wake->Reset();
        return wake;
    }
    // Steps i = from .. to along +x.
    // Simulation steps leave out the widening, which also lengthens a segment's outer quads.
    void Ride(BoardWakeManager* wake, int from, int to, bool inAir = false, bool simulation = false) {
        // The position comes from the step number, not from where the last call ended, so a ride
        // is continued by passing the last step plus one.
        for (int i = from; i <= to; ++i)
            wake->UpdateBoardWake(cStep, {i * cAdvance, 0.0f, 0.0f}, Heading(0.0f), 0.0f, inAir, simulation);
    }
    BoardWakeLinesManager* Lines(int pool) {
        auto* lines = scene.CreateObject("BoardWakeLines")->AddComponent<BoardWakeLinesManager>();
        lines->pBoardWakeLinePrefab = cBoardWakeLineTemplate;
        lines->pLinePoolSize = pool;
        lines->Reset();
        return lines;
    }
    // One step with the board at z. Lengths come from the positions given here; the velocity stays
    // at 5 m/s along +z whatever the distance between calls.
    static void Along(BoardWakeLinesManager* lines, float z) {
        lines->UpdateBoardWakeLines(cStep, {0.0f, 0.0f, z}, {0.0f, 0.0f, 5.0f}, 0.0f,
                                    eng::Quaternion::Identity(), false, false);
    }

    eng::Scene scene;
};

// Lengths must pass their thresholds, not just meet them. At step 4 the end quad is exactly 0.5 m,
// which is not enough. At step 26 the board is at 3.25 m; less 0.625 m each for the end and start
// quads, the middle is exactly 2 m, and only step 27 makes it 2.125 m.
TEST_F(BoardWakeTest, SegmentLaysStartAfterHalfAMetreThenMiddlesEveryTwoMetres) {
    BoardWakeManager* wake = Trail(64);
    struct Case {
        int step;  // board at step x 0.125 m
        size_t laidDown;
        bool shown;
    };
    // The end quad grows to 0.625 > 0.5 at step 5 and starts the start quad at the wake's origin;
    // that one passes 0.5 (0.625) at step 10: both shown, a middle from 0.625 m; the middle passes
    // 2 m (2.125) at step 27.
    const Case cases[] = {{4, 0, false}, {5, 1, false}, {9, 1, false},
                          {10, 2, true}, {26, 2, true}, {27, 3, true}};
    // One before the first step, so that the first ride begins at step 0. All cases continue the
    // same trail.
    int done = -1;
    for (const Case& c : cases) {
        Ride(wake, done + 1, c.step, false, true);
        done = c.step;
        EXPECT_EQ(wake->QuadsLaidDown().size(), c.laidDown) << "step " << c.step;
        ASSERT_NE(wake->EndQuad(), nullptr);
        EXPECT_EQ(wake->EndQuad()->Shown(), c.shown) << "step " << c.step;
        // The end quad reaches the board at every step, also while it is still hidden.
        EXPECT_FLOAT_EQ(wake->EndQuad()->EndPoint().x, c.step * cAdvance);
    }
    EXPECT_EQ(wake->QuadsLaidDown().back()->QuadType(), BoardWakeQuadType::Middle);
}

// The size of the turn counts and not its side: 29 degrees keep the segment, 30.5 and -45 close
// it. Each case rides 12 steps first, so that there is a segment to close.
TEST_F(BoardWakeTest, TurnOfThirtyDegreesClosesTheSegment) {
    struct Case {
        float turn;  // degrees in one step
        bool closes;
    };
    const Case cases[] = {{29.0f, false}, {30.5f, true}, {-45.0f, true}};
    for (const Case& c : cases) {
        BoardWakeManager* wake = Trail(64);
        Ride(wake, 0, 12);
        const size_t laid = wake->QuadsLaidDown().size();
        const eng::Vector3 at{13 * cAdvance, 0.0f, 0.0f};
        wake->UpdateBoardWake(cStep, at, Heading(c.turn), 0.0f, false, false);
        EXPECT_EQ(wake->CurrentQuad() == nullptr, c.closes) << c.turn;
        if (!c.closes) continue;
        EXPECT_EQ(wake->QuadsLaidDown().size(), laid + 1) << "the end quad is laid down";
        // The step that closes a segment opens no other; that waits for the next update. Passing
        // the same position and heading again shows that the new segment starts at the board.
        wake->UpdateBoardWake(cStep, at, Heading(c.turn), 0.0f, false, false);
        ASSERT_NE(wake->EndQuad(), nullptr);
        EXPECT_FLOAT_EQ(wake->EndQuad()->StartPoint().x, at.x) << "a new segment at the board";
    }
}

// At step 12 the board is at 1.5 m; less 0.625 m each for the end and start quads, the middle is
// 0.25 m long. Takeoff drops it and puts the end quad in its place, so the count stays 2 while the
// last entry changes.
TEST_F(BoardWakeTest, TakeoffDropsAShortLastQuadAndStraightensTheEndQuad) {
    BoardWakeManager* wake = Trail(64);
    Ride(wake, 0, 12);  // start quad, then a middle of 0.25 m
    ASSERT_EQ(wake->QuadsLaidDown().size(), 2u);
    const BoardWakeQuad* start = wake->QuadsLaidDown()[0].Get();
    BoardWakeQuad* end = wake->EndQuad();
    Ride(wake, 13, 13, true);
    ASSERT_EQ(wake->QuadsLaidDown().size(), 2u);
    EXPECT_EQ(wake->QuadsLaidDown()[1].Get(), end);
    EXPECT_EQ(wake->CurrentQuad(), nullptr);
    // The end quad now starts where the start quad ends, its length kept.
    EXPECT_FLOAT_EQ(end->StartPoint().x, start->EndPoint().x);
    EXPECT_NEAR(end->EndPoint().x - end->StartPoint().x, end->Length(), 1e-4f);
}

// Of four quads three are in use and one stays free for the next placement. Room is made by taking
// back old quads, but the end quad is passed over although it is the oldest.
TEST_F(BoardWakeTest, PoolKeepsOneQuadFreeAndSparesTheEndQuad) {
    BoardWakeManager* wake = Trail(4);
    Ride(wake, 0, 80);  // a long straight run lays far more middles than the pool holds
    EXPECT_EQ(wake->QuadsInUse().size(), 3u);
    EXPECT_EQ(wake->PoolCount(), 1);
    EXPECT_EQ(wake->QuadsInUse().front().Get(), wake->EndQuad()) << "the oldest in use is the end quad, kept";
}

TEST_F(BoardWakeTest, EmptyPoolsSkipThePlacement) {
    BoardWakeManager* wake = Trail(0);
    BoardWakeLinesManager* lines = Lines(0);
    // Starts after both managers are set up, so the message looked for must come from the steps
    // themselves.
    eng::LogCapture log;
    Ride(wake, 0, 10);
    for (int i = 0; i < 5; ++i) Along(lines, i * 0.6f);
    EXPECT_TRUE(wake->QuadsInUse().empty());
    EXPECT_TRUE(lines->LinesInUse().empty());
    EXPECT_TRUE(log.Contains("Why getting from here?"));
}

TEST_F(BoardWakeTest, FadeStartsSevenSecondsAfterTheEndEdgeStopped) {
    auto* quad = eng::Templates::Instantiate(scene, cBoardWakeQuadTemplate)->GetComponent<BoardWakeQuad>();
    quad->Initialise();
    // The quad stands alone, so it serves as its own neighbour on both sides.
    quad->SetPositionMiddleQuad(*quad, *quad, 0.0f);
    struct Case {
        float age;  // s
        int level;
    };
    // int((age - 7) x 5) + 1, capped at 31.
    const Case cases[] = {{7.0f, 0}, {7.5f, 3}, {7.1f, 1}, {100.0f, 31}};
    // At 7.5 s: int(0.5 x 5) + 1 = 3. At exactly 7 s the fade has not begun, so the level is 0 and
    // not the formula's 1. At 100 s the formula gives 466, held at 31.
    for (const Case& c : cases) EXPECT_EQ(quad->TransparencyLevelRequired(c.age), c.level) << c.age;

    // Level 3 of a middle: column 3 of the lower half's top row, inset by 1.8 pixels.
    quad->SetTransparencyLevel(3);
    EXPECT_FLOAT_EQ(quad->UV()[0].x, (96.0f + 1.79999f) / 256.0f);
    EXPECT_FLOAT_EQ(quad->UV()[0].y, (96.0f + 1.79999f) / 256.0f);
    EXPECT_FLOAT_EQ(quad->UV()[1].x, (128.0f - 1.79999f) / 256.0f);
    EXPECT_FLOAT_EQ(quad->UV()[1].y, (128.0f - 1.79999f) / 256.0f);
    // Setting a level directly is capped too, so the texture cell cannot run past the last one.
    quad->SetTransparencyLevel(99);
    EXPECT_EQ(quad->TransparencyLevel(), 31);
}

// A line that passes 1 m stops being the only one: it becomes the start, and an end line goes on
// from the board's position in the other colour. 0.99 m and 1.01 m lie on the two sides of that
// limit.
TEST_F(BoardWakeTest, LineLongerThanAMetreBecomesStartAndAnEndLineContinuesIt) {
    struct Case {
        float reach;  // m the board moves after the first step
        size_t lines;
        BoardWakeLineType firstType;
    };
    const Case cases[] = {{0.99f, 1, BoardWakeLineType::StartEnd}, {1.01f, 2, BoardWakeLineType::Start}};
    for (const Case& c : cases) {
        BoardWakeLinesManager* lines = Lines(64);
        Along(lines, 0.0f);
        Along(lines, c.reach);
        ASSERT_EQ(lines->LinesInUse().size(), c.lines) << c.reach;
        const BoardWakeLine& first = *lines->LinesInUse().front();
        EXPECT_EQ(first.LineType(), c.firstType);
        EXPECT_FLOAT_EQ(first.EndPoint().y, BoardWakeLine::cWakeY);
        if (c.lines < 2) continue;
        const BoardWakeLine& next = *lines->LinesInUse().back();
        EXPECT_EQ(next.LineType(), BoardWakeLineType::End);
        EXPECT_FLOAT_EQ(next.StartPoint().z, c.reach);
        EXPECT_NE(next.IsRed(), first.IsRed());
        // The second line now runs from 1.01 m to 2.04 m, which is 1.03 m and past the limit, so
        // it turns into a middle and a third line follows.
        Along(lines, c.reach * 2.0f + 0.02f);
        EXPECT_EQ(next.LineType(), BoardWakeLineType::Middle);
        EXPECT_EQ(lines->DevelopmentLines().size(), 3u);
    }
}

// The second patch is due at half of the 1 m line length: 0.375 m is too short, and exactly 0.5 m
// is enough. The line stays under its limit, so the reference taken after the first step remains
// the current line.
TEST_F(BoardWakeTest, PatchesAppearAtTheStartAndAtHalfTheLineLength) {
    BoardWakeLinesManager* lines = Lines(64);
    Along(lines, 0.0f);
    const BoardWakeLine& line = *lines->CurrentLine();
    EXPECT_EQ(line.QuadsPlaced(), 1) << "threshold 0: in the step that creates the line";
    Along(lines, 0.375f);
    EXPECT_EQ(line.QuadsPlaced(), 1);
    Along(lines, 0.5f);
    EXPECT_EQ(line.QuadsPlaced(), 2);
}

// The first three steps bring three lines into use. With four in the pool and one kept free, the
// fourth and fifth steps each take back the oldest line, hence two log messages.
TEST_F(BoardWakeTest, OutOfLinesRecyclesTheOldest) {
    BoardWakeLinesManager* lines = Lines(4);
    eng::LogCapture log;
    for (int i = 0; i < 5; ++i) Along(lines, i * 1.5f);  // every step overflows the line
    EXPECT_EQ(lines->LinesInUse().size(), 3u);
    EXPECT_EQ(log.Count("Out of lines in pool"), 2);
}

TEST_F(BoardWakeTest, PatchDrawsItsOwnNumbersWithoutTouchingTheSharedGenerator) {
    auto* patch =
        eng::Templates::Instantiate(scene, cBoardWakeLineQuadTemplate)->GetComponent<BoardWakeLineQuad>();
    patch->Initialise();
    // Draws the value that follows this seed, then seeds again. The comparison near the end fails
    // if a patch took even one number from the shared generator in between.
    eng::Random::Seed(5);
    const float expected = eng::Random::Value();
    eng::Random::Seed(5);
    // 2,000 s x 1,234,567 is past a 32-bit int; the seed still works and stays in range.
    for (float seed : {0.5f, 2000.0f, 1e9f}) {
        patch->Show({}, 0.0f, {}, seed);
        EXPECT_GE(patch->StartScale(), 0.25f) << seed;
        EXPECT_LE(patch->StartScale(), 0.5f) << seed;
        EXPECT_GE(patch->EndScale(), 1.5f) << seed;
        EXPECT_LE(patch->EndScale(), 3.0f) << seed;
        const float start = patch->StartScale();
        // Showing the patch again with the same seed must give exactly the same scale, so
        // replaying a moment repeats its look.
        patch->Show({}, 0.0f, {}, seed);
        EXPECT_EQ(patch->StartScale(), start) << "the same seed, the same patch";
    }
    EXPECT_EQ(eng::Random::Value(), expected);
    patch->Show({}, 0.0f, {}, 2000.0f);
    const float a = patch->Spin();
    // One step of 0.02 s later. Even at 2,000 s the seed must still tell neighbouring steps apart.
    patch->Show({}, 0.0f, {}, 2000.02f);
    EXPECT_NE(patch->Spin(), a) << "neighbouring steps spin differently";
}

TEST_F(BoardWakeTest, PatchCellFollowsItsLifeAndStopsAtTheLastCell) {
    auto* patch =
        eng::Templates::Instantiate(scene, cBoardWakeLineQuadTemplate)->GetComponent<BoardWakeLineQuad>();
    patch->Initialise();
    patch->Show({}, 0.0f, {}, 1.0f);
    // A patch just shown rests on the last cell until its first transparency update.
    EXPECT_EQ(patch->TexId(), 63);
    struct Case {
        float life;
        int cell;
    };
    // The cell is the whole part of life x 64: 0.5 gives 32 and 0.999 gives 63. A full life would
    // give 64, one past the last cell, so it is held at 63; without that the texture coordinates
    // would go above 1.
    const Case cases[] = {{0.0f, 0}, {0.5f, 32}, {0.999f, 63}, {1.0f, 63}};
    for (const Case& c : cases) {
        patch->UpdateTransparency(c.life, c.life, 0.0f);
        EXPECT_EQ(patch->TexId(), c.cell) << c.life;
        for (const eng::Vector2& uv : patch->UV()) EXPECT_LE(uv.y, 1.0f) << c.life;
    }
    // Cell 9: column 1, row 1.
    patch->UpdateTransparency(9.5f / 64.0f, 9.5f / 64.0f, 0.0f);
    EXPECT_FLOAT_EQ(patch->UV()[0].x, 0.125f);
    EXPECT_FLOAT_EQ(patch->UV()[1].y, 0.25f);
}

}  // namespace
