#pragma once
// The nodes of a thumb bar model that the thumb bar drives, taken from the chosen kite's bar model
// (its thumb-bar parts), or from a plain stand-in when that model cannot be loaded.
#include <string>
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
    eng::Vector3 uiScale = eng::Vector3::One();  // local scale under the thumb bar's node
    eng::Vector3 uiPositionOffset;               // local position under it
};

// The bar model at `modelPath` under `parent`, without the parts only the rider's bar shows; a
// missing model, or one without bar parts, logs and gives a plain handle with a line up each end.
ThumbBarModel BuildThumbBarModel(eng::Scene& scene, eng::Transform* parent, const std::string& modelPath);
