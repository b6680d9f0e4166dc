/*
 * Turns a contact into a static event carrying only the tag.
 */
#include "game/KiteSurf/Kite/KiteCollider.h"

#include "engine/physics/Collider.h"

void KiteCollider::OnCollisionStart(eng::Collider& other) {
    KiteCollisionStart.Raise(other.Tag());
}
