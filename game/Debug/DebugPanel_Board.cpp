/*
 * Turns one step's board physics into text for seven labels. The point of sail is shown by name
 * and the other numbers go through the shared F2 formatting, so each call rewrites the whole
 * panel.
 */
#include "game/Debug/DebugPanel_Board.h"

#include <string>

#include "game/Debug/DebugPanel_Text.h"
#include "game/KiteSurf/Character/PointOfSailDrag.h"

using debugpanel::F2;
using debugpanel::Write;

namespace {
// The enumerator's name; a value outside the enumeration reads as its number.
std::string PointOfSailName(PointsOfSail pos) {
    // Each case returns, so only a value without a case reaches the number below.
    switch (pos) {
        case PointsOfSail::NoGo:
            return "NoGo";
        case PointsOfSail::UpwindNoGo:
            return "UpwindNoGo";
        case PointsOfSail::UpwindBeam:
            return "UpwindBeam";
        case PointsOfSail::BeamReach:
            return "BeamReach";
        case PointsOfSail::BroadReach:
            return "BroadReach";
        case PointsOfSail::DeadRun:
            return "DeadRun";
        case PointsOfSail::All:
            return "All";
    }
    return std::to_string(static_cast<int32_t>(pos));
}
}  // namespace

// Velocity comes before pull-up in the arguments, while the label arrays list pull-up first. Both
// are floats, so a mix-up would compile.
void DebugPanel_Board::UpdateText(bool validDir, float force, PointsOfSail pos, float drag,
                                  float acceleration, float velocity, float pullUp) {
    Write(textValid, validDir ? "True" : "False");
    Write(textForce, F2(force));
    Write(textPOS, PointOfSailName(pos));
    Write(textDrag, F2(drag));
    Write(textAcc, F2(acceleration));
    Write(textVelocity, F2(velocity));
    Write(textPullUp, F2(pullUp));
}

// Across the wind with nothing pulling yet.
void DebugPanel_Board::OnStart() {
    UpdateText(true, 0.0f, PointsOfSail::BeamReach, 0.0f, 0.0f, 0.0f, 0.0f);
}
