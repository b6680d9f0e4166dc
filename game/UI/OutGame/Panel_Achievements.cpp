#include "game/UI/OutGame/Panel_Achievements.h"

#include "engine/scene/GameObject.h"
#include "game/Shared/Pallix.h"
#include "game/UI/OutGame/ScrollView_AchievementsContent.h"

void Panel_Achievements::ShowPanel() {
    if (ScrollView_AchievementsContent* content = pContent.Get())
        if (const Pallix* profile = Pallix::instance()) content->CreateContent(profile->Achievements());
    GetGameObject().SetActive(true);
}

void Panel_Achievements::HidePanel() {
    GetGameObject().SetActive(false);
    if (ScrollView_AchievementsContent* content = pContent.Get()) content->RemoveContent();
}
