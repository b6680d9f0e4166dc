#pragma once
// The profile's achievements page: every achievement with its state, built when shown, and built
// again for the new shape when a window is resized or a phone turned while it shows.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class ScrollView_AchievementsContent;

class Panel_Achievements : public eng::Component {
public:
    eng::Ref<ScrollView_AchievementsContent> pContent;

    void ShowPanel();
    void HidePanel();

protected:
    void OnLateFrame() override;

private:
    void Build();
    bool Upright() const;

    bool mBuiltUpright = false;
};
