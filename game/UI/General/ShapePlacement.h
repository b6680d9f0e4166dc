#pragma once
// Puts an element at one of two authored places by its parent's shape: the landscape place on a wide
// screen, the upright one on a screen turned on its side, and moves it when a phone is turned.
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/QVA/UIBuild.h"

namespace eng {
class RectTransform;
}

class ShapePlacement : public eng::Component {
public:
    // Width / height below which a page is laid out upright: the kite and board pages turn there too.
    static constexpr float cUprightAspect = 1.2f;

    uibuild::Placement pLandscape;
    uibuild::Placement pUpright;
    float pUprightScale = 1.0f;  // the element's own scale upright; 1 on a wide screen
    // Upright, with an extent set: the element's contents, that many canvas units from its top left
    // corner, scaled to fit its parent's width less pUprightWidthTaken and pUprightHeightRoom, never
    // over 1, instead of pUprightScale: a near-square screen, with fewer pixels to a canvas unit,
    // has the width to draw them as big.
    eng::Vector2 pUprightExtent;
    float pUprightWidthTaken = 0.0f;        // canvas units
    float pUprightHeightRoom = 0.0f;        // canvas units
    eng::Ref<eng::RectTransform> pShapeOf;  // whose shape decides; the parent's when unset

    static bool IsUpright(eng::Vector2 size) { return size.x < cUprightAspect * size.y; }
    // Places the element for its parent's shape now.
    void Fit();

protected:
    void OnEnable() override { Fit(); }
    void OnLateFrame() override;

private:
    const eng::RectTransform* Judge() const;

    float UprightScale(eng::Vector2 parent) const;

    enum class Fitted { None, Landscape, Upright };
    Fitted mFitted = Fitted::None;
    float mFittedWidth = 0.0f;  // canvas units of the parent when last fitted
};
