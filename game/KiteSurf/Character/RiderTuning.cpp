#include "game/KiteSurf/Character/RiderTuning.h"

#include <cmath>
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

constexpr ej::EnumName<PointsOfSail> cPointsOfSail[] = {
    {"NoGo", PointsOfSail::NoGo},
    {"UpwindNoGo", PointsOfSail::UpwindNoGo},
    {"UpwindBeam", PointsOfSail::UpwindBeam},
    {"BeamReach", PointsOfSail::BeamReach},
    {"BroadReach", PointsOfSail::BroadReach},
    {"DeadRun", PointsOfSail::DeadRun},
};

// A range as {"min": a, "max": b}; a missing end keeps its value.
void GetMinMax(const json& j, std::string_view field, QVAMinMax& out) {
    auto it = j.is_object() ? j.find(std::string(field)) : j.end();
    if (it == j.end() || it->is_null()) return;
    if (!it->is_object()) {
        ej::LogWrongType(field);
        return;
    }
    ej::Get(*it, "min", out.min);
    ej::Get(*it, "max", out.max);
}

// A section of the document; a missing one (or one that is no object) keeps the built-in values, with
// a line naming it.
const json* Section(const json& doc, std::string_view name) {
    auto it = doc.find(std::string(name));
    if (it == doc.end() || !it->is_object()) {
        eng::log::Error("rider",
                        "Rider tuning: " + std::string(name) + " section missing: built-in values used");
        return nullptr;
    }
    return &*it;
}

bool ReadDragTable(const json& j, std::string_view field, std::vector<PointOfSailDrag>& out) {
    auto it = j.find(std::string(field));
    if (it == j.end() || it->is_null()) return false;
    std::vector<PointOfSailDrag> table;
    if (it->is_array()) {
        for (const json& e : *it) {
            PointOfSailDrag d;
            ej::GetEnum(e, "zone", d.zone, cPointsOfSail, PointsOfSail::NoGo);
            ej::Get(e, "angle", d.angle);
            ej::Get(e, "drag", d.drag);
            table.push_back(d);
        }
    }
    out = std::move(table);
    return true;
}

void ReadSpeedRows(const json& j, std::vector<BoardSpeedScalars>& out) {
    auto it = j.find("pBoardSpeedScalars");
    if (it == j.end() || !it->is_array()) return;
    std::vector<BoardSpeedScalars> rows;
    for (const json& r : *it) {
        BoardSpeedScalars row;
        GetMinMax(r, "maxSpeed", row.maxSpeed);
        auto t = r.is_object() ? r.find("pPosDragMinMax") : r.end();
        if (t != r.end() && t->is_array()) {
            for (const json& e : *t) {
                PointOfSailDragMinMax d;
                ej::GetEnum(e, "zone", d.zone, cPointsOfSail, PointsOfSail::NoGo);
                GetMinMax(e, "angle", d.angle);
                GetMinMax(e, "drag", d.drag);
                row.pPosDragMinMax.push_back(d);
            }
        }
        rows.push_back(std::move(row));
    }
    out = std::move(rows);
}

void ReadOnBoard(const json& j, OnBoardTuning& o) {
    ej::Get(j, "pInWaterLeanAng", o.pInWaterLeanAng);
    ej::Get(j, "pInWaterResetTime", o.pInWaterResetTime);
    ej::Get(j, "pMaxUpwindAngleHeelLoadTurn", o.pMaxUpwindAngleHeelLoadTurn);
    ej::Get(j, "pMinSpeedForMaxCarve", o.pMinSpeedForMaxCarve);
    ej::Get(j, "pMaxCarvePowerLoad", o.pMaxCarvePowerLoad);
    ej::Get(j, "pMinSpeedForLoad", o.pMinSpeedForLoad);
    ej::Get(j, "pInWaterLeanAngle", o.pInWaterLeanAngle);
    ej::Get(j, "pBoardLeanAccelerationLoad", o.pBoardLeanAccelerationLoad);
    ej::Get(j, "pMaxBoardLeanSpeedLoad", o.pMaxBoardLeanSpeedLoad);
    ej::Get(j, "pPullUpScoreThreshold", o.pPullUpScoreThreshold);
    ej::Get(j, "pFallDnScoreThreshold", o.pFallDnScoreThreshold);
    ej::Get(j, "pAllowableBehindednessX", o.pAllowableBehindednessX);
    ej::Get(j, "pAllowableBehindednessZ", o.pAllowableBehindednessZ);
    ej::Get(j, "pPullUpWindow", o.pPullUpWindow);
    ej::Get(j, "pPopWindow", o.pPopWindow);
    ej::Get(j, "pTimeForMaxPop", o.pTimeForMaxPop);
    ReadSpeedRows(j, o.pBoardSpeedScalars);
    GetMinMax(j, "pMaxUpwindHeelCap", o.pMaxUpwindHeelCap);
    GetMinMax(j, "pMaxUpwindToeCap", o.pMaxUpwindToeCap);
    GetMinMax(j, "pAcceleration", o.pAcceleration);
    GetMinMax(j, "pDeacceleration", o.pDeacceleration);
    GetMinMax(j, "pDeaccelerationInWater", o.pDeaccelerationInWater);
    GetMinMax(j, "pMaxCarveSpeed", o.pMaxCarveSpeed);
    GetMinMax(j, "pMaxLeanAngle", o.pMaxLeanAngle);
    GetMinMax(j, "pMaxLeanAngleLoad_Heel", o.pMaxLeanAngleLoad_Heel);
    GetMinMax(j, "pMaxLeanAngleLoad_Toe", o.pMaxLeanAngleLoad_Toe);
    GetMinMax(j, "pLeanAcceleration", o.pLeanAcceleration);
    GetMinMax(j, "pMaxLeanSpeed", o.pMaxLeanSpeed);
    ej::Get(j, "pMinBoardAngForTrickSelector", o.pMinBoardAngForTrickSelector);
}

void ReadBodyDrag(const json& j, BodyDragTuning& b) {
    ej::Get(j, "pMaxSpeed", b.pMaxSpeed);
    ej::Get(j, "pAcceleration", b.pAcceleration);
    ej::Get(j, "pDeacceleration", b.pDeacceleration);
    ej::Get(j, "pMinKitePowerRequired", b.pMinKitePowerRequired);
    ej::Get(j, "pStartingPositionY", b.pStartingPositionY);
    ej::Get(j, "pInWaterLeanAng", b.pInWaterLeanAng);
    ReadDragTable(j, "pPosDrag", b.pPosDrag);
}

void ReadAirTricks(const json& j, std::vector<std::shared_ptr<const AirTrickDescriptor>>& out) {
    auto it = j.find("airTricks");
    if (it == j.end() || !it->is_array()) return;
    std::vector<std::shared_ptr<const AirTrickDescriptor>> tricks;
    for (const json& e : *it) {
        auto d = std::make_shared<AirTrickDescriptor>();
        ej::GetEnum(e, "pTrickType", d->pTrickType, cAirTrickTypeNames, AirTrickType::NONE);
        ej::Get(e, "pIsJumpRotation", d->pIsJumpRotation);
        ej::Get(e, "pLandOnLeadingFoot", d->pLandOnLeadingFoot);
        ej::Get(e, "pRotationRequired", d->pRotationRequired);
        ej::Get(e, "pIdealTimeForLanding", d->pIdealTimeForLanding);
        ej::Get(e, "pPopRotationSpeed", d->pPopRotationSpeed);
        ej::Get(e, "pRotateToAxisSpeed", d->pRotateToAxisSpeed);
        ej::Get(e, "pRotateToAxisPerc", d->pRotateToAxisPerc);
        ej::Get(e, "pPopPerc", d->pPopPerc);
        ej::Get(e, "pBoostPerc", d->pBoostPerc);
        auto g = e.is_object() ? e.find("pGrabs") : e.end();
        if (g != e.end() && g->is_array()) {
            for (const json& name : *g) {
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

void ReadJump(const json& j, JumpTuning& t) {
    GetMinMax(j, "pPopScoreXP", t.pPopScoreXP);
    GetMinMax(j, "pPopScoreBoard", t.pPopScoreBoard);
    GetMinMax(j, "pKiteBoostXP", t.pKiteBoostXP);
    GetMinMax(j, "pInitialPopForce", t.pInitialPopForce);
    GetMinMax(j, "pResidualPopForce", t.pResidualPopForce);
    GetMinMax(j, "pKiteloopPull", t.pKiteloopPull);
    ej::Get(j, "pResidualPopForceDecayPerc", t.pResidualPopForceDecayPerc);
    ej::Get(j, "pToeSidePopForcesPerc", t.pToeSidePopForcesPerc);
    GetMinMax(j, "pResidualBoostForce", t.pResidualBoostForce);
    ej::Get(j, "pResidualBoostForceDecayPerc", t.pResidualBoostForceDecayPerc);
    ej::Get(j, "pToeSideBoostForcesPerc", t.pToeSideBoostForcesPerc);
    ej::Get(j, "pGroundVelocityPerc", t.pGroundVelocityPerc);
    ej::Get(j, "pMoveToKitePercXZ", t.pMoveToKitePercXZ);
    GetMinMax(j, "pHangtimeDrag7", t.pHangtimeDrag7);
    GetMinMax(j, "pHangtimeDrag9", t.pHangtimeDrag9);
    GetMinMax(j, "pHangtimeDrag12", t.pHangtimeDrag12);
    ej::Get(j, "pAnimJumpTakeOffTime", t.pAnimJumpTakeOffTime);
    ej::Get(j, "pDefaultLandingAngle", t.pDefaultLandingAngle);
    ej::Get(j, "pMaxRotationPerSecond", t.pMaxRotationPerSecond);
    ReadAirTricks(j, t.pAirTrickDescriptions);
}

void ReadLanding(const json& j, LandingTuning& l) {
    GetMinMax(j, "pLandingVelocityMinMax", l.pLandingVelocityMinMax);
    GetMinMax(j, "pAbsorbtionMinMax", l.pAbsorbtionMinMax);
    GetMinMax(j, "pTimeToAbsorbtionMinMax", l.pTimeToAbsorbtionMinMax);
    GetMinMax(j, "pTimeStayAbsorbtionMinMax", l.pTimeStayAbsorbtionMinMax);
    GetMinMax(j, "pTimeFromAbsorbtionMinMax", l.pTimeFromAbsorbtionMinMax);
}

bool Finite(QVAMinMax r) {
    return std::isfinite(r.min) && std::isfinite(r.max);
}
bool Ordered(QVAMinMax r) {
    return Finite(r) && r.min <= r.max;
}

// Each check that fails logs one line and puts the built-in value back.
void Validate(RiderTuning& t) {
    const RiderTuning d = RiderTuning::Defaults();
    OnBoardTuning& o = t.onBoard;
    if (o.pBoardSpeedScalars.size() != 3) {
        eng::log::Error(
            "rider", "Rider tuning: board speed table needs three rows (16, 24, 32 kt): built-in table used");
        o.pBoardSpeedScalars = d.onBoard.pBoardSpeedScalars;
    }
    for (size_t i = 0; i < o.pBoardSpeedScalars.size(); ++i) {
        BoardSpeedScalars& row = o.pBoardSpeedScalars[i];
        if (!PointOfSailDragTable::IsUsable(row.pPosDragMinMax) || !(row.maxSpeed.max > 0.0f)) {
            eng::log::Error("rider",
                            "Rider tuning: board drag row unusable (six falling angles, top speed above 0): "
                            "built-in row used");
            row = d.onBoard.pBoardSpeedScalars[i];
        }
    }
    // The fall threshold sits below the pull-up one so a rider between them keeps what it was doing.
    if (!(o.pFallDnScoreThreshold >= 0.0f) || !(o.pFallDnScoreThreshold < o.pPullUpScoreThreshold)) {
        eng::log::Error(
            "rider", "Rider tuning: fall threshold must lie below the pull-up threshold: built-in pair used");
        o.pPullUpScoreThreshold = d.onBoard.pPullUpScoreThreshold;
        o.pFallDnScoreThreshold = d.onBoard.pFallDnScoreThreshold;
    }
    // Windows under one physics step hold no sample.
    if (!(o.pPullUpWindow >= 0.02f) || !(o.pPopWindow >= 0.02f)) {
        eng::log::Error(
            "rider", "Rider tuning: score windows must be at least one physics step: built-in windows used");
        o.pPullUpWindow = d.onBoard.pPullUpWindow;
        o.pPopWindow = d.onBoard.pPopWindow;
    }
    const QVAMinMax* ranges[] = {&o.pMaxUpwindHeelCap, &o.pMaxUpwindToeCap,       &o.pAcceleration,
                                 &o.pDeacceleration,   &o.pDeaccelerationInWater, &o.pMaxCarveSpeed,
                                 &o.pMaxLeanAngle,     &o.pMaxLeanAngleLoad_Heel, &o.pMaxLeanAngleLoad_Toe,
                                 &o.pLeanAcceleration, &o.pMaxLeanSpeed};
    for (const QVAMinMax* r : ranges) {
        if (!Finite(*r)) {
            eng::log::Error("rider", "Rider tuning: on-board range not a number: built-in ranges used");
            const OnBoardTuning keep = o;
            o = d.onBoard;
            o.pBoardSpeedScalars = keep.pBoardSpeedScalars;
            o.pPullUpScoreThreshold = keep.pPullUpScoreThreshold;
            o.pFallDnScoreThreshold = keep.pFallDnScoreThreshold;
            break;
        }
    }

    if (!PointOfSailDragTable::IsUsable(t.bodyDrag.pPosDrag)) {
        eng::log::Error("rider",
                        "Rider tuning: body drag table unusable (six falling angles): built-in table used");
        t.bodyDrag.pPosDrag = d.bodyDrag.pPosDrag;
    }

    std::vector<std::shared_ptr<const AirTrickDescriptor>>& tricks = t.jump.pAirTrickDescriptions;
    bool tricksUsable = tricks.size() == static_cast<size_t>(RiderTuning::cAirTrickCount);
    for (size_t i = 0; tricksUsable && i < tricks.size(); ++i) {
        const AirTrickDescriptor& a = *tricks[i];
        tricksUsable = static_cast<size_t>(a.pTrickType) == i && std::isfinite(a.pRotateToAxisSpeed) &&
                       a.pRotateToAxisSpeed > 0.0f && a.pIdealTimeForLanding >= 0.0f;
        for (BoardGrabType g : a.pGrabs) {
            tricksUsable = tricksUsable && g != BoardGrabType::NONE && g != BoardGrabType::ALL;
        }
    }
    if (!tricksUsable) {
        eng::log::Error("rider",
                        "Rider tuning: air tricks must be JUMP to HOOKED_RALEY in order with real grabs: "
                        "built-in tricks used");
        tricks = d.jump.pAirTrickDescriptions;
    }

    const LandingTuning& l = t.landing;
    if (!Ordered(l.pLandingVelocityMinMax) || !(l.pTimeToAbsorbtionMinMax.min >= 0.0f) ||
        !(l.pTimeStayAbsorbtionMinMax.min >= 0.0f) || !(l.pTimeFromAbsorbtionMinMax.min >= 0.0f)) {
        eng::log::Error("rider",
                        "Rider tuning: landing ranges out of order or negative: built-in ranges used");
        t.landing = d.landing;
    }
}

RiderTuning FromDocument(const std::optional<json>& doc) {
    RiderTuning t = RiderTuning::Defaults();
    if (!doc) {
        eng::log::Error("rider", "Rider tuning missing: built-in tuning used");
        return t;
    }
    if (!doc->is_object()) {
        eng::log::Error("rider", "Rider tuning is not an object: built-in tuning used");
        return t;
    }
    if (const json* s = Section(*doc, "onBoard")) ReadOnBoard(*s, t.onBoard);
    if (const json* s = Section(*doc, "bodyDrag")) ReadBodyDrag(*s, t.bodyDrag);
    if (const json* s = Section(*doc, "jump")) ReadJump(*s, t.jump);
    if (const json* s = Section(*doc, "landing")) ReadLanding(*s, t.landing);
    Validate(t);
    return t;
}

}  // namespace

std::vector<PointOfSailDrag> RiderTuning::DefaultBodyDragTable() {
    return BodyDragPhysics::DefaultDragTable();
}

std::vector<BoardSpeedScalars> RiderTuning::DefaultBoardSpeedScalars() {
    return OnBoardPhysics::DefaultBoardSpeedScalars();
}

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

RiderTuning RiderTuning::FromText(std::string_view text) {
    return FromDocument(ej::Parse(text));
}

void RiderTuning::ApplyTo(OnBoardPhysics& p) const {
    const OnBoardTuning& o = onBoard;
    p.pInWaterLeanAng = o.pInWaterLeanAng;
    p.pInWaterResetTime = o.pInWaterResetTime;
    p.pMaxUpwindAngleHeelLoadTurn = o.pMaxUpwindAngleHeelLoadTurn;
    p.pMinSpeedForMaxCarve = o.pMinSpeedForMaxCarve;
    p.pMaxCarvePowerLoad = o.pMaxCarvePowerLoad;
    p.pMinSpeedForLoad = o.pMinSpeedForLoad;
    p.pInWaterLeanAngle = o.pInWaterLeanAngle;
    p.pBoardLeanAccelerationLoad = o.pBoardLeanAccelerationLoad;
    p.pMaxBoardLeanSpeedLoad = o.pMaxBoardLeanSpeedLoad;
    p.pPullUpScoreThreshold = o.pPullUpScoreThreshold;
    p.pFallDnScoreThreshold = o.pFallDnScoreThreshold;
    p.pAllowableBehindednessX = o.pAllowableBehindednessX;
    p.pAllowableBehindednessZ = o.pAllowableBehindednessZ;
    // The windows' rings are sized now, so riding never grows them.
    p.pPullUpScore.timeToScore = o.pPullUpWindow;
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

void RiderTuning::ApplyTo(LandingPhysics& p) const {
    p.pLandingVelocityMinMax = landing.pLandingVelocityMinMax;
    p.pAbsorbtionMinMax = landing.pAbsorbtionMinMax;
    p.pTimeToAbsorbtionMinMax = landing.pTimeToAbsorbtionMinMax;
    p.pTimeStayAbsorbtionMinMax = landing.pTimeStayAbsorbtionMinMax;
    p.pTimeFromAbsorbtionMinMax = landing.pTimeFromAbsorbtionMinMax;
}

std::vector<std::shared_ptr<const AirTrickDescriptor>> RiderTuning::DefaultAirTricks() {
    // Units and meanings are those of AirTrickDescriptor's fields.
    using G = BoardGrabType;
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
    for (const AirTrickDescriptor& r : rows) out.push_back(std::make_shared<AirTrickDescriptor>(r));
    return out;
}
