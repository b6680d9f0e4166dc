#pragma once
// The home page: five main-menu buttons whose looks follow the features unlocked, so that a new
// player is drawn to the kite school while free riding and the challenges wait.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class MainMenuButton;

class Panel_Home : public eng::Component {
public:
    eng::Ref<MainMenuButton> pFreerideButton;
    eng::Ref<MainMenuButton> pChallengeButton;
    eng::Ref<MainMenuButton> pSchoolButton;
    eng::Ref<MainMenuButton> pReplaysButton;
    eng::Ref<MainMenuButton> pProfileButton;

    // The looks from the profile, then the page on.
    void ShowPanel();
    void HidePanel();
    void InitialisePage();
};
