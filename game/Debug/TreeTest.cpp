/*
 * Calls Combine once, from OnCreate, on its own object.
 */
#include "game/Debug/TreeTest.h"

#include "engine/render/StaticBatching.h"

void TreeTest::OnCreate() {
    eng::StaticBatching::Combine(GetGameObject());
}
