/*
 * Builds two thin cylinders once at start and, late in each frame, lays them between the harness
 * and the kite's wing tips. The right end is read from the model's RightNode and the left one is
 * mirrored from it. A frame without a model, harness or lines leaves the cylinders as they were.
 */
#include "game/KiteSurf/Kite/KiteLines.h"

#include "engine/math/Quaternion.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/KiteSurf/Kite/KiteManager.h"

namespace {
constexpr float cLineRadius = 0.03f;    // m: drawn thicker than real lines so they read from the camera
constexpr float cHarnessHeight = 0.9f;  // m above the rider's object: the bar at the waist

eng::GameObject* Line(eng::Scene& scene, const char* name, eng::Transform* parent) {
    eng::GameObject* line = scene.CreateObject(name, parent);
    line->AddComponent<eng::MeshFilter>()->SetSharedMesh(eng::MeshBuilder::Cylinder(cLineRadius, 1.0f, 6));
    auto material = eng::Material::Create("QVA Shaders/QVADiffuse");
    material->SetColor("_Color", {0.9f, 0.9f, 0.85f, 1.0f});
    line->AddComponent<eng::MeshRenderer>()->SetSharedMaterial(std::move(material));
    return line;
}

// The cylinder is 1 m long, so its y scale is the wanted length: ends 20 m apart give a scale of
// 20, centred on their midpoint.
void Stretch(eng::Transform& line, eng::Vector3 from, eng::Vector3 to) {
    const eng::Vector3 d = to - from;
    const float length = d.Magnitude();
    // Negated so that a NaN length returns too; a near-zero one gives no direction to turn to.
    if (!(length > 1e-3f)) return;
    line.SetPositionAndRotation((from + to) * 0.5f, eng::Quaternion::FromToRotation(eng::Vector3::Up(), d));
    line.SetLocalScale({1.0f, length, 1.0f});
}
}  // namespace

void KiteLines::OnStart() {
    eng::Scene& scene = GetGameObject().GetScene();
    mLeft = Line(scene, "LeftLine", &GetTransform());
    mRight = Line(scene, "RightLine", &GetTransform());
}

void KiteLines::OnLateFrame() {
    const KiteManager* kite = GetGameObject().GetComponent<KiteManager>();
    eng::GameObject* model = kite ? kite->KiteModel() : nullptr;
    if (!model || !pHarness || !mLeft || !mRight) return;
    const eng::Transform* right = model->GetTransform().Find("RightNode");
    const eng::Vector3 centre = model->GetTransform().Position();
    const eng::Vector3 tip = right ? right->Position() : centre;
    const eng::Vector3 from = pHarness->GetTransform().Position() + eng::Vector3::Up() * cHarnessHeight;
    Stretch(mRight->GetTransform(), from, tip);
    // Mirrors the right tip through the centre: centre x 0 and tip x 1.5 give -1.5. Without a
    // RightNode both lines end at the centre.
    Stretch(mLeft->GetTransform(), from, centre * 2.0f - tip);
}
