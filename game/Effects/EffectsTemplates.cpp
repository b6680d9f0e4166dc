#include "game/Effects/EffectsTemplates.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "game/Effects/BoardEffectsManager.h"
#include "game/Effects/BoardWakeLine.h"
#include "game/Effects/BoardWakeLineQuad.h"
#include "game/Effects/BoardWakeQuad.h"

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

// A square texture of `size` pixels, each painted by `pixel(x, y)`, uploaded.
template <class Pixel>
std::shared_ptr<eng::Texture> Painted(int size, Pixel pixel) {
    auto texture = std::make_shared<eng::Texture>(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) texture->SetPixel(x, y, pixel(x, y));
    texture->Apply();
    return texture;
}
}  // namespace

std::shared_ptr<eng::Texture> MakeSprayTexture() {
    const float half = cSprayTextureSize / 2.0f;
    return Painted(cSprayTextureSize, [half](int x, int y) -> eng::Color {
        const float dx = (x + 0.5f - half) / half;
        const float dy = (y + 0.5f - half) / half;
        const float r = std::sqrt(dx * dx + dy * dy);
        // A soft disc broken by a ripple, so a crowd of them reads as droplets, not a fog.
        const float ripple = 0.75f + 0.25f * std::cos(9.0f * dx) * std::cos(7.0f * dy);
        const float alpha = std::clamp(1.0f - r, 0.0f, 1.0f) * ripple;
        return {0.95f, 0.98f, 1.0f, alpha * alpha};
    });
}

std::shared_ptr<eng::Texture> MakeWakeFadeAtlas() {
    constexpr int cell = BoardWakeQuad::TEXTURE_SIZE;
    constexpr int size = BoardWakeQuad::ATLAS_SIZE;
    constexpr int perRow = size / cell;
    return Painted(size, [](int x, int y) -> eng::Color {
        const int row = (size - 1 - y) / cell;  // rows counted from the top
        const int level = (row % (perRow / 2)) * perRow + x / cell;
        const bool ends = row < perRow / 2;
        // Foam across the trail: densest at the centre line, frayed at the sides.
        const float v = (y % cell + 0.5f) / cell * 2.0f - 1.0f;
        float alpha = 1.0f - v * v;
        if (ends) alpha *= (x % cell + 0.5f) / cell;  // an end fades toward its tip
        alpha *= 1.0f - static_cast<float>(level) / BoardWakeQuad::cMaxFadeLevels;
        return {1.0f, 1.0f, 1.0f, std::clamp(alpha, 0.0f, 1.0f) * 0.7f};
    });
}

std::shared_ptr<eng::Texture> MakeWakeLineAtlas() {
    constexpr int cell = BoardWakeLineQuad::TEXTURE_SIZE;
    constexpr int size = BoardWakeLineQuad::ATLAS_SIZE;
    constexpr int perRow = size / cell;
    return Painted(size, [](int x, int y) -> eng::Color {
        // Cells run along rows from the bottom, as the patch's texture coordinates read them.
        const int index = (y / cell) * perRow + x / cell;
        const float fresh = static_cast<float>(index) / (BoardWakeLineQuad::NUM_TEXTURES - 1);
        const float dx = (x % cell + 0.5f) / cell * 2.0f - 1.0f;
        const float dy = (y % cell + 0.5f) / cell * 2.0f - 1.0f;
        const float r = std::sqrt(dx * dx + dy * dy);
        const float ring = std::clamp(1.0f - std::fabs(r - 0.6f) * 4.0f, 0.0f, 1.0f);
        return {1.0f, 1.0f, 1.0f, ring * fresh * 0.8f};
    });
}

namespace {
// A flat square of 1 m on the x-z plane, four vertices, facing up.
std::shared_ptr<eng::Mesh> FlatQuad() {
    auto mesh = std::make_shared<eng::Mesh>();
    mesh->SetVertices({{0.5f, 0.0f, 0.5f}, {-0.5f, 0.0f, -0.5f}, {0.5f, 0.0f, -0.5f}, {-0.5f, 0.0f, 0.5f}});
    mesh->SetUVs({{1.0f, 1.0f}, {0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}});
    mesh->SetTriangles({0, 2, 1, 0, 1, 3});
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}

eng::GameObject* TexturedQuad(eng::Scene& scene, eng::Transform* parent, const char* name,
                              const std::shared_ptr<eng::Texture>& atlas) {
    eng::GameObject* object = scene.CreateObject(name, parent);
    object->AddComponent<eng::MeshFilter>()->SetSharedMesh(FlatQuad());
    auto material = eng::Material::Create("QVA Shaders/QVATransparentTexture");
    material->SetTexture("_Texture", atlas);
    object->AddComponent<eng::MeshRenderer>()->SetSharedMaterial(std::move(material));
    return object;
}

// An atlas made with the first quad of its pool (the menus never show a wake: 1.3 MB they need not
// hold), then shared by every quad of it.
struct LazyAtlas {
    std::shared_ptr<eng::Texture> (*make)();
    std::shared_ptr<eng::Texture> texture;
    const std::shared_ptr<eng::Texture>& Get() {
        if (!texture) texture = make();
        return texture;
    }
};
}  // namespace

void RegisterEffectsTemplates() {
    auto fadeAtlas = std::make_shared<LazyAtlas>(LazyAtlas{MakeWakeFadeAtlas, nullptr});
    auto lineAtlas = std::make_shared<LazyAtlas>(LazyAtlas{MakeWakeLineAtlas, nullptr});
    eng::Templates::Register(cBoardWakeQuadTemplate, [fadeAtlas](eng::Scene& scene, eng::Transform* parent) {
        eng::GameObject* object = TexturedQuad(scene, parent, "BoardWakeQuad", fadeAtlas->Get());
        object->AddComponent<BoardWakeQuad>();
        return object;
    });
    eng::Templates::Register(
        cBoardWakeLineQuadTemplate, [lineAtlas](eng::Scene& scene, eng::Transform* parent) {
            eng::GameObject* object = TexturedQuad(scene, parent, "BoardWakeLineQuad", lineAtlas->Get());
            object->AddComponent<BoardWakeLineQuad>();
            return object;
        });
    eng::Templates::Register(cBoardWakeLineTemplate, [](eng::Scene& scene, eng::Transform* parent) {
        eng::GameObject* object = scene.CreateObject("BoardWakeLine", parent);
        object->AddComponent<BoardWakeLine>()->pWakeQuadPrefab = cBoardWakeLineQuadTemplate;
        return object;
    });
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
