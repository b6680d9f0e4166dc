#include "game/KiteSurf/Kite/KiteSizeScalars.h"

#include <cmath>

#include "engine/resources/Json.h"

namespace {

bool Finite(const QVAMinMax& r) {
    return std::isfinite(r.min) && std::isfinite(r.max);
}
bool Positive(const QVAMinMax& r) {
    return Finite(r) && r.min > 0.0f && r.max > 0.0f;
}
bool NotNegative(const QVAMinMax& r) {
    return Finite(r) && r.min >= 0.0f && r.max >= 0.0f;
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
    return NotNegative(minDriveSpeed) && Positive(maxDriveSpeed) && NotNegative(minAngularVelocity) &&
           NotNegative(maxAngularVelocity) && Positive(angularAcceleration) &&
           Positive(driveOverspeedOnBoard) && Positive(angularOverspeedOnBoard) &&
           Positive(driveOverspeedInAir) && Positive(angularOverspeedInAir) &&
           std::isfinite(steeringAcceleration) && steeringAcceleration > 0.0f &&
           std::isfinite(steeringVelocity) && steeringVelocity >= 0.0f &&
           std::isfinite(windowInfluenceAngle) && windowInfluenceAngle > 0.0f;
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
