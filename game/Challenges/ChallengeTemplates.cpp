#include "game/Challenges/ChallengeTemplates.h"

#include <array>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/Challenges/Challenge_OnDemand.h"
#include "game/Challenges/Panel_TimeScoreboard.h"
#include "game/Challenges/Panel_TrickRequest.h"
#include "game/Challenges/ScoreBoardTemplates.h"
#include "game/Challenges/VZLChallenge_UI.h"
#include "game/Core/CommonStrings.h"
#include "game/QVA/QVA321Go.h"
#include "game/QVA/QVACanvasGroup.h"
#include "game/QVA/QVACountdownTimer.h"
#include "game/UI/UIBuild.h"

namespace {
using uibuild::Placement;

constexpr int cChallengeCanvasOrder = 15;  // over the in-game interface (10), under the pause menu
constexpr float cPageWidth = 640.0f;       // canvas units
constexpr float cPageHeight = 360.0f;
constexpr float cClockSlideTime = 0.3f;  // s, the countdown sliding in and out

const Placement cCentre{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {cPageWidth, cPageHeight}};

// A page fading over the ride: a shaded box with a title, hidden until shown.
QVACanvasGroup* Page(eng::Scene& scene, const std::string& name, eng::RectTransform* canvas,
                     const std::string& title) {
    eng::RectTransform* rt = uibuild::Rect(scene, name, canvas, cCentre);
    rt->GetGameObject().AddComponent<eng::CanvasGroup>();
    uibuild::Image(scene, name + " Back", rt, uibuild::Fill(), uibuild::cShade);
    uibuild::Text(scene, name + " Title", rt,
                  {{0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -30.0f}, {cPageWidth - 40.0f, 80.0f}},
                  "<b>" + title + "</b>", 44, uibuild::cWhite);
    auto* page = rt->GetGameObject().AddComponent<QVACanvasGroup>();
    page->pUpdateInteractability = true;
    page->HideImmediate();  // off, so a hidden page takes no presses
    return page;
}

// An OK button, and a Retry button beside it when `retry`, at the foot of a page.
void PageButtons(eng::Scene& scene, QVACanvasGroup* page, const std::string& name, VZLChallenge* kind,
                 bool retry) {
    auto* rt = page->GetGameObject().GetComponent<eng::RectTransform>();
    const float okX = retry ? 120.0f : 0.0f;
    uibuild::Button(scene, name + " OK", rt,
                    {{0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.0f}, {okX, 40.0f}, {200.0f, 70.0f}}, "OK",
                    [kind] { kind->OkButtonPressed(); });
    if (retry)
        uibuild::Button(scene, name + " Retry", rt,
                        {{0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.0f}, {-120.0f, 40.0f}, {200.0f, 70.0f}},
                        "RETRY", [kind] { kind->RetryButtonPressed(); });
}

QVA321Go* ThreeTwoOneGo(eng::Scene& scene, eng::RectTransform* canvas) {
    eng::RectTransform* rt = uibuild::Rect(scene, "321Go", canvas, cCentre);
    rt->GetGameObject().AddComponent<eng::CanvasGroup>();
    auto* go = rt->GetGameObject().AddComponent<QVA321Go>();
    go->pLabel = uibuild::Text(scene, "321Go Count", rt, uibuild::Fill(), "", 160, uibuild::cSunset);
    return go;
}

// The countdown at the top of the screen, its six digits in a row: mm:ss.hh.
QVACountdownTimer* Countdown(eng::Scene& scene, eng::RectTransform* canvas) {
    const eng::Vector3 onScreen{0.0f, -20.0f, 0.0f};
    const eng::Vector3 offScreen{0.0f, 140.0f, 0.0f};
    eng::RectTransform* rt =
        uibuild::Rect(scene, "Countdown", canvas,
                      {{0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, 140.0f}, {300.0f, 80.0f}});
    uibuild::Image(scene, "Countdown Back", rt, uibuild::Fill(), uibuild::cShade);
    auto* clock = rt->GetGameObject().AddComponent<QVACountdownTimer>();
    clock->pOnScreenPosition = onScreen;
    clock->pOffScreenPosition = offScreen;
    clock->pSlideTime = cClockSlideTime;
    clock->pStayActiveWhenHidden = true;
    const std::array<eng::Ref<eng::Label>*, 6> digits = {&clock->pMinutesTens,    &clock->pMinutesUnits,
                                                         &clock->pSecondsTens,    &clock->pSecondsUnits,
                                                         &clock->pHundredthsTens, &clock->pHundredthsUnits};
    // Pairs of digits with room for the separators between them.
    const std::array<float, 6> x = {-110.0f, -80.0f, -25.0f, 5.0f, 60.0f, 90.0f};
    for (size_t i = 0; i < digits.size(); ++i)
        *digits[i] = uibuild::Text(scene, "Countdown Digit " + std::to_string(i), rt,
                                   {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {x[i], 0.0f}, {30.0f, 70.0f}},
                                   "-", 48, uibuild::cWhite);
    uibuild::Text(scene, "Countdown Colon", rt,
                  {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-52.0f, 0.0f}, {20.0f, 70.0f}}, ":", 48,
                  uibuild::cWhite);
    uibuild::Text(scene, "Countdown Point", rt,
                  {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {32.0f, 0.0f}, {20.0f, 70.0f}}, ".", 48,
                  uibuild::cWhite);
    return clock;
}

eng::GameObject* BuildOnDemand(eng::Scene& scene, eng::Transform* parent) {
    eng::GameObject* root = scene.CreateObject("Challenge_OnDemand", parent);
    auto* kind = root->AddComponent<Challenge_OnDemand>();
    auto* ui = root->AddComponent<VZLChallenge_UI>();
    kind->pUIManager = ui;

    eng::RectTransform* canvas =
        uibuild::Canvas(scene, "ChallengeInterface", &root->GetTransform(), cChallengeCanvasOrder);
    eng::RectTransform* widgets = uibuild::Rect(scene, "ChallengeWidgets", canvas, uibuild::Fill());
    ui->pRemovePanelsWhenPaused = widgets;
    ui->p321Go = ThreeTwoOneGo(scene, widgets);
    ui->pCountdownTimer = Countdown(scene, widgets);
    ui->pCountdownTimer->Hide(false);
    ui->pTimeScoreboard = BuildTimeScoreboard(scene, widgets, ui->pCountdownTimer.Get());
    ui->pTrickRequester = BuildTrickRequest(scene, widgets);

    const std::string title = CommonStrings::StringForChallengeType(ChallengeType::OnDemand);
    ui->pStartPanel = Page(scene, "ChallengeStart", canvas, title);
    PageButtons(scene, ui->pStartPanel.Get(), "ChallengeStart", kind, false);
    ui->pSuccessPanel = Page(scene, "ChallengeSuccess", canvas, title);
    PageButtons(scene, ui->pSuccessPanel.Get(), "ChallengeSuccess", kind, true);
    ui->pFailedPanel_Score = Page(scene, "ChallengeFailedScore", canvas, title);
    PageButtons(scene, ui->pFailedPanel_Score.Get(), "ChallengeFailedScore", kind, true);
    return root;
}
}  // namespace

void RegisterChallengeTemplates() {
    eng::Templates::Register(std::string(cOnDemandChallengeTemplate), BuildOnDemand);
    RegisterScoreBoardTemplates();
}
