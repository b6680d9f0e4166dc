#pragma once
// The nodes of a thumb bar model that the thumb bar drives, and the stand-in model of our own that it
// shows until the kites' bar models come: one function builds it, so a loaded model can take its place.
#include <vector>

#include "engine/math/Vector3.h"

namespace eng {
class GameObject;
class Scene;
class Transform;
}  // namespace eng

struct ThumbBarModel {
    eng::GameObject* root = nullptr;
    eng::Transform* barLeftLine = nullptr;     // at the handle's left end, the line running up from it
    eng::Transform* barRightLine = nullptr;    // at the right end
    eng::Transform* handlebarRoot = nullptr;   // the handle's pivot, drawing its left half
    eng::Transform* handlebarRight = nullptr;  // the handle's right half
    eng::Transform* uiBoundaryBL = nullptr;    // the bar's bottom-left and top-right bounds
    eng::Transform* uiBoundaryTR = nullptr;
    float uiScale = 1.0f;           // local scale under the thumb bar's node
    eng::Vector3 uiPositionOffset;  // local position under it
};

// A handle across with a line up from each end, all under `parent`.
ThumbBarModel BuildThumbBarModel(eng::Scene& scene, eng::Transform* parent);
