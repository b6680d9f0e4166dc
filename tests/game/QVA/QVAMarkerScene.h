#pragma once
// A null renderer with a main camera at the origin looking down +z (90 degrees vertical field of view,
// so at depth z the view spans y = ±z), a physics world for target colliders, and builders of marker
// pointers with a fading pivot.
#include <memory>

#include "QVAFrames.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "game/QVA/QVA3dObjectFade.h"

class QVAMarkerScene : public QVAFrames {
protected:
    QVAMarkerScene() {
        eng::GameObject* cam = Make("MainCamera");
        cam->SetTag("MainCamera");
        camera = cam->AddComponent<eng::Camera>();
        camera->SetFieldOfView(90.0f);
        camera->SetNearClipPlane(1.0f);
        camera->SetFarClipPlane(1000.0f);
    }
    ~QVAMarkerScene() override { scene.DestroyAll(); }

    void SetScreen(int width, int height) { renderer->SetScreenSize(width, height); }

    // A target with a 1 m box collider.
    eng::Transform* Target(eng::Vector3 position) {
        eng::GameObject* t = Make("Target");
        t->GetTransform().SetPosition(position);
        t->AddComponent<eng::BoxCollider>();
        return &t->GetTransform();
    }
    eng::Transform* Point(const char* name, eng::Vector3 position) {
        eng::GameObject* o = Make(name);
        o->GetTransform().SetPosition(position);
        return &o->GetTransform();
    }
    // A drawn mesh with the marker shader's own material.
    eng::MeshRenderer* AddMesh(eng::GameObject* obj) {
        obj->AddComponent<eng::MeshFilter>()->SetSharedMesh(eng::MeshBuilder::Box());
        auto* r = obj->AddComponent<eng::MeshRenderer>();
        r->SetSharedMaterial(eng::Material::Create("QVA Shaders/QVATransparentTexture"));
        return r;
    }
    // A fading pivot under `parent` carrying one mesh.
    QVA3dObjectFade* MakePivot(eng::Transform* parent) {
        eng::GameObject* pivot = Make("Pivot", parent);
        pivotRenderer = AddMesh(pivot);
        return pivot->AddComponent<QVA3dObjectFade>();
    }
    float PivotOpacity() const {
        return pivotRenderer->GetMaterial()->GetFloat(QVA3dObjectFade::cOpacityProperty);
    }

    std::unique_ptr<eng::Renderer> renderer = eng::Renderer::CreateNull(800, 600);
    eng::PhysicsWorld physics;
    eng::Camera* camera = nullptr;
    eng::MeshRenderer* pivotRenderer = nullptr;
};

inline void ExpectNear(eng::Vector3 actual, eng::Vector3 expected, float tolerance, const char* what = "") {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}
