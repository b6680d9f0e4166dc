/*
 * Building and refreshing the control record share one routine that overwrites all five fields.
 * Values are stored as given, without clamping, so the caller must keep the bar angle and edge
 * force in range.
 */
#include "game/Types/GameControlsData.h"

GameControlsData::GameControlsData(float barAngle, bool barInNeutral, bool barGoingToNeutral,
                                   bool forcingNeutralBar, float boardEdgeForce) {
    UpdateGameControlsData(barAngle, barInNeutral, barGoingToNeutral, forcingNeutralBar, boardEdgeForce);
}

void GameControlsData::UpdateGameControlsData(float barAngle, bool barInNeutral, bool barGoingToNeutral,
                                              bool forcingNeutralBar, float boardEdgeForce) {
    mBarAngle = barAngle;
    mBarInNeutral = barInNeutral;
    mBarGoingToNeutral = barGoingToNeutral;
    mForcingNeutralBar = forcingNeutralBar;
    mBoardEdgeForce = boardEdgeForce;
}
