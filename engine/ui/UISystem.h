#pragma once
// The interface service of one scene: the screen size the canvases lay out for, the ray cast of
// interface elements, the event system, and the draw list of the frame. Attach it to the loop:
// pointers are routed in the Interface phase and the draw list is built early in the Render phase
// (hook order cRenderHookOrder), before the renderer draws it over the 3D cameras. It also holds the
// screen boxes of what the world shows that the interface must not hide, for elements to give way to.
#include <array>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/math/Geometry.h"
#include "engine/math/Vector2.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEvents.h"

namespace eng {

class Canvas;
class GameObject;
class Graphic;
class Loop;
struct UIMesh;
class RectTransform;
class Scene;

class UISystem {
public:
    static constexpr int cRenderHookOrder = -100;          // before renderer hooks at the default order 0
    static constexpr int cHarnessPointerId = -100;         // the test harness's own finger
    static constexpr float cDefaultScreenWidth = 1280.0f;  // px, until the host reports the screen
    static constexpr float cDefaultScreenHeight = 720.0f;  // px

    explicit UISystem(Scene& scene);
    ~UISystem();
    UISystem(const UISystem&) = delete;
    UISystem& operator=(const UISystem&) = delete;

    // The newest living system serving `scene`, or null.
    static UISystem* ForScene(const Scene& scene);
    // Changes whenever a system is made or goes, so a ForScene answer can be kept until then.
    static unsigned long long Generation();
    Scene& GetScene() const { return *mScene; }

    Vector2 ScreenSize() const { return mScreen; }
    void SetScreenSize(Vector2 pixels);

    void Attach(Loop& loop);
    void Detach();
    // Called in the Interface phase to fetch the frame's pointer samples (the input devices' touches).
    void SetPointerSource(std::function<void(std::vector<PointerSample>&)> source) {
        mSource = std::move(source);
    }
    // A sample for the next ProcessPointers, after the source's samples.
    void QueuePointer(const PointerSample& sample) { mQueued.push_back(sample); }
    // The Interface phase: lays out, then routes the source's and the queued samples.
    void ProcessPointers();

    // Brings every rectangle under the root canvases up to date with its anchors and the screen.
    void UpdateLayout();
    // Root canvases of this scene, back to front.
    std::vector<Canvas*> RootCanvases() const;
    // Every element under a screen point that takes hits, front first.
    void RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& out);
    std::vector<RaycastResult> RaycastAll(Vector2 screenPoint);
    // Screen-space triangles of every visible graphic, back to front.
    void BuildDrawList(DrawList2D& out);
    // A graphic as the frame draws it: its rectangle in screen pixels (cut by the masks over it),
    // its opacity with the canvas groups' folded in, and whether the groups let it take presses.
    struct DrawnGraphic {
        const GameObject* object = nullptr;
        const Graphic* graphic = nullptr;
        Rect screen;
        float alpha = 1.0f;
        bool interactable = true;
    };
    // Every graphic drawn with some opacity, back to front: what a player reading the screen sees.
    void DrawnGraphics(std::vector<DrawnGraphic>& out);
    // What the Render hook built this frame.
    const DrawList2D& FrameDrawList() const { return mFrameDrawList; }

    // Screen boxes (pixels, y up) of things in the world the player must keep in sight, given each
    // frame they are drawn (the first cMaxSightBoxes are kept). Read back the frame they are given
    // and the next, whichever of the two runs its late calls first; after that, or once the screen
    // has changed size, they read as none, so whatever gave way comes back once they stop coming.
    static constexpr size_t cMaxSightBoxes = 4;
    void SetSightBoxes(std::span<const Rect> boxes);
    std::span<const Rect> SightBoxes() const;

    EventSystem& Events() { return mEvents; }

    // Test harness. The first active element of that object name under a root canvas (draw order).
    RectTransform* FindElement(const std::string& name);
    // The centre of an element's rectangle in screen pixels; false when there is no such element.
    bool ElementScreenCentre(const std::string& name, Vector2& centre);
    // Taps the centre of the named element through the event system, at once. Refuses (false, with a
    // log line) when the element is missing or something else takes the hit there.
    bool PressElement(const std::string& name);
    // A tap (down and up) at a screen point, at once.
    void TapScreenPoint(Vector2 screenPoint);

private:
    // Fills `out` with the root canvases, back to front; when `walked`, only those the layout, ray
    // casts and draw list walk.
    void CollectRootCanvases(std::vector<Canvas*>& out, bool walked = false) const;

    Scene* mScene;
    Vector2 mScreen{cDefaultScreenWidth, cDefaultScreenHeight};
    EventSystem mEvents;
    Loop* mLoop = nullptr;
    int mInterfaceHook = 0;
    int mRenderHook = 0;
    std::function<void(std::vector<PointerSample>&)> mSource;
    std::vector<PointerSample> mQueued;
    std::vector<PointerSample> mSamples;
    std::vector<PointerSample> mRouting;  // the samples being routed (handlers may queue more)
    // Root canvases for the layout, the ray casts and the draw list, kept from frame to frame.
    std::vector<Canvas*> mLayoutRoots;
    std::vector<Canvas*> mRaycastRoots;
    std::vector<Canvas*> mDrawRoots;
    DrawList2D mFrameDrawList;
    std::unique_ptr<UIMesh> mMesh;  // one graphic's triangles, reused while building
    std::array<Rect, cMaxSightBoxes> mSightBoxes{};
    size_t mSightCount = 0;
    long long mSightFrame = -2;  // the frame count they were given at
};

}  // namespace eng
