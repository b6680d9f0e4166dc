#pragma once

#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace eng {
class BoxCollider;
class GameObject;
class Material;
class Mesh;
class Scene;
class Transform;
}  // namespace eng

// The pieces every lesson's course is built from: painted shapes and tagged triggers.
namespace lesson_course {

// m: a course trigger's height, so the rider's trigger meets it sitting or standing.
inline constexpr float cContactHeight = 6.0f;

std::shared_ptr<eng::Material> Paint(eng::Color colour);

eng::GameObject* Shape(eng::Scene& scene, const std::string& name, eng::Transform* parent,
                       std::shared_ptr<eng::Mesh> mesh, std::shared_ptr<eng::Material> material);

// A trigger the rider's trigger meets, tagged for the lesson to hear.
eng::BoxCollider* Contact(eng::GameObject& obj, const char* tag, eng::Vector3 size);

// A course's own line, rope or buoy: the kite touching one is no crash.
bool CoursePiece(const std::string& tag);

}  // namespace lesson_course
