#include "game/UI/General/TermLabel.h"

#include <algorithm>

#include "engine/loc/Localization.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

void TermLabel::Refresh() {
    if (pTerm.empty()) return;
    eng::Label* label = GetGameObject().GetComponent<eng::Label>();
    if (!label) return;
    label->SetText(pPrefix + eng::Localization::Translate(pTerm) + pSuffix);
    const eng::RectTransform* rt = eng::RectTransform::Of(GetGameObject());
    if (!pFitWidth || !rt) return;
    if (mFullFontSize < 0.0f) mFullFontSize = label->FontSize();
    label->SetWrap(false);
    float size = mFullFontSize;
    label->SetFontSize(size);
    // Whole steps down: the same size for the same text and width.
    while (size > pMinFontSize && label->TextSize().x > rt->Width()) {
        size = std::max(pMinFontSize, size - 1.0f);
        label->SetFontSize(size);
    }
}

TermLabel* TermLabel::Speak(eng::Label* label, const std::string& term, const std::string& prefix,
                            const std::string& suffix) {
    if (!label) return nullptr;
    auto* t = label->GetGameObject().AddComponent<TermLabel>();
    t->pTerm = term;
    t->pPrefix = prefix;
    t->pSuffix = suffix;
    t->Refresh();
    return t;
}

void TermLabel::RefreshAll(eng::GameObject& root) {
    for (TermLabel* term : root.GetComponentsInChildren<TermLabel>(true)) term->Refresh();
}
