#include "game/UI/InGame/InGameTemplates.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/QVA/QVACanvasGroup.h"
#include "game/QVA/QVASlidePanel.h"
#include "game/UI/InGame/Panel_InGameMenu.h"
#include "game/UI/InGame/Panel_InGameMenuContent.h"
#include "game/UI/InGame/UIManager_InGame.h"
#include "game/UI/Panel_FadeOutIn.h"
#include "game/UI/UIBuild.h"

using uibuild::Placement;

namespace {
constexpr float cSlideSeconds = 0.35f;  // s, every in-game panel slide

// A panel that slides between an on-screen and an off-screen anchored position, hidden at first.
QVASlidePanel* SlidePanel(eng::RectTransform* rt, eng::Vector2 on, eng::Vector2 off) {
    auto* panel = rt->GetGameObject().AddComponent<QVASlidePanel>();
    panel->pOnScreenPosition = {on.x, on.y, 0.0f};
    panel->pOffScreenPosition = {off.x, off.y, 0.0f};
    panel->pSlideTime = cSlideSeconds;
    rt->SetAnchoredPosition(off);
    rt->GetGameObject().SetActive(false);
    return panel;
}

// A panel that fades in and out, hidden at first.
QVACanvasGroup* FadePanel(eng::RectTransform* rt, float fadeSeconds) {
    rt->GetGameObject().AddComponent<eng::CanvasGroup>();
    auto* group = rt->GetGameObject().AddComponent<QVACanvasGroup>();
    group->pFadeTime = fadeSeconds;
    rt->GetGameObject().SetActive(false);
    return group;
}

Panel_InGameMenuContent* PausePage(eng::Scene& scene, eng::RectTransform* frame, const std::string& name,
                                   const InGameBindings& b) {
    eng::RectTransform* page = uibuild::Rect(scene, name, frame, uibuild::Fill());
    auto* content = page->GetGameObject().AddComponent<Panel_InGameMenuContent>();
    const float x = 0.0f, w = 320.0f, h = 64.0f;
    uibuild::Button(scene, "ResumeButton", page,
                    {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {x, 120.0f}, {w, h}}, "RESUME", b.resume,
                    uibuild::cSunset, uibuild::cWhite);
    content->pRestartButton =
        &uibuild::Button(scene, "RestartButton", page,
                         {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {x, 40.0f}, {w, h}}, "RESTART", b.restart)
             ->GetGameObject();
    content->pReplayButton =
        &uibuild::Button(scene, "ReplayButton", page,
                         {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {x, -40.0f}, {w, h}}, "REPLAY", b.replay)
             ->GetGameObject();
    uibuild::Button(scene, "EndButton", page,
                    {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {x, -120.0f}, {w, h}}, "END SESSION", b.end);
    page->GetGameObject().SetActive(false);
    return content;
}
}  // namespace

UIManager_InGame* BuildInGameInterface(eng::Scene& scene, eng::Transform* parent, const InGameBindings& b) {
    eng::RectTransform* canvas = uibuild::Canvas(scene, "InGameInterface", parent, 10);
    auto* ui = canvas->GetGameObject().AddComponent<UIManager_InGame>();

    // Heads-up panels.
    eng::RectTransform* board =
        uibuild::Rect(scene, "BoardOSD", canvas,
                      {{0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {24.0f, 24.0f}, {220.0f, 70.0f}});
    uibuild::Image(scene, "BoardOSD Back", board, uibuild::Fill(), uibuild::cShade);
    ui->pBoardOSDText =
        uibuild::Text(scene, "BoardOSD Speed", board, uibuild::Fill(), "0 km/h", 30, uibuild::cWhite);
    ui->pBoardOSD = FadePanel(board, 0.3f);
    board->GetGameObject().SetActive(false);  // switched on by Initialise with the session

    eng::RectTransform* jump =
        uibuild::Rect(scene, "JumpOSD", canvas,
                      {{0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -24.0f}, {300.0f, 60.0f}});
    uibuild::Image(scene, "JumpOSD Back", jump, uibuild::Fill(), uibuild::cShade);
    ui->pJumpOSD = FadePanel(jump, 0.3f);

    eng::RectTransform* warning =
        uibuild::Rect(scene, "BoundaryWarning", canvas,
                      {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 180.0f}, {560.0f, 70.0f}});
    uibuild::Image(scene, "BoundaryWarning Back", warning, uibuild::Fill(), {0.75f, 0.15f, 0.1f, 0.8f});
    ui->pBoundaryWarningText =
        uibuild::Text(scene, "BoundaryWarning Text", warning, uibuild::Fill(), "", 28, uibuild::cWhite);
    ui->pBoundaryWarning = FadePanel(warning, 0.3f);

    eng::RectTransform* location = uibuild::Rect(
        scene, "LocationPanel", canvas, {{0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f}, {}, {420.0f, 90.0f}});
    uibuild::Image(scene, "LocationPanel Back", location, uibuild::Fill(), uibuild::cShade);
    ui->pLocationText =
        uibuild::Text(scene, "LocationPanel Name", location, uibuild::Fill(), "", 40, uibuild::cWhite);
    ui->pLocationPanel = SlidePanel(location, {24.0f, -24.0f}, {-460.0f, -24.0f});

    // The action camera's picture is drawn by its own camera into the top-right corner.
    eng::RectTransform* kiteCam = uibuild::Rect(
        scene, "KiteCamPanel", canvas, {{1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}, {}, {330.0f, 190.0f}});
    ui->pKiteCamPanel = SlidePanel(kiteCam, {-20.0f, -20.0f}, {360.0f, -20.0f});

    // The pause button.
    eng::Button* menu =
        uibuild::Button(scene, "InGameMenuButton", canvas,
                        {{1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}, {-20.0f, -20.0f}, {96.0f, 96.0f}}, "II",
                        b.menu, uibuild::cShade, uibuild::cWhite);
    ui->pInGameMenuButton = &menu->GetGameObject();
    // A touch on the pause button (or its label) never counts as a new touch that skips a fly-in.
    menu->GetGameObject().SetTag("ButtonInGameMenu");
    for (eng::Transform* part : menu->GetGameObject().GetTransform().Children())
        part->GetGameObject().SetTag("ButtonInGameMenu");
    menu->GetGameObject().SetActive(false);

    // The pause menu: frame, title and one page per mode.
    eng::RectTransform* frame = uibuild::Rect(scene, "PauseMenu", canvas, uibuild::Fill());
    uibuild::Image(scene, "PauseMenu Shade", frame, uibuild::Fill(), uibuild::cShade);
    auto* pauseMenu = frame->GetGameObject().AddComponent<Panel_InGameMenu>();
    pauseMenu->pTitleText = uibuild::Text(
        scene, "PauseMenu Title", frame,
        {{0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -60.0f}, {800.0f, 80.0f}}, "", 52, uibuild::cWhite);
    ui->pInGameMenu = pauseMenu;
    ui->pInGameMenuContent_Freeride = PausePage(scene, frame, "PausePage Freeride", b);
    ui->pInGameMenuContent_Challenge = PausePage(scene, frame, "PausePage Challenge", b);
    ui->pInGameMenuContent_KiteSchool = PausePage(scene, frame, "PausePage KiteSchool", b);
    frame->GetGameObject().SetActive(false);

    // The replay controls.
    eng::RectTransform* replay = uibuild::Rect(
        scene, "ReplayControls", canvas, {{1.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 0.0f}, {}, {220.0f, 420.0f}});
    uibuild::Image(scene, "ReplayControls Back", replay, uibuild::Fill(), uibuild::cShade);
    ui->pReplayTimeText = uibuild::Text(
        scene, "ReplayTime", replay,
        {{0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -20.0f}, {200.0f, 50.0f}}, "", 30, uibuild::cWhite);
    uibuild::Button(scene, "PlayPauseButton", replay,
                    {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 60.0f}, {180.0f, 64.0f}}, "PLAY",
                    b.playPause, uibuild::cSunset, uibuild::cWhite);
    ui->pSaveReplayButton =
        &uibuild::Button(scene, "SaveButton", replay,
                         {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, -20.0f}, {180.0f, 64.0f}}, "SAVE",
                         b.save)
             ->GetGameObject();
    uibuild::Button(scene, "EjectButton", replay,
                    {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, -100.0f}, {180.0f, 64.0f}}, "EJECT",
                    b.eject);
    ui->pReplayPanel = SlidePanel(replay, {-20.0f, 20.0f}, {260.0f, 20.0f});

    // The fader covers everything above, so it comes last.
    eng::Image* fade =
        uibuild::Image(scene, "ScreenFader", canvas, uibuild::Fill(), {0.02f, 0.08f, 0.14f, 0.0f});
    fade->SetRaycastTarget(false);
    ui->pScreenFader = fade->GetGameObject().AddComponent<Panel_FadeOutIn>();
    fade->GetGameObject().SetActive(false);
    return ui;
}
