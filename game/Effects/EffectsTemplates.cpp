#include "game/Effects/EffectsTemplates.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "game/Effects/BoardEffectsManager.h"

namespace {
constexpr int cSprayTextureSize = 32;  // pixels square: a billboard a few decimetres across

// The spray's look, tuned by eye against the sea at riding speed.
constexpr int cSprayMaxParticles = 240;               // room for a landing burst on top of full planing
constexpr float cSprayRate = 90.0f;                   // particles per second at full speed and lean
constexpr float cSprayLifetime = 1.1f;                // s: a plume some 2 m long behind the tail
constexpr float cSpraySpeed = 3.2f;                   // m/s off the rail
constexpr float cSpraySize = 0.35f;                   // m across a droplet clump
constexpr float cSprayCone = 22.0f;                   // degrees of spread
constexpr float cSprayDiscRadius = 0.18f;             // m: about half the board's width
constexpr float cSprayPitch = -150.0f;                // degrees: the cone's axis up and back from the tail
constexpr float cSprayHeight = 0.02f;                 // m: just above the calm sea surface (y = 0)
constexpr eng::Vector3 cGravity{0.0f, -9.81f, 0.0f};  // m/s^2
}  // namespace

std::shared_ptr<eng::Texture> MakeSprayTexture() {
    auto texture = std::make_shared<eng::Texture>(cSprayTextureSize, cSprayTextureSize);
    const float half = cSprayTextureSize / 2.0f;
    for (int y = 0; y < cSprayTextureSize; ++y) {
        for (int x = 0; x < cSprayTextureSize; ++x) {
            const float dx = (x + 0.5f - half) / half;
            const float dy = (y + 0.5f - half) / half;
            const float r = std::sqrt(dx * dx + dy * dy);
            // A soft disc broken by a ripple, so a crowd of them reads as droplets, not a fog.
            const float ripple = 0.75f + 0.25f * std::cos(9.0f * dx) * std::cos(7.0f * dy);
            const float alpha = std::clamp(1.0f - r, 0.0f, 1.0f) * ripple;
            texture->SetPixel(x, y, {0.95f, 0.98f, 1.0f, alpha * alpha});
        }
    }
    texture->Apply();
    return texture;
}

void RegisterEffectsTemplates() {
    eng::Templates::Register(cBoardEffectsTemplate, [](eng::Scene& scene, eng::Transform* parent) {
        eng::GameObject* root = scene.CreateObject("BoardEffects", parent);
        auto* effects = root->AddComponent<BoardEffectsManager>();
        eng::GameObject* sprayObj = scene.CreateObject("BoardSpray", &root->GetTransform());
        auto* spray = sprayObj->AddComponent<BoardSprayManager>();
        spray->pPosY = cSprayHeight;
        spray->pSprayTexture = MakeSprayTexture();
        effects->pBoardSprayManager = spray;

        eng::GameObject* emitterObj = scene.CreateObject("SprayEmitter", &sprayObj->GetTransform());
        emitterObj->GetTransform().SetLocalEulerAngles({cSprayPitch, 0.0f, 0.0f});
        auto* ps = emitterObj->AddComponent<eng::ParticleSystem>();
        ps->SetSimulationSpace(eng::ParticleSpace::World);  // droplets stay where they were thrown
        ps->SetMaxParticles(cSprayMaxParticles);
        ps->SetEmissionRate(cSprayRate);
        ps->SetStartLifetime(cSprayLifetime);
        ps->SetStartSpeed(cSpraySpeed);
        ps->SetStartSize(cSpraySize);
        ps->SetConeAngle(cSprayCone);
        ps->SetShapeRadius(cSprayDiscRadius);
        ps->SetGravity(cGravity);
        ps->SetStartColor({1.0f, 1.0f, 1.0f, 0.8f});
        ps->SetBillboardTexture(spray->pSprayTexture.get());
        spray->pEmitter1 = emitterObj->AddComponent<BoardSprayEmitter>();
        return root;
    });
}
