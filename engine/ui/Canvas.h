#pragma once
// A screen-space canvas: the root of an interface tree, drawn over the 3D cameras. Its rectangle
// covers the screen in canvas units (screen pixels divided by the scale factor of the CanvasScaler
// on the same object, or 1 without one), and its Transform puts canvas units on screen pixels.
// Root canvases draw in ascending sorting order, later-created ones over earlier ones on a tie. A
// canvas inside another canvas is an ordinary rectangle of its parent's tree.
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/ui/UIBehaviour.h"

namespace eng {

class UISystem;

class Canvas final : public UIBehaviour {
public:
    Canvas();
    ~Canvas() override;
    UIKind Kind() const override { return UIKind::Canvas; }

    int SortingOrder() const { return mSortingOrder; }
    void SetSortingOrder(int order) { mSortingOrder = order; }
    // No canvas above it in the hierarchy.
    bool IsRootCanvas() const;
    // Screen pixels per canvas unit.
    float ScaleFactor() const;
    // The screen in pixels, as the interface system of this canvas's scene reports it.
    Vector2 ScreenSize() const;
    // The canvas rectangle in canvas units.
    Vector2 Size() const;
    // Creation order, for stable drawing order between canvases of one sorting order.
    unsigned long long Serial() const { return mSerial; }

    // Enabled canvases of every scene, in the order they were enabled.
    static const std::vector<Canvas*>& Enabled();
    // Writes a root canvas's rectangle and Transform from the screen and scale. Changes of screen
    // size and scaler settings call it; so does every query of the rectangle.
    void DriveRoot() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Unregister();
    // The interface system of this canvas's scene, looked up again only when systems come or go.
    const UISystem* System() const;

    int mSortingOrder = 0;
    unsigned long long mSerial;
    mutable const UISystem* mSystem = nullptr;
    mutable unsigned long long mSystemGeneration = 0;  // UISystem::Generation() of mSystem; 0 for none
};

}  // namespace eng
