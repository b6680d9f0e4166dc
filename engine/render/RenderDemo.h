#pragma once
// A small scene that shows what the renderer does: a reflecting sea, lit meshes, a transparent
// mesh, a line, a particle plume and a 2D overlay. The render demo app, the windowed smoke test and the
// benchmark build it; its overlay sits at fixed pixels with fixed colours so a screenshot can be checked.
#include <memory>

#include "engine/math/Color.h"
#include "engine/math/Geometry.h"
#include "engine/render/DrawList2D.h"

namespace eng {

class Camera;
class GameObject;
class Scene;
class Texture;

struct RenderDemo {
    // Overlay, in screen pixels (y up from the bottom).
    static constexpr Rect cPanelRect{16, 16, 160, 48};
    static constexpr Color cPanelColor{0.9f, 0.3f, 0.1f, 1.0f};
    // An alpha-mask "glyph" over the panel: a plus sign, opaque in its middle third, clear in its corners.
    static constexpr Rect cGlyphRect{28, 24, 32, 32};
    static constexpr Color cGlyphColor{1.0f, 1.0f, 1.0f, 1.0f};
    // A quad cut in half by its clip rectangle: the left half shows, the right half does not.
    static constexpr Rect cClippedQuadRect{200, 16, 100, 48};
    static constexpr Rect cClipRect{200, 16, 50, 48};
    static constexpr Color cClipColor{0.1f, 0.8f, 0.2f, 1.0f};

    // Scene colours the checks compare against.
    static constexpr Color cLitBoxColor{0.25f, 0.75f, 0.3f, 1.0f};
    static constexpr Color cGlassColor{1.0f, 0.1f, 0.1f, 1.0f};
    static constexpr float cGlassOpacity = 0.5f;

    Camera* camera = nullptr;
    GameObject* sea = nullptr;
    GameObject* litBox = nullptr;
    GameObject* sphere = nullptr;
    GameObject* glass = nullptr;  // the transparent mesh
    GameObject* spray = nullptr;  // the particle plume above the sphere
    std::shared_ptr<Texture> glyph;

    // Fills `list` with the overlay (cleared first).
    void BuildOverlay(DrawList2D& list) const;
};

// Builds the scene into `scene` and sets the world look (sky, ambient, sun).
RenderDemo BuildRenderDemo(Scene& scene);

}  // namespace eng
