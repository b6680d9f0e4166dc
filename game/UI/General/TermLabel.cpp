#include "game/UI/General/TermLabel.h"

#include "engine/loc/Localization.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"

void TermLabel::Refresh() {
    if (pTerm.empty()) return;
    if (eng::Label* label = GetGameObject().GetComponent<eng::Label>())
        label->SetText(pPrefix + eng::Localization::Translate(pTerm) + pSuffix);
}

void TermLabel::RefreshAll(eng::GameObject& root) {
    for (TermLabel* term : root.GetComponentsInChildren<TermLabel>(true)) term->Refresh();
}
