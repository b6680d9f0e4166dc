/*
 * Builds a lesson's course from drawn shapes that carry no collider and from trigger boxes that
 * tag the object they are put on, and tells by tag which objects belong to the course.
 */
#include "game/Tutorials/LessonCourse.h"

#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/Shared/Constants.h"

namespace lesson_course {

std::shared_ptr<eng::Material> Paint(eng::Color colour) {
    auto material = eng::Material::Create("QVA Shaders/QVADiffuse");
    material->SetColor("_Color", colour);
    return material;
}

// Mesh and material are shared pointers, so several shapes can be given the same one.
eng::GameObject* Shape(eng::Scene& scene, const std::string& name, eng::Transform* parent,
                       std::shared_ptr<eng::Mesh> mesh, std::shared_ptr<eng::Material> material) {
    eng::GameObject* obj = scene.CreateObject(name, parent);
    obj->AddComponent<eng::MeshFilter>()->SetSharedMesh(std::move(mesh));
    obj->AddComponent<eng::MeshRenderer>()->SetSharedMaterial(std::move(material));
    return obj;
}

eng::BoxCollider* Contact(eng::GameObject& obj, const char* tag, eng::Vector3 size) {
    obj.SetTag(tag);
    auto* box = obj.AddComponent<eng::BoxCollider>();
    box->SetSize(size);
    // The centre is at 6 / 2 - 1 = 2, so a box cContactHeight tall reaches from 1 below the
    // object's origin to 5 above it; any other height in `size` still spreads evenly about 2.
    box->SetCenter({0.0f, cContactHeight / 2.0f - 1.0f, 0.0f});
    box->SetTrigger(true);
    return box;
}

bool CoursePiece(const std::string& tag) {
    return tag == Constants::TAG_TERRAIN_FINISH_LINE || tag == Constants::TAG_TERRAIN_TUTORIAL_COLLIDER ||
           tag == Constants::TAG_TERRAIN_BUOY;
}

}  // namespace lesson_course
