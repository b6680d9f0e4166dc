#include "game/Shared/PhysicsLayers.h"

#include "engine/physics/PhysicsWorld.h"

void PhysicsLayers::Configure(eng::PhysicsWorld& world) {
    for (int layer = 0; layer < eng::PhysicsWorld::cLayerCount; ++layer) {
        world.SetLayersCollide(Water, layer, layer == Kite);
        world.SetLayersCollide(Boundary, layer, layer == Rider);
    }
    // The kite's lines pass the rider and board; a canopy touching them is no crash.
    world.SetLayersCollide(Kite, Rider, false);
    world.SetLayersCollide(Kite, Board, false);
    world.SetLayersCollide(Rider, Board, false);
}
