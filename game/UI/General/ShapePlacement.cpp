#include "game/UI/General/ShapePlacement.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

void ShapePlacement::OnLateFrame() {
    const eng::RectTransform* rt = eng::RectTransform::Of(GetGameObject());
    const eng::RectTransform* parent = rt ? rt->ParentRect() : nullptr;
    if (!parent) return;
    const Fitted shape = IsUpright(parent->Size()) ? Fitted::Upright : Fitted::Landscape;
    if (shape != mFitted) Fit();
}

void ShapePlacement::Fit() {
    eng::RectTransform* rt = eng::RectTransform::Of(GetGameObject());
    const eng::RectTransform* parent = rt ? rt->ParentRect() : nullptr;
    if (!parent) return;
    const bool upright = IsUpright(parent->Size());
    mFitted = upright ? Fitted::Upright : Fitted::Landscape;
    const uibuild::Placement& p = upright ? pUpright : pLandscape;
    rt->SetAnchors(p.anchorMin, p.anchorMax);
    rt->SetPivot(p.pivot);
    rt->SetSizeDelta(p.size);
    rt->SetAnchoredPosition(p.position);
}
