#include "game/KiteSurf/Board/BoardManager.h"

#include "engine/physics/Collider.h"

void BoardManager::OnTriggerEnter(eng::Collider& other) {
    if (!mPaused) BoardCollidedWithTerrain.Raise(other.Tag());
}
