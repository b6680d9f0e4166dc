#pragma once
// Test rig: drives a Debug_Animation each frame with values set by hand in the scene.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/Types/BoardGrabType.h"
#include "game/Types/CharacterState.h"

class Debug_Animation;

class Debug_Kitesurfer : public eng::Component {
public:
    eng::Ref<Debug_Animation> pMale1Manager;
    float pLeanAngle = 0.0f;  // degrees
    float pSpeed = 0.0f;      // normalised board speed, signed
    float pKiteAngle = 0.0f;  // degrees
    float pInAirPerc = 0.0f;  // 0..1
    float pJumpID = 0.0f;     // a JumpAnimType value
    BoardGrabType pGrabID = BoardGrabType::NONE;
    CharacterState pCharacterState = CharacterState::OnBoard;
    float pHandedness = 0.0f;  // 0..1

protected:
    void OnFrame() override;
};
