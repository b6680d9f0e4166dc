#pragma once
// The profile's achievements page: every achievement with its state, built when shown.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class ScrollView_AchievementsContent;

class Panel_Achievements : public eng::Component {
public:
    eng::Ref<ScrollView_AchievementsContent> pContent;

    void ShowPanel();
    void HidePanel();
};
