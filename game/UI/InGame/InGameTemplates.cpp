#include "game/UI/InGame/InGameTemplates.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/Controls/KeyCaption.h"
#include "game/Controls/Panel_Accelerometer.h"
#include "game/Controls/Panel_ControlLayouts.h"
#include "game/Controls/Panel_ControlSettings.h"
#include "game/QVA/QVACanvasGroup.h"
#include "game/QVA/QVAGiveWay.h"
#include "game/QVA/QVASlidePanel.h"
#include "game/QVA/UIBuild.h"
#include "game/Replay/Panel_Replay.h"
#include "game/UI/ControlSettingsPages.h"
#include "game/UI/General/ShapePlacement.h"
#include "game/UI/General/TermLabel.h"
#include "game/UI/General/WidthFit.h"
#include "game/UI/InGame/Panel_BoardOSD.h"
#include "game/UI/InGame/Panel_BoundaryWarning.h"
#include "game/UI/InGame/Panel_InGameMenu.h"
#include "game/UI/InGame/Panel_InGameMenuContent.h"
#include "game/UI/InGame/Panel_InGameSettingsWithControlSettings.h"
#include "game/UI/InGame/Panel_JumpOSD.h"
#include "game/UI/InGame/Panel_Location.h"
#include "game/UI/InGame/Panel_PopBar.h"
#include "game/UI/InGame/ReplayControlsTemplate.h"
#include "game/UI/InGame/UIManager_InGame.h"
#include "game/UI/Panel_FadeOutIn.h"

using uibuild::Placement;

namespace {
constexpr float cSlideSeconds = 0.35f;  // s, every in-game panel slide
// A read-out faded out of the kite's way still shows faintly where it stands, and stays in the frame's
// draw list, whose batches keep their storage from frame to frame as long as the same things draw.
constexpr float cGivenWayOpacity = 0.1f;
constexpr int cMenuCanvasOrder = 16;  // over the challenges' and lessons' pages (15), under the menus (20)
// Solid slate: a greyed button's half-opaque sand over it reads as a muted grey with its label legible.
constexpr eng::Color cButtonPlate{0.35f, 0.38f, 0.4f, 1.0f};
constexpr float cTitleMargin = 24.0f;   // canvas units kept clear of the screen's sides by the pause title
constexpr float cTitleMinSize = 26.0f;  // canvas units, half its size, the least a long title shrinks to
constexpr eng::Color cCalibrationPanel{0.02f, 0.1f, 0.17f, 1.0f};  // solid, darker than the deep sea
// Upright the calibration stands between the heading (160 up) and the buttons, which move down the
// taller screen (the control settings' to 205 down, done's to 285): 390 * 0.7 = 273 high about 20
// up, and its keys' caption under it.
constexpr float cUprightCalibrationScale = 0.7f;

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

// ---- The heads-up panels' art, drawn here: a gauge strip cool at the toe side (top) and warm at the
// heel side (bottom), and a pop bar that warms from sea blue to white as the pop grows. Both carry a
// dark rim so they read over bright sky and dark sea alike.
constexpr int cGaugeArtWidth = 32;    // px
constexpr int cGaugeArtHeight = 128;  // px
constexpr int cBarArtWidth = 128;     // px
constexpr int cBarArtHeight = 16;     // px
constexpr float cArtRim = 2.0f;       // px of dark rim round the drawn strips

eng::Color Mix(eng::Color a, eng::Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// A strip of `width` x `height` whose colour along its long axis comes from `along` (0..1), with a
// dark rim and rounded ends.
template <class Along>
std::shared_ptr<eng::Texture> Strip(int width, int height, bool vertical, Along along) {
    auto texture = std::make_shared<eng::Texture>(width, height);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float radius = (vertical ? w : h) * 0.5f;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            // Distance inside the rounded rectangle (negative outside).
            const float ax = vertical ? std::fabs(px - w * 0.5f)
                                      : std::max(0.0f, std::fabs(px - w * 0.5f) - (w * 0.5f - radius));
            const float ay = vertical ? std::max(0.0f, std::fabs(py - h * 0.5f) - (h * 0.5f - radius))
                                      : std::fabs(py - h * 0.5f);
            const float inside = radius - std::sqrt(ax * ax + ay * ay);
            const float alpha = std::clamp(inside + 0.5f, 0.0f, 1.0f);
            const eng::Color body = along(vertical ? py / h : px / w);
            const eng::Color c = inside < cArtRim ? eng::Color{0.02f, 0.06f, 0.1f, 1.0f} : body;
            texture->SetPixel(x, y, {c.r, c.g, c.b, alpha * c.a});
        }
    texture->Apply();
    return texture;
}

std::shared_ptr<eng::Texture> GaugeArt() {
    // Rows run from the bottom: heel side (warm) at 0, toe side (cool) at 1, pale in the middle.
    return Strip(cGaugeArtWidth, cGaugeArtHeight, true, [](float t) {
        const eng::Color middle{0.92f, 0.95f, 0.96f, 0.9f};
        return t < 0.5f ? Mix(uibuild::cSunset, middle, t * 2.0f)
                        : Mix(middle, uibuild::cLagoon, t * 2.0f - 1.0f);
    });
}

std::shared_ptr<eng::Texture> PopBarArt() {
    return Strip(cBarArtWidth, cBarArtHeight, false, [](float t) {
        return t < 0.6f ? Mix(uibuild::cLagoon, uibuild::cSunset, t / 0.6f)
                        : Mix(uibuild::cSunset, eng::Color{1.0f, 0.97f, 0.85f, 1.0f}, (t - 0.6f) / 0.4f);
    });
}

eng::Image* Picture(eng::Scene& scene, const std::string& name, eng::RectTransform* parent,
                    const uibuild::Placement& placement, const std::shared_ptr<eng::Texture>& art,
                    UIManager_InGame& ui) {
    eng::Image* image = uibuild::Image(scene, name, parent, placement, uibuild::cWhite);
    image->SetTexture(art.get());
    image->SetRaycastTarget(false);
    ui.pArt.push_back(art);
    return image;
}

// Board read-out: the gauge above the trick selector's outer end, clear of the rider in the middle,
// with the speed box beside it away from the tricks.
void BuildBoardOSD(eng::Scene& scene, eng::RectTransform* canvas, UIManager_InGame& ui) {
    eng::RectTransform* board =
        uibuild::Rect(scene, "BoardOSD", canvas,
                      {{0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 24.0f}, {44.0f, 200.0f}});
    eng::RectTransform* container = uibuild::Rect(scene, "BoardOSD Gauge", board, uibuild::Fill());
    Picture(scene, "BoardOSD Gauge Art", container, uibuild::Fill(), GaugeArt(), ui);
    eng::Image* marker =
        uibuild::Image(scene, "BoardOSD Marker", container,
                       {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {60.0f, 10.0f}}, uibuild::cWhite);
    marker->SetRaycastTarget(false);

    eng::RectTransform* speedo =
        uibuild::Rect(scene, "BoardOSD Speed", board,
                      {{0.0f, 0.5f}, {0.0f, 0.5f}, {1.0f, 0.5f}, {-16.0f, 0.0f}, {130.0f, 80.0f}});
    uibuild::Image(scene, "BoardOSD Speed Back", speedo, uibuild::Fill(), uibuild::cShade)
        ->SetRaycastTarget(false);
    board->GetGameObject().AddComponent<eng::CanvasGroup>();
    // The kite flown low at the side passes behind them on a wide screen: each fades out of its way.
    QVAGiveWay::Fading(container->GetGameObject(), cGivenWayOpacity);
    QVAGiveWay::Fading(speedo->GetGameObject(), cGivenWayOpacity);
    auto* osd = board->GetGameObject().AddComponent<Panel_BoardOSD>();
    osd->pFadeTime = 0.3f;
    osd->pContainer = container;
    osd->pGaugeRoot = eng::RectTransform::Of(marker->GetGameObject());
    osd->pSpeedo = speedo;
    // Over the edging slider's column (110 in from the edge) and above the tops of the slider (240)
    // and the trick buttons (about 245).
    osd->pGaugeOffsetFromCorner = {110.0f, 260.0f};
    osd->pSpeedTextTens =
        uibuild::Text(scene, "BoardOSD Tens", speedo, {{0.0f, 0.0f}, {0.62f, 1.0f}, {0.5f, 0.5f}, {}, {}},
                      "0", 52, uibuild::cWhite, eng::TextAnchor::MiddleRight);
    osd->pSpeedTextUnits =
        uibuild::Text(scene, "BoardOSD Units", speedo, {{0.62f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {}, {}},
                      "0", 52, uibuild::cSunset, eng::TextAnchor::MiddleLeft);
    ui.pBoardOSD = osd;
    board->GetGameObject().SetActive(false);  // switched on by Initialise with the session
}

// Jump read-out at the top middle, sliding down from above the screen.
void BuildJumpOSD(eng::Scene& scene, eng::RectTransform* canvas, UIManager_InGame& ui) {
    eng::RectTransform* jump = uibuild::Rect(scene, "JumpOSD", canvas,
                                             {{0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {}, {340.0f, 70.0f}});
    auto* osd = jump->GetGameObject().AddComponent<Panel_JumpOSD>();
    // The panel's own image is what blinks.
    eng::Image* back = jump->GetGameObject().AddComponent<eng::Image>();
    back->SetColor(osd->pBlinkColorOff);
    back->SetRaycastTarget(false);
    jump->GetGameObject().AddComponent<eng::CanvasGroup>();  // what it fades in and out with when kept below
    osd->pOnScreenPosition = {0.0f, -24.0f, 0.0f};
    osd->pOffScreenPosition = {0.0f, 110.0f, 0.0f};
    osd->pSlideTime = cSlideSeconds;
    osd->pStayActiveWhenHidden = true;  // it hears the coordinator and the rider while hidden
    jump->SetAnchoredPosition({0.0f, 110.0f});
    const auto half = [](float from, float to) {
        return uibuild::Placement{{from, 0.0f}, {to, 1.0f}, {0.5f, 0.5f}, {}, {}};
    };
    osd->pHeightText = uibuild::Text(scene, "JumpOSD Height", jump, half(0.0f, 0.36f), "0.0", 40,
                                     uibuild::cWhite, eng::TextAnchor::MiddleRight);
    uibuild::Text(scene, "JumpOSD Height Unit", jump, half(0.37f, 0.5f), "m", 28, uibuild::cSand,
                  eng::TextAnchor::MiddleLeft);
    osd->pHangTimeText = uibuild::Text(scene, "JumpOSD HangTime", jump, half(0.5f, 0.86f), "0.0", 40,
                                       uibuild::cWhite, eng::TextAnchor::MiddleRight);
    uibuild::Text(scene, "JumpOSD HangTime Unit", jump, half(0.87f, 1.0f), "s", 28, uibuild::cSand,
                  eng::TextAnchor::MiddleLeft);
    ui.pJumpOSD = osd;
    // The kite sent up for a jump's height passes behind it at the top middle.
    QVAGiveWay::Fading(jump->GetGameObject(), cGivenWayOpacity);
    jump->GetGameObject().SetActive(false);  // switched on by Initialise with the session
}

// Pop bar above the board read-out.
void BuildPopBar(eng::Scene& scene, eng::RectTransform* canvas, UIManager_InGame& ui) {
    eng::RectTransform* bar = uibuild::Rect(
        scene, "PopBar", canvas, {{0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 240.0f}, {360.0f, 34.0f}});
    uibuild::Image(scene, "PopBar Back", bar, uibuild::Fill(), uibuild::cShade)->SetRaycastTarget(false);
    eng::Image* fill = Picture(scene, "PopBar Fill", bar, uibuild::Fill(), PopBarArt(), ui);
    fill->SetType(eng::Image::Type::Filled);
    fill->SetFillMethod(eng::Image::FillMethod::Horizontal);
    fill->SetFillOrigin(0);
    fill->SetFillAmount(0.0f);
    bar->GetGameObject().AddComponent<eng::CanvasGroup>();
    auto* pop = bar->GetGameObject().AddComponent<Panel_PopBar>();
    // Over the rider on a narrow screen and by the kite flown low on a wide one: it stands above them,
    // smaller where it must (it has no words to read).
    QVAGiveWay::Moving(bar->GetGameObject(), 240.0f, 200.0f, 0.4f);
    pop->pFadeTime = 0.2f;
    pop->pFillImage = fill;
    ui.pPopBarPanel = pop;
    bar->GetGameObject().SetActive(false);
}

// Riding-area warning low in the middle, over the rider's head and above the trick buttons, one
// message per kind: higher up it stood in the sky the kite crosses. Narrow enough to stand clear of
// the buttons' column, its longest messages on two lines, and smaller on a screen narrower than it.
void BuildBoundaryWarning(eng::Scene& scene, eng::RectTransform* canvas, UIManager_InGame& ui) {
    constexpr float cWidth = 360.0f;  // canvas units
    eng::RectTransform* warning =
        uibuild::Rect(scene, "BoundaryWarning", canvas,
                      {{0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 115.0f}, {cWidth, 56.0f}});
    warning->GetGameObject().AddComponent<WidthFit>()->pWidth = cWidth;
    uibuild::Image(scene, "BoundaryWarning Back", warning, uibuild::Fill(), {0.75f, 0.15f, 0.1f, 0.8f})
        ->SetRaycastTarget(false);
    warning->GetGameObject().AddComponent<eng::CanvasGroup>();
    auto* panel = warning->GetGameObject().AddComponent<Panel_BoundaryWarning>();
    panel->pFadeTime = 0.3f;
    if (Panel_BoardOSD* board = ui.pBoardOSD.Get())
        panel->pKeepAboveWhereMet = {eng::RectTransform::Of(board->GetGameObject()), board->pSpeedo};
    const auto message = [&](const std::string& name, BoundaryWarningType type) {
        eng::Label* text = uibuild::Text(scene, name, warning,
                                         {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {}, {-16.0f, -6.0f}},
                                         UIManager_InGame::BoundaryWarningText(type), 24, uibuild::cWhite);
        text->SetWrap(true);
        text->SetMinFitSize(16.0f);
        // Read again as it comes on, in the language in force then.
        TermLabel::Speak(text, type == BoundaryWarningType::WrongWay   ? "InGame/BoundaryWarningWrongWay"
                               : type == BoundaryWarningType::CompZone ? "InGame/BoundaryWarningCompZone"
                                                                       : "InGame/BoundaryWarning");
        text->GetGameObject().SetActive(false);
        return &text->GetGameObject();
    };
    panel->pStandardMessage = message("BoundaryWarning Standard", BoundaryWarningType::Standard);
    panel->pWrongWayMessage = message("BoundaryWarning WrongWay", BoundaryWarningType::WrongWay);
    panel->pCompZoneMessage = message("BoundaryWarning CompZone", BoundaryWarningType::CompZone);
    ui.pBoundaryWarning = panel;
    warning->GetGameObject().SetActive(false);
}

// Location name at the top left during the fly-ins.
void BuildLocationPanel(eng::Scene& scene, eng::RectTransform* canvas, UIManager_InGame& ui) {
    eng::RectTransform* location = uibuild::Rect(
        scene, "LocationPanel", canvas, {{0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f}, {}, {420.0f, 110.0f}});
    uibuild::Image(scene, "LocationPanel Back", location, uibuild::Fill(), uibuild::cShade)
        ->SetRaycastTarget(false);
    auto* panel = location->GetGameObject().AddComponent<Panel_Location>();
    panel->pPlaceName =
        uibuild::Text(scene, "LocationPanel Place", location,
                      {{0.0f, 0.4f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {}, {}}, "", 40, uibuild::cWhite);
    panel->pCountryName =
        uibuild::Text(scene, "LocationPanel Country", location,
                      {{0.0f, 0.0f}, {1.0f, 0.4f}, {0.5f, 0.5f}, {}, {}}, "", 26, uibuild::cSand);
    panel->pOnScreenPosition = {24.0f, -24.0f, 0.0f};
    panel->pOffScreenPosition = {-460.0f, -24.0f, 0.0f};
    panel->pSlideTime = cSlideSeconds;
    location->SetAnchoredPosition({-460.0f, -24.0f});
    ui.pLocationPanel = panel;
    location->GetGameObject().SetActive(false);
}

void BuildHeadsUp(eng::Scene& scene, eng::RectTransform* canvas, UIManager_InGame& ui) {
    BuildBoardOSD(scene, canvas, ui);
    BuildJumpOSD(scene, canvas, ui);
    BuildPopBar(scene, canvas, ui);
    BuildBoundaryWarning(scene, canvas, ui);
    BuildLocationPanel(scene, canvas, ui);
}

Panel_InGameMenuContent* PausePage(eng::Scene& scene, eng::RectTransform* frame, const std::string& name,
                                   const InGameBindings& b, UIManager_InGame* ui) {
    eng::RectTransform* page = uibuild::Rect(scene, name, frame, uibuild::Fill());
    auto* content = page->GetGameObject().AddComponent<Panel_InGameMenuContent>();
    const float x = 0.0f, w = 320.0f, h = 64.0f;
    using control_pages::TermButton;
    TermButton(scene, "ResumeButton", page, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {x, 120.0f}, {w, h}},
               "Pause/Resume", b.resume, uibuild::cSunset, uibuild::cWhite);
    // A greyed button is drawn see-through: a plate under it keeps a page open beneath the pause
    // menu from showing through its face.
    for (const auto& [plate, y] :
         {std::pair{"RestartButton Plate", 40.0f}, std::pair{"ReplayButton Plate", -40.0f}})
        uibuild::Image(scene, plate, page, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {x, y}, {w, h}},
                       cButtonPlate)
            ->SetRaycastTarget(false);
    content->pRestartButton = &TermButton(scene, "RestartButton", page,
                                          {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {x, 40.0f}, {w, h}},
                                          "Pause/Restart", b.restart)
                                   ->GetGameObject();
    content->pReplayButton =
        &TermButton(scene, "ReplayButton", page,
                    {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {x, -40.0f}, {w, h}}, "Pause/Replay", b.replay)
             ->GetGameObject();
    TermButton(scene, "EndButton", page, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {x, -120.0f}, {w, h}},
               "Pause/EndSession", b.end);
    TermButton(scene, "SettingsButton", page,
               {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {x, -200.0f}, {w, h}}, "Controls/Settings",
               [ui] { ui->SettingsButtonPressed(); });
    page->GetGameObject().SetActive(false);
    return content;
}

// The settings page of the pause menu: its title, a column of buttons and the tilt calibration
// gauge with its centre button; hidden at first.
eng::RectTransform* SettingsPage(eng::Scene& scene, eng::RectTransform* parent, const std::string& name,
                                 const char* headingTerm) {
    eng::RectTransform* page = uibuild::Rect(scene, name, parent, uibuild::Fill());
    control_pages::TermText(scene, name + " Heading", page,
                            {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 190.0f}, {600.0f, 60.0f}},
                            headingTerm, 40, uibuild::cSand);
    page->GetGameObject().SetActive(false);
    return page;
}

uibuild::Placement Row(float y) {
    return {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, y}, {360.0f, 64.0f}};
}

// Puts an element of the settings page at its wide or its upright place by the canvas's shape.
void PlaceByShape(eng::RectTransform* rt, const uibuild::Placement& wide, const uibuild::Placement& upright,
                  float uprightScale = 1.0f) {
    auto* shape = rt->GetGameObject().AddComponent<ShapePlacement>();
    shape->pLandscape = wide;
    shape->pUpright = upright;
    shape->pUprightScale = uprightScale;
}

// The tilt calibration: a tall gauge whose marker follows the board tilt, and its centre button. It
// stands on a solid panel of its own, so when the calibration is faded (tilt does not edge the board)
// nothing of the ride behind it shows through, and its texts stay at full strength. Beside the
// buttons on a wide screen, on the side away from the ride's controls (the page sets the side); on an
// upright one smaller, between the heading and the buttons.
void BuildTiltCalibration(eng::Scene& scene, eng::RectTransform* settings,
                          Panel_InGameSettingsWithControlSettings* settingsPanel) {
    // The calibration's 200 x 330 and its caption above, with a margin round both.
    constexpr eng::Vector2 cFrameSize{280.0f, 390.0f};
    eng::Image* back = uibuild::Image(scene, "TiltCalibration Panel", settings, Row(0.0f), cCalibrationPanel);
    back->SetRaycastTarget(false);
    eng::RectTransform* frame = eng::RectTransform::Of(back->GetGameObject());
    PlaceByShape(frame, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {380.0f, 18.0f}, cFrameSize},
                 {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 20.0f}, cFrameSize},
                 cUprightCalibrationScale);
    settingsPanel->pCalibrationPlace = frame->GetGameObject().GetComponent<ShapePlacement>();
    eng::RectTransform* tilt =
        uibuild::Rect(scene, "TiltCalibration", frame,
                      {{0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 12.0f}, {200.0f, 330.0f}});
    settingsPanel->pAccelerometerParentPanel = tilt->GetGameObject().AddComponent<eng::CanvasGroup>();
    eng::Label* caption =
        control_pages::TermText(scene, "TiltCalibration Caption", tilt,
                                {{0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 0.0f}, {}, {260.0f, 36.0f}},
                                "Controls/Calibration", 22, uibuild::cSand);
    // The texts keep full strength while the group is faded: the player still reads what it is.
    caption->GetGameObject().AddComponent<eng::CanvasGroup>()->SetIgnoreParentGroups(true);
    eng::Image* gauge =
        uibuild::Image(scene, "AccelerometerGauge", tilt,
                       {{0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {}, {64.0f, 250.0f}}, uibuild::cShade);
    gauge->SetRaycastTarget(false);
    eng::RectTransform* gaugeRect = eng::RectTransform::Of(gauge->GetGameObject());
    uibuild::Image(scene, "AccelerometerGauge Centre", gaugeRect,
                   {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {64.0f, 3.0f}}, uibuild::cSand)
        ->SetRaycastTarget(false);
    auto* calibration = gauge->GetGameObject().AddComponent<Panel_Accelerometer>();
    eng::Image* marker =
        uibuild::Image(scene, "AccelerometerGauge Marker", gaugeRect,
                       {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {56.0f, 20.0f}}, uibuild::cSunset);
    marker->SetRaycastTarget(false);
    calibration->pAccelerometerGauge = eng::RectTransform::Of(marker->GetGameObject());
    settingsPanel->pAccelerometerPanel = calibration;
    eng::Ref<Panel_Accelerometer> ref(calibration);
    eng::Button* centre = control_pages::TermButton(
        scene, "AccelerometerReCenterButton", tilt,
        {{0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.0f}, {}, {200.0f, 60.0f}}, "Controls/Centre", [ref] {
            if (ref) ref->CentreButtonPressed();
        });
    if (eng::Label* label = centre->GetGameObject().GetComponentInChildren<eng::Label>(true)) {
        label->GetGameObject().AddComponent<eng::CanvasGroup>()->SetIgnoreParentGroups(true);
        settingsPanel->pCentreLabel = label;
    }
    if (KeyCaption* keys = KeyCaption::Attach(scene, "TiltCalibration", tilt, KeyAction::Gauge))
        keys->GetGameObject().AddComponent<eng::CanvasGroup>()->SetIgnoreParentGroups(true);
}

// The settings page, the control settings screen and the layout editor, as the pause menu walks
// through them.
void BuildSettingsScreens(eng::Scene& scene, eng::RectTransform* canvas, eng::RectTransform* frame,
                          UIManager_InGame* ui) {
    eng::RectTransform* settings = SettingsPage(scene, frame, "SettingsPage", "Controls/Settings");
    auto* settingsPanel = settings->GetGameObject().AddComponent<Panel_InGameSettingsWithControlSettings>();
    BuildTiltCalibration(scene, settings, settingsPanel);
    // Upright, under the calibration and its keys.
    eng::Button* controls =
        control_pages::TermButton(scene, "SettingsControlOptionsButton", settings, Row(-40.0f),
                                  "Controls/Controls", [ui] { ui->SettingsControlOptionsButtonPressed(); });
    PlaceByShape(eng::RectTransform::Of(controls->GetGameObject()), Row(-40.0f), Row(-205.0f));
    eng::Button* done = control_pages::TermButton(
        scene, "SettingsDoneButton", settings, Row(-160.0f), "Controls/Done",
        [ui] { ui->SettingsDonePressed(); }, uibuild::cSunset, uibuild::cWhite);
    PlaceByShape(eng::RectTransform::Of(done->GetGameObject()), Row(-160.0f), Row(-285.0f));
    ui->pSettingsPanel_ControlSettings = settingsPanel;

    ui->pControlSettings = BuildControlSettingsPage(
        scene, frame,
        {[ui] { ui->ControlSettingsLayoutPressed(); }, [ui] { ui->ControlSettingsBackPressed(); }});
    // The layout editor covers the ride without the menu frame, so it sits on the canvas itself.
    ui->pControlLayouts = BuildControlLayoutsPage(scene, canvas);
}
}  // namespace

UIManager_InGame* BuildInGameInterface(eng::Scene& scene, eng::Transform* parent, const InGameBindings& b) {
    eng::RectTransform* canvas = uibuild::Canvas(scene, "InGameInterface", parent, 10);
    auto* ui = canvas->GetGameObject().AddComponent<UIManager_InGame>();

    // The read-outs in a layer of their own, which the pause's pages hide.
    eng::RectTransform* headsUp = uibuild::Rect(scene, "HeadsUp", canvas, uibuild::Fill());
    ui->pHeadsUpLayer = headsUp->GetGameObject().AddComponent<eng::CanvasGroup>();
    BuildHeadsUp(scene, headsUp, *ui);

    // The action camera's picture is drawn by its own camera into the top-right corner, beside the
    // pause button (the action camera sets its size and the room it leaves the button). Off screen it
    // clears the edge by its widest and that room.
    eng::RectTransform* kiteCam = uibuild::Rect(
        scene, "KiteCamPanel", headsUp, {{1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}, {}, {330.0f, 190.0f}});
    ui->pKiteCamPanel = SlidePanel(kiteCam, {-20.0f, -20.0f}, {480.0f, -20.0f});
    // The kite flown up at the side passes behind it: it fades out of the kite's way where it stands.
    QVAGiveWay::Fading(kiteCam->GetGameObject(), cGivenWayOpacity);

    // The pause button.
    eng::Button* menu =
        uibuild::Button(scene, "InGameMenuButton", canvas,
                        {{1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}, {-20.0f, -20.0f}, {96.0f, 96.0f}}, "II",
                        b.menu, uibuild::cShade, uibuild::cWhite);
    ui->pInGameMenuButton = &menu->GetGameObject();
    // Faded out of the kite's way it still takes the player's press where it stands.
    QVAGiveWay::Fading(menu->GetGameObject(), cGivenWayOpacity);
    // A touch on the pause button (or its label) never counts as a new touch that skips a fly-in.
    menu->GetGameObject().SetTag("ButtonInGameMenu");
    for (eng::Transform* part : menu->GetGameObject().GetTransform().Children())
        part->GetGameObject().SetTag("ButtonInGameMenu");
    menu->GetGameObject().SetActive(false);

    // The ride's on-screen controls go in here, under the pause menu, the replay controls and the fader.
    ui->pGameControlsLayer = uibuild::Rect(scene, "GameControls", canvas, uibuild::Fill());
    ui->pGameControlsGroup = ui->pGameControlsLayer->GetGameObject().AddComponent<eng::CanvasGroup>();

    // The pause menu: frame, title and one page per mode. It has a canvas of its own over the
    // challenge's and the lesson's pages, which stay open under it, so it alone takes the taps.
    eng::RectTransform* menus = uibuild::Canvas(scene, "InGameMenus", parent, cMenuCanvasOrder);
    eng::RectTransform* frame = uibuild::Rect(scene, "PauseMenu", menus, uibuild::Fill());
    uibuild::Image(scene, "PauseMenu Shade", frame, uibuild::Fill(), uibuild::cShade);
    auto* pauseMenu = frame->GetGameObject().AddComponent<Panel_InGameMenu>();
    // The session's name, as wide as the screen allows: a long one shrinks on an upright screen.
    pauseMenu->pTitleText = uibuild::Text(
        scene, "PauseMenu Title", frame,
        {{0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, -60.0f}, {-2.0f * cTitleMargin, 80.0f}}, "", 52,
        uibuild::cWhite);
    pauseMenu->pTitleText->SetMinFitSize(cTitleMinSize);
    ui->pInGameMenu = pauseMenu;
    ui->pInGameMenuContent_Freeride = PausePage(scene, frame, "PausePage Freeride", b, ui);
    ui->pInGameMenuContent_Challenge = PausePage(scene, frame, "PausePage Challenge", b, ui);
    ui->pInGameMenuContent_KiteSchool = PausePage(scene, frame, "PausePage KiteSchool", b, ui);
    BuildSettingsScreens(scene, menus, frame, ui);
    frame->GetGameObject().SetActive(false);

    ui->pReplayPanel = BuildReplayControls(scene, canvas, b);

    // The fader covers everything above, so it comes last.
    eng::Image* fade =
        uibuild::Image(scene, "ScreenFader", canvas, uibuild::Fill(), {0.02f, 0.08f, 0.14f, 0.0f});
    fade->SetRaycastTarget(false);
    ui->pScreenFader = fade->GetGameObject().AddComponent<Panel_FadeOutIn>();
    fade->GetGameObject().SetActive(false);
    return ui;
}
