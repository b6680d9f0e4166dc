#include "game/UI/General/CaptionRowsFit.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/UI/General/ShapePlacement.h"

namespace {
eng::RectTransform* RectOf(const eng::Label* label) {
    return label ? eng::RectTransform::Of(label->GetGameObject()) : nullptr;
}
}  // namespace

float CaptionRowsFit::UprightHeight() const {
    const float rows = static_cast<float>(pRows.size() + pTrailing.size());
    return std::max(rows, 1.0f) * pUprightStep;
}

float CaptionRowsFit::BelowHeight() const {
    // Its own height: it undoes the block's scale, and shrinks only where wider than the screen.
    // Read apart from the scales, it never moves with the block's fit, and its room is kept while it
    // is switched off for a moment.
    const eng::RectTransform* below = pBelow.Get();
    return below ? below->SizeDelta().y : 0.0f;
}

float CaptionRowsFit::ScaleFor(eng::Vector2 pageSize) const {
    const float room = pageSize.x - 2.0f * cMargin;
    if (!ShapePlacement::IsUpright(pageSize))
        return pWidth > 0.0f ? std::clamp(room / pWidth, 0.0f, 1.0f) : 1.0f;
    float s = pUprightWidth > 0.0f ? room / pUprightWidth : 1.0f;
    // The hanging part keeps its size: the rows, their backing's margin and the gap share the rest.
    const float rows = UprightHeight() + (pBelow ? cMargin + pBelowGap : 0.0f);
    s = std::min(s, (pageSize.y - pRoomTop - pRoomBottom - mFittedBelow) / rows);
    return std::clamp(s, 0.0f, 1.0f);
}

void CaptionRowsFit::OnLateFrame() {
    const eng::RectTransform* body = eng::RectTransform::Of(GetGameObject());
    const eng::RectTransform* page = body ? body->ParentRect() : nullptr;
    // The hanging part grows with its words (a language, the keys of another device).
    if (page && (page->Size().x != mFittedPage.x || page->Size().y != mFittedPage.y ||
                 std::abs(BelowHeight() - mFittedBelow) > 0.5f))
        Fit();
}

// Each part's authored place, the first time: the landscape layout comes back from it.
void CaptionRowsFit::Remember() {
    mRemembered = true;
    auto keep = [this](const eng::RectTransform* rt, eng::TextAnchor alignment) {
        mAuthored.push_back(
            {rt ? rt->AnchoredPosition() : eng::Vector2{}, rt ? rt->SizeDelta() : eng::Vector2{}, alignment});
    };
    for (const Row& row : pRows) {
        const eng::Label* caption = row.caption.Get();
        keep(RectOf(caption), caption ? caption->Alignment() : eng::TextAnchor::MiddleCenter);
        for (const auto& control : row.controls) keep(control.Get(), eng::TextAnchor::MiddleCenter);
    }
    for (const auto& trailing : pTrailing) keep(trailing.Get(), eng::TextAnchor::MiddleCenter);
    keep(pBacking.Get(), eng::TextAnchor::MiddleCenter);
    if (const eng::RectTransform* body = eng::RectTransform::Of(GetGameObject()))
        mBodyPosition = body->AnchoredPosition();
}

void CaptionRowsFit::PlaceAuthored() {
    size_t i = 0;
    auto restore = [this, &i](eng::RectTransform* rt) -> const Authored& {
        const Authored& a = mAuthored[i++];
        if (rt) {
            rt->SetAnchoredPosition(a.position);
            rt->SetSizeDelta(a.size);
        }
        return a;
    };
    for (const Row& row : pRows) {
        eng::Label* caption = row.caption.Get();
        const Authored& a = restore(RectOf(caption));
        if (caption) caption->SetAlignment(a.alignment);
        for (const auto& control : row.controls) restore(control.Get());
    }
    for (const auto& trailing : pTrailing) restore(trailing.Get());
    restore(pBacking.Get());
    if (eng::RectTransform* body = eng::RectTransform::Of(GetGameObject()))
        body->SetAnchoredPosition(mBodyPosition);
}

// From the block's top down: each caption centred, its controls centred under it, then the trailing
// parts; the block centred in the room between the title and the footer.
void CaptionRowsFit::PlaceUpright() {
    size_t i = 0;
    const float height = UprightHeight();
    float y = 0.5f * height - pUprightStep + pCaptionRise * 0.5f;  // the first row's controls
    for (const Row& row : pRows) {
        const Authored& captionAt = mAuthored[i++];
        if (eng::Label* caption = row.caption.Get()) {
            eng::RectTransform* rt = RectOf(caption);
            rt->SetAnchoredPosition({0.0f, y + pCaptionRise});
            rt->SetSizeDelta({pUprightWidth, captionAt.size.y});
            caption->SetAlignment(eng::TextAnchor::MiddleCenter);
        }
        // The controls keep their spacing; their span's middle comes to the centre.
        float x0 = 0.0f, x1 = 0.0f;
        bool any = false;
        for (size_t k = 0; k < row.controls.size(); ++k) {
            const Authored& a = mAuthored[i + k];
            const float left = a.position.x - 0.5f * a.size.x, right = a.position.x + 0.5f * a.size.x;
            x0 = any ? std::min(x0, left) : left;
            x1 = any ? std::max(x1, right) : right;
            any = true;
        }
        const float shift = -0.5f * (x0 + x1);
        for (const auto& control : row.controls) {
            const Authored& a = mAuthored[i++];
            if (eng::RectTransform* rt = control.Get())
                rt->SetAnchoredPosition({row.oneAtATime ? 0.0f : a.position.x + shift, y});
        }
        y -= pUprightStep;
    }
    y += pCaptionRise * 0.5f;  // a trailing part has no caption: it stands in the middle of its row
    for (const auto& trailing : pTrailing) {
        ++i;
        if (eng::RectTransform* rt = trailing.Get()) rt->SetAnchoredPosition({0.0f, y});
        y -= pUprightStep;
    }
    if (eng::RectTransform* backing = pBacking.Get()) {
        backing->SetAnchoredPosition({0.0f, 0.0f});
        backing->SetSizeDelta({pUprightWidth + 2.0f * cMargin, height + cMargin});
    }
    // The rows and what hangs under them, together in the middle of the room.
    if (eng::RectTransform* body = eng::RectTransform::Of(GetGameObject())) {
        const float s = ScaleFor(mFittedPage);
        const float under = mFittedBelow > 0.0f ? mFittedBelow + s * pBelowGap : 0.0f;
        body->SetAnchoredPosition({0.0f, 0.5f * (pRoomBottom - pRoomTop + under)});
    }
}

void CaptionRowsFit::Fit() {
    eng::RectTransform* body = eng::RectTransform::Of(GetGameObject());
    const eng::RectTransform* page = body ? body->ParentRect() : nullptr;
    if (!page) return;
    if (!mRemembered) Remember();
    mFittedPage = page->Size();
    mFittedBelow = BelowHeight();
    if (ShapePlacement::IsUpright(mFittedPage)) {
        PlaceUpright();
    } else {
        PlaceAuthored();
    }
    const float s = ScaleFor(mFittedPage);
    body->SetLocalScale({s, s, 1.0f});
}
