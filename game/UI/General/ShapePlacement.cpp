#include "game/UI/General/ShapePlacement.h"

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
    if (shape != mFitted) Fit();
}

void ShapePlacement::Fit() {
    eng::RectTransform* rt = eng::RectTransform::Of(GetGameObject());
    const eng::RectTransform* judge = Judge();
    if (!rt || !judge) return;
    const bool upright = IsUpright(judge->Size());
    mFitted = upright ? Fitted::Upright : Fitted::Landscape;
    const uibuild::Placement& p = upright ? pUpright : pLandscape;
    rt->SetAnchors(p.anchorMin, p.anchorMax);
    rt->SetPivot(p.pivot);
    rt->SetSizeDelta(p.size);
    rt->SetAnchoredPosition(p.position);
    const float scale = upright ? pUprightScale : 1.0f;
    rt->SetLocalScale({scale, scale, 1.0f});
}
