#pragma once
// A coloured rectangle, or a sprite stretched over the rectangle. A filled image shows only the
// fraction FillAmount of itself: horizontally, vertically, or as a sweep around the centre (360),
// an edge's midpoint (180) or a corner (90). Hits use the whole rectangle whatever the fill.
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace eng {

class Image : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    // Where the fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
    // Radial90: the corner, 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right.
    // Radial180: the edge, 0 bottom, 1 left, 2 top, 3 right.
    // Radial360: the start direction from the centre, 0 down, 1 right, 2 up, 3 left.

    const Sprite& GetSprite() const { return mSprite; }
    void SetSprite(const Sprite& s) { mSprite = s; }
    // The whole texture (null for none).
    void SetTexture(Texture* t) { mSprite = Sprite(t); }

    Type GetType() const { return mType; }
    void SetType(Type t) { mType = t; }
    FillMethod GetFillMethod() const { return mFillMethod; }
    void SetFillMethod(FillMethod m) { mFillMethod = m; }
    float FillAmount() const { return mFillAmount; }
    // Clamped to 0..1; NaN counts as 0.
    void SetFillAmount(float f);
    int FillOrigin() const { return mFillOrigin; }
    void SetFillOrigin(int origin);
    bool FillClockwise() const { return mFillClockwise; }
    void SetFillClockwise(bool cw) { mFillClockwise = cw; }

    void PopulateMesh(UIMesh& mesh, const UIMeshContext& ctx) override;
    const Texture* MainTexture() const override { return mSprite.GetTexture(); }

private:
    void AddRadial(UIMesh& mesh, const Rect& r, const Rect& uv, Color c) const;

    Sprite mSprite;
    Type mType = Type::Simple;
    FillMethod mFillMethod = FillMethod::Radial360;
    float mFillAmount = 1.0f;
    int mFillOrigin = 0;
    bool mFillClockwise = true;
};

}  // namespace eng
