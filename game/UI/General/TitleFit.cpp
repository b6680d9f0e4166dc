/*
 * Refits a title when its parent's width or its own text differs from what Fit last recorded. Fit
 * sets the box first, then measures the line against that width and lowers the font size as
 * needed.
 */
#include "game/UI/General/TitleFit.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace {
constexpr float cMinFontSize = 12.0f;  // canvas units: below this a title no longer reads
}

void TitleFit::OnLateFrame() {
    const eng::Label* title = pTitle.Get();
    const eng::RectTransform* box = title ? eng::RectTransform::Of(title->GetGameObject()) : nullptr;
    const eng::RectTransform* parent = box ? box->ParentRect() : nullptr;
    if (parent && (parent->Width() != mFittedParentWidth || title->Text() != mFittedText)) Fit();
}

void TitleFit::Fit() {
    eng::Label* title = pTitle.Get();
    eng::RectTransform* box = title ? eng::RectTransform::Of(title->GetGameObject()) : nullptr;
    const eng::RectTransform* parent = box ? box->ParentRect() : nullptr;
    if (!parent) return;
    mFittedParentWidth = parent->Width();
    mFittedText = title->Text();
    // A parent 640 wide gives 600; one narrower than both margins gives 0, not a negative width.
    const float width = std::clamp(mFittedParentWidth - 2.0f * cMargin, 0.0f, pMaxWidth);
    box->SetSizeDelta({width, box->SizeDelta().y});
    // The line's width goes nearly with the font size: one guess, then whole steps down for the rest.
    title->SetFontSize(pFontSize);
    // Measured at the full size just set, not the last shrunken one, so the title can grow back.
    const float full = title->PreferredSize().x;
    float size = full > width && full > 0.0f ? std::max(cMinFontSize, pFontSize * width / full) : pFontSize;
    title->SetFontSize(size);
    // A line of 800 in a box of 600 starts at 42 from 56. The loop ends at cMinFontSize even if
    // the line is still too wide.
    while (size > cMinFontSize && title->PreferredSize().x > width) {
        size = std::max(cMinFontSize, size - 1.0f);
        title->SetFontSize(size);
    }
}
