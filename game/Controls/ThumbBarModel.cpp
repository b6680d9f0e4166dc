/*
 * Gives the thumb bar a set of nodes to drive, whichever model they come from. The template at the
 * given path is instantiated and checked for its parts; if one is lacking, the copy is destroyed
 * and a plain bar is built from boxes with the same nodes. The result holds bare pointers into the
 * scene, which are good only while the root object lives.
 */
#include "game/Controls/ThumbBarModel.h"

#include <memory>
#include <utility>

#include "engine/core/Log.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "game/Types/BarTransforms.h"

namespace {
constexpr float cHalfHandle = 0.8f;    // world units from the pivot to each end
constexpr float cHandleThick = 0.16f;  // the handle's girth
constexpr float cLineLength = 2.2f;    // up from each end
constexpr float cLineThick = 0.05f;

// A box whose vertices are moved by `offset`, so its node can sit at one end of it.
std::shared_ptr<eng::Mesh> OffsetBox(eng::Vector3 size, eng::Vector3 offset) {
    std::shared_ptr<eng::Mesh> mesh = eng::MeshBuilder::Box(size);
    std::vector<eng::Vector3> v = mesh->Vertices();
    for (eng::Vector3& p : v) p = p + offset;
    mesh->SetVertices(std::move(v));
    return mesh;
}

eng::Transform* Node(eng::Scene& scene, const char* name, eng::Transform* parent, eng::Vector3 at,
                     std::shared_ptr<eng::Mesh> mesh) {
    eng::GameObject* obj = scene.CreateObject(name, parent);
    obj->GetTransform().SetLocalPosition(at);
    if (mesh) {
        obj->AddComponent<eng::MeshFilter>()->SetSharedMesh(std::move(mesh));
        obj->AddComponent<eng::MeshRenderer>();
    }
    return &obj->GetTransform();
}

// A handle across with a line up from each end.
ThumbBarModel StandInModel(eng::Scene& scene, eng::Transform* parent) {
    ThumbBarModel m;
    m.root = scene.CreateObject("ThumbBar Model", parent);
    eng::Transform* root = &m.root->GetTransform();
    const eng::Vector3 halfHandle{cHalfHandle, cHandleThick, cHandleThick};
    // The pivot draws the left half; the right half is its child, so both turn with the handle.
    m.handlebarRoot =
        Node(scene, "handlebarRoot", root, {}, OffsetBox(halfHandle, {-cHalfHandle * 0.5f, 0, 0}));
    // Shifted by +0.4, this half covers 0 to 0.8 and meets the left half, which covers -0.8 to 0,
    // at the pivot.
    m.handlebarRight =
        Node(scene, "handlebarRight", m.handlebarRoot, {}, OffsetBox(halfHandle, {cHalfHandle * 0.5f, 0, 0}));
    const eng::Vector3 line{cLineThick, cLineLength, cLineThick};
    const eng::Vector3 up{0.0f, cLineLength * 0.5f, 0.0f};
    m.barLeftLine = Node(scene, "barLeftLine", root, {-cHalfHandle, 0, 0}, OffsetBox(line, up));
    m.barRightLine = Node(scene, "barRightLine", root, {cHalfHandle, 0, 0}, OffsetBox(line, up));
    // The bounds have no mesh and serve only for measuring: x from -1.0 to 1.0, y from -0.3 to
    // 2.2. The upper one ends level with the lines, because the controller takes its height above
    // the handle as the thumb's full reach.
    m.uiBoundaryBL = Node(scene, "uiBoundaryBL", root, {-cHalfHandle - 0.2f, -0.3f, 0}, nullptr);
    m.uiBoundaryTR = Node(scene, "uiBoundaryTR", root, {cHalfHandle + 0.2f, cLineLength, 0}, nullptr);
    return m;
}

eng::Transform* Of(const eng::Ref<eng::GameObject>& obj) {
    return obj ? &obj.Get()->GetTransform() : nullptr;
}
}  // namespace

ThumbBarModel BuildThumbBarModel(eng::Scene& scene, eng::Transform* parent, const std::string& modelPath) {
    eng::GameObject* model = modelPath.empty() ? nullptr : eng::Templates::Instantiate(scene, modelPath);
    BarTransforms* parts = model ? model->GetComponentInChildren<BarTransforms>(true) : nullptr;
    const bool whole = parts && parts->leftLine && parts->rightLine && parts->handlebarRoot &&
                       parts->handlebarRight && parts->boundsBottomLeft && parts->boundsTopRight;
    if (!whole) {
        eng::log::Error("controls", "Thumb bar model missing or incomplete: plain bar shown");
        if (model) scene.DestroyImmediate(model);
        return StandInModel(scene, parent);
    }
    // Joined to the parent only once it has passed the check; false keeps its local values rather
    // than its place in the world.
    model->GetTransform().SetParent(parent, false);
    // Destroyed before the model is handed over, so the controller's later walks for materials and
    // layers do not meet these parts.
    for (const eng::Ref<eng::GameObject>& ig : parts->igTransforms)
        if (ig) scene.DestroyImmediate(ig.Get());
    ThumbBarModel m;
    m.root = model;
    m.barLeftLine = Of(parts->leftLine);
    m.barRightLine = Of(parts->rightLine);
    m.handlebarRoot = Of(parts->handlebarRoot);
    m.handlebarRight = Of(parts->handlebarRight);
    m.uiBoundaryBL = Of(parts->boundsBottomLeft);
    m.uiBoundaryTR = Of(parts->boundsTopRight);
    m.uiScale = parts->uiScale;
    m.uiPositionOffset = parts->uiPositionOffset;
    return m;
}
