/*
 * Scales a row evenly from its parent's width, again whenever that width differs from the one Fit
 * recorded. A change of pWidth alone is not noticed, so it needs a call to Fit.
 */
#include "game/UI/General/WidthFit.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

float WidthFit::ScaleFor(float parentWidth) const {
    if (pWidth <= 0.0f) return 1.0f;
    // A row of 360 in a parent of 320 gets 280 / 360, about 0.78.
    return std::clamp((parentWidth - 2.0f * cMargin) / pWidth, 0.0f, 1.0f);
}

void WidthFit::OnLateFrame() {
    const eng::RectTransform* row = eng::RectTransform::Of(GetGameObject());
    const eng::RectTransform* parent = row ? row->ParentRect() : nullptr;
    if (parent && parent->Width() != mFittedParentWidth) Fit();
}

void WidthFit::Fit() {
    eng::RectTransform* row = eng::RectTransform::Of(GetGameObject());
    const eng::RectTransform* parent = row ? row->ParentRect() : nullptr;
    if (!parent) return;
    mFittedParentWidth = parent->Width();
    const float s = ScaleFor(mFittedParentWidth);
    row->SetLocalScale({s, s, 1.0f});
}
