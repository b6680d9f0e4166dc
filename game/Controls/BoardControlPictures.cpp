#include "game/Controls/BoardControlPictures.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/render/Texture.h"
#include "game/Controls/BoardControlWarning.h"
#include "game/Controls/ControlsArt.h"
#include "game/QVA/UIBuild.h"

namespace {

constexpr int cSide = 96;  // pixels of each picture
const eng::Color cToe = uibuild::cLagoon;
const eng::Color cHeel = uibuild::cSunset;
const eng::Color cUnlit{0.96f, 0.9f, 0.76f, 0.35f};

// Soft edge over about one pixel: 1 inside (d < 0), 0 outside.
float Edge(float d) {
    return std::clamp(0.5f - d * static_cast<float>(cSide), 0.0f, 1.0f);
}
float Circle(float u, float v, float cx, float cy, float r) {
    return std::hypot(u - cx, v - cy) - r;
}
// Distance to a box of half sizes hw, hh with corners rounded by r.
float RoundBox(float u, float v, float cx, float cy, float hw, float hh, float r) {
    const float qx = std::fabs(u - cx) - hw + r, qy = std::fabs(v - cy) - hh + r;
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
}
// A chevron of height about 0.3 * k pointing up (down when `up` is false), its tip at cy + 0.15k.
float Chevron(float u, float v, float cx, float cy, float k, bool up) {
    const float along = (up ? v - cy : cy - v) / k, across = (u - cx) / k;
    const float arm = std::fabs(along - 0.12f + std::fabs(across)) - 0.08f;
    return std::max(arm, std::fabs(across) - 0.3f) * k;
}

// Shapes laid one over another on a clear picture.
class Canvas {
public:
    template <class Distance>
    void Fill(eng::Color c, Distance distance) {
        for (int y = 0; y < cSide; ++y)
            for (int x = 0; x < cSide; ++x) {
                const float u = (static_cast<float>(x) + 0.5f) / cSide,
                            v = (static_cast<float>(y) + 0.5f) / cSide;
                const float a = Edge(distance(u, v)) * c.a;
                if (a <= 0.0f) continue;
                eng::Color& p = mPixels[static_cast<size_t>(y * cSide + x)];
                const float under = p.a * (1.0f - a), out = a + under;
                p = {(c.r * a + p.r * under) / out, (c.g * a + p.g * under) / out,
                     (c.b * a + p.b * under) / out, out};
            }
    }
    eng::Sprite Into(ControlsArt& art) const {
        auto texture = std::make_shared<eng::Texture>(cSide, cSide);
        for (int y = 0; y < cSide; ++y)
            for (int x = 0; x < cSide; ++x)
                texture->SetPixel(x, y, mPixels[static_cast<size_t>(y * cSide + x)]);
        texture->Apply();
        art.pTextures.push_back(texture);
        return eng::Sprite(texture.get());
    }

private:
    std::vector<eng::Color> mPixels =
        std::vector<eng::Color>(cSide * cSide, eng::Color{0.0f, 0.0f, 0.0f, 0.0f});
};

// The toe button above the heel button, the one to hold lit.
eng::Sprite Buttons(ControlsArt& art, bool up) {
    Canvas c;
    for (const bool top : {true, false}) {
        const float cy = top ? 0.73f : 0.27f;
        c.Fill(top == up ? (top ? cToe : cHeel) : cUnlit,
               [=](float u, float v) { return Circle(u, v, 0.5f, cy, 0.22f); });
        c.Fill(uibuild::cDeepSea,
               [=](float u, float v) { return Chevron(u, v, 0.5f, cy - 0.04f, 0.45f, top); });
    }
    return c.Into(art);
}

// The slider's track with its knob at the end to push it to, chevrons beside pointing there.
eng::Sprite Slider(ControlsArt& art, bool up) {
    Canvas c;
    const eng::Color lit = up ? cToe : cHeel;
    c.Fill(uibuild::cDeepSea,
           [](float u, float v) { return RoundBox(u, v, 0.36f, 0.5f, 0.08f, 0.44f, 0.08f); });
    c.Fill(lit,
           [up](float u, float v) { return RoundBox(u, v, 0.36f, up ? 0.7f : 0.3f, 0.05f, 0.2f, 0.05f); });
    c.Fill(uibuild::cSand, [up](float u, float v) { return Circle(u, v, 0.36f, up ? 0.8f : 0.2f, 0.14f); });
    for (const float at : {0.42f, 0.62f})
        c.Fill(lit, [=](float u, float v) { return Chevron(u, v, 0.77f, up ? at : 1.0f - at, 0.5f, up); });
    return c.Into(art);
}

// The device face on, its tilt gauge's marker run to the end the tilt sends it to.
eng::Sprite Tilt(ControlsArt& art, bool up) {
    Canvas c;
    const eng::Color lit = up ? cToe : cHeel;
    c.Fill(uibuild::cSand, [](float u, float v) {
        return std::fabs(RoundBox(u, v, 0.38f, 0.5f, 0.2f, 0.42f, 0.07f)) - 0.025f;
    });
    c.Fill(uibuild::cDeepSea,
           [](float u, float v) { return RoundBox(u, v, 0.38f, 0.5f, 0.045f, 0.3f, 0.045f); });
    c.Fill(lit,
           [up](float u, float v) { return RoundBox(u, v, 0.38f, up ? 0.74f : 0.26f, 0.1f, 0.035f, 0.03f); });
    for (const float at : {0.42f, 0.62f})
        c.Fill(lit, [=](float u, float v) { return Chevron(u, v, 0.8f, up ? at : 1.0f - at, 0.45f, up); });
    return c.Into(art);
}

}  // namespace

void PaintBoardControlPictures(BoardControlWarning& warning, ControlsArt& art) {
    warning.pButtonUp = Buttons(art, true);
    warning.pButtonDn = Buttons(art, false);
    warning.pSliderUp = Slider(art, true);
    warning.pSliderDn = Slider(art, false);
    warning.pTiltUp = Tilt(art, true);
    warning.pTiltDn = Tilt(art, false);
}
