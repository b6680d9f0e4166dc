#pragma once
// The slowly turning detailed model of a selection page: reset to its opening angle whenever its page
// is shown, it waits a moment once the page is on show and then speeds up to a gentle spin.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace eng {
class MeshRenderer;
}

class UIModel3D : public eng::Component {
public:
    // --- Authored ---
    eng::Ref<eng::MeshRenderer> pRenderer;
    float pInitialRotY = -120.0f;         // degrees about up: shows the piece three-quarters on
    float mMaxAnimationSpeed = 45.0f;     // degrees per second; scene-editable
    float mAnimationAceleration = 90.0f;  // degrees per second squared; scene-editable
    float pStartAnimationDelay = 0.5f;    // s on show before it turns, so a swipe settles first
    bool pPlayFromStart = false;

    // Still, at the opening angle, with the wait to come.
    void Reset();
    void StartAnimating() { mAnimating = true; }
    // The texture resource at the path on the first material as "_MainTexture"; a missing resource
    // (or one that is not a texture) leaves no texture.
    void ApplyTexture(const std::string& texFilePath);

    bool Animating() const { return mAnimating; }
    float AnimationSpeed() const { return mAnimationSpeed; }  // degrees per second
    // Steps the spin by `deltaTime` seconds (the frame step uses the frame time).
    void StepAnimation(float deltaTime);

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    bool mAnimating = false;
    float mDelayTimer = 0.0f;      // s
    float mAnimationSpeed = 0.0f;  // degrees per second
};
