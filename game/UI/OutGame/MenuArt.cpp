/*
 * Paints the menu's icons and cards into textures by code, texel by texel. Icons come from signed
 * distances to simple shapes turned into soft-edged alpha, cards from a rounded rectangle with an
 * outline and a band. Both look up a cache keyed by kind, size and colours first and paint only if
 * no one holds that art any more. The cache keeps weak pointers, so callers own the textures and
 * must hold them while an image shows them.
 */
#include "game/UI/OutGame/MenuArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>

#include "engine/render/Texture.h"
#include "engine/ui/Image.h"

namespace menuart {
namespace {

// Antialiased coverage from a signed distance in texels (negative inside).
float Soft(float d) {
    // The edge is one texel wide: 0.5 inside gives 1, on the outline 0.5, and 0.5 outside 0.
    return std::clamp(0.5f - d, 0.0f, 1.0f);
}

float Segment(float px, float py, float ax, float ay, float bx, float by) {
    const float dx = bx - ax, dy = by - ay;
    // The clamp keeps the nearest point between the two ends, which rounds off the stroke. The
    // ends must differ, or this divides by zero.
    const float t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    const float ex = px - ax - t * dx, ey = py - ay - t * dy;
    return std::sqrt(ex * ex + ey * ey);
}

float Coverage(Icon icon, float x, float y) {
    switch (icon) {
        case Icon::Tick:
            return Soft(std::min(Segment(x, y, 12.0f, 34.0f, 26.0f, 18.0f),
                                 Segment(x, y, 26.0f, 18.0f, 52.0f, 48.0f)) -
                        6.0f);
        case Icon::Padlock: {
            // A body with a keyhole under a shackle (an open ring above it).
            const float body = std::max(std::fabs(x - 32.0f) - 20.0f, std::fabs(y - 20.0f) - 15.0f);
            // Negated and combined by max, this circle is cut out of the body.
            const float hole = std::hypot(x - 32.0f, y - 22.0f) - 4.0f;
            const float ring = y > 34.0f ? std::fabs(std::hypot(x - 32.0f, y - 38.0f) - 13.0f) - 4.0f
                                         : std::fabs(std::fabs(x - 32.0f) - 13.0f) - 4.0f;
            return std::max(Soft(std::max(body, -hole)), Soft(ring));
        }
        case Icon::Star: {
            // Five points: the distance to the star's outline in polar form.
            const float dx = x - 32.0f, dy = y - 30.0f;
            const float r = std::hypot(dx, dy);
            const float a = std::atan2(dx, dy);
            const float sector = 2.0f * 3.14159265f / 5.0f;
            // Runs from 1 at a point to 0 midway between two, so the outline swings between radius
            // 28 and 12. Adding ten sectors keeps fmod's argument positive for the negative angles
            // atan2 returns.
            const float f =
                std::fabs(std::fmod(a + 10.0f * sector, sector) - sector / 2.0f) / (sector / 2.0f);
            return Soft(r - (12.0f + 16.0f * f * f));
        }
    }
    return 0.0f;
}

// Pages that show the same art share one texture while any of them holds it.
struct ArtKey {
    float kind, width, height;  // kind: the icon, or -1 for a card
    eng::Color a, b;
    bool operator<(const ArtKey& o) const {
        const auto flat = [](const ArtKey& k) {
            return std::array<float, 11>{k.kind, k.width, k.height, k.a.r, k.a.g, k.a.b,
                                         k.a.a,  k.b.r,   k.b.g,    k.b.b, k.b.a};
        };
        // Compares all eleven numbers in order, so art is shared only when kind, size and both
        // colours match exactly.
        return flat(*this) < flat(o);
    }
};
std::weak_ptr<eng::Texture>& Shared(const ArtKey& key) {
    static std::map<ArtKey, std::weak_ptr<eng::Texture>> sMade;
    // A new key gets an empty pointer, which the caller fills. References into a map stay valid as
    // others are added.
    return sMade[key];
}

}  // namespace

std::shared_ptr<eng::Texture> IconArt(Icon icon, eng::Color color) {
    std::weak_ptr<eng::Texture>& shared = Shared({static_cast<float>(icon), 0, 0, color, {}});
    if (auto made = shared.lock()) return made;
    auto texture = std::make_shared<eng::Texture>(cIconSize, cIconSize);
    shared = texture;
    for (int y = 0; y < cIconSize; ++y)
        for (int x = 0; x < cIconSize; ++x) {
            // Sampled at the texel's centre, hence the half.
            const float a = Coverage(icon, static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            texture->SetPixel(x, y, {color.r, color.g, color.b, color.a * a});
        }
    texture->Apply();
    return texture;
}

std::shared_ptr<eng::Texture> CardArt(int width, int height, eng::Color body, eng::Color band) {
    std::weak_ptr<eng::Texture>& shared =
        Shared({-1.0f, static_cast<float>(width), static_cast<float>(height), body, band});
    if (auto made = shared.lock()) return made;
    auto texture = std::make_shared<eng::Texture>(width, height);
    shared = texture;
    const float w = static_cast<float>(width), h = static_cast<float>(height), radius = 6.0f;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            const float ax = std::max(0.0f, std::fabs(px - w / 2.0f) - (w / 2.0f - radius));
            const float ay = std::max(0.0f, std::fabs(py - h / 2.0f) - (h / 2.0f - radius));
            // Depth within the rounded edge. On a 30-wide card the outermost texel of a straight
            // side has 0.5 and is outline, the next has 1.5 and is not; the corner texel has about
            // -1.8 and is fully transparent.
            const float inside = radius - std::hypot(ax, ay);
            const eng::Color c = inside < 1.5f ? uibuild::cDeepSea : (py > h - 14.0f ? band : body);
            texture->SetPixel(x, y, {c.r, c.g, c.b, std::clamp(inside + 0.5f, 0.0f, 1.0f)});
        }
    texture->Apply();
    return texture;
}

eng::Image* Picture(eng::Scene& scene, const std::string& name, eng::RectTransform* parent,
                    const uibuild::Placement& p, const std::shared_ptr<eng::Texture>& texture) {
    eng::Image* image = uibuild::Image(scene, name, parent, p, uibuild::cWhite);
    // Passes no ownership on, so the caller must keep `texture` alive.
    image->SetTexture(texture.get());
    return image;
}

}  // namespace menuart
