/*
 * Rewrites the element's whole rectangle and scale for one of two authored placements. Fit records
 * the shape and width it used; the late-frame check measures the same rectangle through Judge and
 * calls Fit only when those records no longer hold.
 */
#include "game/UI/General/ShapePlacement.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

const eng::RectTransform* ShapePlacement::Judge() const {
    if (const eng::RectTransform* judge = pShapeOf.Get()) return judge;
    const eng::RectTransform* rt = eng::RectTransform::Of(GetGameObject());
    return rt ? rt->ParentRect() : nullptr;
}

void ShapePlacement::OnLateFrame() {
    const eng::RectTransform* judge = Judge();
    if (!judge) return;
    const Fitted shape = IsUpright(judge->Size()) ? Fitted::Upright : Fitted::Landscape;
    const bool scaledByWidth = shape == Fitted::Upright && pUprightExtent.x > 0.0f;
    // Width counts only while the scale is worked out from it. mFitted starts as None, so a first
    // Fit that found no rectangle is retried here.
    if (shape != mFitted || (scaledByWidth && judge->Size().x != mFittedWidth)) Fit();
}

float ShapePlacement::UprightScale(eng::Vector2 parent) const {
    if (!(pUprightExtent.x > 0.0f && pUprightExtent.y > 0.0f)) return pUprightScale;
    // With extent 400 by 300, 100 taken, height room 150 and a parent 420 wide, across is 0.8 and
    // the height allows 0.5, so 0.5 wins.
    const float across = (parent.x - pUprightWidthTaken) / pUprightExtent.x;
    return std::clamp(std::min(across, pUprightHeightRoom / pUprightExtent.y), 0.0f, 1.0f);
}

void ShapePlacement::Fit() {
    eng::RectTransform* rt = eng::RectTransform::Of(GetGameObject());
    const eng::RectTransform* judge = Judge();
    if (!rt || !judge) return;
    const bool upright = IsUpright(judge->Size());
    mFitted = upright ? Fitted::Upright : Fitted::Landscape;
    mFittedWidth = judge->Size().x;
    const uibuild::Placement& p = upright ? pUpright : pLandscape;
    rt->SetAnchors(p.anchorMin, p.anchorMax);
    rt->SetPivot(p.pivot);
    rt->SetSizeDelta(p.size);
    rt->SetAnchoredPosition(p.position);
    const float scale = upright ? UprightScale(judge->Size()) : 1.0f;
    rt->SetLocalScale({scale, scale, 1.0f});
}
