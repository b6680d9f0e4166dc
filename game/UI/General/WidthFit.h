#pragma once
// Keeps a row wider than a narrow screen whole: the row is scaled down evenly, about its own
// centre, until its width plus a margin each side fits its parent's width, and back up to full size
// on a wide one. Rows that fit are left at their authored size.
#include "engine/scene/Component.h"

class WidthFit : public eng::Component {
public:
    static constexpr float cMargin = 20.0f;  // canvas units kept clear at each side

    float pWidth = 0.0f;  // canvas units: the row's authored width; 0 leaves it alone

    // The scale for a parent `parentWidth` canvas units wide.
    float ScaleFor(float parentWidth) const;
    // Scales the row for its parent's width now.
    void Fit();

protected:
    // The page opened at a width other than the one last fitted.
    void OnEnable() override { Fit(); }
    // A window resized or a phone turned while the row shows.
    void OnLateFrame() override;

private:
    float mFittedParentWidth = -1.0f;  // canvas units
};
