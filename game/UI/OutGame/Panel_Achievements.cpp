/*
 * Fills the achievements list from the profile when the page is shown, empties it on hiding and
 * rebuilds it when the page changes shape. Build notes the shape it worked for, and OnLateFrame
 * compares that with the current one.
 */
#include "game/UI/OutGame/Panel_Achievements.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/Shared/Pallix.h"
#include "game/UI/General/ShapePlacement.h"
#include "game/UI/OutGame/ScrollView_AchievementsContent.h"

void Panel_Achievements::ShowPanel() {
    Build();
    GetGameObject().SetActive(true);
}

bool Panel_Achievements::Upright() const {
    const eng::RectTransform* page = eng::RectTransform::Of(GetGameObject());
    return page && ShapePlacement::IsUpright(page->Size());
}

void Panel_Achievements::Build() {
    // Recorded even when the list or the profile is absent, so OnLateFrame does not call Build
    // again on every frame.
    mBuiltUpright = Upright();
    if (ScrollView_AchievementsContent* content = pContent.Get())
        if (const Pallix* profile = Pallix::instance()) content->CreateContent(profile->Achievements());
}

void Panel_Achievements::OnLateFrame() {
    if (Upright() != mBuiltUpright) Build();
}

void Panel_Achievements::HidePanel() {
    GetGameObject().SetActive(false);
    if (ScrollView_AchievementsContent* content = pContent.Get()) content->RemoveContent();
}
