#pragma once
// An authored board. Tuning scalars are 0..1; the _Display values fill the selection page's bars.
#include "game/Types/EquipmentSettings.h"

class BoardSettings : public EquipmentSettings {
public:
    float Speed() const { return pSpeed; }
    float Grip() const { return pGrip; }
    float Upwind() const { return pUpwind; }
    float Pop() const { return pPop; }

    float pSpeed = 0.5f;  // acceleration, deceleration and point-of-sail drag (by 1 - speed)
    float pSpeed_Display = 0.5f;
    float pGrip = 0.5f;  // maximum carve-speed range
    float pGrip_Display = 0.5f;
    float pUpwind = 0.5f;  // averaged with the kite's
    float pUpwind_Display = 0.5f;
    float pPop = 0.5f;  // position within the jump's pop-score range
    float pPop_Display = 0.5f;
};
