#pragma once
// Small builders the game's interface templates are made of: canvases laid out for a 1280 x 720
// reference screen (scaled by height), anchored rectangles, filled images, labels and buttons with
// their handlers. Names matter: tests press buttons by object name.
#include <functional>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/text/TextLayout.h"

namespace eng {
class Button;
class Image;
class Label;
class RectTransform;
class Scene;
class Transform;
}  // namespace eng

namespace uibuild {

inline constexpr float cReferenceWidth = 1280.0f;  // canvas units of the layouts
inline constexpr float cReferenceHeight = 720.0f;

// Palette of the game's screens.
inline constexpr eng::Color cDeepSea{0.04f, 0.2f, 0.34f, 1.0f};
inline constexpr eng::Color cLagoon{0.1f, 0.55f, 0.7f, 1.0f};
inline constexpr eng::Color cSand{0.96f, 0.9f, 0.76f, 1.0f};
inline constexpr eng::Color cSunset{1.0f, 0.55f, 0.15f, 1.0f};
inline constexpr eng::Color cWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr eng::Color cShade{0.0f, 0.05f, 0.1f, 0.55f};

struct Placement {
    eng::Vector2 anchorMin{0.5f, 0.5f};
    eng::Vector2 anchorMax{0.5f, 0.5f};
    eng::Vector2 pivot{0.5f, 0.5f};
    eng::Vector2 position;             // canvas units from the anchor
    eng::Vector2 size{200.0f, 60.0f};  // canvas units (added to the anchors' span)
};
// Covering the whole parent.
Placement Fill();

// A root canvas drawn in `sortingOrder` (higher over lower).
eng::RectTransform* Canvas(eng::Scene& scene, const std::string& name, eng::Transform* parent,
                           int sortingOrder);
eng::RectTransform* Rect(eng::Scene& scene, const std::string& name, eng::RectTransform* parent,
                         const Placement& placement);
eng::Image* Image(eng::Scene& scene, const std::string& name, eng::RectTransform* parent,
                  const Placement& placement, eng::Color color);
eng::Label* Text(eng::Scene& scene, const std::string& name, eng::RectTransform* parent,
                 const Placement& placement, const std::string& text, float size, eng::Color color,
                 eng::TextAnchor align = eng::TextAnchor::MiddleCenter);
// A coloured button with a centred label, calling `onClick` when pressed.
eng::Button* Button(eng::Scene& scene, const std::string& name, eng::RectTransform* parent,
                    const Placement& placement, const std::string& label, std::function<void()> onClick,
                    eng::Color color = cSand, eng::Color labelColor = cDeepSea);

}  // namespace uibuild
