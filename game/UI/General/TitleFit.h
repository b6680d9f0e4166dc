#pragma once
// Keeps a one-line title inside its parent's width on every shape of screen: the label's box is the
// parent's width less a margin each side (at most its authored width), and the font shrinks from
// its full size until the line fits the box.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace eng {
class Label;
}

class TitleFit : public eng::Component {
public:
    static constexpr float cMargin = 20.0f;  // canvas units kept clear at each side

    eng::Ref<eng::Label> pTitle;
    float pMaxWidth = 900.0f;  // canvas units, the box on a wide screen
    float pFontSize = 56.0f;   // canvas units when the line fits at that size

    // Sizes the box and the font for the parent's width now.
    void Fit();

protected:
    // A window resized, or the text changed, while the title shows.
    void OnLateFrame() override;

private:
    float mFittedParentWidth = -1.0f;  // canvas units
    std::string mFittedText;
};
