#pragma once
// The physics layers of the ride and the one place that fixes which of them meet. The sea stops the
// kite and nothing else: the rider's and board's triggers ride on it without a contact. The riding-area
// boxes see the rider alone, so neither kite nor board ever clears the rider's flag in them.
namespace eng {
class PhysicsWorld;
}

namespace PhysicsLayers {
inline constexpr int Default = 0;    // land, buoys, gates: everything authored without a layer
inline constexpr int Water = 4;      // the sea's collider (also the reflecting sea's render layer)
inline constexpr int Kite = 8;       // the kite's canopy
inline constexpr int Rider = 9;      // the rider's trigger volume
inline constexpr int Board = 10;     // the board's trigger
inline constexpr int Ramps = 11;     // dormant kicker ramps, found by ray casts only
inline constexpr int Boundary = 12;  // the riding-area boxes

// Sets the layer-pair matrix of `world` for a ride.
void Configure(eng::PhysicsWorld& world);
}  // namespace PhysicsLayers
