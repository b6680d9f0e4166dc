#pragma once
// The record of one riding session, fed by the rider physics every step and
// folded into the lifetime statistics by the profile at the end of a free ride
// or challenge. Distances are metres and times seconds; the "km" reads use the
// game's 1600 m unit (Constants::METRES_TO_KM).
class SessionStats {
public:
    SessionStats() = default;  // not running, every value 0

    void StartSession();    // zeroed, running
    void RestartSession();  // zeroed, not running
    void EndSession();      // not running; the values stay

    void UpdateSessionTime(float deltaTime);  // s; counts only while running
    void JumpStarted();
    // A jump landed without a wipeout: m, s, s, m.
    void JumpLanded(float jumpHeight, float hangTime, float grabTime, float groundDistanceWhilstJumping);
    void UpdateSpeedStat(float speed);              // m/s, either sign
    void UpdateGroundDistanceStat(float distance);  // m
    void RiderIsUpOnBoard();
    void RiderInWater();  // counts as a fall only after the rider has been up on the board
    void RiderWipeout();
    void KiteDropped();

    bool SessionRunning() const { return mSessionRunning; }
    float SessionTimeSeconds() const { return mSessionTime; }
    float KilometresCovered() const;  // game km
    float MaxSpeedKph() const;        // game km per hour
    float AverageSpeedKph() const;    // game km per hour; 0 for a session of no time
    int TotalJumpsAttempted() const { return mNoOfJumpsAttempted; }
    int TotalJumpsLanded() const { return mNoOfJumpsLanded; }
    float TotalJumpHeight() const { return mTotalHeight; }
    float TotalHangTime() const { return mTotalHangTime; }
    float TotalGrabTime() const { return mTotalGrabTime; }
    float MaxJumpHeight() const { return mMaxHeight; }
    float MaxHangTime() const { return mMaxHangTime; }
    float MaxGrabTime() const { return mMaxGrabTime; }
    float MaxGroundDistanceWhiltInAir() const { return mMaxGroundDistanceWhilstInAir; }  // m
    bool HasWipedOut() const { return mHasWipedOut; }
    bool HasFallen() const { return mHasFallen; }
    bool HasDroppedKite() const { return mHasDroppedKite; }

private:
    void Zero();

    float mSessionTime = 0.0f;  // s, running time
    bool mSessionRunning = false;
    float mMaxHeight = 0.0f;                     // m, highest landed jump
    float mTotalHeight = 0.0f;                   // m, sum over landed jumps
    float mMaxHangTime = 0.0f;                   // s
    float mTotalHangTime = 0.0f;                 // s
    float mMaxGrabTime = 0.0f;                   // s
    float mTotalGrabTime = 0.0f;                 // s
    float mMaxGroundDistanceWhilstInAir = 0.0f;  // m, over the ground during one landed jump
    int mNoOfJumpsAttempted = 0;
    int mNoOfJumpsLanded = 0;
    float mMaxSpeed = 0.0f;        // m/s
    float mGroundDistance = 0.0f;  // m
    bool mRiderHasBeenUpOnBoard = false;
    bool mHasWipedOut = false;
    bool mHasFallen = false;
    bool mHasDroppedKite = false;
};
