// The rider tuning from content: the shipped file reads clean, and each kind of bad table is replaced
// by the built-in one with a log line.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "engine/core/Log.h"
#include "engine/resources/Json.h"
#include "game/KiteSurf/Character/RiderTuning.h"
#include "game/Types/AirTrickType.h"

namespace {

TEST(RiderTuning, ShippedContentReadsWithoutComplaint) {
    eng::LogCapture log;
    const RiderTuning t = RiderTuning::Load();
    for (const eng::LogLine& line : log.Lines()) ADD_FAILURE() << line.text;
    ASSERT_EQ(t.onBoard.pBoardSpeedScalars.size(), 3u);
    for (const BoardSpeedScalars& row : t.onBoard.pBoardSpeedScalars)
        EXPECT_EQ(row.pPosDragMinMax.size(), 6u);
    // Stronger wind rides faster.
    EXPECT_LT(t.onBoard.pBoardSpeedScalars[0].maxSpeed.max, t.onBoard.pBoardSpeedScalars[1].maxSpeed.max);
    EXPECT_LT(t.onBoard.pBoardSpeedScalars[1].maxSpeed.max, t.onBoard.pBoardSpeedScalars[2].maxSpeed.max);
    EXPECT_LT(t.onBoard.pFallDnScoreThreshold, t.onBoard.pPullUpScoreThreshold);
    ASSERT_EQ(t.jump.pAirTrickDescriptions.size(), 8u);
    for (size_t i = 0; i < 8; ++i)
        EXPECT_EQ(static_cast<size_t>(t.jump.pAirTrickDescriptions[i]->TrickType()), i);
    EXPECT_EQ(t.bodyDrag.pPosDrag.size(), 6u);
}

// Fragments of a tuning document, each broken one way.
struct BadCase {
    const char* name;
    const char* json;
    const char* logged;
};

class BadTuning : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadTuning, FallsBackToTheBuiltInValues) {
    eng::LogCapture log;
    const RiderTuning t = RiderTuning::FromText(GetParam().json);
    const RiderTuning d = RiderTuning::Defaults();
    EXPECT_TRUE(log.Contains(GetParam().logged, eng::LogLevel::Error)) << GetParam().name;
    ASSERT_EQ(t.onBoard.pBoardSpeedScalars.size(), 3u);
    for (const BoardSpeedScalars& row : t.onBoard.pBoardSpeedScalars) {
        EXPECT_TRUE(PointOfSailDragTable::IsUsable(row.pPosDragMinMax));
    }
    EXPECT_TRUE(PointOfSailDragTable::IsUsable(t.bodyDrag.pPosDrag));
    EXPECT_LT(t.onBoard.pFallDnScoreThreshold, t.onBoard.pPullUpScoreThreshold);
    EXPECT_EQ(t.jump.pAirTrickDescriptions.size(), d.jump.pAirTrickDescriptions.size());
}

constexpr const char* cShortRow = R"({"onBoard": {"pBoardSpeedScalars": [
  {"maxSpeed": {"min": 10, "max": 10}, "pPosDragMinMax": [
    {"angle": {"min": 90, "max": 90}, "drag": {"min": 1, "max": 1}},
    {"angle": {"min": 0, "max": 0}, "drag": {"min": 1, "max": 1}}]},
  {"maxSpeed": {"min": 12, "max": 12}}, {"maxSpeed": {"min": 14, "max": 14}}]}})";

constexpr const char* cZeroWidth = R"({"bodyDrag": {"pPosDrag": [
  {"angle": 90, "drag": 2}, {"angle": 45, "drag": 1}, {"angle": 45, "drag": 1},
  {"angle": 0, "drag": 1}, {"angle": -45, "drag": 1}, {"angle": -90, "drag": 1}]}})";

constexpr const char* cTwoRows = R"({"onBoard": {"pBoardSpeedScalars": [{}, {}]}})";

constexpr const char* cThresholds =
    R"({"onBoard": {"pPullUpScoreThreshold": 100, "pFallDnScoreThreshold": 200}})";

constexpr const char* cTricksOutOfOrder = R"({"jump": {"airTricks": [
  {"pTrickType": "BACK_180", "pRotateToAxisSpeed": 100}, {"pTrickType": "JUMP", "pRotateToAxisSpeed": 100}]}})";

constexpr const char* cGrabAll = R"({"jump": {"airTricks": [
  {"pTrickType": "JUMP", "pRotateToAxisSpeed": 100, "pGrabs": ["ALL"]}]}})";

constexpr const char* cLanding = R"({"landing": {"pLandingVelocityMinMax": {"min": 9, "max": 2}}})";

// "short drag row" -> "ShortDragRow": the test's own name, not the case's bytes.
std::string CaseName(const ::testing::TestParamInfo<BadCase>& info) {
    std::string out;
    bool upper = true;
    for (const char* c = info.param.name; *c != '\0'; ++c) {
        if (std::isalnum(static_cast<unsigned char>(*c)) == 0) {
            upper = true;
            continue;
        }
        out += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(*c))) : *c;
        upper = false;
    }
    return out;
}

INSTANTIATE_TEST_SUITE_P(
    Tables, BadTuning,
    ::testing::Values(
        BadCase{"short drag row", cShortRow, "board drag row unusable"},
        BadCase{"zero-width segment", cZeroWidth, "body drag table unusable"},
        BadCase{"two speed rows", cTwoRows, "board speed table needs three rows"},
        BadCase{"thresholds without hysteresis", cThresholds, "fall threshold must lie below"},
        BadCase{"tricks out of order", cTricksOutOfOrder, "air tricks must be JUMP to HOOKED_RALEY"},
        BadCase{"grab ALL", cGrabAll, "air tricks must be JUMP to HOOKED_RALEY"},
        BadCase{"landing range reversed", cLanding, "landing ranges out of order"},
        BadCase{"not JSON", "{", "Rider tuning missing"},
        BadCase{"null", "null", "Rider tuning is not an object"},
        BadCase{"an array", "[{}]", "Rider tuning is not an object"},
        BadCase{"no onBoard", R"({"bodyDrag": {}, "jump": {}, "landing": {}})",
                "Rider tuning: onBoard section missing"},
        BadCase{"no bodyDrag", R"({"onBoard": {}, "jump": {}, "landing": {}})",
                "Rider tuning: bodyDrag section missing"},
        BadCase{"no jump", R"({"onBoard": {}, "bodyDrag": {}, "landing": {}})",
                "Rider tuning: jump section missing"},
        BadCase{"landing not an object", R"({"onBoard": {}, "bodyDrag": {}, "jump": {}, "landing": 3})",
                "Rider tuning: landing section missing"}),
    CaseName);

}  // namespace
