#pragma once
// Poses a humanoid rig once per frame, after the frame calls:
//   1. unless the speed is 0, the playback time advances by frame time * speed and the game's pose
//      function makes a new pose from the parameters (no clips exist); at speed 0 the last pose stays;
//   2. that pose is put on the bones (undoing last frame's inverse kinematics);
//   3. every IK weight drops to 0 and OnAnimatorIK() is called on the components of this object;
//      they read bone poses (still without IK) and set goals, hints and the look-at;
//   4. legs, arms and head are solved: two-bone IK with hints, then a clamped look-at.
// Steps 2 to 4 run every frame, also at speed 0.
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/HumanPose.h"
#include "engine/anim/HumanRig.h"
#include "engine/scene/Component.h"

namespace eng {

class Loop;
class Scene;

class Animator : public Component {
public:
    // Writes a pose (already reset to rest) from the animator's parameters and playback time.
    using PoseFunction = std::function<void(const Animator&, HumanPose&)>;

    // How far a head turns toward its look-at target from where the pose points it (degrees).
    static constexpr float cDefaultLookAtClamp = 70.0f;

    // Evaluates the loop's scene's animators in its Animation phase; returns the hook id.
    static int Attach(Loop& loop);
    // One frame of every enabled animator of `scene`, in the order they were enabled.
    static void EvaluateAll(Scene& scene, float deltaSeconds);

    // Float parameters keep their value until set again; an unknown name reads 0.
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    bool HasParameter(std::string_view name) const;
    // The parameter's index, made at 0 when it does not exist yet; it stays valid for the animator's
    // life. A caller that sets parameters every step resolves its names once and sets by index.
    int ParameterIndex(std::string_view name);
    void SetFloat(int index, float value);
    float GetFloat(int index) const;

    // Playback speed; 0 freezes the pose (IK still runs).
    float Speed() const { return mSpeed; }
    void SetSpeed(float speed);
    // Seconds of playback so far (frame time times speed, summed).
    float PlaybackTime() const { return mTime; }

    void SetPoseFunction(PoseFunction fn) { mPoseFunction = std::move(fn); }
    // Binds the bones under this object again (after the model was rebuilt).
    void Rebind();
    const HumanRig& Rig() const { return mRig; }
    // The bone's transform, null when the rig lacks it.
    Transform* GetBoneTransform(HumanBone bone);

    // Goals in world space, weights 0..1 (clamped); set them in OnAnimatorIK, every frame.
    void SetIKPosition(AvatarIKGoal goal, Vector3 position);
    void SetIKRotation(AvatarIKGoal goal, Quaternion rotation);
    void SetIKPositionWeight(AvatarIKGoal goal, float weight);
    void SetIKRotationWeight(AvatarIKGoal goal, float weight);
    void SetIKHintPosition(AvatarIKHint hint, Vector3 position);
    void SetIKHintPositionWeight(AvatarIKHint hint, float weight);
    void SetLookAtPosition(Vector3 position);
    void SetLookAtWeight(float weight);
    float LookAtClamp() const { return mLookAtClamp; }
    void SetLookAtClamp(float degrees);

    // One frame of this animator (the hook calls it).
    void Evaluate(float deltaSeconds);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Goal {
        Vector3 position;
        Quaternion rotation;
        float positionWeight = 0.0f;
        float rotationWeight = 0.0f;
    };
    struct Hint {
        Vector3 position;
        float weight = 0.0f;
    };
    void SolveLimb(HumanBone upper, HumanBone lower, HumanBone end, const Goal& goal, const Hint& hint);
    void SolveLookAt();

    std::vector<std::pair<std::string, float>> mParameters;
    float mSpeed = 1.0f;
    float mTime = 0.0f;  // s
    PoseFunction mPoseFunction;
    HumanPose mPose;
    HumanRig mRig;
    bool mBindTried = false;
    bool mPosed = false;  // a pose has been made at least once
    std::array<Goal, cIKGoalCount> mGoals{};
    std::array<Hint, cIKHintCount> mHints{};
    Vector3 mLookAtPosition;
    float mLookAtWeight = 0.0f;
    float mLookAtClamp = cDefaultLookAtClamp;  // degrees
};

}  // namespace eng
