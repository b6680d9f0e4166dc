/*
 * Paints the ground, sky, sea-ramp, palm and shrub textures in code and offers them to the
 * resource system by path. Register walks the list from Makers and hands over one maker function
 * per path, so no pixels are drawn during registration. The painters share one chain of seeded
 * noise, Hash feeding Noise feeding Fractal, with no random state, so a texture comes out the same
 * each time it is made. Weather enters through GroundGrade for the land and SkyFor for both the
 * sky and the sea ramp. LocationRoot calls Register before it builds its sea, sun and sky.
 */
#include "game/Terrain/TerrainTextures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"

namespace TerrainTextures {
namespace {

using eng::Color;

constexpr int cWeathers = static_cast<int>(WeatherTime::Last);
// Indexed by WeatherTime. A value added before Last without a name here leaves a null entry, which
// the path functions would append to a std::string.
constexpr const char* cWeatherNames[cWeathers] = {"Sunny", "Dawn", "Dusk", "Overcast", "Patchy"};
constexpr const char* cLayerNames[4] = {"Sand", "Grass", "Rock", "Reef"};
constexpr int cLandSize = 64;    // texels a side: one repeat covers the land shader's tiling
constexpr int cSkyWidth = 256;   // around the horizon
constexpr int cSkyHeight = 128;  // horizon to zenith
constexpr int cRampSize = 32;

// Repeatable value noise in 0..1 on a wrapping lattice of `period` cells.
float Hash(int x, int y, int seed) {
    // Unsigned arithmetic, so the products may wrap around without undefined behaviour.
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 static_cast<uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    // Only the low 16 bits are kept, and dividing by 65535 lets both 0 and 1 occur.
    return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}
// Blends the hashed values of the four lattice corners around the point, first along x, then along
// y.
float Noise(float x, float y, int period, int seed) {
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    // Smoothstep weights have zero slope at 0 and 1, so the lattice lines do not show as creases.
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    auto at = [&](int i, int j) {
        // The second modulo brings negative indices into range. With period 4, corner 4 becomes 0
        // and -1 becomes 3, which is what joins opposite edges.
        return Hash(((i % period) + period) % period, ((j % period) + period) % period, seed);
    };
    const float a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
    const float b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
    return a + (b - a) * sy;
}
// Three octaves over a texture `size` texels wide, tiling seamlessly.
float Fractal(int px, int py, int size, int seed) {
    float sum = 0.0f, amp = 0.5f;
    // Cells double as the amplitude halves: 4, 8 and 16 cells across the texture. Each octave
    // passes its own cell count as the period, so texel `size` would equal texel 0 in all three.
    for (int octave = 0, cells = 4; octave < 3; ++octave, cells *= 2, amp *= 0.5f) {
        const float scale = static_cast<float>(cells) / static_cast<float>(size);
        sum +=
            amp * Noise(static_cast<float>(px) * scale, static_cast<float>(py) * scale, cells, seed + octave);
    }
    // The amplitudes add up to 0.5 + 0.25 + 0.125 = 0.875, so this brings the sum back to 0..1.
    return sum / 0.875f;
}

// The clamp lets callers pass a weight outside 0..1 without overshooting either colour.
Color Mix(Color a, Color b, float t) {
    return Color::Lerp(a, b, std::clamp(t, 0.0f, 1.0f));
}

// What the weather does to the ground's colour: warmer at dawn and dusk, greyer under cloud.
Color GroundGrade(WeatherTime w) {
    switch (w) {
        case WeatherTime::Dawn:
            return {1.05f, 0.9f, 0.85f, 1};
        case WeatherTime::Dusk:
            return {1.0f, 0.72f, 0.55f, 1};
        case WeatherTime::Overcast:
            return {0.78f, 0.8f, 0.82f, 1};
        case WeatherTime::Patchy:
            return {0.92f, 0.94f, 0.95f, 1};
        default:
            return {1, 1, 1, 1};
    }
}

std::shared_ptr<eng::Texture> Land(LandLayer layer, WeatherTime w) {
    const Color base[4][2] = {
        {{0.86f, 0.78f, 0.6f, 1}, {0.96f, 0.9f, 0.74f, 1}},    // pale coral sand
        {{0.16f, 0.36f, 0.14f, 1}, {0.34f, 0.55f, 0.22f, 1}},  // scrub and grass
        {{0.28f, 0.26f, 0.25f, 1}, {0.5f, 0.46f, 0.42f, 1}},   // basalt
        {{0.55f, 0.5f, 0.42f, 1}, {0.8f, 0.74f, 0.62f, 1}},    // wet reef rock
    };
    // This index picks the row of `base` here and the name in cLayerNames, so both must keep the
    // order of LandLayer.
    const int l = static_cast<int>(layer);
    const Color grade = GroundGrade(w);
    auto t = std::make_shared<eng::Texture>(cLandSize, cLandSize);
    for (int y = 0; y < cLandSize; ++y)
        for (int x = 0; x < cLandSize; ++x) {
            // Fractal uses its seed and the next two, so a step of 7 per layer keeps their octaves
            // apart: 11 to 13 for the first, 18 to 20 for the second. Weather is not in the seed,
            // so a layer keeps its pattern and only changes colour.
            const float n = Fractal(x, y, cLandSize, 11 + 7 * l);
            Color c = Mix(base[l][0], base[l][1], n) * grade;
            c.a = 1.0f;
            t->SetPixel(x, y, c);
        }
    t->Apply();
    return t;
}

// SkyFor fills this by position, so reordering the fields means reordering each of its returns.
struct SkyLook {
    Color zenith, horizon, sunGlow;
    float cloudCover;  // 0..1 of the sky
    float sunHeight;   // 0 (horizon) .. 1 (zenith), where the glow sits
    Color cloud;
};
// Sky and SeaRamp both read this, so a changed horizon colour also changes the tint of the water.
SkyLook SkyFor(WeatherTime w) {
    switch (w) {
        case WeatherTime::Dawn:
            return {{0.32f, 0.38f, 0.62f, 1}, {0.98f, 0.7f, 0.62f, 1}, {1.0f, 0.8f, 0.55f, 1}, 0.25f, 0.08f,
                    {1.0f, 0.78f, 0.78f, 1}};
        case WeatherTime::Dusk:
            return {{0.14f, 0.16f, 0.36f, 1}, {0.98f, 0.48f, 0.22f, 1}, {1.0f, 0.62f, 0.2f, 1}, 0.3f, 0.04f,
                    {0.85f, 0.45f, 0.35f, 1}};
        case WeatherTime::Overcast:
            return {{0.56f, 0.6f, 0.64f, 1}, {0.74f, 0.76f, 0.78f, 1}, {0.8f, 0.8f, 0.8f, 1}, 0.95f, 0.5f,
                    {0.66f, 0.68f, 0.7f, 1}};
        case WeatherTime::Patchy:
            return {{0.24f, 0.46f, 0.78f, 1}, {0.7f, 0.8f, 0.9f, 1}, {1.0f, 0.97f, 0.9f, 1}, 0.55f, 0.55f,
                    {0.95f, 0.96f, 0.98f, 1}};
        default:
            return {{0.12f, 0.4f, 0.85f, 1},
                    {0.62f, 0.8f, 0.96f, 1},
                    {1.0f, 0.98f, 0.9f, 1},
                    0.15f,
                    0.7f,
                    {1, 1, 1, 1}};
    }
}

// u around the horizon, v from the horizon (0) to the zenith (1); the sun's glow sits at u = 0.5.
std::shared_ptr<eng::Texture> Sky(WeatherTime w) {
    const SkyLook s = SkyFor(w);
    auto t = std::make_shared<eng::Texture>(cSkyWidth, cSkyHeight);
    for (int y = 0; y < cSkyHeight; ++y)
        for (int x = 0; x < cSkyWidth; ++x) {
            // Dividing by height - 1 makes the top row exactly the zenith, while u divides by the
            // full width because column 256 would be column 0 again.
            const float v = static_cast<float>(y) / static_cast<float>(cSkyHeight - 1);
            const float u = static_cast<float>(x) / static_cast<float>(cSkyWidth);
            // The exponent below 1 keeps the horizon colour low in the sky: a quarter of the way
            // up, the blend is already about 47% zenith.
            Color c = Mix(s.horizon, s.zenith, std::pow(v, 0.55f));
            // Distance around the horizon from the glow, 0 at u = 0.5 and 1 at the seam at u = 0,
            // where both sides match.
            const float du = std::min(std::abs(u - 0.5f), 1.0f - std::abs(u - 0.5f)) * 2.0f;
            // The fall-off differs by axis. An eighth of the way round at the sun's height, du is
            // 0.25 and the glow is exp(-1.125), about 0.32.
            const float glow = std::exp(-(du * du * 18.0f + (v - s.sunHeight) * (v - s.sunHeight) * 30.0f));
            c = Mix(c, s.sunGlow, glow);
            // Clouds flatten toward the horizon; cover sets how much of the noise shows.
            const float n = Fractal(x, y * 2, cSkyWidth, 3);
            // Cover sets the threshold: 0.95 gives 0.05, so cloud is solid from n = 0.38 upwards,
            // while 0.15 gives 0.85 and only the noise peaks show, thinly. The last factor fades
            // clouds in over the lowest sixth of the sky.
            const float cloud =
                std::clamp((n - (1.0f - s.cloudCover)) * 3.0f, 0.0f, 1.0f) * std::min(1.0f, v * 6.0f);
            c = Mix(c, s.cloud, cloud * 0.85f);
            c.a = 1.0f;
            t->SetPixel(x, y, c);
        }
    // Repeat lets filtering at u = 1 blend with column 0, which hides the seam.
    t->SetWrap(eng::TextureWrap::Repeat);
    t->Apply();
    return t;
}

// The sea's fresnel ramp: along u and v the view grazes more; rgb tints the water, alpha is how much
// of the sky the surface mirrors.
std::shared_ptr<eng::Texture> SeaRamp(WeatherTime w) {
    const SkyLook s = SkyFor(w);
    auto t = std::make_shared<eng::Texture>(cRampSize, cRampSize);
    for (int y = 0; y < cRampSize; ++y)
        for (int x = 0; x < cRampSize; ++x) {
            // Runs from 0 at texel (0, 0) to 1 at (31, 31), so either coordinate alone reaches
            // only halfway.
            const float f = static_cast<float>(x + y) / static_cast<float>(2 * (cRampSize - 1));
            Color c = Mix({1, 1, 1, 1}, s.horizon * 1.2f, f * 0.6f);
            // Replaces whatever alpha the blend left: 0.35 at f = 0, rising to 0.95 at f = 1.
            c.a = 0.35f + 0.6f * f;
            t->SetPixel(x, y, c);
        }
    // Clamping stops filtering at an edge from mixing in the opposite edge of the ramp.
    t->SetWrap(eng::TextureWrap::Clamp);
    t->Apply();
    return t;
}

// A frond: a tapering leaf along v with leaflets off its rib; clear elsewhere.
std::shared_ptr<eng::Texture> Fronds() {
    constexpr int size = 64;
    auto t = std::make_shared<eng::Texture>(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float u = static_cast<float>(x) / (size - 1) * 2.0f - 1.0f;
            const float v = static_cast<float>(y) / (size - 1);
            // Zero at both ends and at most 0.95 in the middle, so the texture's border texels
            // stay clear.
            const float width = 0.95f * std::sin(v * 3.14159f);
            // Eighteen bands along the leaf, each with a 15% gap. The abs(u) term slants the gaps,
            // mirrored on either side of the rib.
            const bool leaflet = std::fmod(v * 18.0f + std::abs(u) * 3.0f, 1.0f) < 0.85f;
            // The strip within 0.08 of the centre ignores the gaps, so the rib joins the leaflets.
            const bool inside = std::abs(u) < width && (leaflet || std::abs(u) < 0.08f);
            const float shade = 0.75f + 0.25f * Hash(x, y, 5);
            t->SetPixel(x, y, inside ? Color{0.22f * shade, 0.5f * shade, 0.16f * shade, 1} : Color::Clear());
        }
    t->Apply();
    return t;
}

std::shared_ptr<eng::Texture> Trunk() {
    constexpr int size = 32;
    auto t = std::make_shared<eng::Texture>(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // The height of 32 is a multiple of 4, so the rings stay evenly spaced when the
            // texture repeats.
            const float ring = (y % 4 == 0) ? 0.7f : 1.0f;  // the scars of old fronds
            const float n = 0.8f + 0.2f * Fractal(x, y, size, 9);
            t->SetPixel(x, y, Color{0.45f * ring * n, 0.36f * ring * n, 0.26f * ring * n, 1});
        }
    t->Apply();
    return t;
}

// 4 x 4 cells of plants: round bushes in the lower half, small trees with a stem in the upper.
std::shared_ptr<eng::Texture> ShrubAtlas() {
    constexpr int size = 256, cell = size / 4;
    auto t = std::make_shared<eng::Texture>(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const int c = x / cell, r = y / cell;
            const float u = static_cast<float>(x % cell) / cell * 2.0f - 1.0f;
            const float v = static_cast<float>(y % cell) / cell;
            const float hue = static_cast<float>(c) / 4.0f;
            // Sampled in atlas coordinates rather than cell coordinates, so each cell gets a
            // different outline.
            const float n = Fractal(x, y, size, 21);
            const bool tree = r >= 2;
            const float crownY = tree ? 0.65f : 0.4f, crownR = tree ? 0.33f : 0.42f;
            // An ellipse around the crown's centre, with its edge at d = 1. The noise moves d by
            // up to 0.25 either way, and even then a crown stays inside its cell: a bush spans at
            // most about 0.05 to 0.75 in v.
            const float d =
                std::sqrt(u * u * 1.2f + (v - crownY) * (v - crownY) * 2.2f) / crownR + (n - 0.5f) * 0.5f;
            // The stem runs up to the crown's centre, but the crown is tested first and so covers
            // its upper part.
            const bool stem = tree && v < crownY && std::abs(u) < 0.07f;
            Color col = Color::Clear();
            if (d < 1.0f)
                col = Mix(Color{0.14f + 0.1f * hue, 0.32f + 0.06f * hue, 0.1f, 1},
                          Color{0.36f, 0.58f, 0.2f, 1}, n * (1.0f - d * 0.5f));
            else if (stem)
                col = {0.36f, 0.27f, 0.18f, 1};
            t->SetPixel(x, y, col);
        }
    t->Apply();
    return t;
}

// Each texture is made at its first Load: a run shows one weather, so the others cost nothing.
std::vector<std::pair<std::string, std::function<std::shared_ptr<eng::Texture>()>>> Makers() {
    std::vector<std::pair<std::string, std::function<std::shared_ptr<eng::Texture>()>>> m;
    for (int w = 0; w < cWeathers; ++w) {
        const auto weather = static_cast<WeatherTime>(w);
        for (int l = 0; l < 4; ++l) {
            const auto layer = static_cast<LandLayer>(l);
            // Captured by value, because the loop variables are gone by the time a maker runs.
            m.emplace_back(LandPath(layer, weather), [layer, weather] { return Land(layer, weather); });
        }
        m.emplace_back(SkyPath(weather), [weather] { return Sky(weather); });
        m.emplace_back(SeaRampPath(weather), [weather] { return SeaRamp(weather); });
    }
    m.emplace_back(cPalmFrondsPath, Fronds);
    m.emplace_back(cPalmTrunkPath, Trunk);
    m.emplace_back(cShrubAtlasPath, ShrubAtlas);
    return m;
}

}  // namespace

// Builds keys such as "Locations/Shared/Textures/LandSand_Sunny". Makers registers under the same
// functions, so a change of format here reaches both sides as long as callers use them too.
std::string LandPath(LandLayer layer, WeatherTime weatherTime) {
    return std::string("Locations/Shared/Textures/Land") + cLayerNames[static_cast<int>(layer)] + "_" +
           cWeatherNames[static_cast<int>(weatherTime)];
}
std::string SkyPath(WeatherTime weatherTime) {
    return std::string("Locations/Shared/Textures/Sky_") + cWeatherNames[static_cast<int>(weatherTime)];
}
std::string SeaRampPath(WeatherTime weatherTime) {
    return std::string("Locations/Shared/Textures/SeaRamp_") + cWeatherNames[static_cast<int>(weatherTime)];
}

// Can be called again for each location built: paths already registered are skipped and keep their
// first maker.
void Register() {
    for (auto& [path, make] : Makers())
        if (!eng::Resources::IsRegistered(path))
            eng::Resources::RegisterMaker<eng::Texture>(path, std::move(make));
}

}  // namespace TerrainTextures
