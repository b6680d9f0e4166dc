#pragma once
// The kite model's tuning ranges for one wind speed. A kite's 0..1 ratings pick a value within each
// range; the last three values are taken as they stand. Authored as one entry per wind speed
// (index = WindSpeed: kt16, kt24, kt32).
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/QVA/QVAMinMax.h"

struct KiteSizeScalars {
    QVAMinMax minDriveSpeed;            // degrees/s, drive at window power 0, by the kite's drive
    QVAMinMax maxDriveSpeed;            // degrees/s, drive at window power 1, by drive
    QVAMinMax minAngularVelocity;       // degrees/s, turning scale at window power 0, by turn speed
    QVAMinMax maxAngularVelocity;       // degrees/s, at window power 1, by turn speed
    QVAMinMax angularAcceleration;      // degrees/s^2, by response
    QVAMinMax driveOverspeedOnBoard;    // factor under full tension on the board, by kite-loop
    QVAMinMax angularOverspeedOnBoard;  // factor, by kite-loop
    QVAMinMax driveOverspeedInAir;      // factor under full tension in the air, by kite-loop
    QVAMinMax angularOverspeedInAir;    // factor, by kite-loop
    float steeringAcceleration = 0.0f;  // degrees/s^2
    float steeringVelocity = 0.0f;      // degrees/s
    float windowInfluenceAngle = 0.0f;  // degrees inside an edge that the edge push reaches

    // Every value finite and within what a kite can be (the .cpp gives the bounds), the speeds,
    // accelerations and factors that are divided by or that must move the kite positive, the others
    // not negative.
    bool IsValid() const;
};

void ReadJson(const nlohmann::json& j, KiteSizeScalars& r);

// The entries of the tuning resource, in wind-speed order; empty (logged) when it is missing or bad.
std::vector<KiteSizeScalars> LoadKiteSizeScalars(std::string_view path);

inline constexpr const char* cKiteSizeScalarsPath = "Tuning/KiteSizeScalars";
