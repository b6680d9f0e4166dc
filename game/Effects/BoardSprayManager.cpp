/*
 * Places the spray object and passes the board's state on to the emitter. The live call takes its
 * pose from the locator when there is one and its step from the engine's clock; the replay call
 * takes both from its caller. In both, the object is moved before the emitter runs, and without an
 * emitter it is still moved.
 */
#include "game/Effects/BoardSprayManager.h"

#include "engine/loop/Time.h"
#include "engine/scene/Transform.h"

void BoardSprayManager::UpdateBoardSpray(float gameTime, eng::Vector3 boardPosition,
                                         eng::Quaternion boardRotation, float boardSpeedNormalised,
                                         float boardLeanAngle, bool boardInAir,
                                         const JumpData_Replay* jumpData) {
    // Without its locator the spray follows the board pose it is given.
    eng::Vector3 at = boardPosition;
    eng::Quaternion rotation = boardRotation;
    if (const eng::GameObject* locator = pParticleLocator.Get()) {
        at = locator->GetTransform().Position();
        rotation = locator->GetTransform().Rotation();
    }
    eng::Transform& t = GetTransform();
    t.SetRotation(rotation);
    // Height comes from pPosY alone, so a jump does not lift the object, though its rotation still
    // follows the source in full.
    t.SetPosition({at.x, pPosY, at.z});
    // The emitter takes lean before speed, the reverse of this method's own order; both are
    // floats, so a swap would compile unnoticed.
    if (BoardSprayEmitter* emitter = pEmitter1.Get())
        emitter->UpdateBoardSpray(gameTime, eng::Time::DeltaTime(), boardLeanAngle, boardSpeedNormalised,
                                  boardInAir, jumpData);
}

void BoardSprayManager::SimulateBoardSpray(float gameTime, float timeDelta, eng::Vector3 boardPosition,
                                           eng::Quaternion boardRotation, float boardSpeedNormalised,
                                           float boardLeanAngle, bool boardInAir,
                                           const JumpData_Replay* jumpData) {
    eng::Transform& t = GetTransform();
    // The locator is not read here, because it holds the present pose and not the recorded one.
    t.SetPosition({boardPosition.x, pPosY, boardPosition.z});
    t.SetRotation(boardRotation);
    if (BoardSprayEmitter* emitter = pEmitter1.Get())
        emitter->SimulateBoardSpray(gameTime, timeDelta, boardLeanAngle, boardSpeedNormalised, boardInAir,
                                    jumpData);
}

float BoardSprayManager::BoardSprayMaxLifeInSeconds() const {
    const BoardSprayEmitter* emitter = pEmitter1.Get();
    return emitter ? emitter->MaxParticleLifeInSeconds() : BoardSprayEmitter::cNoParticleSystemLife;
}

void BoardSprayManager::Reset() {
    if (BoardSprayEmitter* emitter = pEmitter1.Get()) emitter->Reset();
}

void BoardSprayManager::PauseUntilCalled() {
    if (BoardSprayEmitter* emitter = pEmitter1.Get()) emitter->PauseUntilCalled();
}
