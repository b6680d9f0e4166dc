/*
 * Poses the humanoid animators of a scene from one process-wide list, which the enable and disable
 * callbacks keep. The loop hook calls EvaluateAll, which runs Evaluate on each animator in turn.
 * There the pose function fills mPose, the rig puts it on the bones, and the components'
 * OnAnimatorIK callbacks use the setters to fill the goals, hints and look-at that SolveLimb and
 * SolveLookAt read straight afterwards. Weights set before those callbacks are lost, while
 * positions and rotations last until they are set again.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/TwoBoneIK.h"
#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/loop/Loop.h"
#include "engine/loop/Time.h"
#include "engine/scene/Scene.h"

namespace eng {
namespace {
// Enabled animators in the order they were enabled.
std::vector<Animator*>& Enabled() {
    // Built on first use, so it does not depend on the order in which static objects are
    // initialised. It holds plain pointers: OnDisable has to take an animator out before the
    // animator goes away.
    static std::vector<Animator*> sEnabled;
    return sEnabled;
}

float Weight(float w) {
    // Tested before the clamp because comparisons with NaN are false, so a NaN could slip through
    // it. A weight of 0 switches the goal off.
    if (!std::isfinite(w)) return 0.0f;
    return mathf::Clamp01(w);
}

bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
}  // namespace

int Animator::Attach(Loop& loop) {
    Scene* scene = &loop.GetScene();
    // The hook keeps a pointer to the scene, which must live as long as the hook does. The frame
    // time is read when the hook runs, not here.
    return loop.AddHook(Loop::Phase::Animation, [scene] { EvaluateAll(*scene, Time::DeltaTime()); });
}

void Animator::EvaluateAll(Scene& scene, float deltaSeconds) {
    // A snapshot: IK callbacks may enable, disable or destroy animators.
    static std::vector<Ref<Animator>> sSnapshot;
    // The buffer is shared by nested calls and keeps its storage between frames. Each call uses
    // only the part from its own start: if an outer call holds 3 entries, a nested one begins at 3
    // and trims back to 3.
    const size_t first = sSnapshot.size();
    for (Animator* a : Enabled())
        if (&a->GetGameObject().GetScene() == &scene) sSnapshot.emplace_back(a);
    // Goes by index because a nested call may grow the vector and move its entries. Each animator
    // is checked again on its turn, since an earlier one may have disabled or destroyed it; one
    // enabled meanwhile waits for the next pass.
    for (size_t i = first; i < sSnapshot.size(); ++i)
        if (Animator* a = sSnapshot[i].Get(); a && a->IsActiveAndEnabled()) a->Evaluate(deltaSeconds);
    sSnapshot.resize(first);
}

void Animator::OnEnable() {
    Enabled().push_back(this);
}
void Animator::OnDisable() {
    std::erase(Enabled(), this);
}

void Animator::SetFloat(std::string_view name, float value) {
    if (!std::isfinite(value)) {
        log::Error("anim", "Animator parameter set to a value that is not a number: ignored");
        return;
    }
    for (auto& p : mParameters)
        if (p.first == name) {
            p.second = value;
            return;
        }
    // New names go at the end and entries are not removed or reordered, which is what keeps
    // indices from ParameterIndex valid. A rejected value returns earlier and so does not create
    // the parameter.
    mParameters.emplace_back(std::string(name), value);
}

int Animator::ParameterIndex(std::string_view name) {
    for (size_t i = 0; i < mParameters.size(); ++i)
        if (mParameters[i].first == name) return static_cast<int>(i);
    mParameters.emplace_back(std::string(name), 0.0f);
    return static_cast<int>(mParameters.size() - 1);
}

void Animator::SetFloat(int index, float value) {
    if (!KS_VERIFY(index >= 0 && static_cast<size_t>(index) < mParameters.size(),
                   "animator parameter index not from ParameterIndex"))
        return;
    if (!std::isfinite(value)) {
        log::Error("anim", "Animator parameter set to a value that is not a number: ignored");
        return;
    }
    mParameters[static_cast<size_t>(index)].second = value;
}

float Animator::GetFloat(int index) const {
    if (!KS_VERIFY(index >= 0 && static_cast<size_t>(index) < mParameters.size(),
                   "animator parameter index not from ParameterIndex"))
        return 0.0f;
    return mParameters[static_cast<size_t>(index)].second;
}

// Reading does not add the name; HasParameter tells a missing parameter from one that holds 0.
float Animator::GetFloat(std::string_view name) const {
    for (const auto& p : mParameters)
        if (p.first == name) return p.second;
    return 0.0f;
}

bool Animator::HasParameter(std::string_view name) const {
    return std::any_of(mParameters.begin(), mParameters.end(),
                       [name](const auto& p) { return p.first == name; });
}

void Animator::SetSpeed(float speed) {
    if (!std::isfinite(speed)) {
        log::Error("anim", "Animator speed is not a number: kept the previous speed");
        return;
    }
    // Negative speeds are accepted and make the playback time run backwards.
    mSpeed = speed;
}

void Animator::Rebind() {
    // Set whether or not the bind succeeds, so the lazy binds in GetBoneTransform and Evaluate do
    // not search and log again every frame. After a failure only an explicit Rebind tries again.
    mBindTried = true;
    mRig.Bind(GetGameObject());
}

Transform* Animator::GetBoneTransform(HumanBone bone) {
    if (!mBindTried) Rebind();
    return mRig.Bone(bone);
}

void Animator::SetIKPosition(AvatarIKGoal goal, Vector3 position) {
    // A position that is not finite is dropped and the previous one stays in force.
    if (Finite(position)) mGoals[static_cast<size_t>(goal)].position = position;
}
void Animator::SetIKRotation(AvatarIKGoal goal, Quaternion rotation) {
    mGoals[static_cast<size_t>(goal)].rotation = Quaternion::Normalize(rotation);
}
void Animator::SetIKPositionWeight(AvatarIKGoal goal, float weight) {
    mGoals[static_cast<size_t>(goal)].positionWeight = Weight(weight);
}
void Animator::SetIKRotationWeight(AvatarIKGoal goal, float weight) {
    mGoals[static_cast<size_t>(goal)].rotationWeight = Weight(weight);
}
void Animator::SetIKHintPosition(AvatarIKHint hint, Vector3 position) {
    if (Finite(position)) mHints[static_cast<size_t>(hint)].position = position;
}
void Animator::SetIKHintPositionWeight(AvatarIKHint hint, float weight) {
    mHints[static_cast<size_t>(hint)].weight = Weight(weight);
}
void Animator::SetLookAtPosition(Vector3 position) {
    if (Finite(position)) mLookAtPosition = position;
}
void Animator::SetLookAtWeight(float weight) {
    mLookAtWeight = Weight(weight);
}
void Animator::SetLookAtClamp(float degrees) {
    if (std::isfinite(degrees)) mLookAtClamp = mathf::Clamp(degrees, 0.0f, 180.0f);
}

void Animator::Evaluate(float deltaSeconds) {
    if (!mBindTried) Rebind();
    // An animator that starts at speed 0 still gets one pose, because mPosed is false until then.
    // At speed 0.5 a frame of 0.02 s adds 0.01 s.
    if (mSpeed != 0.0f || !mPosed) {
        mTime += deltaSeconds * mSpeed;
        // Bones the pose function leaves alone return to rest instead of keeping the last frame's
        // turn. With no function set, the whole rig stands at rest.
        mPose.Reset();
        if (mPoseFunction) mPoseFunction(*this, mPose);
        mPosed = true;
    }
    // Needed even when the pose is frozen: the solvers below start from the bones' current
    // rotations, so without it a partly weighted look-at would add up from frame to frame.
    mRig.Apply(mPose);

    for (Goal& g : mGoals) g.positionWeight = g.rotationWeight = 0.0f;
    for (Hint& h : mHints) h.weight = 0.0f;
    mLookAtWeight = 0.0f;
    {
        // The callbacks may add or remove components, so they are walked through a copy of
        // references, with the same stacking for nested calls as in EvaluateAll.
        static std::vector<Ref<Component>> sReceivers;
        const size_t first = sReceivers.size();
        for (const auto& c : GetGameObject().Components()) sReceivers.emplace_back(c.get());
        for (size_t i = first; i < sReceivers.size(); ++i)
            if (Component* c = sReceivers[i].Get(); c && c->IsActiveAndEnabled()) c->OnAnimatorIK();
        sReceivers.resize(first);
    }
    // A callback may have disabled this animator, in which case the plain pose stays on the bones.
    if (!IsActiveAndEnabled()) return;

    auto goal = [this](AvatarIKGoal g) -> const Goal& { return mGoals[static_cast<size_t>(g)]; };
    auto hint = [this](AvatarIKHint h) -> const Hint& { return mHints[static_cast<size_t>(h)]; };
    SolveLimb(HumanBone::LeftUpperLeg, HumanBone::LeftLowerLeg, HumanBone::LeftFoot,
              goal(AvatarIKGoal::LeftFoot), hint(AvatarIKHint::LeftKnee));
    SolveLimb(HumanBone::RightUpperLeg, HumanBone::RightLowerLeg, HumanBone::RightFoot,
              goal(AvatarIKGoal::RightFoot), hint(AvatarIKHint::RightKnee));
    SolveLimb(HumanBone::LeftUpperArm, HumanBone::LeftLowerArm, HumanBone::LeftHand,
              goal(AvatarIKGoal::LeftHand), hint(AvatarIKHint::LeftElbow));
    SolveLimb(HumanBone::RightUpperArm, HumanBone::RightLowerArm, HumanBone::RightHand,
              goal(AvatarIKGoal::RightHand), hint(AvatarIKHint::RightElbow));
    SolveLookAt();
}

void Animator::SolveLimb(HumanBone upperBone, HumanBone lowerBone, HumanBone endBone, const Goal& goal,
                         const Hint& hint) {
    if (goal.positionWeight <= 0.0f && goal.rotationWeight <= 0.0f) return;
    Transform* upper = mRig.Bone(upperBone);
    Transform* lower = mRig.Bone(lowerBone);
    Transform* end = mRig.Bone(endBone);
    if (!upper || !lower || !end) return;
    if (goal.positionWeight > 0.0f) {
        const TwoBoneChain chain{upper->Position(), lower->Position(), end->Position(), upper->Rotation(),
                                 lower->Rotation()};
        // The weight moves the target, not the resulting rotations: at 0.25 the limb reaches for a
        // point a quarter of the way from its posed end to the goal.
        const Vector3 target = Vector3::Lerp(chain.end, goal.position, goal.positionWeight);
        const TwoBoneSolution s = SolveTwoBoneIK(chain, target, hint.position, hint.weight);
        // The end's own rotation is kept in the world unless the goal turns it.
        const Quaternion endRotation = end->Rotation();
        // Parent before child: these are world rotations, and turning the upper bone carries the
        // lower bone and the end with it. In another order the later turn would spoil the earlier
        // one.
        upper->SetRotation(s.rootRotation);
        lower->SetRotation(s.midRotation);
        end->SetRotation(endRotation);
    }
    // Has its own weight, so a hand or foot can be turned without being moved.
    if (goal.rotationWeight > 0.0f)
        end->SetRotation(Quaternion::Slerp(end->Rotation(), goal.rotation, goal.rotationWeight));
}

void Animator::SolveLookAt() {
    if (mLookAtWeight <= 0.0f) return;
    Transform* head = mRig.Bone(HumanBone::Head);
    if (!head) return;
    const Quaternion turn =
        ClampedLookAt(head->Position(), head->Forward(), mLookAtPosition, mLookAtClamp, mLookAtWeight);
    // The turn is multiplied on the left because it is a world-space rotation applied on top of
    // the head's own. Normalising keeps rounding errors out of the stored rotation.
    head->SetRotation(Quaternion::Normalize(turn * head->Rotation()));
}

}  // namespace eng
