#pragma once
// The demonstration finger: a fading marker over the controls that follows a node seen by the thumb
// bar's camera or an interface element, trailed by four shrinking copies where it was 1, 8, 15 and
// 22 placements ago.
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Object.h"
#include "game/QVA/QVACanvasGroup.h"

namespace eng {
class Camera;
class GameObject;
class RectTransform;
class Transform;
}  // namespace eng

class ControlBarTouch : public QVACanvasGroup {
public:
    static constexpr int cNumTracers = 4;
    static constexpr int cNumPositions = 30;
    static constexpr int cTracerSpacing = cNumPositions / cNumTracers;          // placements: 7
    static constexpr int cNumPositionsRequired = cNumTracers * cTracerSpacing;  // 28
    static constexpr const char* cBarCameraName = "TouchBarCamera";

    std::string pTracerPrefab;  // template of one trail image

    // Makes the trail, largest image first (scales 0.8, 0.6, 0.4, 0.2).
    void Initialise();
    void Cleanup();
    // Pins the marker over the node as the bar camera sees it, then moves the trail. Without the
    // camera the marker stays put and the trail still records.
    void UpdatePosition3D(const eng::Transform& node);
    void UpdatePosition2D(const eng::RectTransform& target);
    // As the updates, with the trail collapsed onto the marker first.
    void ResetBarTouch3D(const eng::Transform& node);
    void ResetBarTouch2D(const eng::RectTransform& target);

    const std::vector<eng::Ref<eng::GameObject>>& Tracers() const { return mTracers; }

protected:
    void OnCreate() override;

private:
    eng::RectTransform* rectTransform();
    void UpdateTracers();

    eng::Ref<eng::Camera> mControlBarCamera;
    std::vector<eng::Ref<eng::GameObject>> mTracers;  // largest first
    std::vector<eng::Vector3> mTouchPositions;        // world positions, newest first
};
