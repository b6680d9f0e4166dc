/*
 * Builds the rider's tuning by laying a JSON document over built-in values, then copies it into
 * the physics components. Load and FromText both end in FromDocument, which starts from Defaults,
 * lets one reader per section overwrite what the document gives, and runs Validate last. The
 * readers judge each number alone against a span, while Validate judges what needs several values
 * together, such as table order and paired thresholds. Bad input is logged and replaced by
 * built-in values, so loading yields a tuning even without a document. The ApplyTo overloads then
 * hand each section to its component.
 */
#include "game/KiteSurf/Character/RiderTuning.h"

#include <cmath>
#include <cstdio>
#include <optional>

#include "engine/core/Log.h"
#include "engine/resources/Json.h"
#include "game/KiteSurf/Character/BodyDragPhysics.h"
#include "game/KiteSurf/Character/JumpPhysics.h"
#include "game/KiteSurf/Character/LandingPhysics.h"
#include "game/KiteSurf/Character/OnBoardPhysics.h"
#include "game/Types/AirTrickTypeNames.h"
#include "game/Types/BoardGrabTypeNames.h"

using nlohmann::json;
namespace ej = eng::json;

namespace {

// PointsOfSail::All has no name here, so a document has no word for it.
constexpr ej::EnumName<PointsOfSail> cPointsOfSail[] = {
    {"NoGo", PointsOfSail::NoGo},
    {"UpwindNoGo", PointsOfSail::UpwindNoGo},
    {"UpwindBeam", PointsOfSail::UpwindBeam},
    {"BeamReach", PointsOfSail::BeamReach},
    {"BroadReach", PointsOfSail::BroadReach},
    {"DeadRun", PointsOfSail::DeadRun},
};

// What a number can be on a real rider: its sign and order of magnitude. The ends are inclusive.
struct Span {
    // Compared as double against the number read, before that number is narrowed to float.
    float lo;
    float hi;
};
constexpr Span cAngle{0.0f, 180.0f};           // degrees of lean or turn on one side
constexpr Span cHeading{-90.0f, 90.0f};        // degrees, folded heading (straight up- to downwind)
constexpr Span cShare{0.0f, 1.0f};             // a share of a whole
constexpr Span cScale{0.0f, 10.0f};            // a multiplier of a rating's effect
constexpr Span cBoardSpeed{0.5f, 50.0f};       // m/s; 50 m/s is far beyond any board
constexpr Span cRate{0.1f, 100.0f};            // m/s^2 of speeding up or slowing down
constexpr Span cTurnRate{1.0f, 3600.0f};       // degrees/s; zero would freeze the motion
constexpr Span cTurnAcceleration{1.0f, 1e5f};  // degrees/s^2
constexpr Span cShortTime{0.0f, 5.0f};         // s, of a jump or a landing
constexpr Span cDrag{0.0f, 20.0f};             // per second, as the drag tables hold it
constexpr Span cResidualForce{0.0f, 2e5f};     // N/kg summed over the steps it decays in

// The numbers of one object of the document, at `path` ("onBoard", "jump/airTricks/3"). A number
// outside its span (or beyond a float, or of another type) keeps the built-in value, with one line
// naming it; a missing one keeps what the field holds.
class Fields {
public:
    // Keeps a reference to the JSON, so the document must outlive this object. The path serves the
    // log lines alone.
    Fields(const json& j, std::string path) : mJson(j), mPath(std::move(path)) {}

    // Passes the field's present value as the fallback. That suits fields already filled by
    // Defaults: a refused number leaves them as they were.
    void Get(std::string_view name, float& out, Span span) { Get(name, out, span, out); }
    // The separate fallback is for table rows built from blank, where the field does not yet hold
    // its built-in value. A refused number then becomes builtIn, while a missing one leaves the
    // blank row's value for Validate to judge.
    void Get(std::string_view name, float& out, Span span, float builtIn) {
        double v = 0.0;
        const Read r = ReadNumber(name, v, span, builtIn);
        if (r == Read::Taken) out = static_cast<float>(v);
        if (r == Read::Refused) out = builtIn;
    }
    // A whole number (of degrees).
    void Get(std::string_view name, int32_t& out, Span span, int32_t builtIn) {
        // Read as a double first, so that a fraction can be told from a whole number before the
        // cast would drop it.
        double v = 0.0;
        Read r = ReadNumber(name, v, span, static_cast<float>(builtIn));
        // 180.5 lies within a span of -1440 to 1440 but is still refused here; 180.0 passes and is
        // stored as 180.
        if (r == Read::Taken && v != std::floor(v)) {
            Refuse(name, v, span, static_cast<float>(builtIn));
            r = Read::Refused;
        }
        if (r == Read::Taken) out = static_cast<int32_t>(v);
        if (r == Read::Refused) out = builtIn;
    }
    // A range as {"min": a, "max": b}, each end held to the span; a missing end keeps its value.
    void GetMinMax(std::string_view name, QVAMinMax& out, Span span) { GetMinMax(name, out, span, out); }
    // Takes builtIn by value, so the shorter overload can pass out itself: writing out.min cannot
    // disturb the fallback for out.max.
    void GetMinMax(std::string_view name, QVAMinMax& out, Span span, QVAMinMax builtIn) {
        // A table entry that is no object, such as a bare number, is treated as having no fields,
        // so each read from it counts as missing.
        auto it = mJson.is_object() ? mJson.find(std::string(name)) : mJson.end();
        if (it == mJson.end() || it->is_null()) return;
        // A plain number is not taken as a range with equal ends; it is logged and both ends stay
        // as they are.
        if (!it->is_object()) {
            ej::LogWrongType(name);
            return;
        }
        // Extends the path so that a refused end is logged in full, as in
        // "onBoard/pAcceleration/min".
        Fields range(*it, mPath + "/" + std::string(name));
        // The ends are judged separately. With 3 to 8 held and a span of 0.1 to 100, {"min": 4}
        // gives 4 to 8, while {"min": 500, "max": 9} gives 3 to 9 and one log line.
        range.Get("min", out.min, span, builtIn.min);
        range.Get("max", out.max, span, builtIn.max);
    }

private:
    // Missing and Refused stay apart because the callers act differently: the first leaves the
    // field alone, the second writes the built-in value over it.
    enum class Read { Missing, Taken, Refused };

    // Only classifies and logs; storing is left to the caller. After Refused, v may hold the
    // rejected number or still its old value, so it is to be used on Taken alone.
    Read ReadNumber(std::string_view name, double& v, Span span, float builtIn) const {
        auto it = mJson.is_object() ? mJson.find(std::string(name)) : mJson.end();
        // An explicit null counts as left out, and is not logged.
        if (it == mJson.end() || it->is_null()) return Read::Missing;
        if (!it->is_number()) {
            eng::log::Error("rider", "Rider tuning: " + mPath + "/" + std::string(name) +
                                         " is not a number: built-in value " + Text(builtIn) + " used");
            return Read::Refused;
        }
        // Kept as a double so that a number too big for a float, such as 1e300, is compared and
        // logged as itself rather than after narrowing.
        v = it->get<double>();
        if (v >= span.lo && v <= span.hi) return Read::Taken;
        Refuse(name, v, span, builtIn);
        return Read::Refused;
    }
    // Writes the log line and nothing else; the caller must still put builtIn into the field.
    void Refuse(std::string_view name, double v, Span span, float builtIn) const {
        eng::log::Error("rider", "Rider tuning: " + mPath + "/" + std::string(name) + " " + Text(v) +
                                     " is outside " + Text(span.lo) + " to " + Text(span.hi) +
                                     ": built-in value " + Text(builtIn) + " used");
    }
    static std::string Text(double v) {
        char buf[32];
        // %g prints at most six significant digits, so even the longest double, such as
        // -1.23457e+308, fits the buffer with room to spare.
        std::snprintf(buf, sizeof buf, "%g", v);
        return buf;
    }

    const json& mJson;
    std::string mPath;
};

// A section of the document; a missing one (or one that is no object) keeps the built-in values, with
// a line naming it.
const json* Section(const json& doc, std::string_view name) {
    // The caller has made sure doc is an object. The pointer returned points into doc and is valid
    // only while doc lives unchanged.
    auto it = doc.find(std::string(name));
    if (it == doc.end() || !it->is_object()) {
        eng::log::Error("rider",
                        "Rider tuning: " + std::string(name) + " section missing: built-in values used");
        // Null tells FromDocument to skip the section's reader, which leaves the values from
        // Defaults in place.
        return nullptr;
    }
    return &*it;
}

// The built-in entry at `i` of a table, or a blank one past its end.
template <class T>
T BuiltInAt(const std::vector<T>& table, size_t i) {
    // Returns a copy, so the result does not depend on the table. Rows beyond the built-in ones
    // get a value-initialised T as their fallback; the length itself is judged later by Validate.
    return i < table.size() ? table[i] : T{};
}

// Replaces the whole table rather than merging it. The result tells whether the field was present;
// when it was not, out is untouched.
bool ReadDragTable(const json& j, std::string_view field, std::vector<PointOfSailDrag>& out,
                   const std::vector<PointOfSailDrag>& builtIn) {
    auto it = j.find(std::string(field));
    if (it == j.end() || it->is_null()) return false;
    std::vector<PointOfSailDrag> table;
    // A field of another type leaves the new table empty. It still replaces out, fails IsUsable in
    // Validate and so ends as the built-in table, with a log line.
    if (it->is_array()) {
        for (const json& e : *it) {
            // table.size() is the index of the entry being read, since each pass pushes exactly
            // one. A refused angle in the third entry thus falls back to the third built-in angle.
            const PointOfSailDrag b = BuiltInAt(builtIn, table.size());
            Fields f(e, "bodyDrag/" + std::string(field) + "/" + std::to_string(table.size()));
            // Starts from zeros, not from b: an entry that leaves out its angle has 0 there, which
            // Validate then accepts or rejects by the order of the angles.
            PointOfSailDrag d;
            ej::GetEnum(e, "zone", d.zone, cPointsOfSail, PointsOfSail::NoGo);
            f.Get("angle", d.angle, cHeading, b.angle);
            f.Get("drag", d.drag, cDrag, b.drag);
            table.push_back(d);
        }
    }
    out = std::move(table);
    return true;
}

// When the field is an array, its rows replace the built-in ones entirely, and a shorter or longer
// list is caught by the row count in Validate. Otherwise out is left alone.
void ReadSpeedRows(const json& j, std::vector<BoardSpeedScalars>& out,
                   const std::vector<BoardSpeedScalars>& builtIn) {
    auto it = j.find("pBoardSpeedScalars");
    if (it == j.end() || !it->is_array()) return;
    std::vector<BoardSpeedScalars> rows;
    for (const json& r : *it) {
        // Rows are matched to built-in rows by position, so the order of rows in the document
        // decides which fallbacks each one gets.
        const BoardSpeedScalars b = BuiltInAt(builtIn, rows.size());
        const std::string path = "onBoard/pBoardSpeedScalars/" + std::to_string(rows.size());
        BoardSpeedScalars row;
        Fields(r, path).GetMinMax("maxSpeed", row.maxSpeed, cBoardSpeed, b.maxSpeed);
        auto t = r.is_object() ? r.find("pPosDragMinMax") : r.end();
        // A row without a table array keeps an empty table. IsUsable rejects that, so Validate
        // swaps in the built-in row for this one alone.
        if (t != r.end() && t->is_array()) {
            for (const json& e : *t) {
                // The second level of matching: entry k of row n falls back to entry k of built-in
                // row n.
                const PointOfSailDragMinMax be = BuiltInAt(b.pPosDragMinMax, row.pPosDragMinMax.size());
                Fields f(e, path + "/pPosDragMinMax/" + std::to_string(row.pPosDragMinMax.size()));
                PointOfSailDragMinMax d;
                ej::GetEnum(e, "zone", d.zone, cPointsOfSail, PointsOfSail::NoGo);
                f.GetMinMax("angle", d.angle, cHeading, be.angle);
                f.GetMinMax("drag", d.drag, cDrag, be.drag);
                row.pPosDragMinMax.push_back(d);
            }
        }
        rows.push_back(std::move(row));
    }
    // Handed over only once all rows are read; until then out still holds the earlier table.
    out = std::move(rows);
}

// Expects o to hold the built-in values already, since most reads below fall back on what the
// field contains.
void ReadOnBoard(const json& j, OnBoardTuning& o) {
    Fields f(j, "onBoard");
    f.Get("pInWaterLeanAng", o.pInWaterLeanAng, cAngle);
    f.Get("pInWaterResetTime", o.pInWaterResetTime, {0.0f, 30.0f});
    f.Get("pMaxUpwindAngleHeelLoadTurn", o.pMaxUpwindAngleHeelLoadTurn, {0.0f, 90.0f});
    f.Get("pMinSpeedForMaxCarve", o.pMinSpeedForMaxCarve, {0.0f, 50.0f});
    f.Get("pMaxCarvePowerLoad", o.pMaxCarvePowerLoad, cScale);
    f.Get("pMinSpeedForLoad", o.pMinSpeedForLoad, {0.0f, 50.0f});
    // The rider counts as in the water within 5 degrees of it, so it lies well past any riding lean.
    f.Get("pInWaterLeanAngle", o.pInWaterLeanAngle, {10.0f, 180.0f});
    f.Get("pBoardLeanAccelerationLoad", o.pBoardLeanAccelerationLoad, cTurnAcceleration);
    f.Get("pMaxBoardLeanSpeedLoad", o.pMaxBoardLeanSpeedLoad, cTurnRate);
    // Sums of speed (m/s) over the pull-up window's steps.
    f.Get("pPullUpScoreThreshold", o.pPullUpScoreThreshold, {1.0f, 1e5f});
    // May be 0 while the pull-up threshold starts at 1, but both spans reach 1e5, so being in span
    // does not prove the two are in order. Validate compares them.
    f.Get("pFallDnScoreThreshold", o.pFallDnScoreThreshold, {0.0f, 1e5f});
    f.Get("pAllowableBehindednessX", o.pAllowableBehindednessX, {0.0f, 100.0f});
    f.Get("pAllowableBehindednessZ", o.pAllowableBehindednessZ, {0.0f, 100.0f});
    // A window under one physics step holds no sample; its ring is sized by the window at the start.
    f.Get("pPullUpWindow", o.pPullUpWindow, {0.02f, 10.0f});
    f.Get("pPopWindow", o.pPopWindow, {0.02f, 10.0f});
    f.Get("pTimeForMaxPop", o.pTimeForMaxPop, {0.0f, 10.0f});
    // The rows are built afresh, so unlike the plain fields they need the built-in table passed in
    // for their fallbacks.
    ReadSpeedRows(j, o.pBoardSpeedScalars, RiderTuning::DefaultBoardSpeedScalars());
    f.GetMinMax("pMaxUpwindHeelCap", o.pMaxUpwindHeelCap, {0.0f, 90.0f});
    f.GetMinMax("pMaxUpwindToeCap", o.pMaxUpwindToeCap, {0.0f, 90.0f});
    f.GetMinMax("pAcceleration", o.pAcceleration, cRate);
    f.GetMinMax("pDeacceleration", o.pDeacceleration, cRate);
    f.GetMinMax("pDeaccelerationInWater", o.pDeaccelerationInWater, cRate);
    f.GetMinMax("pMaxCarveSpeed", o.pMaxCarveSpeed, cTurnRate);
    f.GetMinMax("pMaxLeanAngle", o.pMaxLeanAngle, {0.0f, 90.0f});
    // Heelside the rider leans back, away from the kite: negative; toeside forward.
    f.GetMinMax("pMaxLeanAngleLoad_Heel", o.pMaxLeanAngleLoad_Heel, {-90.0f, 0.0f});
    f.GetMinMax("pMaxLeanAngleLoad_Toe", o.pMaxLeanAngleLoad_Toe, {0.0f, 90.0f});
    f.GetMinMax("pLeanAcceleration", o.pLeanAcceleration, cTurnAcceleration);
    f.GetMinMax("pMaxLeanSpeed", o.pMaxLeanSpeed, cTurnRate);
    f.Get("pMinBoardAngForTrickSelector", o.pMinBoardAngForTrickSelector, cHeading);
}

// Like ReadOnBoard, relies on b arriving with the built-in values.
void ReadBodyDrag(const json& j, BodyDragTuning& b) {
    Fields f(j, "bodyDrag");
    f.Get("pMaxSpeed", b.pMaxSpeed, cBoardSpeed);
    f.Get("pAcceleration", b.pAcceleration, cRate);
    f.Get("pDeacceleration", b.pDeacceleration, cRate);
    f.Get("pMinKitePowerRequired", b.pMinKitePowerRequired, cShare);
    // The body's depth below the surface as the drag starts; a little above it still falls in.
    f.Get("pStartingPositionY", b.pStartingPositionY, {-10.0f, 2.0f});
    f.Get("pInWaterLeanAng", b.pInWaterLeanAng, cAngle);
    // The result is not needed: an absent table leaves the built-in one that b already holds.
    ReadDragTable(j, "pPosDrag", b.pPosDrag, RiderTuning::DefaultBodyDragTable());
}

// The document's list replaces the built-in one as a whole, so changing a single trick means
// listing them all, in order. Without an array, out is left alone.
void ReadAirTricks(const json& j, std::vector<std::shared_ptr<const AirTrickDescriptor>>& out) {
    auto it = j.find("airTricks");
    if (it == j.end() || !it->is_array()) return;
    const std::vector<std::shared_ptr<const AirTrickDescriptor>> builtIn = RiderTuning::DefaultAirTricks();
    std::vector<std::shared_ptr<const AirTrickDescriptor>> tricks;
    for (const json& e : *it) {
        // The built-in list holds pointers, so a blank element would be null and could not be
        // dereferenced. Past the end a blank descriptor is used instead of BuiltInAt.
        const AirTrickDescriptor b =
            tricks.size() < builtIn.size() ? *builtIn[tricks.size()] : AirTrickDescriptor{};
        Fields f(e, "jump/airTricks/" + std::to_string(tricks.size()));
        // Stays writable while it is filled, then joins the list as a pointer to const.
        auto d = std::make_shared<AirTrickDescriptor>();
        ej::GetEnum(e, "pTrickType", d->pTrickType, cAirTrickTypeNames, AirTrickType::NONE);
        ej::Get(e, "pIsJumpRotation", d->pIsJumpRotation);
        ej::Get(e, "pLandOnLeadingFoot", d->pLandOnLeadingFoot);
        // Four turns is beyond any rider; front rotations are negative.
        f.Get("pRotationRequired", d->pRotationRequired, {-1440.0f, 1440.0f}, b.pRotationRequired);
        f.Get("pIdealTimeForLanding", d->pIdealTimeForLanding, cShortTime, b.pIdealTimeForLanding);
        f.Get("pPopRotationSpeed", d->pPopRotationSpeed, {-3600.0f, 3600.0f}, b.pPopRotationSpeed);
        // Writing 0 and leaving the field out differ: 0 is below the span's 1 and becomes the
        // built-in speed, while an omitted speed stays at the blank descriptor's value and can
        // cost the whole list in Validate.
        f.Get("pRotateToAxisSpeed", d->pRotateToAxisSpeed, cTurnRate, b.pRotateToAxisSpeed);
        f.Get("pRotateToAxisPerc", d->pRotateToAxisPerc, cShare, b.pRotateToAxisPerc);
        f.Get("pPopPerc", d->pPopPerc, cScale, b.pPopPerc);
        f.Get("pBoostPerc", d->pBoostPerc, cScale, b.pBoostPerc);
        auto g = e.is_object() ? e.find("pGrabs") : e.end();
        if (g != e.end() && g->is_array()) {
            for (const json& name : *g) {
                // An entry that is no string stays NONE and is still pushed, so that Validate sees
                // it and turns the list down instead of the grab vanishing quietly.
                BoardGrabType grab = BoardGrabType::NONE;
                if (name.is_string()) {
                    grab = ej::ParseEnum(name.get<std::string>(), cBoardGrabTypeNames, BoardGrabType::NONE);
                } else {
                    ej::LogWrongType("pGrabs");
                }
                d->pGrabs.push_back(grab);
            }
        }
        tricks.push_back(std::move(d));
    }
    out = std::move(tricks);
}

// Expects t to hold the built-in values, and also reads the trick list, which sits inside the
// "jump" section.
void ReadJump(const json& j, JumpTuning& t) {
    Fields f(j, "jump");
    f.GetMinMax("pPopScoreXP", t.pPopScoreXP, cScale);
    f.GetMinMax("pPopScoreBoard", t.pPopScoreBoard, cScale);
    f.GetMinMax("pKiteBoostXP", t.pKiteBoostXP, cScale);
    // N/kg in the one launch step: hundreds lift a rider metres.
    f.GetMinMax("pInitialPopForce", t.pInitialPopForce, {0.0f, 1e4f});
    f.GetMinMax("pResidualPopForce", t.pResidualPopForce, cResidualForce);
    f.GetMinMax("pKiteloopPull", t.pKiteloopPull, {0.0f, 100.0f});
    f.Get("pResidualPopForceDecayPerc", t.pResidualPopForceDecayPerc, cShare);
    // Toeside against heelside: a little under or over the same.
    f.Get("pToeSidePopForcesPerc", t.pToeSidePopForcesPerc, {0.0f, 2.0f});
    f.GetMinMax("pResidualBoostForce", t.pResidualBoostForce, cResidualForce);
    f.Get("pResidualBoostForceDecayPerc", t.pResidualBoostForceDecayPerc, cShare);
    f.Get("pToeSideBoostForcesPerc", t.pToeSideBoostForcesPerc, {0.0f, 2.0f});
    f.Get("pGroundVelocityPerc", t.pGroundVelocityPerc, {0.0f, 2.0f});
    f.Get("pMoveToKitePercXZ", t.pMoveToKitePercXZ, {0.0f, 2.0f});
    f.GetMinMax("pHangtimeDrag7", t.pHangtimeDrag7, cShare);
    f.GetMinMax("pHangtimeDrag9", t.pHangtimeDrag9, cShare);
    f.GetMinMax("pHangtimeDrag12", t.pHangtimeDrag12, cShare);
    f.Get("pAnimJumpTakeOffTime", t.pAnimJumpTakeOffTime, cShortTime);
    f.Get("pDefaultLandingAngle", t.pDefaultLandingAngle, cHeading);
    f.Get("pMaxRotationPerSecond", t.pMaxRotationPerSecond, {10.0f, 3600.0f});
    ReadAirTricks(j, t.pAirTrickDescriptions);
}

// Each end is held to its span here; whether the velocity range runs upward is checked in
// Validate.
void ReadLanding(const json& j, LandingTuning& l) {
    Fields f(j, "landing");
    f.GetMinMax("pLandingVelocityMinMax", l.pLandingVelocityMinMax, {0.0f, 100.0f});
    f.GetMinMax("pAbsorbtionMinMax", l.pAbsorbtionMinMax, cShare);
    f.GetMinMax("pTimeToAbsorbtionMinMax", l.pTimeToAbsorbtionMinMax, cShortTime);
    f.GetMinMax("pTimeStayAbsorbtionMinMax", l.pTimeStayAbsorbtionMinMax, cShortTime);
    f.GetMinMax("pTimeFromAbsorbtionMinMax", l.pTimeFromAbsorbtionMinMax, cShortTime);
}

// Each check that fails logs one line and puts the built-in value back.
void Validate(RiderTuning& t) {
    // A complete second tuning, so that any part that fails below can be copied back from the
    // matching place.
    const RiderTuning d = RiderTuning::Defaults();
    OnBoardTuning& o = t.onBoard;
    // Must come before the loop below, which takes built-in rows by the same index and so needs
    // the built-in table to have a row for each i.
    if (o.pBoardSpeedScalars.size() != 3) {
        eng::log::Error(
            "rider", "Rider tuning: board speed table needs three rows (16, 24, 32 kt): built-in table used");
        o.pBoardSpeedScalars = d.onBoard.pBoardSpeedScalars;
    }
    for (size_t i = 0; i < o.pBoardSpeedScalars.size(); ++i) {
        BoardSpeedScalars& row = o.pBoardSpeedScalars[i];
        // The negated comparison also rejects NaN. A top speed written in the document is already
        // at least 0.5, so this test matters for a row that leaves it out.
        if (!PointOfSailDragTable::IsUsable(row.pPosDragMinMax) || !(row.maxSpeed.max > 0.0f)) {
            eng::log::Error("rider",
                            "Rider tuning: board drag row unusable (six falling angles, top speed above 0): "
                            "built-in row used");
            // Only the failing row goes back; the document's other rows stay.
            row = d.onBoard.pBoardSpeedScalars[i];
        }
    }
    // The fall threshold sits below the pull-up one so a rider between them keeps what it was doing.
    if (!(o.pFallDnScoreThreshold >= 0.0f) || !(o.pFallDnScoreThreshold < o.pPullUpScoreThreshold)) {
        eng::log::Error(
            "rider", "Rider tuning: fall threshold must lie below the pull-up threshold: built-in pair used");
        // Both thresholds go back together, because one built-in value beside one from the
        // document could still be out of order.
        o.pPullUpScoreThreshold = d.onBoard.pPullUpScoreThreshold;
        o.pFallDnScoreThreshold = d.onBoard.pFallDnScoreThreshold;
    }

    if (!PointOfSailDragTable::IsUsable(t.bodyDrag.pPosDrag)) {
        eng::log::Error("rider",
                        "Rider tuning: body drag table unusable (six falling angles): built-in table used");
        // The table goes back as a whole, since mixing built-in and document entries could break
        // the falling order.
        t.bodyDrag.pPosDrag = d.bodyDrag.pPosDrag;
    }

    std::vector<std::shared_ptr<const AirTrickDescriptor>>& tricks = t.jump.pAirTrickDescriptions;
    bool tricksUsable = tricks.size() == static_cast<size_t>(RiderTuning::cAirTrickCount);
    // Stops at the first unusable trick, because one is enough to reject the list.
    for (size_t i = 0; tricksUsable && i < tricks.size(); ++i) {
        // Neither ReadAirTricks nor DefaultAirTricks puts a null pointer in the list, which this
        // dereference relies on.
        const AirTrickDescriptor& a = *tricks[i];
        // A trick that leaves out its tilt speed holds 0 there: the rider would never tilt to the axis.
        tricksUsable = static_cast<size_t>(a.pTrickType) == i && a.pRotateToAxisSpeed > 0.0f;
        for (BoardGrabType g : a.pGrabs) {
            // Keeps an earlier failure: once false, the flag stays false for the remaining grabs.
            tricksUsable = tricksUsable && g != BoardGrabType::NONE && g != BoardGrabType::ALL;
        }
    }
    if (!tricksUsable) {
        eng::log::Error(
            "rider",
            "Rider tuning: air tricks must be JUMP to HOOKED_RALEY in order, each with a tilt speed and "
            "real grabs: built-in tricks used");
        // One bad trick replaces all of them, so position and type stay in step throughout the
        // list.
        tricks = d.jump.pAirTrickDescriptions;
    }

    const LandingTuning& l = t.landing;
    // The velocity range decides here, and equal ends pass.
    if (!(l.pLandingVelocityMinMax.min <= l.pLandingVelocityMinMax.max)) {
        eng::log::Error("rider", "Rider tuning: landing ranges out of order: built-in ranges used");
        // The whole section goes back, including ranges the document gave in order. The reference
        // l now sees the built-in values too.
        t.landing = d.landing;
    }
}

// The one route from a document to a tuning, so files and plain text follow the same rules.
RiderTuning FromDocument(const std::optional<json>& doc) {
    RiderTuning t = RiderTuning::Defaults();
    // Returns before Validate, as do the built-in values for a document that is no object: there
    // is nothing from outside to check.
    if (!doc) {
        eng::log::Error("rider", "Rider tuning missing: built-in tuning used");
        return t;
    }
    // An array or a bare number is reported once here, instead of as four missing sections.
    if (!doc->is_object()) {
        eng::log::Error("rider", "Rider tuning is not an object: built-in tuning used");
        return t;
    }
    // The four readers write to separate parts of t, so their order is free.
    if (const json* s = Section(*doc, "onBoard")) ReadOnBoard(*s, t.onBoard);
    if (const json* s = Section(*doc, "bodyDrag")) ReadBodyDrag(*s, t.bodyDrag);
    if (const json* s = Section(*doc, "jump")) ReadJump(*s, t.jump);
    if (const json* s = Section(*doc, "landing")) ReadLanding(*s, t.landing);
    // Has to follow all the readers: it compares fields that any of them may have changed.
    Validate(t);
    return t;
}

}  // namespace

// The table is kept by the physics class, so the component's own default and the fallback used
// here come from one place.
std::vector<PointOfSailDrag> RiderTuning::DefaultBodyDragTable() {
    return BodyDragPhysics::DefaultDragTable();
}

std::vector<BoardSpeedScalars> RiderTuning::DefaultBoardSpeedScalars() {
    return OnBoardPhysics::DefaultBoardSpeedScalars();
}

// Fills in the three tables; the other fields keep the values they have when a RiderTuning is
// constructed. FromDocument and Validate both build on this, so it must not depend on either.
RiderTuning RiderTuning::Defaults() {
    RiderTuning t;
    t.onBoard.pBoardSpeedScalars = DefaultBoardSpeedScalars();
    t.bodyDrag.pPosDrag = DefaultBodyDragTable();
    t.jump.pAirTrickDescriptions = DefaultAirTricks();
    return t;
}

RiderTuning RiderTuning::Load(std::string_view path) {
    return FromDocument(ej::LoadJson(path));
}

// Takes the document's text itself instead of a path; parsing aside, it behaves as Load does.
RiderTuning RiderTuning::FromText(std::string_view text) {
    return FromDocument(ej::Parse(text));
}

// Copies field by field, so a new tuning field needs a line here as well as one in ReadOnBoard, or
// the component never receives it.
void RiderTuning::ApplyTo(OnBoardPhysics& p) const {
    const OnBoardTuning& o = onBoard;
    p.pInWaterLeanAng = o.pInWaterLeanAng;
    p.pInWaterResetTime = o.pInWaterResetTime;
    p.pMaxUpwindAngleHeelLoadTurn = o.pMaxUpwindAngleHeelLoadTurn;
    p.pMinSpeedForMaxCarve = o.pMinSpeedForMaxCarve;
    p.pMaxCarvePowerLoad = o.pMaxCarvePowerLoad;
    p.pMinSpeedForLoad = o.pMinSpeedForLoad;
    // A different field from pInWaterLeanAng, despite the near-identical name: this one is read
    // with a span of 10 to 180, the other with 0 to 180. Mixing them up would still compile.
    p.pInWaterLeanAngle = o.pInWaterLeanAngle;
    p.pBoardLeanAccelerationLoad = o.pBoardLeanAccelerationLoad;
    p.pMaxBoardLeanSpeedLoad = o.pMaxBoardLeanSpeedLoad;
    p.pPullUpScoreThreshold = o.pPullUpScoreThreshold;
    p.pFallDnScoreThreshold = o.pFallDnScoreThreshold;
    p.pAllowableBehindednessX = o.pAllowableBehindednessX;
    p.pAllowableBehindednessZ = o.pAllowableBehindednessZ;
    // The windows' rings are sized now, so riding never grows them.
    p.pPullUpScore.timeToScore = o.pPullUpWindow;
    // Reserve comes after timeToScore is set, because the ring is sized from the window's length.
    // The pop window below follows the same order.
    p.pPullUpScore.Reserve();
    p.pPopScore.timeToScore = o.pPopWindow;
    p.pPopScore.Reserve();
    p.pTimeForMaxPop = o.pTimeForMaxPop;
    p.pBoardSpeedScalars = o.pBoardSpeedScalars;
    p.pMaxUpwindHeelCap = o.pMaxUpwindHeelCap;
    p.pMaxUpwindToeCap = o.pMaxUpwindToeCap;
    p.pAcceleration = o.pAcceleration;
    p.pDeacceleration = o.pDeacceleration;
    p.pDeaccelerationInWater = o.pDeaccelerationInWater;
    p.pMaxCarveSpeed = o.pMaxCarveSpeed;
    p.pMaxLeanAngle = o.pMaxLeanAngle;
    p.pMaxLeanAngleLoad_Heel = o.pMaxLeanAngleLoad_Heel;
    p.pMaxLeanAngleLoad_Toe = o.pMaxLeanAngleLoad_Toe;
    p.pLeanAcceleration = o.pLeanAcceleration;
    p.pMaxLeanSpeed = o.pMaxLeanSpeed;
    p.pMinBoardAngForTrickSelector = o.pMinBoardAngForTrickSelector;
}

// The drag table arrives here already vetted by Validate when the tuning came from a document.
void RiderTuning::ApplyTo(BodyDragPhysics& p) const {
    p.pMaxSpeed = bodyDrag.pMaxSpeed;
    p.pAcceleration = bodyDrag.pAcceleration;
    p.pDeacceleration = bodyDrag.pDeacceleration;
    p.pMinKitePowerRequired = bodyDrag.pMinKitePowerRequired;
    p.pStartingPositionY = bodyDrag.pStartingPositionY;
    p.pInWaterLeanAng = bodyDrag.pInWaterLeanAng;
    p.pPosDrag = bodyDrag.pPosDrag;
}

void RiderTuning::ApplyTo(JumpPhysics& p) const {
    const JumpTuning& j = jump;
    // Copying the shared pointers leaves the descriptors themselves shared with the tuning, which
    // is why they are held as const.
    p.pAirTrickDescriptions = j.pAirTrickDescriptions;
    p.pPopScoreXP = j.pPopScoreXP;
    p.pPopScoreBoard = j.pPopScoreBoard;
    p.pKiteBoostXP = j.pKiteBoostXP;
    p.pInitialPopForce = j.pInitialPopForce;
    p.pResidualPopForce = j.pResidualPopForce;
    p.pKiteloopPull = j.pKiteloopPull;
    p.pResidualPopForceDecayPerc = j.pResidualPopForceDecayPerc;
    p.pToeSidePopForcesPerc = j.pToeSidePopForcesPerc;
    p.pResidualBoostForce = j.pResidualBoostForce;
    p.pResidualBoostForceDecayPerc = j.pResidualBoostForceDecayPerc;
    p.pToeSideBoostForcesPerc = j.pToeSideBoostForcesPerc;
    p.pGroundVelocityPerc = j.pGroundVelocityPerc;
    p.pMoveToKitePercXZ = j.pMoveToKitePercXZ;
    p.pHangtimeDrag7 = j.pHangtimeDrag7;
    p.pHangtimeDrag9 = j.pHangtimeDrag9;
    p.pHangtimeDrag12 = j.pHangtimeDrag12;
    p.pAnimJumpTakeOffTime = j.pAnimJumpTakeOffTime;
    p.pDefaultLandingAngle = j.pDefaultLandingAngle;
    p.pMaxRotationPerSecond = j.pMaxRotationPerSecond;
}

// Hands over the landing ranges as a set, which Validate also restores as a set.
void RiderTuning::ApplyTo(LandingPhysics& p) const {
    p.pLandingVelocityMinMax = landing.pLandingVelocityMinMax;
    p.pAbsorbtionMinMax = landing.pAbsorbtionMinMax;
    p.pTimeToAbsorbtionMinMax = landing.pTimeToAbsorbtionMinMax;
    p.pTimeStayAbsorbtionMinMax = landing.pTimeStayAbsorbtionMinMax;
    p.pTimeFromAbsorbtionMinMax = landing.pTimeFromAbsorbtionMinMax;
}

// Serves as the starting list, as the source of fallbacks by position and as the replacement for a
// rejected list.
std::vector<std::shared_ptr<const AirTrickDescriptor>> RiderTuning::DefaultAirTricks() {
    // Units and meanings are those of AirTrickDescriptor's fields.
    using G = BoardGrabType;
    // The rows must stay in the order of the AirTrickType values, as Validate asks of a document's
    // list but does not recheck for this one. Back rotations are positive and front ones negative,
    // and pPopRotationSpeed carries the same sign. Whole turns and no turn (0, 360) land on the
    // leading foot, while odd half turns (180, 540) do not.
    const AirTrickDescriptor rows[] = {
        {.pTrickType = AirTrickType::JUMP,
         .pIsJumpRotation = false,
         .pLandOnLeadingFoot = true,
         .pRotationRequired = 0,
         .pIdealTimeForLanding = 0.35f,
         .pPopRotationSpeed = 0.0f,
         .pRotateToAxisSpeed = 120.0f,
         .pRotateToAxisPerc = 0.35f,
         .pPopPerc = 1.0f,
         .pBoostPerc = 1.0f,
         .pGrabs = {G::BACK_TAIL, G::BACK_INDY, G::FRONT_MUTE, G::FRONT_NOSE, G::FRONT_MELON, G::BACK_NUCLEAR,
                    G::FRONT_LIEN}},
        {.pTrickType = AirTrickType::BACK_180,
         .pIsJumpRotation = true,
         .pLandOnLeadingFoot = false,
         .pRotationRequired = 180,
         .pIdealTimeForLanding = 0.3f,
         .pPopRotationSpeed = 60.0f,
         .pRotateToAxisSpeed = 120.0f,
         .pRotateToAxisPerc = 0.3f,
         .pPopPerc = 1.0f,
         .pBoostPerc = 1.0f,
         .pGrabs = {G::BACK_INDY, G::FRONT_MUTE}},
        {.pTrickType = AirTrickType::BACK_360,
         .pIsJumpRotation = true,
         .pLandOnLeadingFoot = true,
         .pRotationRequired = 360,
         .pIdealTimeForLanding = 0.3f,
         .pPopRotationSpeed = 90.0f,
         .pRotateToAxisSpeed = 120.0f,
         .pRotateToAxisPerc = 0.3f,
         .pPopPerc = 1.05f,
         .pBoostPerc = 1.05f,
         .pGrabs = {G::BACK_TAIL, G::BACK_INDY, G::FRONT_MUTE}},
        {.pTrickType = AirTrickType::BACK_540,
         .pIsJumpRotation = true,
         .pLandOnLeadingFoot = false,
         .pRotationRequired = 540,
         .pIdealTimeForLanding = 0.3f,
         .pPopRotationSpeed = 120.0f,
         .pRotateToAxisSpeed = 120.0f,
         .pRotateToAxisPerc = 0.3f,
         .pPopPerc = 1.1f,
         .pBoostPerc = 1.1f,
         .pGrabs = {}},
        {.pTrickType = AirTrickType::FRONT_180,
         .pIsJumpRotation = true,
         .pLandOnLeadingFoot = false,
         .pRotationRequired = -180,
         .pIdealTimeForLanding = 0.3f,
         .pPopRotationSpeed = -60.0f,
         .pRotateToAxisSpeed = 120.0f,
         .pRotateToAxisPerc = 0.3f,
         .pPopPerc = 1.0f,
         .pBoostPerc = 1.0f,
         .pGrabs = {G::FRONT_SEATBELT, G::FRONT_MELON}},
        {.pTrickType = AirTrickType::FRONT_360,
         .pIsJumpRotation = true,
         .pLandOnLeadingFoot = true,
         .pRotationRequired = -360,
         .pIdealTimeForLanding = 0.3f,
         .pPopRotationSpeed = -90.0f,
         .pRotateToAxisSpeed = 120.0f,
         .pRotateToAxisPerc = 0.3f,
         .pPopPerc = 1.05f,
         .pBoostPerc = 1.05f,
         .pGrabs = {G::FRONT_SEATBELT, G::FRONT_MELON, G::BACK_CRAIL}},
        {.pTrickType = AirTrickType::FRONT_540,
         .pIsJumpRotation = true,
         .pLandOnLeadingFoot = false,
         .pRotationRequired = -540,
         .pIdealTimeForLanding = 0.3f,
         .pPopRotationSpeed = -120.0f,
         .pRotateToAxisSpeed = 120.0f,
         .pRotateToAxisPerc = 0.3f,
         .pPopPerc = 1.1f,
         .pBoostPerc = 1.1f,
         .pGrabs = {}},
        {.pTrickType = AirTrickType::HOOKED_RALEY,
         .pIsJumpRotation = false,
         .pLandOnLeadingFoot = true,
         .pRotationRequired = 0,
         .pIdealTimeForLanding = 0.4f,
         .pPopRotationSpeed = 0.0f,
         .pRotateToAxisSpeed = 90.0f,
         .pRotateToAxisPerc = 0.6f,
         .pPopPerc = 0.9f,
         .pBoostPerc = 0.8f,
         .pGrabs = {}},
    };
    std::vector<std::shared_ptr<const AirTrickDescriptor>> out;
    // Each row is copied to the heap, since the array ends with this call. Every call therefore
    // returns new descriptors, not shared with earlier results.
    for (const AirTrickDescriptor& r : rows) out.push_back(std::make_shared<AirTrickDescriptor>(r));
    return out;
}
