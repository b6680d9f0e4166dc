#pragma once
// The authored description of one air trick. One object per trick, shared by every jump record of
// that trick and every recorded copy of it. The member order is the order a recording stores them.
#include <cstdint>
#include <vector>

#include "game/Types/AirTrickType.h"
#include "game/Types/BoardGrabType.h"

class AirTrickDescriptor {
public:
    AirTrickType pTrickType{};          // the trick described
    bool pIsJumpRotation = false;       // authored flag, read by nothing
    bool pLandOnLeadingFoot = false;    // true: lands toward the take-off foot; false: switch
    int32_t pRotationRequired = 0;      // degrees about the vertical the trick adds (0: straight)
    float pIdealTimeForLanding = 0.0f;  // s before touchdown at which the landing animation starts
    float pPopRotationSpeed = 0.0f;     // degrees/s about the vertical while popping off the water
    float pRotateToAxisSpeed = 0.0f;    // degrees/s tilting from upright to the jump axis
    float pRotateToAxisPerc = 0.0f;     // 0..1, share of the tilt toward the kite without tension
    float pPopPerc = 0.0f;              // share of the board pop force
    float pBoostPerc = 0.0f;            // share of the kite boost force
    std::vector<BoardGrabType> pGrabs;  // grabs allowed during this trick

    AirTrickType TrickType() const { return pTrickType; }
    bool HasGrab() const { return !pGrabs.empty(); }
    const std::vector<BoardGrabType>& Grabs() const { return pGrabs; }
    int32_t RotationRequired() const { return pRotationRequired; }
    float PopRotationSpeed() const { return pPopRotationSpeed; }
    float RotateToAxisSpeed() const { return pRotateToAxisSpeed; }
    float RotateToAxisPerc() const { return pRotateToAxisPerc; }
    bool IsJumpRotation() const { return pIsJumpRotation; }
    bool LandOnLeadingFoot() const { return pLandOnLeadingFoot; }
    float IdealTimeForLanding() const { return pIdealTimeForLanding; }
};
