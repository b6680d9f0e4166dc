// The rider tuning from content: the shipped file reads clean, each kind of bad table is replaced
// by the built-in one with a log line, and every number outside what a rider can have keeps its
// built-in value with a line naming it.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <string>

#include "engine/core/Log.h"
#include "engine/resources/Json.h"
#include "engine/resources/Resources.h"
#include "game/KiteSurf/Character/RiderTuning.h"
#include "game/Types/AirTrickType.h"
#include "support/TempTree.h"

namespace {

// Passes only if the load logs nothing at all, whatever the level, so a harmless-looking notice
// about the shipped file fails it too. The size checks further down are ASSERTs where fixed
// indices follow, because reading past a short table would crash instead of reporting.
TEST(RiderTuning, ShippedContentReadsWithoutComplaint) {
    // The capture has to exist before Load runs, since the lines under test are logged during the
    // load.
    eng::LogCapture log;
    const RiderTuning t = RiderTuning::Load();
    // Each captured line becomes a failure of its own, carrying its text, so one run shows
    // everything the reader complained about.
    for (const eng::LogLine& line : log.Lines()) ADD_FAILURE() << line.text;
    ASSERT_EQ(t.onBoard.pBoardSpeedScalars.size(), 3u);
    for (const BoardSpeedScalars& row : t.onBoard.pBoardSpeedScalars)
        EXPECT_EQ(row.pPosDragMinMax.size(), 6u);
    // Stronger wind rides faster.
    EXPECT_LT(t.onBoard.pBoardSpeedScalars[0].maxSpeed.max, t.onBoard.pBoardSpeedScalars[1].maxSpeed.max);
    EXPECT_LT(t.onBoard.pBoardSpeedScalars[1].maxSpeed.max, t.onBoard.pBoardSpeedScalars[2].maxSpeed.max);
    // The two thresholds need a gap: with the fall threshold at or above the pull-up one, a single
    // score could satisfy both.
    EXPECT_LT(t.onBoard.pFallDnScoreThreshold, t.onBoard.pPullUpScoreThreshold);
    ASSERT_EQ(t.jump.pAirTrickDescriptions.size(), 8u);
    // The position in the list must equal the enum value, so that a trick type can serve directly
    // as an index: entry 0 has type 0, entry 7 has type 7.
    for (size_t i = 0; i < 8; ++i)
        EXPECT_EQ(static_cast<size_t>(t.jump.pAirTrickDescriptions[i]->TrickType()), i);
    EXPECT_EQ(t.bodyDrag.pPosDrag.size(), 6u);
}

// Fragments of a tuning document, each broken one way.
struct BadCase {
    // Words for a reader. CaseName turns them into the test name, so two cases must still differ
    // once spaces and punctuation are gone: gtest wants unique names.
    const char* name;
    // The text of a whole document, though it may hold just the section being broken.
    const char* json;
    // Text that must occur in a line logged at Error level; it need not be the full line.
    const char* logged;
};

// Carries no state of its own: each case reads its document afresh inside the test body.
class BadTuning : public ::testing::TestWithParam<BadCase> {};

// One body serves all the cases, so it doesn't ask which table was replaced. It checks the rules a
// tuning must satisfy after any fallback: three speed rows, usable drag tables, ordered thresholds
// and a full trick list.
TEST_P(BadTuning, FallsBackToTheBuiltInValues) {
    eng::LogCapture log;
    const RiderTuning t = RiderTuning::FromText(GetParam().json);
    const RiderTuning d = RiderTuning::Defaults();
    // Other lines may be logged as well, since a fragment such as cShortRow also leaves out whole
    // sections. The expected line just has to be among them.
    EXPECT_TRUE(log.Contains(GetParam().logged, eng::LogLevel::Error)) << GetParam().name;
    // Checked before the loop because an empty table would let the loop pass without testing a
    // row.
    ASSERT_EQ(t.onBoard.pBoardSpeedScalars.size(), 3u);
    for (const BoardSpeedScalars& row : t.onBoard.pBoardSpeedScalars) {
        EXPECT_TRUE(PointOfSailDragTable::IsUsable(row.pPosDragMinMax));
    }
    EXPECT_TRUE(PointOfSailDragTable::IsUsable(t.bodyDrag.pPosDrag));
    EXPECT_LT(t.onBoard.pFallDnScoreThreshold, t.onBoard.pPullUpScoreThreshold);
    EXPECT_EQ(t.jump.pAirTrickDescriptions.size(), d.jump.pAirTrickDescriptions.size());
}

// Three rows are given so that the row count is right and the fault lies in the drag table: the
// first row has two entries where the shipped rows have six.
constexpr const char* cShortRow = R"({"onBoard": {"pBoardSpeedScalars": [
  {"maxSpeed": {"min": 10, "max": 10}, "pPosDragMinMax": [
    {"angle": {"min": 90, "max": 90}, "drag": {"min": 1, "max": 1}},
    {"angle": {"min": 0, "max": 0}, "drag": {"min": 1, "max": 1}}]},
  {"maxSpeed": {"min": 12, "max": 12}}, {"maxSpeed": {"min": 14, "max": 14}}]}})";

// Six entries, the right number, but the second and third both stand at 45 degrees. That segment
// spans 45 - 45 = 0 degrees, leaving nothing to interpolate across.
constexpr const char* cZeroWidth = R"({"bodyDrag": {"pPosDrag": [
  {"angle": 90, "drag": 2}, {"angle": 45, "drag": 1}, {"angle": 45, "drag": 1},
  {"angle": 0, "drag": 1}, {"angle": -45, "drag": 1}, {"angle": -90, "drag": 1}]}})";

constexpr const char* cTwoRows = R"({"onBoard": {"pBoardSpeedScalars": [{}, {}]}})";

// Both thresholds are written out, so the case stays reversed (200 to fall, 100 to pull up)
// whatever the built-in values are.
constexpr const char* cThresholds =
    R"({"onBoard": {"pPullUpScoreThreshold": 100, "pFallDnScoreThreshold": 200}})";

// Both tricks carry pRotateToAxisSpeed, so that its absence, the subject of cNoTiltSpeed, plays no
// part here.
constexpr const char* cTricksOutOfOrder = R"({"jump": {"airTricks": [
  {"pTrickType": "BACK_180", "pRotateToAxisSpeed": 100}, {"pTrickType": "JUMP", "pRotateToAxisSpeed": 100}]}})";

constexpr const char* cNoTiltSpeed = R"({"jump": {"airTricks": [{"pTrickType": "JUMP"}]}})";

constexpr const char* cGrabAll = R"({"jump": {"airTricks": [
  {"pTrickType": "JUMP", "pRotateToAxisSpeed": 100, "pGrabs": ["ALL"]}]}})";

// The range runs backwards: its minimum of 9 lies above its maximum of 2.
constexpr const char* cLanding = R"({"landing": {"pLandingVelocityMinMax": {"min": 9, "max": 2}}})";

// "short drag row" -> "ShortDragRow": the test's own name, not the case's bytes.
std::string CaseName(const ::testing::TestParamInfo<BadCase>& info) {
    std::string out;
    // Starts true so that the first letter is raised like the first letter of any later word.
    bool upper = true;
    for (const char* c = info.param.name; *c != '\0'; ++c) {
        // Anything but a letter or digit is dropped and starts a new word, because gtest rejects
        // spaces and hyphens in names: "zero-width segment" gives "ZeroWidthSegment". The cast
        // matters since isalnum is undefined for a negative char.
        if (std::isalnum(static_cast<unsigned char>(*c)) == 0) {
            upper = true;
            continue;
        }
        // Letters inside a word keep their case, so "not JSON" becomes "NotJSON" and "no onBoard"
        // becomes "NoOnBoard".
        out += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(*c))) : *c;
        upper = false;
    }
    return out;
}

// The cases for a missing section give the other three as empty objects, which isolates the one
// absent. A section of the wrong type, such as landing set to 3, is expected to be reported just
// like an absent one.
INSTANTIATE_TEST_SUITE_P(
    Tables, BadTuning,
    ::testing::Values(
        BadCase{"short drag row", cShortRow, "board drag row unusable"},
        BadCase{"zero-width segment", cZeroWidth, "body drag table unusable"},
        BadCase{"two speed rows", cTwoRows, "board speed table needs three rows"},
        BadCase{"thresholds without hysteresis", cThresholds, "fall threshold must lie below"},
        BadCase{"tricks out of order", cTricksOutOfOrder, "air tricks must be JUMP to HOOKED_RALEY"},
        BadCase{"grab ALL", cGrabAll, "air tricks must be JUMP to HOOKED_RALEY"},
        BadCase{"a trick without its tilt speed", cNoTiltSpeed, "air tricks must be JUMP to HOOKED_RALEY"},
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

using Numbers = std::map<std::string, double>;

// Every number of a tuning by its path in the document, as the structs hold them.
#define KS_NUMBER(path, value) out[path] = static_cast<double>(value)
// The path must be a string literal, as "/min" and "/max" are joined to it by the preprocessor's
// literal concatenation. It expands to two statements that write to a local named out, so it can't
// be the body of an if without braces.
#define KS_RANGE(path, value)            \
    KS_NUMBER(path "/min", (value).min); \
    KS_NUMBER(path "/max", (value).max)
// The keys must match the paths NumberPaths builds from the document, because the range tests look
// one up by the other. A number added to the content needs an entry here too, or
// NoNumberTakesWhatNoRiderHas stops with "is not read".
Numbers Flatten(const RiderTuning& t) {
    Numbers out;
    const OnBoardTuning& o = t.onBoard;
    KS_NUMBER("onBoard/pInWaterLeanAng", o.pInWaterLeanAng);
    KS_NUMBER("onBoard/pInWaterResetTime", o.pInWaterResetTime);
    KS_NUMBER("onBoard/pMaxUpwindAngleHeelLoadTurn", o.pMaxUpwindAngleHeelLoadTurn);
    KS_NUMBER("onBoard/pMinSpeedForMaxCarve", o.pMinSpeedForMaxCarve);
    KS_NUMBER("onBoard/pMaxCarvePowerLoad", o.pMaxCarvePowerLoad);
    KS_NUMBER("onBoard/pMinSpeedForLoad", o.pMinSpeedForLoad);
    KS_NUMBER("onBoard/pInWaterLeanAngle", o.pInWaterLeanAngle);
    KS_NUMBER("onBoard/pBoardLeanAccelerationLoad", o.pBoardLeanAccelerationLoad);
    KS_NUMBER("onBoard/pMaxBoardLeanSpeedLoad", o.pMaxBoardLeanSpeedLoad);
    KS_NUMBER("onBoard/pPullUpScoreThreshold", o.pPullUpScoreThreshold);
    KS_NUMBER("onBoard/pFallDnScoreThreshold", o.pFallDnScoreThreshold);
    KS_NUMBER("onBoard/pAllowableBehindednessX", o.pAllowableBehindednessX);
    KS_NUMBER("onBoard/pAllowableBehindednessZ", o.pAllowableBehindednessZ);
    KS_NUMBER("onBoard/pPullUpWindow", o.pPullUpWindow);
    KS_NUMBER("onBoard/pPopWindow", o.pPopWindow);
    KS_NUMBER("onBoard/pTimeForMaxPop", o.pTimeForMaxPop);
    KS_RANGE("onBoard/pMaxUpwindHeelCap", o.pMaxUpwindHeelCap);
    KS_RANGE("onBoard/pMaxUpwindToeCap", o.pMaxUpwindToeCap);
    KS_RANGE("onBoard/pAcceleration", o.pAcceleration);
    KS_RANGE("onBoard/pDeacceleration", o.pDeacceleration);
    KS_RANGE("onBoard/pDeaccelerationInWater", o.pDeaccelerationInWater);
    KS_RANGE("onBoard/pMaxCarveSpeed", o.pMaxCarveSpeed);
    KS_RANGE("onBoard/pMaxLeanAngle", o.pMaxLeanAngle);
    KS_RANGE("onBoard/pMaxLeanAngleLoad_Heel", o.pMaxLeanAngleLoad_Heel);
    KS_RANGE("onBoard/pMaxLeanAngleLoad_Toe", o.pMaxLeanAngleLoad_Toe);
    KS_RANGE("onBoard/pLeanAcceleration", o.pLeanAcceleration);
    KS_RANGE("onBoard/pMaxLeanSpeed", o.pMaxLeanSpeed);
    KS_NUMBER("onBoard/pMinBoardAngForTrickSelector", o.pMinBoardAngForTrickSelector);
    for (size_t i = 0; i < o.pBoardSpeedScalars.size(); ++i) {
        // Paths containing an index are built at run time, so they are assigned directly; the
        // macros accept literals alone. The second row's top speed becomes
        // "onBoard/pBoardSpeedScalars/1/maxSpeed/max".
        const std::string row = "onBoard/pBoardSpeedScalars/" + std::to_string(i);
        const BoardSpeedScalars& r = o.pBoardSpeedScalars[i];
        out[row + "/maxSpeed/min"] = r.maxSpeed.min;
        out[row + "/maxSpeed/max"] = r.maxSpeed.max;
        for (size_t k = 0; k < r.pPosDragMinMax.size(); ++k) {
            const std::string e = row + "/pPosDragMinMax/" + std::to_string(k);
            out[e + "/angle/min"] = r.pPosDragMinMax[k].angle.min;
            out[e + "/angle/max"] = r.pPosDragMinMax[k].angle.max;
            out[e + "/drag/min"] = r.pPosDragMinMax[k].drag.min;
            out[e + "/drag/max"] = r.pPosDragMinMax[k].drag.max;
        }
    }
    const BodyDragTuning& b = t.bodyDrag;
    KS_NUMBER("bodyDrag/pMaxSpeed", b.pMaxSpeed);
    KS_NUMBER("bodyDrag/pAcceleration", b.pAcceleration);
    KS_NUMBER("bodyDrag/pDeacceleration", b.pDeacceleration);
    KS_NUMBER("bodyDrag/pMinKitePowerRequired", b.pMinKitePowerRequired);
    KS_NUMBER("bodyDrag/pStartingPositionY", b.pStartingPositionY);
    KS_NUMBER("bodyDrag/pInWaterLeanAng", b.pInWaterLeanAng);
    for (size_t k = 0; k < b.pPosDrag.size(); ++k) {
        const std::string e = "bodyDrag/pPosDrag/" + std::to_string(k);
        out[e + "/angle"] = b.pPosDrag[k].angle;
        out[e + "/drag"] = b.pPosDrag[k].drag;
    }
    const JumpTuning& j = t.jump;
    KS_RANGE("jump/pPopScoreXP", j.pPopScoreXP);
    KS_RANGE("jump/pPopScoreBoard", j.pPopScoreBoard);
    KS_RANGE("jump/pKiteBoostXP", j.pKiteBoostXP);
    KS_RANGE("jump/pInitialPopForce", j.pInitialPopForce);
    KS_RANGE("jump/pResidualPopForce", j.pResidualPopForce);
    KS_RANGE("jump/pKiteloopPull", j.pKiteloopPull);
    KS_NUMBER("jump/pResidualPopForceDecayPerc", j.pResidualPopForceDecayPerc);
    KS_NUMBER("jump/pToeSidePopForcesPerc", j.pToeSidePopForcesPerc);
    KS_RANGE("jump/pResidualBoostForce", j.pResidualBoostForce);
    KS_NUMBER("jump/pResidualBoostForceDecayPerc", j.pResidualBoostForceDecayPerc);
    KS_NUMBER("jump/pToeSideBoostForcesPerc", j.pToeSideBoostForcesPerc);
    KS_NUMBER("jump/pGroundVelocityPerc", j.pGroundVelocityPerc);
    KS_NUMBER("jump/pMoveToKitePercXZ", j.pMoveToKitePercXZ);
    KS_RANGE("jump/pHangtimeDrag7", j.pHangtimeDrag7);
    KS_RANGE("jump/pHangtimeDrag9", j.pHangtimeDrag9);
    KS_RANGE("jump/pHangtimeDrag12", j.pHangtimeDrag12);
    KS_NUMBER("jump/pAnimJumpTakeOffTime", j.pAnimJumpTakeOffTime);
    KS_NUMBER("jump/pDefaultLandingAngle", j.pDefaultLandingAngle);
    KS_NUMBER("jump/pMaxRotationPerSecond", j.pMaxRotationPerSecond);
    for (size_t i = 0; i < j.pAirTrickDescriptions.size(); ++i) {
        // The key follows the document's name, airTricks, and not the member's,
        // pAirTrickDescriptions.
        const std::string e = "jump/airTricks/" + std::to_string(i);
        const AirTrickDescriptor& a = *j.pAirTrickDescriptions[i];
        out[e + "/pRotationRequired"] = a.pRotationRequired;
        out[e + "/pIdealTimeForLanding"] = a.pIdealTimeForLanding;
        out[e + "/pPopRotationSpeed"] = a.pPopRotationSpeed;
        out[e + "/pRotateToAxisSpeed"] = a.pRotateToAxisSpeed;
        out[e + "/pRotateToAxisPerc"] = a.pRotateToAxisPerc;
        out[e + "/pPopPerc"] = a.pPopPerc;
        out[e + "/pBoostPerc"] = a.pBoostPerc;
    }
    const LandingTuning& l = t.landing;
    KS_RANGE("landing/pLandingVelocityMinMax", l.pLandingVelocityMinMax);
    KS_RANGE("landing/pAbsorbtionMinMax", l.pAbsorbtionMinMax);
    KS_RANGE("landing/pTimeToAbsorbtionMinMax", l.pTimeToAbsorbtionMinMax);
    KS_RANGE("landing/pTimeStayAbsorbtionMinMax", l.pTimeStayAbsorbtionMinMax);
    KS_RANGE("landing/pTimeFromAbsorbtionMinMax", l.pTimeFromAbsorbtionMinMax);
    return out;
}
#undef KS_RANGE
#undef KS_NUMBER

nlohmann::json ShippedDocument() {
    // Parses the raw text without going through RiderTuning, so the paths come from the content
    // itself and not from what the reader accepted. Malformed JSON throws here and fails the test.
    return nlohmann::json::parse(*eng::Resources::LoadText(cRiderTuningPath));
}

// The paths of the shipped document's numbers the rider reads (the speed rows' wind labels are
// for the author: the rows are read in their fixed order).
std::vector<std::string> NumberPaths(const nlohmann::json& j, const std::string& at = "") {
    std::vector<std::string> paths;
    if (j.is_object() || j.is_array()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            // Only object iterators have a key in this JSON library, and only array iterators can
            // be subtracted, so each kind needs its own branch.
            const std::string key = j.is_object() ? it.key() : std::to_string(it - j.begin());
            // Skipped at any depth. Flatten has no entry for it, so a path kept here would fail
            // the lookup.
            if (key == "windKnots") continue;
            // The root passes an empty path, which keeps a leading slash off: the result is
            // "bodyDrag/pMaxSpeed". ShippedWith adds the slash a JSON pointer requires.
            for (std::string& p : NumberPaths(*it, at.empty() ? key : at + "/" + key))
                paths.push_back(std::move(p));
        }
    } else if (j.is_number()) {
        // Strings, booleans and nulls fall through without a path, so a trick's pTrickType is
        // never replaced by a number.
        paths.push_back(at);
    }
    return paths;
}

// The shipped document with one number replaced, read.
RiderTuning ShippedWith(const std::string& path, double value) {
    // Parsed anew at each call, so a replacement never carries over into the next document.
    nlohmann::json doc = ShippedDocument();
    // Digits in the path index into arrays. A key that doesn't exist is added instead of refused,
    // so paths written by hand must match the content exactly.
    doc[nlohmann::json::json_pointer("/" + path)] = value;
    return RiderTuning::FromText(doc.dump());
}

// Values no rider has, for any number of the tuning: each is refused with one line naming the number,
// which keeps its built-in value while everything else stays as shipped (unless the built-in value
// breaks a pair with its shipped partner, which then falls back too, with its own line).
TEST(RiderTuningRanges, NoNumberTakesWhatNoRiderHas) {
    const Numbers shipped = Flatten(RiderTuning::Load());
    const Numbers builtIn = Flatten(RiderTuning::Defaults());
    const std::vector<std::string> paths = NumberPaths(ShippedDocument());
    // Guards against a walk that finds little or nothing, which would let the loop below pass
    // untested.
    ASSERT_GT(paths.size(), 200u);
    for (const std::string& path : paths) {
        ASSERT_EQ(shipped.count(path), 1u) << path << " is not read";
        // One value far below and three far above. 3e38 still fits a float, whose limit is about
        // 3.4e38, while 1e39 doesn't, so both sides of the conversion are tried.
        for (double hostile : {-1e6, 1e30, 3e38, 1e39}) {
            SCOPED_TRACE(path + " = " + std::to_string(hostile));
            // A new capture for each reading keeps the counts below to a single document.
            eng::LogCapture log;
            const Numbers read = Flatten(ShippedWith(path, hostile));
            // The space after the path ends the match: without it "onBoard/pInWaterLeanAng" would
            // also count lines about "onBoard/pInWaterLeanAngle".
            EXPECT_EQ(log.Count("Rider tuning: " + path + " "), 1);
            EXPECT_EQ(read.at(path), builtIn.at(path));
            // A single line means no paired number fell back with this one, so the whole tuning
            // can be compared: shipped everywhere except at this path.
            if (log.Lines().size() == 1) {
                Numbers expected = shipped;
                expected[path] = builtIn.at(path);
                EXPECT_EQ(read, expected);
            }
            // Holds even when a pair fell back: a value comes from one source or the other, never
            // clamped or blended between them.
            for (const auto& [other, value] : read)
                EXPECT_TRUE(value == shipped.at(other) || value == builtIn.at(other)) << other;
        }
    }
}

// Zero and -1 are a rider's for a signed or zero-based number, and refused where the sign or a
// lower bound matters.
TEST(RiderTuningRanges, SignsAndLowerBounds) {
    const struct {
        const char* path;
        double value;
        // True if the value must be accepted without a line; false if the built-in value must
        // stay, with exactly one line.
        bool taken;
    } cases[] = {
        {"bodyDrag/pMaxSpeed", 0, false},
        {"onBoard/pAcceleration/max", -1, false},
        {"jump/pMaxRotationPerSecond", 0, false},
        {"landing/pAbsorbtionMinMax/min", -1, false},
        {"onBoard/pPullUpWindow", 0, false},  // a window shorter than a physics step holds no sample
        {"onBoard/pMaxLeanAngleLoad_Toe/min", -1, false},
        {"onBoard/pBoardSpeedScalars/1/pPosDragMinMax/2/drag/max", -1, false},
        {"jump/airTricks/2/pRotateToAxisSpeed", 0, false},
        {"jump/pResidualPopForceDecayPerc", 1.5, false},  // more than all of it each step
        {"jump/airTricks/2/pRotationRequired", 360.5, false},
        {"landing/pAbsorbtionMinMax/max", 0, true},
        {"onBoard/pMaxLeanAngleLoad_Heel/min", -1, true},  // heelside leans back, away from the kite
        {"bodyDrag/pStartingPositionY", -1, true},
        {"jump/pDefaultLandingAngle", -1, true},
        {"jump/airTricks/4/pRotationRequired", -1, true},  // front rotations turn the other way
        {"jump/pResidualPopForce/min", 0, true},
        {"onBoard/pInWaterResetTime", 0, true},  // turns round at once
    };
    const Numbers shipped = Flatten(RiderTuning::Load());
    const Numbers builtIn = Flatten(RiderTuning::Defaults());
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " = " + std::to_string(c.value));
        eng::LogCapture log;
        const Numbers read = Flatten(ShippedWith(c.path, c.value));
        // An accepted value is expected as it looks after being stored as a float: 0.1 would come
        // back as about 0.100000001, unequal to the double 0.1. The present values, such as -1 and
        // 0, are exact either way.
        EXPECT_EQ(read.at(c.path),
                  c.taken ? static_cast<double>(static_cast<float>(c.value)) : builtIn.at(c.path));
        EXPECT_EQ(log.Count("Rider tuning: " + std::string(c.path) + " "), c.taken ? 0 : 1);
    }
}

}  // namespace
