/*
 * Turns a model about its up axis by adding a small local rotation each frame, and can put a
 * texture on its material. Reset also stops the spin, so StartAnimating has to come after it, as
 * in OnCreate. The start delay is used up before the speed begins to climb.
 */
#include "game/UI/OutGame/UIModel3D.h"

#include <algorithm>
#include <memory>

#include "engine/loop/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"

void UIModel3D::OnCreate() {
    if (!pPlayFromStart) return;
    Reset();
    StartAnimating();
}

void UIModel3D::Reset() {
    mAnimating = false;
    mDelayTimer = 0.0f;
    mAnimationSpeed = 0.0f;
    GetGameObject().GetTransform().SetLocalRotation(
        eng::Quaternion::AngleAxis(pInitialRotY, eng::Vector3::Up()));
}

void UIModel3D::OnFrame() {
    StepAnimation(eng::Time::DeltaTime());
}

void UIModel3D::StepAnimation(float deltaTime) {
    if (!mAnimating) return;
    // The frame that completes the delay still returns, so turning starts on the next one.
    if (mDelayTimer < pStartAnimationDelay) {
        mDelayTimer += deltaTime;
        return;
    }
    // With the default settings, steps of 0.1 s give 9, 18, 27, 36 and 45 degrees per second; the
    // min keeps a long frame from overshooting.
    if (mAnimationSpeed < mMaxAnimationSpeed)
        mAnimationSpeed = std::min(mAnimationSpeed + mAnimationAceleration * deltaTime, mMaxAnimationSpeed);
    GetGameObject().GetTransform().RotateLocal(
        eng::Quaternion::AngleAxis(mAnimationSpeed * deltaTime, eng::Vector3::Up()));
}

void UIModel3D::ApplyTexture(const std::string& texFilePath) {
    eng::MeshRenderer* renderer = pRenderer.Get();
    if (!renderer) return;
    std::shared_ptr<eng::Material> material = renderer->SharedMaterial();
    if (!material) return;
    material->SetTexture("_MainTexture", eng::Resources::Load<eng::Texture>(texFilePath));
}
