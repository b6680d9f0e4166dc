#include "game/KiteSurf/Kite/KiteSizeScalars.h"

#include <cmath>

#include "engine/resources/Json.h"

namespace {

// What a kite can be, well past any authored entry (drive 20-56, turning 160-330, acceleration
// 1,300-2,300, factors 1-1.4, steering 16, edge 60):
constexpr float cMaxDriveSpeed = 360.0f;  // degrees/s: no kite crosses the 180-degree window in half a second
constexpr float cMaxTurnSpeed = 1080.0f;  // degrees/s: three turns a second
constexpr float cMaxTurnAcceleration = 54000.0f;  // degrees/s^2: the top turn speed within one 0.02 s step
constexpr float cMaxOverspeed = 4.0f;             // factor on the speeds above
constexpr float cMaxWindowAngle = 90.0f;          // degrees: half the window

bool Finite(const QVAMinMax& r) {
    return std::isfinite(r.min) && std::isfinite(r.max);
}
bool Within(const QVAMinMax& r, float most) {
    return r.min <= most && r.max <= most;
}
bool Positive(const QVAMinMax& r, float most) {
    return Finite(r) && r.min > 0.0f && r.max > 0.0f && Within(r, most);
}
bool NotNegative(const QVAMinMax& r, float most) {
    return Finite(r) && r.min >= 0.0f && r.max >= 0.0f && Within(r, most);
}

// A range authored as {"min": a, "max": b}; a missing half keeps its value.
void GetRange(const nlohmann::json& j, std::string_view field, QVAMinMax& out) {
    auto it = j.find(std::string(field));
    if (it == j.end() || it->is_null()) return;
    if (!it->is_object()) {
        eng::json::LogWrongType(field);
        return;
    }
    eng::json::Get(*it, "min", out.min);
    eng::json::Get(*it, "max", out.max);
}

}  // namespace

bool KiteSizeScalars::IsValid() const {
    return NotNegative(minDriveSpeed, cMaxDriveSpeed) && Positive(maxDriveSpeed, cMaxDriveSpeed) &&
           NotNegative(minAngularVelocity, cMaxTurnSpeed) && NotNegative(maxAngularVelocity, cMaxTurnSpeed) &&
           Positive(angularAcceleration, cMaxTurnAcceleration) &&
           Positive(driveOverspeedOnBoard, cMaxOverspeed) &&
           Positive(angularOverspeedOnBoard, cMaxOverspeed) && Positive(driveOverspeedInAir, cMaxOverspeed) &&
           Positive(angularOverspeedInAir, cMaxOverspeed) && steeringAcceleration > 0.0f &&
           steeringAcceleration <= cMaxTurnAcceleration && steeringVelocity >= 0.0f &&
           steeringVelocity <= cMaxTurnSpeed && windowInfluenceAngle > 0.0f &&
           windowInfluenceAngle <= cMaxWindowAngle;
}

void ReadJson(const nlohmann::json& j, KiteSizeScalars& r) {
    GetRange(j, "minDriveSpeed", r.minDriveSpeed);
    GetRange(j, "maxDriveSpeed", r.maxDriveSpeed);
    GetRange(j, "minAngularVelocity", r.minAngularVelocity);
    GetRange(j, "maxAngularVelocity", r.maxAngularVelocity);
    GetRange(j, "angularAcceleration", r.angularAcceleration);
    GetRange(j, "driveOverspeedOnBoard", r.driveOverspeedOnBoard);
    GetRange(j, "angularOverspeedOnBoard", r.angularOverspeedOnBoard);
    GetRange(j, "driveOverspeedInAir", r.driveOverspeedInAir);
    GetRange(j, "angularOverspeedInAir", r.angularOverspeedInAir);
    eng::json::Get(j, "steeringAcceleration", r.steeringAcceleration);
    eng::json::Get(j, "steeringVelocity", r.steeringVelocity);
    eng::json::Get(j, "windowInfluenceAngle", r.windowInfluenceAngle);
}

std::vector<KiteSizeScalars> LoadKiteSizeScalars(std::string_view path) {
    return eng::json::LoadRecords<KiteSizeScalars>(path, "pKiteSizeScalars");
}
