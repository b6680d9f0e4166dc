#include "game/KiteSurf/Kite/KiteTemplates.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "game/KiteSurf/Kite/KiteCollider.h"

namespace {

// A kite model at the 9 m^2 size (the loader scales it for the wind): a dynamic body that sleeps
// until the kite is dropped, a canopy collider that reports contacts, and the right wing-tip node.
eng::GameObject* BuildKiteModel(eng::Scene& scene, eng::Transform* parent, float spanMetres, float chordMetres,
                                float massKg) {
    eng::GameObject* root = scene.CreateObject("Kite", parent);
    auto* body = root->AddComponent<eng::Rigidbody>();
    body->SetMass(massKg);
    body->SetUseGravity(false);
    body->SetDrag(0.5f);  // 1/s: a dropped canopy drifts down and settles on the water

    eng::GameObject* canopy = scene.CreateObject("Canopy", &root->GetTransform());
    auto* box = canopy->AddComponent<eng::BoxCollider>();
    box->SetSize({spanMetres, 0.6f, chordMetres});
    canopy->AddComponent<KiteCollider>();

    eng::GameObject* right = scene.CreateObject("RightNode", &root->GetTransform());
    right->GetTransform().SetLocalPosition({spanMetres / 2.0f, 0.0f, 0.0f});
    return root;
}

}  // namespace

void RegisterKiteTemplates() {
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
