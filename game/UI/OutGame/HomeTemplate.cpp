/*
 * Builds the home page's column of buttons and wires each to a handler of the menu manager.
 * BuildHomePage adds the Panel_Home component and stores in it the MainMenuButton that HomeButton
 * returns for each row. The row number alone sets a button's height on the page.
 */
#include "game/UI/OutGame/HomeTemplate.h"

#include <functional>
#include <string>
#include <utility>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/QVA/QVAObjectPulse.h"
#include "game/QVA/UIBuild.h"
#include "game/UI/General/TermLabel.h"
#include "game/UI/OutGame/MainMenuButton.h"
#include "game/UI/OutGame/Panel_Home.h"
#include "game/UI/OutGame/UIManager_OutGame.h"

namespace {
// A step of 80 with buttons 64 high leaves a gap of 16 between rows.
constexpr float cButtonWidth = 360.0f, cButtonHeight = 64.0f, cButtonStep = 80.0f;  // canvas units
// Used to centre the column, so it must match the number of rows built below.
constexpr int cRows = 5;

MainMenuButton* HomeButton(eng::Scene& scene, eng::RectTransform* page, const char* name, int row,
                           const char* term, std::function<void()> onClick, bool lead) {
    // Height of row 0 above the page centre: 80 * 4 / 2 - 30 = 130. The rows then sit at 130, 50,
    // -30, -110 and -190, a column centred 30 units below the middle.
    const float top = cButtonStep * static_cast<float>(cRows - 1) / 2.0f - 30.0f;
    eng::Button* button = uibuild::Button(scene, name, page,
                                          {{0.5f, 0.5f},
                                           {0.5f, 0.5f},
                                           {0.5f, 0.5f},
                                           {0.0f, top - cButtonStep * static_cast<float>(row)},
                                           {cButtonWidth, cButtonHeight}},
                                          "", std::move(onClick), lead ? uibuild::cSunset : uibuild::cSand,
                                          lead ? uibuild::cWhite : uibuild::cDeepSea);
    // The button is made with an empty caption; its label gets the text from the term here,
    // wrapped in bold tags.
    TermLabel::Speak(button->GetGameObject().GetComponentInChildren<eng::Label>(true), term, "<b>", "</b>");
    // Locked is the canvas group's half opacity alone, not also the button's grey.
    button->SetDisabledColor(uibuild::cWhite);
    eng::GameObject& obj = button->GetGameObject();
    obj.AddComponent<eng::CanvasGroup>();
    auto* pulse = obj.AddComponent<QVAObjectPulse>();
    pulse->pulseIndefinitely = true;
    pulse->maxPulseScale = 1.08f;
    pulse->minPulseScale = 1.0f;
    // With the fall below, one beat lasts 1.2 s and widens the button from 360 to about 389 units
    // at its peak.
    pulse->pulseUpTime = 0.6f;
    pulse->pulseDnTime = 0.6f;
    return obj.AddComponent<MainMenuButton>();
}
}  // namespace

Panel_Home* BuildHomePage(eng::Scene& scene, eng::RectTransform* page, UIManager_OutGame* menus) {
    // The inner lambda copies the manager pointer and the handler, so it stays valid after this
    // function returns. The manager itself is not owned and must outlive the buttons' clicks.
    auto on = [menus](void (UIManager_OutGame::*handler)()) {
        return [menus, handler] { (menus->*handler)(); };
    };
    auto* home = page->GetGameObject().AddComponent<Panel_Home>();
    // The only lead button, which gives it the sunset fill and white text; the others are sand
    // with deep-sea text.
    home->pFreerideButton = HomeButton(scene, page, "FreerideButton", 0, "MainMenu/Freeride",
                                       on(&UIManager_OutGame::FreerideRequested), true);
    home->pChallengeButton = HomeButton(scene, page, "ChallengesButton", 1, "MainMenu/Challenges",
                                        on(&UIManager_OutGame::ChallengeModeRequested), false);
    home->pSchoolButton = HomeButton(scene, page, "KiteSchoolButton", 2, "MainMenu/KiteSchool",
                                     on(&UIManager_OutGame::KiteSchoolRequested), false);
    home->pReplaysButton = HomeButton(scene, page, "SavedRecordingsButton", 3, "MainMenu/SavedRides",
                                      on(&UIManager_OutGame::WatchReplaysRequested), false);
    home->pProfileButton = HomeButton(scene, page, "ProfileButton", 4, "MainMenu/Profile",
                                      on(&UIManager_OutGame::PlayerProfileRequested), false);
    return home;
}
