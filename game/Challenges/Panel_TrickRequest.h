#pragma once
// The on-demand challenge's request panel: the side and trick asked for (with its least height and
// grab) and its number out of the total.
#include "engine/scene/Object.h"
#include "game/QVA/QVASlidePanel.h"
#include "game/Types/AirTrickType.h"
#include "game/Types/BoardGrabType.h"

namespace eng {
class Label;
}

class Panel_TrickRequest : public QVASlidePanel {
public:
    eng::Ref<eng::Label> pTrickDescription;
    eng::Ref<eng::Label> pTrickNumber;
    eng::Ref<eng::Label> pTrickOutOf;
    float pLeftMarginActionCameraOff = 8.0f;  // canvas units, the left offset with no action camera

    // The "/ n" label, and the layout and font for the screen's shape and the action camera setting.
    void Initialise(int numTricks);
    void SetTrickRequest(int trickIdx, AirTrickType trickType, BoardGrabType grab, float minHeight,
                         bool fromToeside);

    // The font size of the three labels for a screen of `aspect` (width / height).
    static float FontSize(float aspect, bool actionCameraOn);
    // "HEELSIDE JUMP ( > 5m ) + MUTE" and the like.
    static std::string Description(AirTrickType trickType, BoardGrabType grab, float minHeight,
                                   bool fromToeside);

private:
    // The labels' size for the screen's shape now.
    void FitFont();
};
