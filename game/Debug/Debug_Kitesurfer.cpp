/*
 * Passes its fields on unchanged every frame, so an edited value takes effect on the next one.
 */
#include "game/Debug/Debug_Kitesurfer.h"

#include "game/Debug/Debug_Animation.h"

void Debug_Kitesurfer::OnFrame() {
    if (Debug_Animation* rig = pMale1Manager.Get())
        rig->UpdateAnimation(pCharacterState, pSpeed, pLeanAngle, pKiteAngle, pInAirPerc, pJumpID, pGrabID,
                             pHandedness);
}
