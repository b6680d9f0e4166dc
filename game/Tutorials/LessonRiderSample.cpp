/*
 * Copies the rider's state out of the coordinator and its character manager into a plain value
 * that holds no reference to either.
 */
#include "game/Tutorials/LessonRiderSample.h"

#include "engine/scene/Transform.h"
#include "game/KiteSurf/Character/CharacterManager.h"
#include "game/KiteSurf/KiteSurfManager.h"

LessonRiderSample LessonRiderSample::Of(KiteSurfManager* coordinator) {
    LessonRiderSample s;
    if (!coordinator) return s;
    s.inWater = coordinator->RiderIsInWater();
    s.velocity = coordinator->RiderDirection();
    s.position = coordinator->RiderTransform().Position();
    s.areaWarningShowing = coordinator->ShowingKiteAreaWarning();
    // Without a character manager, upOnBoard stays false and stepDelta keeps its default, though
    // the fields above are filled.
    if (const CharacterManager* rider = coordinator->pCharacterManager.Get()) {
        s.upOnBoard = rider->RiderIsUpOnBoard();
        s.stepDelta = rider->CharacterPositionDelta();
    }
    return s;
}
