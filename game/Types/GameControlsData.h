#pragma once
// The control record: the riding simulation's only steering and edging input. One instance for the
// run, refreshed in place at every read, so a kept reference sees the latest values.

class GameControlsData {
public:
    static constexpr float cMaxBarAngle = 55.0f;  // degrees, full bar travel each way of centre

    GameControlsData() = default;
    GameControlsData(float barAngle, bool barInNeutral, bool barGoingToNeutral, bool forcingNeutralBar,
                     float boardEdgeForce);

    void UpdateGameControlsData(float barAngle, bool barInNeutral, bool barGoingToNeutral,
                                bool forcingNeutralBar, float boardEdgeForce);

    float BarAngle() const { return mBarAngle; }
    bool BarInNeutral() const { return mBarInNeutral; }
    bool BarGoingToNeutral() const { return mBarGoingToNeutral; }
    bool BarForcedToNeutral() const { return mForcingNeutralBar; }
    float BoardEdgeForce() const { return mBoardEdgeForce; }
    // The coordinator zeroes it when the board may not carve; the next read overwrites it.
    void SetBoardEdgeForce(float value) { mBoardEdgeForce = value; }

private:
    float mBarAngle = 0.0f;           // degrees, +-cMaxBarAngle, 0 centred; the sign is the steering side
    bool mBarInNeutral = false;       // back at 0 after a release or forced return, untouched since
    bool mBarGoingToNeutral = false;  // returning to 0
    bool mForcingNeutralBar = false;  // this frame's caller forced neutral, or the controls are off
    float mBoardEdgeForce = 0.0f;     // -1..+1, positive toward the heel side
};
