/*
 * Places a marker on a target and lays trail images along the places it has been. Initialise
 * builds the trail; each position update moves the marker first and then runs UpdateTracers, which
 * records one position a call. The trail therefore counts calls, not time or distance. The tracers
 * belong to this object until Cleanup destroys them.
 */
#include "game/Controls/ControlBarTouch.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "engine/ui/RectTransform.h"

void ControlBarTouch::OnCreate() {
    QVACanvasGroup::OnCreate();
    // Room for the whole trail up front, so following the finger each frame allocates nothing.
    mTouchPositions.reserve(cNumPositionsRequired + 1);
    mTracers.reserve(cNumTracers);
}

eng::RectTransform* ControlBarTouch::rectTransform() {
    return eng::RectTransform::Of(GetGameObject());
}

void ControlBarTouch::Initialise() {
    // Clearing first keeps a second Initialise from doubling the trail.
    Cleanup();
    eng::Transform& marker = GetTransform();
    for (int i = 0; i < cNumTracers; ++i) {
        eng::GameObject* tracer =
            eng::Templates::Instantiate(GetGameObject().GetScene(), pTracerPrefab, &marker);
        if (tracer == nullptr) {
            eng::log::Error("controls", "Demonstration finger has no tracer template");
            return;
        }
        tracer->GetTransform().SetLocalPosition(eng::Vector3::Zero());
        // i = 0 gives 1 - 4/5 = 0.2 and i = 3 gives 0.8; inserting at the front then leaves the
        // largest at index 0, which follows the marker most closely.
        const float scale = 1.0f - static_cast<float>(cNumTracers - i) / static_cast<float>(cNumTracers + 1);
        tracer->GetTransform().SetLocalScale({scale, scale, scale});
        mTracers.insert(mTracers.begin(), tracer);
    }
}

void ControlBarTouch::Cleanup() {
    eng::Scene& scene = GetGameObject().GetScene();
    for (const eng::Ref<eng::GameObject>& tracer : mTracers)
        if (eng::GameObject* t = tracer.Get()) scene.Destroy(t);
    mTracers.clear();
    mTouchPositions.clear();
}

void ControlBarTouch::UpdatePosition3D(const eng::Transform& node) {
    // Searched by name only while the reference is empty; a camera that isn't found is looked for
    // again on the next call.
    if (!mControlBarCamera) {
        if (eng::GameObject* cameraObj = GetGameObject().GetScene().Find(cBarCameraName))
            mControlBarCamera = cameraObj->GetComponent<eng::Camera>();
    }
    if (const eng::Camera* camera = mControlBarCamera.Get()) {
        if (eng::RectTransform* rect = rectTransform())
            rect->SetAnchoredPosition(WorldToCanvasPosition(*camera, node.Position()));
    }
    UpdateTracers();
}

void ControlBarTouch::UpdatePosition2D(const eng::RectTransform& target) {
    if (eng::RectTransform* rect = rectTransform()) rect->SetPosition(target.Position());
    UpdateTracers();
}

void ControlBarTouch::ResetBarTouch3D(const eng::Transform& node) {
    mTouchPositions.clear();
    UpdatePosition3D(node);
}

void ControlBarTouch::ResetBarTouch2D(const eng::RectTransform& target) {
    mTouchPositions.clear();
    UpdatePosition2D(target);
}

void ControlBarTouch::UpdateTracers() {
    const eng::Vector3 here = GetTransform().Position();
    const int recorded = static_cast<int>(mTouchPositions.size());
    for (int k = 0; k < static_cast<int>(mTracers.size()); ++k) {
        eng::GameObject* tracer = mTracers[static_cast<size_t>(k)].Get();
        if (tracer == nullptr) continue;
        // Tracer k reads entry 7k: 0, 7, 14 or 21. The current place isn't in the list yet, so
        // entry 0 is the previous placement. Until the history reaches that far, the tracer sits
        // on the marker.
        const int at = k * cTracerSpacing;
        tracer->GetTransform().SetPosition(at < recorded ? mTouchPositions[static_cast<size_t>(at)] : here);
    }
    // Trimming to 28 before the insert keeps the list at 29 at most, the room reserved in
    // OnCreate.
    if (recorded > cNumPositionsRequired)
        mTouchPositions.erase(mTouchPositions.begin() + cNumPositionsRequired);
    mTouchPositions.insert(mTouchPositions.begin(), here);
}
