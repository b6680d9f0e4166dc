#include "game/Controls/ControlsArt.h"

#include <cmath>

namespace controls_art {

eng::Texture* Disc(ControlsArt& art) {
    return Picture(art, cArtSize, cArtSize,
                   [](float u, float v) { return Edge(std::hypot(u - 0.5f, v - 0.5f) - 0.48f); });
}

eng::Texture* Ring(ControlsArt& art) {
    return Picture(art, cArtSize, cArtSize, [](float u, float v) {
        return Edge(std::fabs(std::hypot(u - 0.5f, v - 0.5f) - 0.43f) - 0.05f);
    });
}

eng::Texture* Pill(ControlsArt& art) {
    return Picture(art, cArtSize * 2, cArtSize, [](float u, float v) {
        const float x = (u - 0.5f) * 2.0f;  // in picture heights
        const float dx = std::max(std::fabs(x) - 0.5f, 0.0f);
        return Edge((std::hypot(dx, v - 0.5f) - 0.47f) * 0.5f);
    });
}

eng::Texture* Chevron(ControlsArt& art) {
    return Picture(art, cArtSize, cArtSize, [](float u, float v) {
        const float arm = std::fabs(u - 0.62f + std::fabs(v - 0.5f)) - 0.09f;
        return std::min(Edge(arm), Edge(std::fabs(v - 0.5f) - 0.3f));
    });
}

eng::Texture* Arrow(ControlsArt& art) {
    return Picture(art, cArtSize, cArtSize, [](float u, float v) {
        // Apex at the top, base at a fifth of the height; the sides slope at 2 in height per width.
        const float side = std::fabs(u - 0.5f) * 1.6f - (0.85f - v) * 0.8f;
        return std::min(Edge(side), Edge(0.2f - v));
    });
}

eng::Texture* Frame(ControlsArt& art) {
    return Picture(art, cArtSize, cArtSize, [](float u, float v) {
        // Distance outside a rounded square, then a line of about three pixels along its edge.
        const float dx = std::max(std::fabs(u - 0.5f) - 0.32f, 0.0f);
        const float dy = std::max(std::fabs(v - 0.5f) - 0.32f, 0.0f);
        const float line = std::fabs(std::hypot(dx, dy) - 0.14f) - 0.012f;
        return Edge(line);
    });
}

}  // namespace controls_art
