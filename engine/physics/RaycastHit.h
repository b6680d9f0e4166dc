#pragma once
// What a ray cast found.
#include "engine/math/Vector3.h"

namespace eng {

class Collider;

struct RaycastHit {
    Vector3 point;                 // world metres
    Vector3 normal;                // unit surface normal at the point, facing the ray
    float distance = 0.0f;         // metres from the ray's origin
    Collider* collider = nullptr;  // the collider hit; valid until it is destroyed
};

}  // namespace eng
