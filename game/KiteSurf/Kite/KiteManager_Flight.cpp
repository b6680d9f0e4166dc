// The kite's flight step: window power, line tension, overspeed, turning, steering, drive, power,
// boost, then the rotations of the lines root and the push back inside the window's edges.
#include <cmath>
#include <cstring>

#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "game/KiteSurf/Kite/KiteManager.h"
#include "game/Types/GameControlsData.h"
#include "game/Types/JumpData.h"

using eng::Quaternion;
using eng::Vector3;
namespace mathf = eng::mathf;

namespace {
constexpr float cAirSpeedHeadroom = 1.2f;      // the pull ratio saturates at this share of the max air speed
constexpr float cDeepDepthShare = 0.75f;       // of L: depth beyond which the lines pull fully
constexpr float cTensionPullShare = 0.65f;     // target tension share of the pull ratio
constexpr float cTensionCourseShare = 0.35f;   // share of the board's upwind course
constexpr float cTensionBlend = 0.2f;          // per step toward the target
constexpr float cFlagStartAngle = 50.0f;       // degrees from downwind: a kite this low may flag
constexpr float cFlagKeepAngle = 60.0f;        // degrees: once flagging it goes on up to here
constexpr float cFlagMinTimeToLand = 0.3f;     // s: flagging needs this much flight left
constexpr float cFlagStartTimeToLand = 0.5f;   // s: and this much to start
constexpr float cFlagCourse = -0.5f;           // the board must head this far downwind to start flagging
constexpr float cFlagFacingAngle = 20.0f;      // degrees: kite plane within this of facing upwind
constexpr float cOverspeedBlendTime = 0.4f;    // s off the board to reach the in-air limits
constexpr float cLandingBlendTime = 0.3f;      // s after landing to go back to the on-board limits
constexpr float cNeutralYawPull = 3.0f;        // the wind's opposing force on a kite let go
constexpr float cActiveSteerKiteShare = 0.1f;  // kite offset steering while the bar steers
constexpr float cPassiveSteerKiteShare = 12.0f;  // and while it does not
constexpr float cFullFacingAngle = 60.0f;        // degrees between plane normal and downwind for full facing
constexpr float cFacingFadeAngle = 120.0f;       // degrees over which the facing factor falls to 0
constexpr float cBoostFull = 0.8f;               // boost share every kite reaches
constexpr float cBoostFromStat = 0.2f;           // further share by the kite's boost rating

float SafeShare(float part, float sum) {
    return sum > 0.0f ? part / sum : 0.0f;
}
}  // namespace

float KiteManager::CalculateMaxAirSpeed() const {
    return mLineLength * 2.0f * mathf::cPi * mDriveSpeedMax / 360.0f;
}

float KiteManager::CalculateAirSpeed(float deltaTime) const {
    return AirSpeed(CurrentPose(), deltaTime);
}

float KiteManager::CalculateNormalisedAirSpeed(float deltaTime) const {
    return NormalisedAirSpeed(CurrentPose(), deltaTime);
}

float KiteManager::NormalisedAirSpeed(const RigPose& pose, float deltaTime) const {
    const float maxAirSpeed = CalculateMaxAirSpeed();
    if (!(maxAirSpeed > 0.0f)) return 0.0f;
    return mathf::Clamp01(AirSpeed(pose, deltaTime) / maxAirSpeed);
}

float KiteManager::CalculateBoardSpeedForUpwindRating(float normalisedBoardSpeed) const {
    return CalculateUpwindRating(normalisedBoardSpeed);
}

float KiteManager::CalculateUpwindRating(float normalisedBoardSpeed) const {
    const float span = 1.0f - pMinBoardSpeedForUpwind;
    if (!(normalisedBoardSpeed > pMinBoardSpeedForUpwind) || !(span > 0.0f)) return 0.0f;
    return (normalisedBoardSpeed - pMinBoardSpeedForUpwind) / span;
}

float KiteManager::CalculateAngleToKiteXZ() const {
    const RigPose pose = CurrentPose();
    const float dx = pose.kite.x - pose.harness.x;
    const float dz = pose.kite.z - pose.harness.z;
    if (dx == 0.0f) return 0.0f;
    const float c = mathf::Atan(dz / dx) * mathf::cRad2Deg;
    return (c < 0.0f ? -90.0f : 90.0f) - c;
}

Vector3 KiteManager::KiteOffset() const {
    return CurrentPose().Offset();
}

Vector3 KiteManager::CalculateOrientation() const {
    return CurrentPose().Orientation();
}

float KiteManager::CalculateElevation() const {
    return Elevation(CurrentPose());
}

float KiteManager::CalculateWindowPower() const {
    const RigPose pose = CurrentPose();
    return WindowPowerAtDepth(pose.kite.z - pose.harness.z);
}

float KiteManager::WindowPowerAtDepth(float depth) const {
    if (depth <= pMinWindPowerZ) return 0.0f;
    if (depth >= pMaxWindPowerZ) return 1.0f;
    const float span = pMaxWindPowerZ - pMinWindPowerZ;
    return (mathf::Sin((depth - pMinWindPowerZ) * mathf::cPi / span - mathf::cPi / 2.0f) + 1.0f) / 2.0f;
}

Vector3 KiteManager::RigPose::Orientation() const {
    return Vector3::Cross(kite - harness, right - harness).Normalized();
}

KiteManager::RigInputs KiteManager::ReadRigInputs() const {
    RigInputs f;
    f.root = GetTransform().Position();
    if (!pLinesRoot) return f;
    const eng::Transform& lines = pLinesRoot->GetTransform();
    if (const eng::Transform* parent = lines.Parent()) {
        f.parentToWorld = parent->LocalToWorld();
        f.parentRotation = parent->Rotation();
    }
    f.linesPosition = lines.LocalPosition();
    f.linesScale = lines.LocalScale();
    if (!HasKiteModel()) return f;
    const eng::Transform& kite = mKiteRoot->GetTransform();
    if (kite.Parent() == &lines) {
        f.kitePosition = kite.LocalPosition();
        f.kiteRotation = kite.LocalRotation();
        f.kiteScale = kite.LocalScale();
    }
    if (mKiteRootRight) {
        const eng::Transform& right = mKiteRootRight->GetTransform();
        f.rightPosition =
            right.Parent() == &kite ? right.LocalPosition() : kite.InverseTransformPoint(right.Position());
    }
    return f;
}

KiteManager::RigFrame KiteManager::MakeRigFrame(const RigInputs& inputs) {
    RigFrame f;
    static_cast<RigInputs&>(f) = inputs;
    f.kiteInLines = Vector3::Scale(f.linesScale, f.kitePosition);
    f.rightInLines = Vector3::Scale(
        f.linesScale, f.kitePosition + f.kiteRotation * Vector3::Scale(f.kiteScale, f.rightPosition));
    // The origin turned by q is a signed zero, and adding it changes no coordinate but a negative zero.
    const auto negativeZero = [](float c) { return c == 0.0f && std::signbit(c); };
    f.harnessFixed = !negativeZero(f.linesPosition.x) && !negativeZero(f.linesPosition.y) &&
                     !negativeZero(f.linesPosition.z);
    if (f.harnessFixed) f.harness = f.parentToWorld.MultiplyPoint3x4(f.linesPosition);
    return f;
}

KiteManager::RigPose KiteManager::PoseFor(const RigFrame& f, Quaternion linesLocalRotation) const {
    // Point p of the lines root's frame in world space: the parent's map of position + q (scale p).
    const auto linesPoint = [&](Vector3 scaled) {
        return f.parentToWorld.MultiplyPoint3x4(f.linesPosition + linesLocalRotation * scaled);
    };
    RigPose pose;
    pose.harness = f.harnessFixed ? f.harness : linesPoint(Vector3::Scale(f.linesScale, Vector3::Zero()));
    pose.kite = linesPoint(f.kiteInLines);
    pose.right = linesPoint(f.rightInLines);
    pose.root = f.root;
    pose.linesRotation = f.parentRotation * linesLocalRotation;
    return pose;
}

KiteManager::RigPose KiteManager::CurrentPose() const {
    if (!pLinesRoot || !HasKiteModel()) {
        RigPose pose;
        pose.harness = pose.kite = pose.right = pose.root = Position();
        return pose;
    }
    const RigInputs inputs = ReadRigInputs();
    const Quaternion q = pLinesRoot->GetTransform().LocalRotation();
    // The same inputs bit for bit give the same pose (floats only: no padding to compare).
    static_assert(sizeof(RigInputs) == 42 * sizeof(float));
    if (mPoseKept && std::memcmp(&inputs, static_cast<const RigInputs*>(&mFrame), sizeof inputs) == 0 &&
        std::memcmp(&q, &mPoseRotation, sizeof q) == 0)
        return mPose;
    return PoseFor(MakeRigFrame(inputs), q);
}

float KiteManager::AirSpeed(const RigPose& pose, float deltaTime) const {
    if (!(deltaTime > 0.0f)) return 0.0f;
    return (mLastKitePosition - pose.Offset()).Magnitude() / deltaTime;
}

float KiteManager::Elevation(const RigPose& pose) const {
    return 90.0f - Vector3::Angle(Vector3::Up(), pose.kite - pose.root);
}

void KiteManager::FixedUpdateKiteDynamics(float gameTime, const GameControlsData& gameControlsData,
                                          CharacterState characterState, const JumpData* jumpData,
                                          Vector3 boardVelocity, float normalisedBoardSpeed,
                                          float deltaTime) {
    // Nothing to fly before a model is loaded.
    if (!HasKiteModel() || !mKiteRootRight || !pLinesRoot) return;

    mFrame = MakeRigFrame();
    mPose = PoseFor(mFrame, pLinesRoot->GetTransform().LocalRotation());
    if (!mKiteCollidingWithWater) {
        const float upwindRating = CalculateUpwindRating(normalisedBoardSpeed);
        const Vector3 h = mPose.harness;
        const Vector3 k = mPose.kite;
        mWindWindows[NEGATIVE_WINDOW].UpdateNormal(characterState, boardVelocity, upwindRating, h, k,
                                                   deltaTime);
        mWindWindows[POSITIVE_WINDOW].UpdateNormal(characterState, boardVelocity, upwindRating, h, k,
                                                   deltaTime);
        mWindowPower = WindowPowerAtDepth(k.z - h.z);

        UpdateTension(characterState, jumpData, boardVelocity, normalisedBoardSpeed, deltaTime);
        UpdateOverspeed(gameTime, characterState, jumpData, deltaTime);
        UpdateAngularVelocity(gameControlsData, deltaTime);
        UpdateSteering(gameControlsData, deltaTime);
        mDriveSpeed =
            mDriveOverspeedFromTension * (mDriveSpeedMin + (mDriveSpeedMax - mDriveSpeedMin) * mWindowPower);
        UpdateKitePower(gameControlsData, deltaTime);
        UpdateBoost(deltaTime);
    } else {
        mDriveSpeed = 0.0f;
        mKitePower = 0.0f;
    }
    ApplyKiteRotations(deltaTime);
    mPoseKept = true;
    mPoseRotation = pLinesRoot->GetTransform().LocalRotation();
}

void KiteManager::UpdateTension(CharacterState characterState, const JumpData* jumpData,
                                Vector3 boardVelocity, float normalisedBoardSpeed, float deltaTime) {
    const Vector3 forward = Vector3::Forward();
    const Vector3 fromRoot = mPose.kite - mPose.root;

    // How deep the kite sits: no pull close to the harness, full pull past three quarters of the lines.
    const float depth = Vector3::Dot(fromRoot, forward);
    const float deep = cDeepDepthShare * mLineLength;
    float depthFactor;
    if (depth < pMinWindPowerZ) {
        depthFactor = 0.0f;
    } else if (depth > deep) {
        depthFactor = 1.0f;
    } else {
        // Lines too short for a ramp (0.75 L at or inside the start depth) pull fully at once.
        const float span = deep - pMinWindPowerZ;
        depthFactor = span > 0.0f ? (depth - pMinWindPowerZ) / span : 1.0f;
    }

    const float maxPullSpeed = cAirSpeedHeadroom * CalculateMaxAirSpeed();
    float pullRatio = 0.0f;
    if (maxPullSpeed > 0.0f) {
        const float v = mathf::Clamp(AirSpeed(mPose, deltaTime), 0.0f, maxPullSpeed);
        pullRatio = depthFactor * v * v / (maxPullSpeed * maxPullSpeed);
    }

    // Positive while the board heads upwind.
    const Vector3 heading = boardVelocity.Normalized();
    const float course =
        mathf::Clamp(-2.0f * normalisedBoardSpeed * Vector3::Dot(heading, forward), -1.0f, 1.0f);
    float target = cTensionPullShare * pullRatio + cTensionCourseShare * (course + 1.0f) / 2.0f;

    if (characterState == CharacterState::InAir) {
        const float fromDownwind = Vector3::Angle(fromRoot, forward);
        const float threshold = mKiteIsFlagging ? cFlagKeepAngle : cFlagStartAngle;
        // Without a jump record there is no flight time to judge by: the kite never flags.
        const bool lowAndFalling =
            jumpData != nullptr && fromDownwind <= threshold && jumpData->TimeToLand() > cFlagMinTimeToLand;
        if (mKiteIsFlagging) {
            if (lowAndFalling) {
                target = 0.0f;
            } else {
                mKiteIsFlagging = false;
            }
        } else if (lowAndFalling && course < cFlagCourse) {
            Vector3 facing = mPose.Orientation();
            facing.y = 0.0f;
            if (Vector3::Angle(facing.Normalized(), Vector3::Back()) < cFlagFacingAngle &&
                jumpData->TimeToLand() >= cFlagStartTimeToLand) {
                mKiteIsFlagging = true;
                target = 0.0f;
            }
        }
    } else {
        mKiteIsFlagging = false;
    }
    mTension = mathf::Lerp(mTension, target, cTensionBlend);
}

void KiteManager::UpdateOverspeed(float gameTime, CharacterState characterState, const JumpData* jumpData,
                                  float deltaTime) {
    float driveLimit = 1.0f;
    float turnLimit = 1.0f;
    if (mTension > mMinTensionForOverspeed) {
        if (characterState == CharacterState::InAir || characterState == CharacterState::Popping) {
            mTensionTimeFromPopStart += deltaTime;
            if (mTensionTimeFromPopStart > cOverspeedBlendTime) {
                driveLimit = mMaxDriveOverspeedPercInAir;
                turnLimit = mMaxAngularOverspeedPercInAir;
            } else {
                const float t = mTensionTimeFromPopStart / cOverspeedBlendTime;
                driveLimit = mathf::Lerp(mMaxDriveOverspeedPercOnBoard, mMaxDriveOverspeedPercInAir, t);
                turnLimit = mathf::Lerp(mMaxAngularOverspeedPercOnBoard, mMaxAngularOverspeedPercInAir, t);
            }
        } else {
            mTensionTimeFromPopStart = 0.0f;
            float t = 1.0f;
            if (characterState == CharacterState::OnBoard && jumpData != nullptr)
                t = mathf::Clamp01((gameTime - jumpData->TimeLanded()) / cLandingBlendTime);
            if (t < 1.0f) {
                driveLimit = mathf::Lerp(mMaxDriveOverspeedPercInAir, mMaxDriveOverspeedPercOnBoard, t);
                turnLimit = mathf::Lerp(mMaxAngularOverspeedPercInAir, mMaxAngularOverspeedPercOnBoard, t);
            } else {
                driveLimit = mMaxDriveOverspeedPercOnBoard;
                turnLimit = mMaxAngularOverspeedPercOnBoard;
            }
        }
    }
    // 1 at the threshold tension and below, the full limit at tension 1.
    const float span = 1.0f - mMinTensionForOverspeed;
    mAngularOverspeedFromTension = (mTension - mMinTensionForOverspeed) * (turnLimit - 1.0f) / span + 1.0f;
    mDriveOverspeedFromTension = (mTension - mMinTensionForOverspeed) * (driveLimit - 1.0f) / span + 1.0f;
}

void KiteManager::UpdateAngularVelocity(const GameControlsData& controls, float deltaTime) {
    const float sum = pAngularBarContribution + pAngularKiteContribution;
    const float bar = mKiteIsFlagging ? 0.0f
                                      : SafeShare(pAngularBarContribution, sum) * controls.BarAngle() /
                                            GameControlsData::cMaxBarAngle;

    float yaw = pLinesRoot->GetTransform().LocalRotation().EulerAngleY();
    if (yaw > 180.0f) yaw -= 360.0f;
    // The wind turns a kite that is let go back to its heading of rest, hard; a steered one gently,
    // and not at all deep in the window.
    const bool letGo = controls.BarGoingToNeutral() || controls.BarInNeutral() || mKiteIsFlagging;
    const float opposing = letGo ? cNeutralYawPull * yaw / 180.0f : (1.0f - mWindowPower) * yaw / 180.0f;

    const float target = mAngularOverspeedFromTension *
                         (bar - SafeShare(pAngularKiteContribution, sum) * opposing) *
                         (mAngularVelocityMin + (mAngularVelocityMax - mAngularVelocityMin) * mWindowPower);
    mAngularVelocity = mathf::MoveTowards(mAngularVelocity, target, mAngularAcceleration * deltaTime);
}

Vector3 KiteManager::ZenithInKiteFrame() const {
    // H + up L, back through the parent, the lines root and the kite model to the kite's own frame.
    const auto unscale = [](Vector3 v, Vector3 s) {
        return Vector3(s.x != 0.0f ? v.x / s.x : 0.0f, s.y != 0.0f ? v.y / s.y : 0.0f,
                       s.z != 0.0f ? v.z / s.z : 0.0f);
    };
    const Quaternion linesLocal = Quaternion::Inverse(mFrame.parentRotation) * mPose.linesRotation;
    const Vector3 inParent =
        mFrame.parentToWorld.Inverse().MultiplyPoint3x4(mPose.harness + Vector3::Up() * mLineLength);
    const Vector3 inLines =
        unscale(Quaternion::Inverse(linesLocal) * (inParent - mFrame.linesPosition), mFrame.linesScale);
    return unscale(Quaternion::Inverse(mFrame.kiteRotation) * (inLines - mFrame.kitePosition),
                   mFrame.kiteScale);
}

void KiteManager::UpdateSteering(const GameControlsData& controls, float deltaTime) {
    const float barForce = controls.BarAngle() / GameControlsData::cMaxBarAngle;
    const float kiteForce = mLineLength > 0.0f ? ZenithInKiteFrame().x / mLineLength : 0.0f;

    const bool active = !(controls.BarGoingToNeutral() || controls.BarInNeutral()) && !mKiteIsFlagging;
    const float sum = pSteeringBarContribution + pSteeringKiteContribution;
    const float kiteShare = kiteForce * SafeShare(pSteeringKiteContribution, sum);
    const float kitePart = active ? kiteShare * cActiveSteerKiteShare : kiteShare * cPassiveSteerKiteShare;
    const float target = (1.0f - mWindowPower) *
                         (barForce * SafeShare(pSteeringBarContribution, sum) - kitePart) *
                         mMaxSteeringVelocity;
    mSteeringVelocity = mathf::MoveTowards(mSteeringVelocity, target, mMaxSteeringAcceleration * deltaTime);

    const Vector3 side =
        mPose.linesRotation * (mSteeringVelocity >= 0.0f ? Vector3::Right() : Vector3::Left());
    if (mWindowPower <= pSteeringWindWindowThreshold && Vector3::Angle(side, Vector3::Forward()) < 90.0f) {
        mSteeringAxis = Quaternion::Inverse(mPose.linesRotation) * Vector3::Forward();
    } else {
        mSteeringAxis = Vector3::Forward();  // the lines root's own +z
    }
}

void KiteManager::UpdateKitePower(const GameControlsData& controls, float deltaTime) {
    if (controls.BarForcedToNeutral()) {
        mKitePower = 0.0f;
        return;
    }
    const float sum =
        pPowerFromWindowContribution + pPowerFromAirSpeedContribution + pPowerFromKiteAngleContribution;
    const float facingAngle = Vector3::Angle(mPose.Orientation(), Vector3::Forward());
    float facing;
    if (facingAngle <= cFullFacingAngle) {
        facing = 1.0f;
    } else if (facingAngle >= 180.0f) {
        facing = 0.0f;
    } else {
        facing = 1.0f - (facingAngle - cFullFacingAngle) / cFacingFadeAngle;
    }
    const float maxAirSpeed = CalculateMaxAirSpeed();
    // Not clamped: a kite faster than its top air speed pulls more.
    const float airSpeedRatio = maxAirSpeed > 0.0f ? AirSpeed(mPose, deltaTime) / maxAirSpeed : 0.0f;
    // The facing term takes its weight whole, not its share: power can pass 1.
    mKitePower = mWindowPower * mWindowPower * SafeShare(pPowerFromWindowContribution, sum) +
                 SafeShare(pPowerFromAirSpeedContribution, sum) * airSpeedRatio +
                 facing * mWindowPower * pPowerFromKiteAngleContribution;
}

void KiteManager::UpdateBoost(float deltaTime) {
    const float elevation = Elevation(mPose);
    float weight;
    if (elevation < minBoostElevationAngle) {
        weight = 0.0f;
    } else if (elevation < maxBoostElevationAngle) {
        weight = (elevation - minBoostElevationAngle) / (maxBoostElevationAngle - minBoostElevationAngle);
    } else {
        weight = 1.0f;
    }
    pBoostScore.AddScore(mathf::Abs(elevation - mLastElevationAngle) * weight, deltaTime);
    mLastElevationAngle = elevation;
    const float sum = pBoostScore.GetScore();
    const float share = sum > maxBoostScore ? 1.0f : sum / maxBoostScore;
    mBoostScore = cBoostFull * share + cBoostFromStat * share * mBoostStat;
}

void KiteManager::ApplyKiteRotations(float deltaTime) {
    mLastKitePosition = mPose.Offset();
    if (mKiteCollidingWithWater) return;

    eng::Transform& lines = pLinesRoot->GetTransform();
    const Vector3 aboutLines = Quaternion::Inverse(mPose.linesRotation) * mPose.Offset();
    Quaternion q = lines.LocalRotation() * Quaternion::AngleAxis(mAngularVelocity * deltaTime, aboutLines) *
                   Quaternion::AngleAxis(mSteeringVelocity * deltaTime, mSteeringAxis) *
                   Quaternion::AngleAxis(mDriveSpeed * deltaTime, Vector3::Left());
    q = q.Normalized();
    mPose = PoseFor(mFrame, q);

    // Edges close to parallel push less. Worked out at the first push only: most steps push nowhere.
    const float maxInfluence = mMaxWindowInfluenceAngle;
    float scale = 1.0f;
    bool scaleKnown = false;
    const auto pushScale = [&] {
        const float between =
            Vector3::Angle(mWindWindows[NEGATIVE_WINDOW].Normal(), mWindWindows[POSITIVE_WINDOW].Normal());
        return between < maxInfluence
                   ? pWindowInfluenceMin +
                         between * (pWindowInfluenceMax - pWindowInfluenceMin) / maxInfluence
                   : 1.0f;
    };

    for (const WindWindow& edge : mWindWindows) {
        const Vector3 normal = edge.Normal();
        const Vector3 p = mPose.Offset();
        const Vector3 o = mPose.Orientation();
        const Vector3 axis = Vector3::Cross(normal, p);
        // A unit reading, so the push never exceeds w0: normalised after the cross with P, or the
        // line length would scale it. Where it is 0 there is no push whatever the angle to the edge,
        // so that angle's acos is skipped.
        const float facing = mathf::Max(0.0f, Vector3::Dot(Vector3::Cross(axis, p).Normalized(), o));
        if (facing == 0.0f) continue;
        // Degrees inside the edge plane; negative beyond it.
        const float inside =
            90.0f - Vector3::Angle(mPose.kite - (mPose.harness + Vector3::Forward() * pWindWindowZ), normal);
        float weight;
        if (maxInfluence > 0.0f) {
            weight = inside <= maxInfluence ? 1.0f - inside / maxInfluence : 0.0f;
        } else {
            weight = inside <= 0.0f ? 1.0f : 0.0f;  // no reach inside: push only beyond the plane
        }
        weight *= facing;
        if (weight == 0.0f) continue;  // no push: the rotation would be the identity
        if (!scaleKnown) {
            scale = pushScale();
            scaleKnown = true;
        }
        q = (q * Quaternion::AngleAxis(-(scale * weight * mDriveSpeed * deltaTime),
                                       Quaternion::Inverse(mPose.linesRotation) * axis))
                .Normalized();
        mPose = PoseFor(mFrame, q);
    }
    lines.SetLocalRotation(q);
}
