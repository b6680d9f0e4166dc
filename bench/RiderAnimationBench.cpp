// The rider's animation per frame: one physics step of the animation, the bar's frame update, and
// the animator's pose and IK pass on the standard rig. Budget: 0.1 ms a frame.
#include <benchmark/benchmark.h>

#include "engine/anim/Animator.h"
#include "engine/anim/HumanRig.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/KiteSurf/Character/CharacterAnimationManager.h"
#include "game/Types/JumpData.h"

namespace {

class BenchHand : public RiderHand {
public:
    void UpdateHand(eng::Transform* desired) override {
        target = desired;
        // The test comes before the addition, so from 0 the weight takes about twenty calls to
        // fill and can pass 1 for one call before it is set to exactly 1. HandAtTarget compares
        // with >=, so it holds in both cases.
        weight = weight < 1.0f ? weight + 0.05f : 1.0f;
    }
    eng::Transform* CurrentTarget() const override { return target; }
    float IKWeight() const override { return weight; }
    bool HandAtTarget() const override { return weight >= 1.0f; }
    eng::Vector3 TargetPosition() const override {
        return target ? target->Position() : eng::Vector3::Zero();
    }
    eng::Quaternion TargetRotation() const override { return eng::Quaternion::Identity(); }
    eng::Transform* target = nullptr;
    float weight = 0.0f;
};

class BenchBar : public RiderBar {
public:
    eng::Transform* LeftHandLocator() const override { return left; }
    eng::Transform* RightHandLocator() const override { return right; }
    void UpdateControlBar(float, float, eng::Vector3) override {}
    void Reset() override {}
    eng::Transform* left = nullptr;
    eng::Transform* right = nullptr;
};

class BenchBoard : public RiderBoard {
public:
    eng::Transform* LeftFootLocator() const override { return left; }
    eng::Transform* RightFootLocator() const override { return right; }
    // Every grab type resolves to the left foot's point, so the grab set on the jump below gets a
    // real transform.
    eng::Transform* GetGrabLocator(bool, int) const override { return left; }
    void SetBoardPose(eng::Vector3, eng::Quaternion) override {}
    void Reset() override {}
    void OnPauseGame() override {}
    void OnResumeGame() override {}
    eng::Transform* left = nullptr;
    eng::Transform* right = nullptr;
};

void BM_RiderAnimationFrame(benchmark::State& state) {
    eng::Scene scene;
    eng::GameObject* rider = scene.CreateObject("RiderModel");
    eng::HumanRig::BuildSkeleton(*rider);
    auto* animator = rider->AddComponent<eng::Animator>();
    auto* anim = rider->AddComponent<CharacterAnimationManager>();
    BenchBar bar;
    BenchBoard board;
    // The scene owns these objects and the bar only borrows their transforms. As children of the
    // rider they follow it, and their positions are offsets from it.
    bar.left = &scene.CreateObject("GripL", &rider->GetTransform())->GetTransform();
    bar.right = &scene.CreateObject("GripR", &rider->GetTransform())->GetTransform();
    bar.left->SetLocalPosition({-0.25f, 1.2f, 0.4f});
    bar.right->SetLocalPosition({0.25f, 1.2f, 0.4f});
    board.left = &scene.CreateObject("FootL", &rider->GetTransform())->GetTransform();
    board.right = &scene.CreateObject("FootR", &rider->GetTransform())->GetTransform();
    board.left->SetLocalPosition({-0.3f, 0.05f, 0.0f});
    board.right->SetLocalPosition({0.3f, 0.05f, 0.0f});
    anim->Initialise("Bars/Models/Bar", 0);
    anim->SetParts(&board, &bar, std::make_unique<BenchHand>(), std::make_unique<BenchHand>());
    anim->Reset();
    JumpData jump;
    jump.SetDataValid(true);
    jump.SetAnimInAirPerc(0.5f);
    jump.SetCurrentGrab(BoardGrabType::BACK_INDY);
    int i = 0;
    for (auto _ : state) {
        // Counts frames from 1: 1 to 99 are on the board, 100 to 199 in the air, 200 to 299 on the
        // board again, so both states and the changes between them are timed.
        const bool air = (++i / 100) % 2 == 1;
        // Uses the counter already raised above. The remainder runs from 0 to 6, so x sweeps from
        // -60 to 60 in steps of 20 and then jumps back.
        const eng::Vector3 kite{20.0f * static_cast<float>(i % 7) - 60.0f, 15.0f, 20.0f};
        anim->FixedUpdateAnimation(air ? CharacterState::InAir : CharacterState::OnBoard,
                                   eng::Vector3::Right(), 0.6f, -20.0f, 0.1f, kite, false,
                                   air ? &jump : nullptr);
        anim->UpdateControlBar(CharacterState::OnBoard, 10.0f, kite, nullptr);
        animator->Evaluate(1.0f / 60.0f);
        // Reading a bone the pass has posed keeps the compiler from dropping the result as unused.
        benchmark::DoNotOptimize(animator->GetBoneTransform(eng::HumanBone::Head)->Position());
    }
}
BENCHMARK(BM_RiderAnimationFrame);

}  // namespace
