#pragma once
// The controls' generated pictures: white shapes with soft edges, tinted by the images that draw them,
// kept alive by a component on the widget that owns them.
#include <algorithm>
#include <memory>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/scene/Component.h"

// Keeps the generated pictures alive for as long as the widgets that draw them.
class ControlsArt : public eng::Component {
public:
    std::vector<std::shared_ptr<eng::Texture>> pTextures;
};

namespace controls_art {

inline constexpr int cArtSize = 64;  // pixels of the generated pictures

// A white picture whose alpha is `coverage` (0..1) at each pixel centre, y up, 0..1 across.
template <class Coverage>
eng::Texture* Picture(ControlsArt& art, int width, int height, Coverage coverage) {
    auto texture = std::make_shared<eng::Texture>(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(width);
            const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(height);
            texture->SetPixel(x, y, {1.0f, 1.0f, 1.0f, std::clamp(coverage(u, v), 0.0f, 1.0f)});
        }
    texture->Apply();
    art.pTextures.push_back(texture);
    return texture.get();
}

// Soft edge: 1 inside (d < 0), 0 outside, over about one pixel of a 64-pixel picture.
inline float Edge(float d) {
    return std::clamp(0.5f - d * static_cast<float>(cArtSize), 0.0f, 1.0f);
}

eng::Texture* Disc(ControlsArt& art);
eng::Texture* Ring(ControlsArt& art);
// A rounded bar twice as wide as high.
eng::Texture* Pill(ControlsArt& art);
// A chevron pointing right.
eng::Texture* Chevron(ControlsArt& art);
// A triangle pointing up, for the layout editor's arrows (turned for the other three).
eng::Texture* Arrow(ControlsArt& art);
// A rounded rectangle's outline, dashed, for the layout editor's handles and boundary.
eng::Texture* Frame(ControlsArt& art);

}  // namespace controls_art
