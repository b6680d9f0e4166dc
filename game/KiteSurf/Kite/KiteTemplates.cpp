#include "game/KiteSurf/Kite/KiteTemplates.h"

#include <cmath>
#include <memory>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "game/KiteSurf/Kite/KiteCollider.h"
#include "game/KiteSurf/Kite/KiteManager.h"
#include "game/QVA/QVA3dObjectFade.h"
#include "game/QVA/QVAOffscreenMarker3D.h"
#include "game/Shared/EquipmentLoader.h"
#include "game/Shared/PhysicsLayers.h"

namespace {

constexpr int cCanopySegments = 12;    // along the span
constexpr float cArcDegrees = 110.0f;  // of the canopy's arc, tip to tip: the tips bend toward the rider
// The kite's region of the 512 x 512 shared equipment atlas, in pixels: x 256-511 from y 128 up.
constexpr float cAtlasPixels = 512.0f;
constexpr float cKiteRegionX = 256.0f, cKiteRegionY = 128.0f;
constexpr float cKiteRegionWidth = 256.0f, cKiteRegionHeight = 384.0f;

void AddMesh(eng::GameObject& object, std::shared_ptr<eng::Mesh> mesh) {
    object.AddComponent<eng::MeshFilter>()->SetSharedMesh(std::move(mesh));
    object.AddComponent<eng::MeshRenderer>();
}

// The canopy: a strip of the chord swept along an arc across the span, both faces drawn.
std::shared_ptr<eng::Mesh> CanopyMesh(float spanMetres, float chordMetres) {
    const float arc = cArcDegrees * 3.14159265f / 180.0f;
    const float radius = spanMetres / (2.0f * std::sin(arc / 2.0f));
    std::vector<eng::Vector3> path;
    for (int i = 0; i <= cCanopySegments; ++i) {
        const float a = -arc / 2.0f + arc * static_cast<float>(i) / cCanopySegments;
        path.push_back({radius * std::sin(a), radius * (std::cos(a) - 1.0f), 0.0f});
    }
    const std::vector<eng::Vector2> profile = {{-chordMetres / 2.0f, 0.0f}, {chordMetres / 2.0f, 0.0f}};
    std::shared_ptr<eng::Mesh> mesh =
        eng::MeshBuilder::SweptStrip(path, profile, eng::Vector3::Up(), {}, true);
    // The strip's 0..1 UVs (chord, span) squeezed into the kite's region of the atlas.
    std::vector<eng::Vector2> uvs = mesh->UVs();
    for (eng::Vector2& uv : uvs)
        uv = {(cKiteRegionX + uv.x * cKiteRegionWidth) / cAtlasPixels,
              (cKiteRegionY + uv.y * cKiteRegionHeight) / cAtlasPixels};
    mesh->SetUVs(std::move(uvs));
    return mesh;
}

// A kite model at the 9 m^2 size (the loader scales it for the wind): a dynamic body that sleeps
// until the kite is dropped, a canopy collider that reports contacts, the right wing-tip node, the
// shadow-only mesh and the canopy mesh (in that order, so the shared material finds the canopy).
eng::GameObject* BuildKiteModel(eng::Scene& scene, eng::Transform* parent, float spanMetres,
                                float chordMetres, float massKg) {
    eng::GameObject* root = scene.CreateObject("Kite", parent);
    eng::GameObject* shadow = scene.CreateObject("shadowDummy", &root->GetTransform());
    AddMesh(*shadow, eng::MeshBuilder::Plane(spanMetres, chordMetres, 1, 1));
    eng::GameObject* canopyMesh = scene.CreateObject("CanopyMesh", &root->GetTransform());
    AddMesh(*canopyMesh, CanopyMesh(spanMetres, chordMetres));
    auto* body = root->AddComponent<eng::Rigidbody>();
    body->SetMass(massKg);
    body->SetUseGravity(false);
    body->SetDrag(0.5f);  // 1/s: a dropped canopy drifts down and settles on the water

    eng::GameObject* canopy = scene.CreateObject("Canopy", &root->GetTransform());
    canopy->SetLayer(PhysicsLayers::Kite);
    auto* box = canopy->AddComponent<eng::BoxCollider>();
    box->SetSize({spanMetres, 0.6f, chordMetres});
    canopy->AddComponent<KiteCollider>();

    eng::GameObject* right = scene.CreateObject("RightNode", &root->GetTransform());
    right->GetTransform().SetLocalPosition({spanMetres / 2.0f, 0.0f, 0.0f});
    return root;
}

constexpr float cMarkerHeight = 0.8f;  // m over the rider's height, clear of the sea's waves

// A flat arrow lying in the x-z plane and pointing along +z, 2.4 m long, both faces drawn.
std::shared_ptr<eng::Mesh> ArrowMesh() {
    const std::vector<eng::Vector3> outline = {
        {-0.25f, 0.0f, -1.2f}, {0.25f, 0.0f, -1.2f}, {0.25f, 0.0f, 0.1f}, {0.7f, 0.0f, 0.1f},
        {0.0f, 0.0f, 1.2f},    {-0.7f, 0.0f, 0.1f},  {-0.25f, 0.0f, 0.1f}};
    // The shaft (0, 1, 2, 6) and the head (3, 4, 5), wound for the upper face, then reversed.
    std::vector<int> up = {0, 6, 2, 0, 2, 1, 5, 4, 3};
    std::vector<int> both = up;
    for (size_t i = 0; i < up.size(); i += 3) both.insert(both.end(), {up[i], up[i + 2], up[i + 1]});
    auto mesh = std::make_shared<eng::Mesh>();
    mesh->SetVertices(outline);
    mesh->SetNormals(std::vector<eng::Vector3>(outline.size(), eng::Vector3::Up()));
    mesh->SetColors(std::vector<eng::Color>(outline.size(), eng::Color::White()));
    mesh->SetTriangles(std::move(both));
    return mesh;
}

}  // namespace

void RegisterKiteTemplates() {
    eng::Templates::Register(cKiteRigPath, [](eng::Scene& scene, eng::Transform* parent) {
        eng::GameObject* rig = scene.CreateObject("KiteManager", parent);
        auto* kite = rig->AddComponent<KiteManager>();
        kite->pLinesRoot = scene.CreateObject("LinesRoot", &rig->GetTransform());
        kite->pKites = LoadKites();
        kite->pKiteSizeScalars = LoadKiteSizeScalars(cKiteSizeScalarsPath);
        return rig;
    });
    eng::Templates::Register(cKiteAreaMarkerTemplate, [](eng::Scene& scene, eng::Transform* parent) {
        eng::GameObject* root = scene.CreateObject("KiteAreaMarker", parent);
        auto* marker = root->AddComponent<QVAOffscreenMarker3D>();
        // Placed where the line from the rider to the area's centre leaves the view, at the rider's
        // height, bobbing along the line so it reads as pointing.
        marker->pUseCameraFrustrum = true;
        marker->pClampY = true;
        marker->pAnimatePointer = true;
        marker->pAnimDistance = 1.0f;  // m: a larger bob would push the pointer off the screen's edge
        eng::GameObject* pivot = scene.CreateObject("Pivot", &root->GetTransform());
        pivot->GetTransform().SetLocalPosition({0.0f, cMarkerHeight, 0.0f});
        eng::GameObject* arrow = scene.CreateObject("Arrow", &pivot->GetTransform());
        arrow->AddComponent<eng::MeshFilter>()->SetSharedMesh(ArrowMesh());
        auto material = eng::Material::Create("QVA Shaders/QVATransparentTexture");
        material->SetColor("_Color", {1.0f, 0.35f, 0.2f, 1.0f});
        auto* renderer = arrow->AddComponent<eng::MeshRenderer>();
        renderer->SetSharedMaterial(std::move(material));
        marker->pRenderer = renderer;
        // Added after the arrow so its creation-time reset finds the renderer and hides it.
        auto* fade = pivot->AddComponent<QVA3dObjectFade>();
        fade->pMaxOpacity = 0.9f;  // the sea behind is busy: a faint arrow is lost in it
        fade->pFadeTime = 0.5f;    // s
        marker->pPivot = fade;
        return root;
    });
    // Spans and chords of the canopies (m) and their masses (kg).
    eng::Templates::Register(cTrainerKiteModelPath, [](eng::Scene& scene, eng::Transform* parent) {
        return BuildKiteModel(scene, parent, 5.0f, 1.6f, 1.5f);
    });
    eng::Templates::Register(cBowKiteModelPath, [](eng::Scene& scene, eng::Transform* parent) {
        return BuildKiteModel(scene, parent, 7.5f, 2.2f, 2.8f);
    });
    eng::Templates::Register(cCKiteModelPath, [](eng::Scene& scene, eng::Transform* parent) {
        return BuildKiteModel(scene, parent, 6.5f, 2.0f, 2.6f);
    });
}
