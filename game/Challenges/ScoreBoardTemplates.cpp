/*
 * Builds the score boards, the trick request panel and the power-up bar in code. Each builder
 * makes a rect under the given parent, adds the panel component and hands it the labels and images
 * it creates. The trick board holds just the name of its entry template, so
 * RegisterScoreBoardTemplates has to run before a jump is to be shown; the time board has its one
 * entry built in and reuses it. Boards and the request panel are returned hidden.
 */
#include "game/Challenges/ScoreBoardTemplates.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/loc/Localization.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/Challenges/Panel_PowerUp.h"
#include "game/Challenges/Panel_TimeScore.h"
#include "game/Challenges/Panel_TimeScoreboard.h"
#include "game/Challenges/Panel_TrickRequest.h"
#include "game/Challenges/Panel_TrickScore.h"
#include "game/Challenges/Panel_TrickScoreboard.h"
#include "game/QVA/QVACanvasGroup.h"
#include "game/QVA/QVACountdownTimer.h"
#include "game/QVA/UIBuild.h"

namespace {
using uibuild::Placement;

constexpr float cBoardSlideTime = 0.3f;                         // s, boards and panels sliding in and out
// Used for the halves as well as the whole entry, so a finished jump takes about 0.8 s from result
// to total: 0.4 to merge, 0.4 to fly off.
constexpr float cEntrySlideTime = 0.4f;                         // s, an entry's merge and fly-off
constexpr float cEntryFadeTime = 0.4f;                          // s
constexpr eng::Color cIncludeColour{0.55f, 1.0f, 0.45f, 1.0f};  // a landed jump's figure
constexpr eng::Color cExcludeColour{1.0f, 0.3f, 0.25f, 1.0f};   // a failed one's

// Boards sit at the top left, below the edge: the top right holds the pause button and the action
// camera's picture. An entry opens under its board.
const Placement cBoardPlace{{0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f}, {20.0f, 300.0f}, {260.0f, 64.0f}};
// y runs downwards as negative: the 64 high board spans -20 to -84 here, and at 300 it lies wholly
// above the top edge.
constexpr eng::Vector3 cBoardOnScreen{20.0f, -20.0f, 0.0f};
constexpr eng::Vector3 cBoardOffScreen{20.0f, 300.0f, 0.0f};
// Measured from the board's bottom edge, where entries are anchored by their top: an entry opens
// 80 units below it and a landed one rises to 10 below.
constexpr eng::Vector3 cEntryOnScreen{0.0f, -80.0f, 0.0f};
constexpr eng::Vector3 cEntryAtTotal{0.0f, -10.0f, 0.0f};  // flown into the total

void Slides(QVASlidePanel* panel, eng::Vector3 onScreen, eng::Vector3 offScreen, float slideTime) {
    panel->pOnScreenPosition = onScreen;
    panel->pOffScreenPosition = offScreen;
    panel->pSlideTime = slideTime;
}

QVACanvasGroup* Fader(eng::GameObject& obj, float fadeTime) {
    obj.AddComponent<eng::CanvasGroup>();
    auto* fader = obj.AddComponent<QVACanvasGroup>();
    fader->pFadeTime = fadeTime;
    // The object has to stay active when faded out, because the panel beside the fader still needs
    // its frame step to finish the fly-off.
    fader->pStayActiveWhenHidden = true;
    return fader;
}

// A board: shaded box, its title term and the total on the right.
eng::Label* Board(eng::Scene& scene, eng::RectTransform* rt, const char* term) {
    // Raycasts are off so that the shade does not catch touches meant for what lies beneath it.
    uibuild::Image(scene, rt->GetGameObject().Name() + " Back", rt, uibuild::Fill(), uibuild::cShade)
        ->SetRaycastTarget(false);
    uibuild::Text(scene, rt->GetGameObject().Name() + " Title", rt,
                  {{0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.5f}, {12.0f, 0.0f}, {120.0f, 50.0f}},
                  eng::Localization::Translate(term), 20, uibuild::cSand, eng::TextAnchor::MiddleLeft);
    // The label is returned for the caller to store as pSessionScore; it starts at "0", matching a
    // fresh board's total.
    return uibuild::Text(scene, rt->GetGameObject().Name() + " Total", rt,
                         {{1.0f, 0.5f}, {1.0f, 0.5f}, {1.0f, 0.5f}, {-12.0f, 0.0f}, {130.0f, 50.0f}}, "0", 32,
                         uibuild::cWhite, eng::TextAnchor::MiddleRight);
}

// One jump's entry: score and multiplier halves that slide together, the sign between, the merged
// figure hidden until the halves meet.
eng::GameObject* BuildTrickScore(eng::Scene& scene, eng::Transform* parent) {
    // A template can be given a null parent or one with no rect; `board` is then null and the
    // entry is attached by hand below.
    auto* board = parent ? eng::RectTransform::Of(parent->GetGameObject()) : nullptr;
    eng::RectTransform* rt =
        uibuild::Rect(scene, "TrickScore", board,
                      {{0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 1.0f}, {0.0f, 0.0f}, {260.0f, 50.0f}});
    eng::GameObject& obj = rt->GetGameObject();
    if (!board) obj.GetTransform().SetParent(parent, false);
    // The fader goes on before the entry component, whose OnCreate looks it up on the same object.
    Fader(obj, cEntryFadeTime);
    auto* entry = obj.AddComponent<Panel_TrickScore>();
    Slides(entry, cEntryOnScreen, cEntryAtTotal, cEntrySlideTime);
    entry->pIncludeColor = cIncludeColour;
    entry->pExcludeColor = cExcludeColour;

    // Makes one half and stores its label in the entry through `text`. Its shown place is x, its
    // hidden place is the centre, so hiding both halves is what brings them together.
    const auto half = [&](const std::string& name, float x, float width, eng::Ref<eng::Label>& text,
                          const std::string& initial) {
        eng::RectTransform* h = uibuild::Rect(
            scene, name, rt, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {x, 0.0f}, {width, 44.0f}});
        text = uibuild::Text(scene, name + " Text", h, uibuild::Fill(), initial, 30, uibuild::cWhite);
        auto* panel = h->GetGameObject().AddComponent<QVASlidePanel>();
        Slides(panel, {x, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, cEntrySlideTime);
        return panel;
    };
    // Around the centre the score spans -135 to -5, the sign -2 to 22 and the multiplier 35 to
    // 125, so the three do not overlap until the merge.
    entry->pSeperateScorePanel = half("TrickScore Score", -70.0f, 130.0f, entry->pSeperateScoreText, "0");
    entry->pSeperateMultiplierPanel =
        half("TrickScore Multiplier", 80.0f, 90.0f, entry->pSeperateMultiplierText, "1.00");
    entry->pX = uibuild::Text(scene, "TrickScore X", rt,
                              {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10.0f, 0.0f}, {24.0f, 44.0f}}, "x",
                              24, uibuild::cSand);
    entry->pFinalScoreText =
        uibuild::Text(scene, "TrickScore Final", rt, uibuild::Fill(), "", 34, uibuild::cWhite);
    // OnFrame switches this on when it switches the halves and the sign off.
    entry->pFinalScoreText->GetGameObject().SetActive(false);
    return &obj;
}

// The bar's drawn pictures: a fill running from lagoon to sunset, and a rim round it.
std::shared_ptr<eng::Texture> PowerUpFillArt() {
    constexpr int w = 128, h = 8;
    auto texture = std::make_shared<eng::Texture>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Sampled at the pixel's centre: t runs from 0.5 / 128 = 0.004 at the left to 127.5 /
            // 128 = 0.996 at the right, the same on each row.
            const float t = (static_cast<float>(x) + 0.5f) / static_cast<float>(w);
            const eng::Color a = uibuild::cLagoon, b = uibuild::cSunset;
            texture->SetPixel(x, y,
                              {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1.0f});
        }
    // The pixels are written first and applied once, after the loops.
    texture->Apply();
    return texture;
}

std::shared_ptr<eng::Texture> PowerUpBorderArt() {
    constexpr int w = 64, h = 16, rim = 2;
    auto texture = std::make_shared<eng::Texture>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // With a rim of 2 the clear inside is x 2 to 61 and y 2 to 13.
            const bool edge = x < rim || y < rim || x >= w - rim || y >= h - rim;
            // White throughout, so the image's own colour decides how the rim looks and can change
            // as the bar blinks; the inside has alpha 0 and lets the fill show through.
            texture->SetPixel(x, y, {1.0f, 1.0f, 1.0f, edge ? 1.0f : 0.0f});
        }
    texture->Apply();
    return texture;
}
}  // namespace

Panel_TrickScoreboard* BuildTrickScoreboard(eng::Scene& scene, eng::RectTransform* parent) {
    eng::RectTransform* rt = uibuild::Rect(scene, "TrickScoreboard", parent, cBoardPlace);
    auto* board = rt->GetGameObject().AddComponent<Panel_TrickScoreboard>();
    Slides(board, cBoardOnScreen, cBoardOffScreen, cBoardSlideTime);
    // Only the name is kept; each jump instantiates a new entry from it.
    board->pTrickScorePanelPrefab = std::string(cTrickScoreTemplate);
    board->pSessionScore = Board(scene, rt, "ChallengeMode/TrickScoreboardTitle");
    // Starts out of sight, without a slide.
    board->Hide(false);
    return board;
}

Panel_TimeScoreboard* BuildTimeScoreboard(eng::Scene& scene, eng::RectTransform* parent,
                                          QVACountdownTimer* countdown) {
    eng::RectTransform* rt = uibuild::Rect(scene, "TimeScoreboard", parent, cBoardPlace);
    auto* board = rt->GetGameObject().AddComponent<Panel_TimeScoreboard>();
    Slides(board, cBoardOnScreen, cBoardOffScreen, cBoardSlideTime);
    // May be null: ResetScores checks the timer before using it.
    board->pCountdownTimer = countdown;
    board->pSessionScore = Board(scene, rt, "ChallengeMode/TimeScoreboardTitle");

    eng::RectTransform* e = uibuild::Rect(
        scene, "TimeScore", rt, {{0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 1.0f}, {0.0f, 0.0f}, {260.0f, 50.0f}});
    // The fade lasts as long as the fly-off, so the bonus is gone as it arrives. It starts
    // invisible and ShowPointsScored brings it up.
    Fader(e->GetGameObject(), cEntrySlideTime)->HideImmediate();
    auto* entry = e->GetGameObject().AddComponent<Panel_TimeScore>();
    Slides(entry, cEntryOnScreen, cEntryAtTotal, cEntrySlideTime);
    // The entry is used again for every bonus and reports from its frame step after hiding, so its
    // object must not be switched off.
    entry->pStayActiveWhenHidden = true;
    entry->pScoreText = uibuild::Text(scene, "TimeScore Text", e, uibuild::Fill(), "", 34, cIncludeColour);
    board->pTimeScore = entry;
    board->Hide(false);
    return board;
}

Panel_TrickRequest* BuildTrickRequest(eng::Scene& scene, eng::RectTransform* parent) {
    // At the top left, right of the score board (20 in, 260 wide) and left of the action camera's
    // picture (which ends 458 in from the right: 822 on a 1280-wide canvas); its left edge moves in
    // without the camera.
    const eng::Vector3 onScreen{290.0f, -110.0f, 0.0f};
    const eng::Vector3 offScreen{290.0f, 120.0f, 0.0f};
    // The panel ends at 290 + 520 = 810, 12 short of the camera picture's left edge on a 1280-wide
    // canvas.
    eng::RectTransform* rt =
        uibuild::Rect(scene, "TrickRequest", parent,
                      {{0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f}, {290.0f, 120.0f}, {520.0f, 56.0f}});
    uibuild::Image(scene, "TrickRequest Back", rt, uibuild::Fill(), uibuild::cShade)->SetRaycastTarget(false);
    auto* panel = rt->GetGameObject().AddComponent<Panel_TrickRequest>();
    Slides(panel, onScreen, offScreen, cBoardSlideTime);
    // Under the clock (and, on a narrow screen, the power-up bar, the board and the pause button): it
    // comes and goes where it stands rather than sliding over them.
    rt->GetGameObject().AddComponent<eng::CanvasGroup>();
    panel->pFadeInPlace = true;
    // The number and "/ n" read as one, a blank's width (a quarter of the 24 font) between them.
    panel->pTrickNumber =
        uibuild::Text(scene, "TrickRequest Number", rt,
                      {{0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.5f}, {10.0f, 0.0f}, {32.0f, 50.0f}}, "1", 24,
                      uibuild::cSunset, eng::TextAnchor::MiddleRight);
    panel->pTrickOutOf =
        uibuild::Text(scene, "TrickRequest OutOf", rt,
                      {{0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.5f}, {50.0f, 0.0f}, {48.0f, 50.0f}}, "/ 1", 24,
                      uibuild::cSand, eng::TextAnchor::MiddleLeft);
    // Stretched with the panel: it starts at 104, after the number and the total, and is 112
    // narrower than the panel. At 520 wide that is 408, ending 8 short of the right edge, and it
    // widens when the panel's left edge moves in.
    panel->pTrickDescription =
        uibuild::Text(scene, "TrickRequest Description", rt,
                      {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.5f}, {104.0f, 0.0f}, {-112.0f, 0.0f}}, "", 24,
                      uibuild::cWhite, eng::TextAnchor::MiddleLeft);
    panel->Hide(false);
    return panel;
}

Panel_PowerUp* BuildPowerUp(eng::Scene& scene, eng::RectTransform* parent, bool timeTrial) {
    // Across the top between the corners; its edges are set when it is enabled.
    eng::RectTransform* rt =
        uibuild::Rect(scene, "PowerUp", parent,
                      {{0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, 44.0f}, {-480.0f, 36.0f}});
    auto* bar = rt->GetGameObject().AddComponent<Panel_PowerUp>();
    bar->pSlideTime = cBoardSlideTime;
    bar->pIsTimeTrial = timeTrial;
    // Colours are set before the content is read, so a colour missing there keeps these. The title
    // and border below take pPowerUpOff as they are made, so the reading has to come before them.
    bar->pPowerUpOff = uibuild::cSand;
    bar->pPowerUpOn = uibuild::cSunset;
    if (const std::optional<std::string> text = eng::Resources::LoadText(cPowerUpValuesPath))
        bar->ReadValues(*text);
    else
        eng::log::Error("challenges", "Power-up values missing - authored values kept");

    uibuild::Image(scene, "PowerUp Back", rt, uibuild::Fill(), uibuild::cShade)->SetRaycastTarget(false);
    bar->pPowerUpTitle = uibuild::Text(
        scene, "PowerUp Title", rt, {{0.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, 0.5f}, {8.0f, 0.0f}, {150.0f, 0.0f}},
        eng::Localization::Translate("ChallengeMode/PowerUpTitle"), 20, bar->pPowerUpOff,
        eng::TextAnchor::MiddleLeft);
    // One line: "POTENZIAMENTO" shrinks to the box rather than break.
    bar->pPowerUpTitle->SetWrap(false);
    bar->pPowerUpTitle->SetMinFitSize(14.0f);
    // Starts at 166, past the title (8 to 158), and is 176 narrower than the panel, which leaves
    // 10 at the right. In height it is 36 - 12 = 24, with 6 above and below.
    const Placement barPlace{{0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.5f}, {166.0f, 0.0f}, {-176.0f, -12.0f}};
    // The images are handed raw pointers, so the panel owns the textures and must keep them as
    // long as the images draw. Index 0 is the fill, 1 the border.
    bar->pArt = {PowerUpFillArt(), PowerUpBorderArt()};
    eng::Image* fill = uibuild::Image(scene, "PowerUp Bar", rt, barPlace, uibuild::cWhite);
    fill->SetTexture(bar->pArt[0].get());
    fill->SetType(eng::Image::Type::Filled);
    fill->SetFillMethod(eng::Image::FillMethod::Horizontal);
    // Empty at the start, like the panel's score of 0.
    fill->SetFillAmount(0.0f);
    fill->SetRaycastTarget(false);
    bar->pPowerUpBar = fill;
    // Made after the fill and in the same place, so the rim is drawn over the fill.
    eng::Image* border = uibuild::Image(scene, "PowerUp Border", rt, barPlace, bar->pPowerUpOff);
    border->SetTexture(bar->pArt[1].get());
    border->SetRaycastTarget(false);
    bar->pPowerUpBarBorder = border;
    return bar;
}

void RegisterScoreBoardTemplates() {
    // The name must be the one BuildTrickScoreboard stores. If they differ the board finds no
    // entry, logs an error and the jump is not shown.
    eng::Templates::Register(std::string(cTrickScoreTemplate), BuildTrickScore);
}
