#include "game/UI/OutGame/EquipmentSelectionModels.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "game/Shared/EquipmentLoader.h"
#include "game/UI/OutGame/UIModel3D.h"

using eng::Color;
using eng::Vector2;
using eng::Vector3;

namespace {

constexpr float cPi = 3.14159265f;
constexpr int cTextureSize = 128;   // px: the page shows a model some 300 px across
constexpr int cBrandArtSize = 128;  // px
// Trim parts (tubes, fins, straps) all sample this texel block of the livery: its dark corner.
constexpr int cTrimTexels = 6;
constexpr Vector2 cTrimUV{3.0f / cTextureSize, 3.0f / cTextureSize};
constexpr Color cTrimColour{0.16f, 0.17f, 0.19f, 1.0f};

// ---------------------------------------------------------------- mesh helpers

struct Part {
    std::shared_ptr<eng::Mesh> mesh;
    eng::Matrix4x4 place;
};

std::shared_ptr<eng::Mesh> AsTrim(std::shared_ptr<eng::Mesh> mesh) {
    mesh->SetUVs(std::vector<Vector2>(mesh->Vertices().size(), cTrimUV));
    return mesh;
}

// The parts laid into one mesh (one renderer, so one texture covers the model), centred on its
// bounds so it turns about its middle.
std::shared_ptr<eng::Mesh> Combined(const std::vector<Part>& parts) {
    std::vector<eng::CombineInstance> instances;
    for (const Part& p : parts) instances.push_back({p.mesh.get(), 0, p.place});
    auto mesh = std::make_shared<eng::Mesh>();
    mesh->CombineMeshes(instances, true, true);
    mesh->RecalculateBounds();
    const Vector3 centre = mesh->GetBounds().center;
    std::vector<Vector3> vertices = mesh->Vertices();
    for (Vector3& v : vertices) v = v - centre;
    mesh->SetVertices(std::move(vertices));
    mesh->RecalculateBounds();
    return mesh;
}

// A ring of `points` around the origin, for tubes.
std::vector<Vector2> Ring(float radius, int points) {
    std::vector<Vector2> ring;
    for (int i = 0; i <= points; ++i) {
        const float a = 2.0f * cPi * static_cast<float>(i) / static_cast<float>(points);
        ring.push_back({radius * std::cos(a), radius * std::sin(a)});
    }
    return ring;
}

// ---------------------------------------------------------------- kites

struct KiteShape {
    float span;        // m along the arc's chord line, tip to tip
    float rootChord;   // m
    float tipChord;    // m
    float arcDegrees;  // of the arc tip to tip: a C kite's is deep, a bow kite's flatter
    float tipSweep;    // m the tips stand back from the centre's leading edge
    float tubeRadius;  // m of the leading-edge tube at the centre; 0 for a foil
    int struts;        // across the canopy, evenly spread
    float foilDepth;   // m of a foil's thickness; 0 for a single-skin canopy
};

constexpr int cSpanPoints = 25;  // along the span: smooth arcs at page size
constexpr int cChordPoints = 9;

constexpr KiteShape cBowKite{.span = 3.4f,
                             .rootChord = 1.25f,
                             .tipChord = 0.45f,
                             .arcDegrees = 120.0f,
                             .tipSweep = 0.4f,
                             .tubeRadius = 0.065f,
                             .struts = 5,
                             .foilDepth = 0.0f};
constexpr KiteShape cCKite{.span = 3.0f,
                           .rootChord = 1.0f,
                           .tipChord = 0.85f,
                           .arcDegrees = 165.0f,
                           .tipSweep = 0.05f,
                           .tubeRadius = 0.075f,
                           .struts = 5,
                           .foilDepth = 0.0f};
constexpr KiteShape cTrainerKite{.span = 2.6f,
                                 .rootChord = 0.9f,
                                 .tipChord = 0.7f,
                                 .arcDegrees = 80.0f,
                                 .tipSweep = 0.0f,
                                 .tubeRadius = 0.0f,
                                 .struts = 0,
                                 .foilDepth = 0.16f};

std::shared_ptr<eng::Mesh> KiteMesh(const KiteShape& k) {
    const float arc = k.arcDegrees * cPi / 180.0f;
    const float radius = k.span / (2.0f * std::sin(arc / 2.0f));
    std::vector<Vector3> path;
    std::vector<float> scales;
    for (int i = 0; i < cSpanPoints; ++i) {
        const float s = -1.0f + 2.0f * static_cast<float>(i) / (cSpanPoints - 1);  // -1 tip .. 1 tip
        const float a = s * arc / 2.0f;
        path.push_back({radius * std::sin(a), radius * (std::cos(a) - 1.0f), -k.tipSweep * s * s});
        // Chord eases from the root to the tips, rounding them.
        const float chord = k.rootChord + (k.tipChord - k.rootChord) * s * s;
        scales.push_back(chord / k.rootChord *
                         std::sqrt(std::max(0.08f, 1.0f - std::pow(std::fabs(s), 8.0f))));
    }
    // The chord's section, leading edge at +x: a cambered skin, or a closed foil for the trainer.
    std::vector<Vector2> section;
    for (int j = 0; j < cChordPoints; ++j) {
        const float t = static_cast<float>(j) / (cChordPoints - 1);
        section.push_back({k.rootChord * (0.5f - t), 0.09f * k.rootChord * std::sin(cPi * t)});
    }
    if (k.foilDepth > 0.0f)
        for (int j = cChordPoints - 2; j >= 0; --j) {
            const float t = static_cast<float>(j) / (cChordPoints - 1);
            section.push_back({k.rootChord * (0.5f - t), 0.09f * k.rootChord * std::sin(cPi * t) -
                                                             k.foilDepth * std::sin(cPi * std::sqrt(t))});
        }
    std::vector<Part> parts;
    parts.push_back({eng::MeshBuilder::SweptStrip(path, section, Vector3::Up(), scales, true), {}});

    if (k.tubeRadius > 0.0f) {
        // The leading edge, where the builder lays the section's +x: along Cross(up, tangent).
        std::vector<Vector3> edge;
        std::vector<Vector3> side;
        for (size_t i = 0; i < path.size(); ++i) {
            const Vector3 tangent =
                (path[std::min(i + 1, path.size() - 1)] - path[i > 0 ? i - 1 : 0]).Normalized();
            side.push_back(Vector3::Cross(Vector3::Up(), tangent).Normalized());
            edge.push_back(path[i] + side.back() * (0.5f * k.rootChord * scales[i]));
        }
        std::vector<float> tubeScales;
        for (float s : scales) tubeScales.push_back(0.45f + 0.55f * s);
        parts.push_back(
            {AsTrim(eng::MeshBuilder::SweptStrip(edge, Ring(k.tubeRadius, 10), Vector3::Up(), tubeScales)),
             {}});
        for (int n = 0; n < k.struts; ++n) {
            const size_t i = static_cast<size_t>(
                std::lround((cSpanPoints - 1) * (0.12f + 0.76f * static_cast<float>(n) / (k.struts - 1))));
            const Vector3 back = edge[i] - side[i] * (0.7f * k.rootChord * scales[i]);
            parts.push_back(
                {AsTrim(eng::MeshBuilder::SweptStrip({edge[i], back}, Ring(0.45f * k.tubeRadius, 8),
                                                     Vector3::Up(), {1.0f, 0.4f})),
                 {}});
        }
    }
    return Combined(parts);
}

// ---------------------------------------------------------------- board

constexpr float cBoardLength = 2.4f;  // m: drawn at page size, not the ride's 1.4 m
constexpr float cBoardWidth = 0.72f;  // m
constexpr int cBoardPoints = 33;

std::shared_ptr<eng::Mesh> TwinTipMesh() {
    std::vector<Vector3> path;
    std::vector<float> scales;
    for (int i = 0; i < cBoardPoints; ++i) {
        const float s = -1.0f + 2.0f * static_cast<float>(i) / (cBoardPoints - 1);
        // Rocker: flat under the feet, kicking up toward both tips.
        path.push_back({s * cBoardLength / 2.0f, 0.16f * std::pow(std::fabs(s), 3.0f), 0.0f});
        scales.push_back(std::sqrt(std::max(0.06f, 1.0f - std::pow(std::fabs(s), 6.0f))));
    }
    std::vector<Vector2> section;
    for (int j = 0; j <= 8; ++j) {
        const float t = static_cast<float>(j) / 8.0f;
        section.push_back({cBoardWidth * (t - 0.5f), 0.03f * std::sin(cPi * t)});
    }
    std::vector<Part> parts;
    parts.push_back({eng::MeshBuilder::SweptStrip(path, section, Vector3::Up(), scales, true), {}});
    const float tipX = cBoardLength / 2.0f - 0.16f;
    const float tipY = 0.16f * std::pow(tipX / (cBoardLength / 2.0f), 3.0f);
    for (float x : {-tipX, tipX})
        for (float z : {-cBoardWidth * 0.3f, cBoardWidth * 0.3f})
            parts.push_back({AsTrim(eng::MeshBuilder::Box({0.12f, 0.09f, 0.02f})),
                             eng::Matrix4x4::Translate({x, tipY - 0.05f, z})});
    for (float x : {-0.45f, 0.45f}) {
        parts.push_back({AsTrim(eng::MeshBuilder::Box({0.24f, 0.03f, 0.26f})),
                         eng::Matrix4x4::Translate({x, 0.04f, 0.0f})});
        // The strap arches over the pad across the board.
        std::vector<Vector3> strap;
        for (int j = 0; j <= 8; ++j) {
            const float a = cPi * static_cast<float>(j) / 8.0f;
            strap.push_back({x, 0.05f + 0.08f * std::sin(a), -0.11f * std::cos(a)});
        }
        parts.push_back({AsTrim(eng::MeshBuilder::SweptStrip(strap, {{-0.05f, 0.0f}, {0.05f, 0.0f}},
                                                             Vector3::Right(), {}, true)),
                         {}});
    }
    parts.push_back({AsTrim(eng::MeshBuilder::Box({0.14f, 0.03f, 0.04f})),
                     eng::Matrix4x4::Translate({0.0f, 0.05f, 0.0f})});
    return Combined(parts);
}

// ---------------------------------------------------------------- textures

Color Shade(Color c, float f) {
    return {c.r * f, c.g * f, c.b * f, 1.0f};
}

// White on dark colours, near black on light ones.
Color Contrast(Color c) {
    const float luminance = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    return luminance < 0.55f ? Color{0.96f, 0.96f, 0.94f, 1.0f} : Color{0.1f, 0.1f, 0.12f, 1.0f};
}

void Fill(eng::Texture& t, int x0, int y0, int x1, int y1, Color c) {
    for (int y = std::max(0, y0); y < std::min(t.Height(), y1); ++y)
        for (int x = std::max(0, x0); x < std::min(t.Width(), x1); ++x) t.SetPixel(x, y, c);
}

// A seven-segment digit in the box (x, y, w, h), y up.
void Digit(eng::Texture& t, int x, int y, int w, int h, int digit, Color c) {
    // Segments a (top) b c d e f g (middle), as bits 0..6.
    constexpr int cSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
    const int bits = cSegments[std::clamp(digit, 0, 9)];
    const int s = std::max(2, w / 5);  // stroke
    const int mid = y + h / 2;
    if (bits & 0x01) Fill(t, x, y + h - s, x + w, y + h, c);
    if (bits & 0x02) Fill(t, x + w - s, mid, x + w, y + h, c);
    if (bits & 0x04) Fill(t, x + w - s, y, x + w, mid, c);
    if (bits & 0x08) Fill(t, x, y, x + w, y + s, c);
    if (bits & 0x10) Fill(t, x, y, x + s, mid, c);
    if (bits & 0x20) Fill(t, x, mid, x + s, y + h, c);
    if (bits & 0x40) Fill(t, x, mid - s / 2, x + w, mid + s - s / 2, c);
}

// u (x) runs along the chord from the leading edge, v (y) along the span.
std::shared_ptr<eng::Texture> KiteLivery(Color main, int sizeSquareMetres) {
    auto t = std::make_shared<eng::Texture>(cTextureSize, cTextureSize);
    const Color accent = Contrast(main);
    const float n = static_cast<float>(cTextureSize);
    for (int y = 0; y < cTextureSize; ++y)
        for (int x = 0; x < cTextureSize; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / n, v = (static_cast<float>(y) + 0.5f) / n;
            Color c = main;
            if (u > 0.86f) c = Shade(main, 0.7f);  // trailing-edge panel
            // A swoosh across the centre panels.
            if (std::fabs(v - 0.5f - 0.12f * std::sin(u * cPi * 1.5f)) < 0.05f) c = accent;
            t->SetPixel(x, y, c);
        }
    // The size on the right wing, as its maker prints it.
    const int digitW = cTextureSize / 8, digitH = cTextureSize / 7;
    const int y0 = cTextureSize * 3 / 4 - digitH / 2;
    int x0 = cTextureSize * 2 / 5;
    const std::string digits = std::to_string(sizeSquareMetres);
    for (char d : digits) {
        Digit(*t, x0, y0, digitW, digitH, d - '0', accent);
        x0 += digitW + digitW / 3;
    }
    Fill(*t, 0, 0, cTrimTexels, cTrimTexels, cTrimColour);
    t->Apply();
    return t;
}

// u (x) runs across the board, v (y) along it.
std::shared_ptr<eng::Texture> BoardLivery(Color main) {
    auto t = std::make_shared<eng::Texture>(cTextureSize, cTextureSize);
    const Color accent = Contrast(main);
    const float n = static_cast<float>(cTextureSize);
    for (int y = 0; y < cTextureSize; ++y)
        for (int x = 0; x < cTextureSize; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / n, v = (static_cast<float>(y) + 0.5f) / n;
            Color c = main;
            if (std::fabs((v - 0.5f) - 0.6f * (u - 0.5f)) < 0.06f) c = accent;  // a slash across the deck
            if (u < 0.06f || u > 0.94f) c = Shade(main, 0.55f);                 // the rails
            t->SetPixel(x, y, c);
        }
    Fill(*t, 0, 0, cTrimTexels, cTrimTexels, cTrimColour);
    t->Apply();
    return t;
}

// Each brand's mark, white on clear (the page tints nothing): a gull's wings, three dune grasses, a
// bird over a wave.
float Coverage(float distance) {
    return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

float Segment(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 ab = b - a, ap = p - a;
    const float t = std::clamp((ap.x * ab.x + ap.y * ab.y) / (ab.x * ab.x + ab.y * ab.y), 0.0f, 1.0f);
    const Vector2 d = ap - ab * t;
    return std::sqrt(d.x * d.x + d.y * d.y);
}

std::shared_ptr<eng::Texture> BrandArt(const std::string& brand) {
    auto t = std::make_shared<eng::Texture>(cBrandArtSize, cBrandArtSize);
    const float s = static_cast<float>(cBrandArtSize);
    for (int y = 0; y < cBrandArtSize; ++y)
        for (int x = 0; x < cBrandArtSize; ++x) {
            const Vector2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            float d = s;
            if (brand == "Skua") {
                d = std::min(Segment(p, {0.1f * s, 0.62f * s}, {0.5f * s, 0.4f * s}),
                             Segment(p, {0.5f * s, 0.4f * s}, {0.9f * s, 0.62f * s})) -
                    0.06f * s;
            } else if (brand == "Marram") {
                for (float k : {0.3f, 0.5f, 0.7f})
                    d = std::min(
                        d, Segment(p, {k * s, 0.15f * s}, {(k + 0.12f * (k - 0.5f) * 4.0f) * s, 0.85f * s}) -
                               0.045f * s);
            } else {
                const float wave =
                    std::fabs(p.y - (0.3f * s + 0.06f * s * std::sin(p.x / s * 2.0f * cPi * 1.5f))) -
                    0.04f * s;
                const float bird = std::min(Segment(p, {0.3f * s, 0.75f * s}, {0.5f * s, 0.62f * s}),
                                            Segment(p, {0.5f * s, 0.62f * s}, {0.7f * s, 0.75f * s})) -
                                   0.035f * s;
                d = std::min(wave, bird);
            }
            t->SetPixel(x, y, {1.0f, 1.0f, 1.0f, Coverage(d)});
        }
    t->Apply();
    return t;
}

// The kite sizes (m^2) a rider takes out in 16, 24 and 32 knots: the texture names' suffixes.
constexpr int cKiteSizes[] = {12, 9, 7};

void Offer(const std::string& path, std::function<std::shared_ptr<eng::Texture>()> make) {
    if (path.empty() || !eng::Resources::IsValidPath(path) || eng::Resources::IsRegistered(path)) return;
    // Made when a page first shows that colour.
    eng::Resources::RegisterMaker<eng::Texture>(path, std::move(make));
}

void RegisterTextures() {
    for (const KiteSettings& kite : LoadKites()) {
        const std::vector<Color>& colours = kite.ColorVariants();
        const size_t count = std::max<size_t>(colours.size(), 1);
        for (size_t c = 0; c < count; ++c) {
            const Color colour = colours.empty() ? Color{0.6f, 0.6f, 0.6f, 1.0f} : colours[c];
            for (int size : cKiteSizes)
                Offer(kite.HiResTextureFilePath() + std::to_string(c) + "_" + std::to_string(size),
                      [colour, size] { return KiteLivery(colour, size); });
        }
        if (!kite.NameLogo().empty())
            Offer(kite.NameLogo(), [brand = kite.BrandName()] { return BrandArt(brand); });
    }
    for (const BoardSettings& board : LoadBoards()) {
        const std::vector<Color>& colours = board.ColorVariants();
        const size_t count = std::max<size_t>(colours.size(), 1);
        for (size_t c = 0; c < count; ++c) {
            const Color colour = colours.empty() ? Color{0.6f, 0.6f, 0.6f, 1.0f} : colours[c];
            Offer(board.HiResTextureFilePath() + std::to_string(c), [colour] { return BoardLivery(colour); });
        }
        if (!board.NameLogo().empty())
            Offer(board.NameLogo(), [brand = board.BrandName()] { return BrandArt(brand); });
    }
}

// ---------------------------------------------------------------- templates

// The model's root turns (UIModel3D) about up. The meshes are made with their long side along x; a
// quarter turn puts it along z, so the opening angle of -120 degrees shows that side across the
// screen. A tilt about the long side first shows a board's deck to the camera.
eng::GameObject* SelectionModel(eng::Scene& scene, eng::Transform* parent, const char* name,
                                const std::string& meshPath, float tiltDegrees) {
    eng::GameObject* root = scene.CreateObject(name, parent);
    root->SetLayer(cMenuModelLayer);
    eng::GameObject* tilt = scene.CreateObject("Tilt", &root->GetTransform());
    tilt->SetLayer(cMenuModelLayer);
    tilt->GetTransform().SetLocalRotation(eng::Quaternion::AngleAxis(90.0f, Vector3::Up()) *
                                          eng::Quaternion::AngleAxis(tiltDegrees, Vector3::Right()));
    eng::GameObject* body = scene.CreateObject("Model", &tilt->GetTransform());
    body->SetLayer(cMenuModelLayer);
    body->AddComponent<eng::MeshFilter>()->SetSharedMesh(eng::Resources::Load<eng::Mesh>(meshPath));
    auto* renderer = body->AddComponent<eng::MeshRenderer>();
    renderer->SetSharedMaterial(eng::Material::Create("QVA Shaders/QVADiffuse"));
    auto* model = root->AddComponent<UIModel3D>();
    model->pRenderer = renderer;
    return root;
}

void Model(const char* path, const char* name, std::function<std::shared_ptr<eng::Mesh>()> make, float tilt) {
    const std::string meshPath = std::string(path) + "Mesh";
    // One mesh per kind, made at the first page and shared by every model of that kind.
    eng::Resources::RegisterMaker<eng::Mesh>(meshPath, std::move(make));
    eng::Templates::Register(path, [name, meshPath, tilt](eng::Scene& scene, eng::Transform* parent) {
        return SelectionModel(scene, parent, name, meshPath, tilt);
    });
}

}  // namespace

void RegisterEquipmentSelectionModels() {
    // Kites lean back so the canopy's face shows; the board tips its deck toward the camera.
    Model(
        cBowKiteHiResModelPath, "BowKiteHiRes", [] { return KiteMesh(cBowKite); }, -35.0f);
    Model(
        cCKiteHiResModelPath, "CKiteHiRes", [] { return KiteMesh(cCKite); }, -35.0f);
    Model(
        cTrainerKiteHiResModelPath, "TrainerKiteHiRes", [] { return KiteMesh(cTrainerKite); }, -35.0f);
    Model(cTwinTipHiResModelPath, "TwinTipHiRes", TwinTipMesh, -30.0f);
    RegisterTextures();
}
