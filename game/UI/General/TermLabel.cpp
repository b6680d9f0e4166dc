/*
 * Fills a label from a translated term between two fixed strings; Refresh does the work for
 * enabling, Speak and RefreshAll alike, and does nothing without a term or a label on the same
 * object.
 */
#include "game/UI/General/TermLabel.h"

#include "engine/loc/Localization.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"

void TermLabel::Refresh() {
    if (pTerm.empty()) return;
    eng::Label* label = GetGameObject().GetComponent<eng::Label>();
    if (!label) return;
    label->SetText(pPrefix + eng::Localization::Translate(pTerm) + pSuffix);
    if (!pFitWidth) return;
    // The label shrinks the line itself, and again whenever its box changes.
    label->SetWrap(false);
    label->SetMinFitSize(pMinFontSize);
}

TermLabel* TermLabel::Speak(eng::Label* label, const std::string& term, const std::string& prefix,
                            const std::string& suffix) {
    if (!label) return nullptr;
    auto* t = label->GetGameObject().AddComponent<TermLabel>();
    t->pTerm = term;
    t->pPrefix = prefix;
    t->pSuffix = suffix;
    // The term is set only after the component is added, so any earlier refresh found it empty.
    t->Refresh();
    return t;
}

void TermLabel::RefreshAll(eng::GameObject& root) {
    for (TermLabel* term : root.GetComponentsInChildren<TermLabel>(true)) term->Refresh();
}
