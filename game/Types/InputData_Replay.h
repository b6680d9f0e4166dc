#pragma once
// The player's input in one recorded frame. The member order is the order a recording stores them.

class InputData_Replay {
public:
    InputData_Replay() = default;
    InputData_Replay(float barAngle, float boardEdgeForce)
        : mBarAngle(barAngle), mAccelerometerY(boardEdgeForce) {}

    float BarAngle() const { return mBarAngle; }
    void SetBarAngle(float value) { mBarAngle = value; }
    // Kept under the stored name mAccelerometerY, which recordings carry although it holds the edge force.
    float BoardEdgeForce() const { return mAccelerometerY; }
    void SetBoardEdgeForce(float value) { mAccelerometerY = value; }

private:
    float mBarAngle = 0.0f;        // degrees, -55..+55
    float mAccelerometerY = 0.0f;  // board edge force, -1..+1, positive toward the heel side
};
