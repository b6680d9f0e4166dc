/*
 * Builds a canvas-filling page with a title near its top edge, binds that title to a localisation
 * term and hands the page back inactive.
 */
#include "game/UI/OutGame/MenuPage.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/QVA/UIBuild.h"
#include "game/UI/General/TermLabel.h"
#include "game/UI/General/TitleFit.h"

eng::RectTransform* TitledPage(eng::Scene& scene, eng::RectTransform* canvas, const std::string& name,
                               const std::string& titleTerm) {
    eng::RectTransform* page = uibuild::Rect(scene, name, canvas, uibuild::Fill());
    auto* fit = page->GetGameObject().AddComponent<TitleFit>();
    // The label takes its width and font size from the TitleFit's own fields, so the two start out
    // agreeing.
    fit->pTitle =
        uibuild::Text(scene, name + " Title", page,
                      {{0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -70.0f}, {fit->pMaxWidth, 90.0f}}, "",
                      fit->pFontSize, uibuild::cWhite);
    TermLabel::Speak(fit->pTitle.Get(), titleTerm, "<b>", "</b>");
    page->GetGameObject().SetActive(false);
    return page;
}
