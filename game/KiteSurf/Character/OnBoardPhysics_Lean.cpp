// The lean of the rider on the board: lying back in the water, the water start, riding, the fall, the
// in-water turn after a fall forward, and the pop score of a load.
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "game/KiteSurf/Character/CommonPhysics.h"
#include "game/KiteSurf/Character/OnBoardPhysics.h"
#include "game/QVA/QVAMath.h"
#include "game/Types/KiteData.h"

using eng::Vector3;
namespace mathf = eng::mathf;

// Must run after this step's pull-up momentum is scored, because PullUpOnBoardRequired reads that
// sum. The chosen target always goes on to CalculateLeanSpeed, so the lean moves by a limited
// speed and never jumps to the target.
void OnBoardPhysics::CalculateLeanAngleAndSpeed(float carvePower, const KiteData& kiteData,
                                                Vector3 characterOrientation, bool isLoading,
                                                float currentLeanAng, float currentLeanSpeed,
                                                Vector3 currentRightFootDir, float currentBoardSpeed,
                                                float& desiredLeanAng, float& desiredLeanSpeed,
                                                bool& inWaterResetRequired) {
    desiredLeanAng = 0.0f;
    inWaterResetRequired = false;
    float target = 0.0f;
    if (isLoading) {
        // While loading, the standing and in-water state is updated only when the kite is out of
        // place for the board's heading; the && skips PullUpOnBoardRequired otherwise, so a load
        // with a valid heading cannot turn into a fall here.
        if (!ValidBoardDirectionToKitePosition(kiteData.Position(), currentRightFootDir, currentBoardSpeed,
                                               false) &&
            PullUpOnBoardRequired(currentBoardSpeed, currentLeanAng, target, inWaterResetRequired)) {
            CancelLoadRequest.Raise();
        } else {
            target = CalculateLeanLoad(CommonPhysics::RidingToeside(currentRightFootDir));
        }
    } else if (!PullUpOnBoardRequired(currentBoardSpeed, currentLeanAng, target, inWaterResetRequired)) {
        target = CalculateLeanStandard(carvePower, kiteData.Position(), characterOrientation);
    }
    desiredLeanAng = target;
    CalculateLeanSpeed(kiteData, isLoading, currentLeanAng, currentLeanSpeed, target, desiredLeanSpeed);
}

// Returns true while the lean target written here must be used. On false the caller replaces it
// with a riding or loading lean. Separate thresholds for standing up and falling allow a gap in
// which the current state holds.
bool OnBoardPhysics::PullUpOnBoardRequired(float /*currentBoardSpeed*/, float currentLeanAng,
                                           float& desiredLeanAng, bool& inWaterResetRequired) {
    desiredLeanAng = 0.0f;
    inWaterResetRequired = false;
    const float sum = mathf::Abs(pPullUpScore.GetScore());
    const float lean = currentLeanAng;
    const float inWaterTarget = lean > 0.0f ? pInWaterLeanAngle : -pInWaterLeanAngle;
    bool required = false;
    if (mIsUpOnBoard) {
        if (sum < FallDnScoreForSpeed(0.0f)) {
            mIsUpOnBoard = false;
            desiredLeanAng = inWaterTarget;
            required = true;
        }
    } else if (sum < PullUpScoreForSpeed(0.0f) || (lean > 0.0f && mIsInWater)) {
        // mIsInWater still holds the previous call's value here, as it is refreshed further down.
        // A rider lying forward is therefore held down, however strong the pull, until the turn
        // has brought the lean back to negative.
        desiredLeanAng = inWaterTarget;
        required = true;
    } else {
        // Being pulled up: stands once the lean comes within 5 degrees of the riding lean.
        desiredLeanAng = lean > 0.0f ? mMaxLeanAngle : -mMaxLeanAngle;
        if (mathf::Abs(lean) <= mMaxLeanAngle + 5.0f) {
            mIsUpOnBoard = true;
        } else {
            required = true;
        }
    }

    // With the default 90 degrees, a lean of 85 or more either way counts as lying in the water.
    mIsInWater = mathf::Abs(lean) >= pInWaterLeanAngle - 5.0f;
    if (!mIsInWater) {
        mTimeInWater = 0.0f;
    } else if (lean > 0.0f) {
        inWaterResetRequired = true;  // fallen forward: the rider turns round in the water
    } else {
        mTimeInWater += Dt();
    }
    return required;
}

float OnBoardPhysics::CalculateLeanStandard(float carvePower, Vector3 kitePosition,
                                            Vector3 characterOrientation) const {
    const float m = mMaxLeanAngle;
    const Vector3 toKite = kitePosition - GetTransform().Position();
    const float beta =
        Vector3::Angle({characterOrientation.x, 0.0f, characterOrientation.z}, {toKite.x, 0.0f, toKite.z});
    float f = 0.0f;
    if (beta < 40.0f || beta > 140.0f) {
        f = beta > 90.0f ? m : -m;  // kite ahead of the chest: lean fully back; behind: forward
    } else if (beta > 75.0f && beta < 105.0f) {
        f = 0.0f;
    } else if (beta >= 105.0f) {
        f = m * (beta - 105.0f) / 35.0f;
    } else {
        f = m * (beta - 40.0f) / 35.0f - m;
    }
    return mathf::Clamp(f - m * carvePower, -m, m);
}

float OnBoardPhysics::CalculateLeanLoad(bool isToeSide) const {
    return isToeSide ? mMaxLeanAngleLoad_Toe : mMaxLeanAngleLoad_Heel;
}

void OnBoardPhysics::CalculateLeanSpeed(const KiteData& kiteData, bool isLoading, float currentLeanAng,
                                        float currentLeanSpeed, float desiredLeanAng,
                                        float& desiredLeanSpeed) const {
    const float dt = Dt();
    const float diff = desiredLeanAng - currentLeanAng;
    float accel = 0.0f;
    float limit = 0.0f;
    if (isLoading) {
        accel = pBoardLeanAccelerationLoad * dt;
        limit = pMaxBoardLeanSpeedLoad;
    } else {
        accel = mLeanAcceleration * dt;
        limit = mMaxLeanSpeed;
        // The overrun zone takes precedence, so the water-contact factors are not applied on top
        // of it.
        if (mIsInUpwindOverrunZone) {
            accel *= 0.5f;
            limit *= 0.5f;
        } else if (kiteData.CollidingWithWater()) {
            accel *= 0.9f;
            limit *= 2.0f;
        }
    }
    if (diff < 0.0f) accel = -accel;
    // The speed limit eases to 0 over the last 10 degrees toward the target.
    if ((currentLeanSpeed <= 0.0f && diff <= 0.0f && !isLoading) ||
        (currentLeanSpeed >= 0.0f && diff >= 0.0f)) {
        limit = CommonPhysics::CalculateSpeedFromDistance(mathf::Abs(diff), 10.0f, limit);
    }
    desiredLeanSpeed = mathf::Clamp(currentLeanSpeed + accel, -limit, limit);
}

// A half sine wave eases the turn in and out. With a total of 1.5 s, 0.75 s gives 90 degrees and
// an animation lean of 0; the end gives 180 and -90, so the rider passes from lying forward to
// lying back.
void OnBoardPhysics::CalculateResetAngle(float resetTimer, bool linesToTheLeft, float& desiredResetAng,
                                         bool& inWaterResetComplete,
                                         float& resetLeanAngleForAnimation) const {
    const float total = pInWaterResetTime;
    // A turn of no length is complete at once.
    const float e =
        total > 0.0f ? (mathf::Sin(mathf::cPi * resetTimer / total - mathf::cPi * 0.5f) + 1.0f) * 0.5f : 1.0f;
    desiredResetAng = (linesToTheLeft ? 180.0f : -180.0f) * e;
    inWaterResetComplete = false;
    // Ending on the timer too matters because past the total the sine would swing the angle back.
    if (mathf::Abs(desiredResetAng) >= 180.0f || resetTimer >= total) {
        desiredResetAng = linesToTheLeft ? 180.0f : -180.0f;
        inWaterResetComplete = true;
    }
    resetLeanAngleForAnimation = pInWaterLeanAngle - mathf::Abs(desiredResetAng);
}

// Needed before each new load: with an old timer beyond the ramp, UpdatePopScore would skip the
// build-up and go straight to holding or decaying.
void OnBoardPhysics::ResetPopScore() {
    mPopTimer = 0.0f;
    mPopScore = 0.0f;
    pPopScore.ResetScore();
}

bool OnBoardPhysics::TurningUpwind(Vector3 direction, float directionAngDelta, float /*speed*/) {
    // Travelling toward +x, a growing heading turns upwind; toward -x it is a shrinking one, such
    // as 180 to 170.
    return (directionAngDelta > 0.0f && direction.x >= 0.0f) ||
           (directionAngDelta < 0.0f && direction.x <= 0.0f);
}

void OnBoardPhysics::UpdatePopScore(Vector3 boardVelocity, float directionAngDelta, float speed,
                                    float /*loadTime*/) {
    const float dt = Dt();
    const float ramp = pTimeForMaxPop;
    const float sample =
        TurningUpwind(boardVelocity, directionAngDelta, speed) ? mathf::Abs(directionAngDelta * speed) : 0.0f;
    // Samples are added during the ramp as well, so the window already holds carving history when
    // the hold test begins.
    pPopScore.AddScore(sample, dt);

    if (ramp > 0.0f && mPopTimer <= ramp) {
        mPopScore = mPopTimer / ramp;  // the first half second of a load ramps up whatever the rider does
        mPopTimer += dt;
        return;
    }
    // Afterwards the score holds while the rider carves upwind at 60 % of the loading rate or more.
    const float full = pMaxCarvePowerLoad * mMaxCarveSpeed * pPopScore.timeToScore * 0.6f;
    const float q = full > 0.0f ? mathf::Min(pPopScore.GetScore() / full, 1.0f) : 0.0f;
    if (QVAMath::Approximately(q, 1.0f)) {
        mPopScore = 1.0f;
        return;
    }
    // The timer runs at half rate, so with a 0.5 s ramp the score takes about 1 s to fall from 1
    // to 0. Carving hard again restores 1 but does not rewind the timer, so the next lapse resumes
    // the decay where it stopped.
    mPopTimer += dt * 0.5f;
    mPopScore = ramp > 0.0f ? 1.0f - (mPopTimer - ramp) / ramp : -1.0f;
    if (mPopScore < 0.0f) {
        mPopScore = 0.0f;
        CancelLoadRequest.Raise();
    }
}
