/*
 * Accumulates one ride in metres and seconds and converts to the game's units only on reading.
 * Time and the rider and kite flags change only while a session runs, whereas jumps, speed and
 * distance are added regardless. Starting and restarting both wipe the record, so its totals must
 * be read before either.
 */
#include "game/Shared/SessionStats.h"

#include <cmath>

#include "game/Shared/Constants.h"

namespace {
constexpr float cSecondsPerHour = 3600.0f;
}

void SessionStats::Zero() {
    // Saved because the assignment below resets every field, this flag included.
    const bool running = mSessionRunning;
    *this = SessionStats();
    mSessionRunning = running;
}

void SessionStats::StartSession() {
    Zero();
    mSessionRunning = true;
}

void SessionStats::RestartSession() {
    mSessionRunning = false;
    Zero();
}

void SessionStats::EndSession() {
    mSessionRunning = false;
}

void SessionStats::UpdateSessionTime(float deltaTime) {
    if (mSessionRunning) mSessionTime += deltaTime;
}

void SessionStats::JumpStarted() {
    ++mNoOfJumpsAttempted;
}

void SessionStats::JumpLanded(float jumpHeight, float hangTime, float grabTime,
                              float groundDistanceWhilstJumping) {
    ++mNoOfJumpsLanded;
    mTotalHeight += jumpHeight;
    mTotalHangTime += hangTime;
    mTotalGrabTime += grabTime;
    if (jumpHeight > mMaxHeight) mMaxHeight = jumpHeight;
    if (hangTime > mMaxHangTime) mMaxHangTime = hangTime;
    if (grabTime > mMaxGrabTime) mMaxGrabTime = grabTime;
    // Each best is kept on its own, so the four maxima may come from different jumps.
    if (groundDistanceWhilstJumping > mMaxGroundDistanceWhilstInAir) {
        mMaxGroundDistanceWhilstInAir = groundDistanceWhilstJumping;
    }
}

void SessionStats::UpdateSpeedStat(float speed) {
    const float magnitude = std::fabs(speed);
    if (magnitude > mMaxSpeed) mMaxSpeed = magnitude;
}

void SessionStats::UpdateGroundDistanceStat(float distance) {
    mGroundDistance += distance;
}

void SessionStats::RiderIsUpOnBoard() {
    if (mSessionRunning) mRiderHasBeenUpOnBoard = true;
}

void SessionStats::RiderInWater() {
    // Being up on the board is remembered until the next zeroing, so the water start before the
    // first ride is no fall.
    if (mSessionRunning && mRiderHasBeenUpOnBoard && !mHasFallen) mHasFallen = true;
}

void SessionStats::RiderWipeout() {
    if (mSessionRunning) mHasWipedOut = true;
}

void SessionStats::KiteDropped() {
    if (mSessionRunning) mHasDroppedKite = true;
}

float SessionStats::KilometresCovered() const {
    return mGroundDistance / Constants::METRES_TO_KM;
}

float SessionStats::MaxSpeedKph() const {
    // With the 1600 m unit, 10 m/s gives 10 * 3600 / 1600 = 22.5.
    return mMaxSpeed * cSecondsPerHour / Constants::METRES_TO_KM;
}

float SessionStats::AverageSpeedKph() const {
    if (mSessionTime == 0.0f) return 0.0f;
    return (mGroundDistance / Constants::METRES_TO_KM) / (mSessionTime / cSecondsPerHour);
}
