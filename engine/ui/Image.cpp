/*
 * Builds the mesh of a sprite that may be partly filled. PopulateMesh handles whole images and
 * linear fills as one quad cut to a fraction of the rectangle, and hands partial radial fills to
 * AddRadial, which fans triangles around a centre. Both use the same fractions for position and
 * texture, so a fill crops the sprite and does not squeeze it.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace eng {

namespace {

constexpr float cFullTurn = 360.0f;  // degrees

Vector2 Lerp2(const Rect& r, Vector2 t) {
    return {r.x + r.width * t.x, r.y + r.height * t.y};
}

// Where a ray from `c` (inside or on the rectangle) along `d` leaves the rectangle.
Vector2 ExitPoint(const Rect& r, Vector2 c, Vector2 d) {
    // Takes the nearest side the ray heads for. In a 100 by 50 rectangle, a 45 degree ray from the
    // middle meets the top first, at (75, 50). Axes with almost no movement are skipped to avoid
    // dividing by nearly zero; if both are, the start point comes back.
    float t = 1e30f;
    if (d.x > 1e-6f) t = std::min(t, (r.XMax() - c.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, (r.XMin() - c.x) / d.x);
    if (d.y > 1e-6f) t = std::min(t, (r.YMax() - c.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, (r.YMin() - c.y) / d.y);
    if (t > 1e29f) t = 0.0f;
    return c + d * std::max(t, 0.0f);
}

Vector2 Direction(float degrees) {
    const float a = degrees * mathf::cDeg2Rad;
    return {std::cos(a), std::sin(a)};
}

}  // namespace

void Image::SetFillAmount(float f) {
    mFillAmount = (f == f) ? mathf::Clamp01(f) : 0.0f;
}

void Image::SetFillOrigin(int origin) {
    // The origin indexes four-entry tables in AddRadial, so it must stay within 0 to 3.
    if (origin < 0 || origin > 3) {
        log::Error("ui", "UI: image fill origin out of range");
        origin = 0;
    }
    mFillOrigin = origin;
}

void Image::PopulateMesh(UIMesh& mesh, const UIMeshContext& ctx) {
    const Rect& r = ctx.rect;
    const Rect uv = mSprite.UVRect();
    const Color c = mColor * ctx.tint;
    if (mType == Type::Filled && mFillAmount <= 0.0f) return;

    Rect part{0.0f, 0.0f, 1.0f, 1.0f};  // fraction of the rectangle shown by a linear fill
    // A full fill needs no cutting, so even a radial one falls through to the plain quad.
    if (mType == Type::Filled && mFillAmount < 1.0f) {
        const float f = mFillAmount;
        switch (mFillMethod) {
            case FillMethod::Horizontal:
                // With f = 0.25, origin 1 shows the fractions 0.75 to 1 and any other origin shows
                // 0 to 0.25.
                part = mFillOrigin == 1 ? Rect{1.0f - f, 0.0f, f, 1.0f} : Rect{0.0f, 0.0f, f, 1.0f};
                break;
            case FillMethod::Vertical:
                part = mFillOrigin == 1 ? Rect{0.0f, 1.0f - f, 1.0f, f} : Rect{0.0f, 0.0f, 1.0f, f};
                break;
            default:
                AddRadial(mesh, r, uv, c);
                return;
        }
    }
    const Vector2 t[4] = {{part.XMin(), part.YMin()},
                          {part.XMin(), part.YMax()},
                          {part.XMax(), part.YMax()},
                          {part.XMax(), part.YMin()}};
    Vector2 corners[4], uvs[4];
    for (int i = 0; i < 4; ++i) {
        corners[i] = Lerp2(r, t[i]);
        uvs[i] = Lerp2(uv, t[i]);
    }
    mesh.AddQuad(corners, uvs, c);
}

void Image::AddRadial(UIMesh& mesh, const Rect& r, const Rect& uv, Color c) const {
    // The sweep: centre, start direction, total angle; clockwise sweeps run to smaller angles.
    Vector2 centre01{0.5f, 0.5f};
    float start = 0.0f, total = cFullTurn;
    const float sign = mFillClockwise ? -1.0f : 1.0f;
    switch (mFillMethod) {
        case FillMethod::Radial90: {
            static constexpr Vector2 cCorner[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            static constexpr float cInward[4] = {45.0f, -45.0f, -135.0f, 135.0f};  // into the rectangle
            centre01 = cCorner[mFillOrigin];
            total = 90.0f;
            // Steps back half the sweep from the inward diagonal. From the bottom-left corner, a
            // clockwise fill starts at 90 degrees and runs to 0; the other way runs from 0 to 90.
            start = cInward[mFillOrigin] - sign * 45.0f;
            break;
        }
        case FillMethod::Radial180: {
            static constexpr Vector2 cEdge[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
            static constexpr float cInward[4] = {90.0f, 0.0f, -90.0f, 180.0f};
            centre01 = cEdge[mFillOrigin];
            total = 180.0f;
            start = cInward[mFillOrigin] - sign * 90.0f;
            break;
        }
        default: {
            static constexpr float cStart[4] = {-90.0f, 0.0f, 90.0f, 180.0f};  // down, right, up, left
            start = cStart[mFillOrigin];
            break;
        }
    }
    const float sweep = total * mFillAmount;
    const Vector2 centre = Lerp2(r, centre01);

    // Outline: centre, the start edge point, the corners inside the sweep in sweep order, the end point.
    Vector2 outline[8];
    int n = 0;
    outline[n++] = centre;
    outline[n++] = ExitPoint(r, centre, Direction(start));
    struct CornerAt {
        float along;
        Vector2 p;
    } corners[4];
    int nc = 0;
    const Vector2 rc[4] = {
        {r.XMin(), r.YMin()}, {r.XMin(), r.YMax()}, {r.XMax(), r.YMax()}, {r.XMax(), r.YMin()}};
    for (const Vector2& p : rc) {
        const Vector2 d = p - centre;
        // In a Radial90 fill the centre is itself a corner and has no direction from there.
        if (d.SqrMagnitude() < 1e-12f) continue;
        const float a = std::atan2(d.y, d.x) * mathf::cRad2Deg;
        // Degrees travelled from the start to this corner. On a square filled clockwise from the
        // top (90), the top-right corner at 45 gives 45. The top-left at 135 gives -45, which
        // wraps to 315, so a quarter fill includes only the first.
        float along = std::fmod((a - start) * sign, cFullTurn);
        if (along < 0.0f) along += cFullTurn;
        // Corners at either end of the sweep are left out, since the edge points there already
        // cover them.
        if (along > 1e-4f && along < sweep - 1e-4f) corners[nc++] = {along, p};
    }
    for (int i = 1; i < nc; ++i)  // at most four: insertion sort
        for (int j = i; j > 0 && corners[j].along < corners[j - 1].along; --j)
            std::swap(corners[j], corners[j - 1]);
    for (int i = 0; i < nc; ++i) outline[n++] = corners[i].p;
    outline[n++] = ExitPoint(r, centre, Direction(start + sign * sweep));

    auto vertex = [&](Vector2 p) {
        // A rectangle without width or height uses fraction 0 instead of dividing by zero.
        const Vector2 t{r.width != 0.0f ? (p.x - r.x) / r.width : 0.0f,
                        r.height != 0.0f ? (p.y - r.y) / r.height : 0.0f};
        return UIVertex{p, Lerp2(uv, t), c};
    };
    // Each pair of neighbouring outline points forms a triangle with the centre, so the corners
    // must be in sweep order. One corner inside the sweep gives two triangles.
    for (int i = 1; i + 1 < n; ++i)
        mesh.AddTriangle(vertex(outline[0]), vertex(outline[i]), vertex(outline[i + 1]));
}

}  // namespace eng
