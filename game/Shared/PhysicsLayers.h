#pragma once
// The physics layers of the ride and the one place that fixes which of them meet. The sea stops the
// kite and nothing else: the rider's and board's triggers ride on it without a contact. The riding-area
// boxes see the rider alone, so neither kite nor board ever clears the rider's flag in them.
namespace eng {
class PhysicsWorld;
}

namespace PhysicsLayers {
// 8 is the thumb bar's.
inline constexpr int Default = 0;    // land, buoys, gates: everything authored without a layer
inline constexpr int Water = 4;      // the sea's collider (also the reflecting sea's render layer)
inline constexpr int Kite = 9;       // the kite's canopy
inline constexpr int Board = 10;     // the board's trigger
inline constexpr int Boundary = 11;  // the riding-area boxes
inline constexpr int Rider = 12;     // the rider's trigger volume
inline constexpr int Ramps = 13;     // dormant kicker ramps, found by ray casts only

// Sets the layer-pair matrix of `world` for a ride.
void Configure(eng::PhysicsWorld& world);
}  // namespace PhysicsLayers
