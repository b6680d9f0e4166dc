#pragma once
// Flies the kite. Once per physics step the session coordinator hands it the control record and the
// rider's state, jump, velocity and speed of the previous step; the model works out how deep the kite
// sits in the wind window, how hard the lines pull, how fast it drives, turns and is steered, how much
// pull and lift it gives, and rotates the kite rig by those speeds, pushing the kite back inside the
// window's side edges. It also owns the kite's physical object (contacts, pause, replay frames).
//
// The rig: this component's object is the rig root, which the coordinator carries to the harness;
// pLinesRoot is its child, whose local rotation is the kite's whole place and heading in the window;
// the kite model sits under it at (0, L, 0), with a "RightNode" child on its right side.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/loop/Time.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "game/KiteSurf/Kite/KiteSizeScalars.h"
#include "game/KiteSurf/Kite/WindWindow.h"
#include "game/QVA/QVABodyPause.h"
#include "game/QVA/QVATimedScore.h"
#include "game/Types/CharacterState.h"
#include "game/Types/GameEnums.h"
#include "game/Types/KiteData.h"
#include "game/Types/KiteEvents.h"
#include "game/Types/KiteSettings.h"

namespace eng {
class Material;
class Rigidbody;
class Texture;
}  // namespace eng
class GameControlsData;
class JumpData;

class KiteManager : public eng::Component {
public:
    static constexpr int NEGATIVE_WINDOW = 0;  // the edge on the -x side
    static constexpr int POSITIVE_WINDOW = 1;  // the +x side

    // Raised with the tag of whatever the kite touched; the kite is down from then on. The audio
    // manager plays the crash on it (through KiteEvents, the same event).
    static inline eng::StaticEvent<const std::string&>& KiteCollidedWithTerrain =
        KiteEvents::KiteCollidedWithTerrain;

    // --- the flight step (KiteManager_Flight.cpp) ---
    // One step of `deltaTime` seconds; the rider values are those of the previous step, and jumpData
    // is null before the first pop.
    void FixedUpdateKiteDynamics(float gameTime, const GameControlsData& gameControlsData,
                                 CharacterState characterState, const JumpData* jumpData,
                                 eng::Vector3 boardVelocity, float normalisedBoardSpeed,
                                 float deltaTime = eng::Time::DeltaTime());
    // Moves the rig root (the harness point).
    void UpdateKitePositionFromAbsolute(eng::Vector3 worldPosition);
    // The start position with all motion cleared. Boost samples, overspeed factors, window power and
    // the time under tension since the pop carry over on purpose.
    void Reset();
    // m/s: the kite's speed along its arc at full drive.
    float CalculateMaxAirSpeed() const;
    float CalculateNormalisedAirSpeed(float deltaTime = eng::Time::DeltaTime()) const;
    float CalculateBoardSpeedForUpwindRating(float normalisedBoardSpeed) const;
    float CalculateAngleToKiteXZ() const;
    void UpdateKiteInCollision() {}
    void LoadKiteNumberForWind() {}

    // --- loading and tuning (KiteManager_Loading.cpp) ---
    // Numbers the kite list (each record's id is its index); runs when the component starts.
    void NumberKites();
    // Loads the chosen kite for the session's wind speed (from the profile's session settings).
    void Initialise(int kiteID);
    void Initialise(int kiteID, WindSpeed windSpeed);
    void Cleanup();
    static float KiteSizeForWindSpeed(WindSpeed windSpeed);  // m^2
    static float ScaleForWindSpeed(WindSpeed windSpeed);     // model scale, 1 at 9 m^2
    void CalculateKiteParameters(int kiteID, WindSpeed windSpeed);
    // The kite school's kite flies the same in every wind: also the fallback of a tuning error.
    void SetTrainerKiteParameters();
    // Texture stem + colour id, and for every kite but the trainer the size suffix of the wind.
    std::string KiteTexturePath(int kiteID, int kiteColorID, WindSpeed windSpeed) const;
    WindSpeed SessionWindSpeed() const { return mSessionWindSpeed; }
    std::shared_ptr<eng::Texture> LoadTexture(int kiteID, int kiteColorID) const;
    // The loaded model's first mesh renderer not named "shadowDummy" takes the material.
    void ApplySharedMaterial(int kiteID, std::shared_ptr<eng::Material> material);
    const std::string& GetBarModelPathForKite(int kiteID) const;
    const std::string& GetBarTexturePathForKite(int kiteID) const;
    const std::vector<KiteSettings>& KiteList() const { return pKites; }
    // `kiteID` when it indexes the list, else (logged) the first kite.
    int ValidKiteID(int kiteID) const;
    // The record of a valid id; a built-in record when the list is empty.
    const KiteSettings& KiteRecord(int kiteID) const;

    // --- record, contact, pause and replay (KiteManager.cpp) ---
    // The one cached record, refreshed now.
    KiteData& GetKiteData(float deltaTime = eng::Time::DeltaTime());
    // The same record, refreshed from the pose the flight step just left (no walk of the rig's
    // hierarchy): only right after FixedUpdateKiteDynamics, before anything moves the rig.
    KiteData& KiteDataAfterStep(float deltaTime);
    eng::Vector3 Position() const;
    float Power() const { return mKitePower; }
    bool CollidingWithWater() const { return mKiteCollidingWithWater; }
    void OnPauseGame();
    void OnResumeGame();
    void PopulateReplayData(KiteData_Replay& kiteDataRef) const;
    // A reset that keeps the pose of `kiteData` (a demonstration's last frame) instead of the zenith.
    void ResetToPose(const KiteData_Replay& kiteData, eng::Vector3 harnessPosition);
    void Replay_UpdateKite(const KiteData_Replay& kiteData, eng::Vector3 harnessPosition);
    void UpdateKiteRotationFromAbsolute(eng::Quaternion rotation);

    // Places a kite model (an object with a rigid body somewhere inside and a "RightNode" child) under
    // the lines root and takes its body and right node. Loading calls it; tests may too.
    void AttachKiteModel(eng::GameObject& model);
    bool HasKiteModel() const { return static_cast<bool>(mKiteRoot); }
    eng::GameObject* KiteModel() const { return mKiteRoot.Get(); }

    // Derived measures of the kite's place (world).
    eng::Vector3 KiteOffset() const;            // P = K - H
    eng::Vector3 CalculateOrientation() const;  // unit normal of the harness-kite-right-node plane
    float CalculateElevation() const;           // degrees above the horizon, seen from the rig root
    float CalculateAirSpeed(float deltaTime) const;
    float CalculateWindowPower() const;

    // --- authored ---
    eng::Ref<eng::GameObject> pLinesRoot;
    float pPowerFromWindowContribution = 0.6f;     // power weight of window depth
    float pPowerFromAirSpeedContribution = 0.4f;   // power weight of air speed
    float pPowerFromKiteAngleContribution = 0.4f;  // power weight of the kite's facing (used whole)
    float pAngularBarContribution = 0.5f;          // turning weight of the bar
    float pAngularKiteContribution = 0.5f;         // turning weight of the wind's opposing force
    float pSteeringBarContribution = 0.95f;        // steering weight of the bar
    float pSteeringKiteContribution = 0.05f;       // steering weight of the kite's own offset
    float pSteeringWindWindowThreshold = 0.4f;  // window power at or below which steering may follow the wind
    float pWindWindowZ = 1.5f;                  // m downwind of the harness: the edge planes and the start
    float pMinWindPowerZ = 2.0f;                // m of depth where window power starts
    float pMaxWindPowerZ = 11.5f;               // m of depth where it is full
    float pWindowInfluenceMax = 1.0f;           // edge-correction scale with the edges far apart
    float pWindowInfluenceMin = 0.75f;          // with the edges parallel
    float pMinBoardSpeedForUpwind = 0.15f;      // normalised board speed at or below which the rating is 0
    QVATimedScore pBoostScore{1.0f};            // elevation gained high in the sky, last 1 s
    std::vector<KiteSettings> pKites;           // id = index; kite 0 is the kite school's trainer
    std::vector<KiteSizeScalars> pKiteSizeScalars;  // one per wind speed: kt16, kt24, kt32

    // --- per kite (loading) ---
    float mBoostStat = 0.0f;                       // boost rating
    float mHangtimeStat = 0.0f;                    // hang-time rating
    float mDriveSpeedMin = 0.0f;                   // degrees/s at window power 0
    float mDriveSpeedMax = 0.0f;                   // degrees/s at window power 1
    float mAngularAcceleration = 0.0f;             // degrees/s^2
    float mAngularVelocityMin = 0.0f;              // degrees/s at window power 0
    float mAngularVelocityMax = 0.0f;              // degrees/s at window power 1
    float mMaxSteeringAcceleration = 0.0f;         // degrees/s^2
    float mMaxSteeringVelocity = 0.0f;             // degrees/s
    float mMaxWindowInfluenceAngle = 0.0f;         // degrees inside an edge the correction reaches
    float mMaxDriveOverspeedPercOnBoard = 1.0f;    // factor
    float mMaxAngularOverspeedPercOnBoard = 1.0f;  // factor
    float mMaxDriveOverspeedPercInAir = 1.0f;      // factor
    float mMaxAngularOverspeedPercInAir = 1.0f;    // factor
    float mLineLength = 20.0f;                     // m, L

    // --- step state ---
    std::array<WindWindow, 2> mWindWindows{WindWindow(false), WindWindow(true)};
    float mBoostScore = 0.0f;                   // 0..0.8 + 0.2 x boost rating
    float mDriveSpeed = 0.0f;                   // degrees/s
    float mWindowPower = 0.0f;                  // 0..1
    float mKitePower = 0.0f;                    // pull, not capped
    float mAngularVelocity = 0.0f;              // degrees/s about the lines
    float mSteeringVelocity = 0.0f;             // degrees/s
    eng::Vector3 mSteeringAxis;                 // in the lines root's own axes
    eng::Vector3 mLastKitePosition;             // P at the start of the last rotation
    float mLastElevationAngle = 0.0f;           // degrees at the last boost sample
    bool mKiteCollidingWithWater = false;       // the kite is down
    float mTension = 0.0f;                      // 0..1
    float mDriveOverspeedFromTension = 1.0f;    // factor now
    float mAngularOverspeedFromTension = 1.0f;  // factor now
    bool mKiteIsFlagging = false;               // let out to flag in the air: no pull
    float mTensionTimeFromPopStart = 0.0f;      // s off the board with tension above the overspeed threshold

    static constexpr float minBoostElevationAngle = 45.0f;  // degrees where boost samples start to count
    static constexpr float maxBoostElevationAngle = 60.0f;  // degrees where they count fully
    static constexpr float maxBoostScore = 1.85f;           // degrees gained in the window for full boost
    static constexpr float mMinTensionForOverspeed = 0.4f;  // tension above which the kite overspeeds

protected:
    void OnStart() override { NumberKites(); }
    void OnEnable() override;
    void OnDisable() override;

private:
    // What stays fixed through one step: the lines root's parent frame and the kite model's local pose,
    // as read from the transforms (floats only, so two readings compare bit for bit).
    struct RigInputs {
        eng::Matrix4x4 parentToWorld;    // the lines root's parent, local to world
        eng::Quaternion parentRotation;  // its world rotation
        eng::Vector3 root;               // R, the rig root's world position
        eng::Vector3 linesPosition;      // lines root, local
        eng::Vector3 linesScale;
        eng::Vector3 kitePosition;  // kite model, local to the lines root
        eng::Quaternion kiteRotation;
        eng::Vector3 kiteScale;
        eng::Vector3 rightPosition;  // the right node in the kite model's frame
    };
    // And what a pose needs that no rotation of the lines root changes, worked out once a frame.
    struct RigFrame : RigInputs {
        eng::Vector3 kiteInLines;   // the kite model's position, scaled into the lines root's frame
        eng::Vector3 rightInLines;  // the right node's, likewise
        eng::Vector3 harness;       // H: the lines root's origin in world space
        bool harnessFixed = false;  // H holds for every rotation (see MakeRigFrame)
    };
    // The rig's world pose for one rotation of the lines root, worked out from the local poses: the
    // step reads it several times and walking the hierarchy each time would cost most of the step.
    struct RigPose {
        eng::Vector3 harness;           // H
        eng::Vector3 kite;              // K
        eng::Vector3 right;             // the right node
        eng::Vector3 root;              // R
        eng::Quaternion linesRotation;  // the lines root's world rotation
        eng::Vector3 Offset() const { return kite - harness; }
        eng::Vector3 Orientation() const;
    };
    RigInputs ReadRigInputs() const;
    static RigFrame MakeRigFrame(const RigInputs& inputs);
    RigFrame MakeRigFrame() const { return MakeRigFrame(ReadRigInputs()); }
    RigPose PoseFor(const RigFrame& frame, eng::Quaternion linesLocalRotation) const;
    RigPose CurrentPose() const;
    KiteData& FillKiteData(const RigPose& pose, float deltaTime);
    float AirSpeed(const RigPose& pose, float deltaTime) const;
    float NormalisedAirSpeed(const RigPose& pose, float deltaTime) const;
    float Elevation(const RigPose& pose) const;
    float WindowPowerAtDepth(float depthMetres) const;
    eng::Vector3 ZenithInKiteFrame() const;

    // Flight step parts (KiteManager_Flight.cpp), on mFrame and mPose.
    float CalculateUpwindRating(float normalisedBoardSpeed) const;
    void UpdateTension(CharacterState characterState, const JumpData* jumpData, eng::Vector3 boardVelocity,
                       float normalisedBoardSpeed, float deltaTime);
    void UpdateOverspeed(float gameTime, CharacterState characterState, const JumpData* jumpData,
                         float deltaTime);
    void UpdateAngularVelocity(const GameControlsData& controls, float deltaTime);
    void UpdateSteering(const GameControlsData& controls, float deltaTime);
    void UpdateKitePower(const GameControlsData& controls, float deltaTime);
    void UpdateBoost(float deltaTime);
    void ApplyKiteRotations(float deltaTime);

    void HandleKiteCollisionStart(const std::string& colliderTag);

    RigFrame mFrame;  // of the step running
    RigPose mPose;    // the rig as it stands in the step running
    // After a step, mPose stays the current pose while the rig's inputs read as mFrame's and the lines
    // root keeps this rotation: the frame's readers after the step reuse it.
    bool mPoseKept = false;
    eng::Quaternion mPoseRotation;

    eng::Ref<eng::GameObject> mKiteRoot;       // the kite model
    eng::Ref<eng::GameObject> mKiteRootRight;  // its "RightNode"
    eng::Ref<eng::Rigidbody> mKiteRigidbody;
    bool mIsKinematicOnStart = false;               // the body's kinematic setting as loaded
    WindSpeed mSessionWindSpeed = WindSpeed::kt24;  // of the loaded kite

    KiteData mKiteData;       // the cached record
    QVABodyPause mBodyPause;  // the body's motion while the game is paused
};
