#pragma once
// Places the spray object: live it follows a point at the board's tail, held at the water's height;
// when a replay rebuilds the spray it takes each recorded board pose instead.
#include <memory>

#include "engine/math/Quaternion.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "game/Effects/BoardSprayEmitter.h"

class JumpData_Replay;

class BoardSprayManager : public eng::Component {
public:
    eng::Ref<eng::GameObject> pParticleLocator;  // the point the spray follows while live
    float pPosY = 0.0f;                          // m, world height the spray object is held at
    eng::Ref<BoardSprayEmitter> pEmitter1;
    std::shared_ptr<eng::Texture> pSprayTexture;  // the billboards' picture, held here for the system

    void UpdateBoardSpray(float gameTime, eng::Vector3 boardPosition, eng::Quaternion boardRotation,
                          float boardSpeedNormalised, float boardLeanAngle, bool boardInAir,
                          const JumpData_Replay* jumpData);
    void SimulateBoardSpray(float gameTime, float timeDelta, eng::Vector3 boardPosition,
                            eng::Quaternion boardRotation, float boardSpeedNormalised, float boardLeanAngle,
                            bool boardInAir, const JumpData_Replay* jumpData);
    float BoardSprayMaxLifeInSeconds() const;
    void Reset();
    void PauseUntilCalled();
};
