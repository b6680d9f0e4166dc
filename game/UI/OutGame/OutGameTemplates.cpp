/*
 * Builds the out-game interface in code: a menus canvas with its pages, and a separate canvas for
 * the loading screen. BuildOutGameInterface creates the UIManager_OutGame, has a builder fill each
 * page and stores the resulting panels and page objects on the manager, whose methods the Back
 * buttons call. Order matters: the loading screen has to exist before the kite school page, the
 * achievement banners and the XP bar, which are all handed it, and the banners also need the
 * finished Back buttons. The helpers above it make the titled pages, fading groups, sliding halves
 * and replay cards.
 */
#include "game/UI/OutGame/OutGameTemplates.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/loc/Localization.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "game/Controls/KeyCaption.h"
#include "game/QVA/QVACanvasGroup.h"
#include "game/QVA/QVASlidePanel.h"
#include "game/QVA/UIBuild.h"
#include "game/UI/ControlSettingsPages.h"
#include "game/UI/General/ShapePlacement.h"
#include "game/UI/General/TermLabel.h"
#include "game/UI/General/TitleFit.h"
#include "game/UI/OutGame/AchievementsNotificationManager.h"
#include "game/UI/OutGame/AchievementsTemplates.h"
#include "game/UI/OutGame/ChallengeModeTemplate.h"
#include "game/UI/OutGame/EquipmentPagesTemplates.h"
#include "game/UI/OutGame/HomeTemplate.h"
#include "game/UI/OutGame/KiteSchoolTemplate.h"
#include "game/UI/OutGame/OutGameControlPages.h"
#include "game/UI/OutGame/OutgameBottomBar.h"
#include "game/UI/OutGame/Panel_ChallengeMode.h"
#include "game/UI/OutGame/Panel_Home.h"
#include "game/UI/OutGame/Panel_KiteSchool.h"
#include "game/UI/OutGame/Panel_Loading.h"
#include "game/UI/OutGame/Panel_WatchReplays.h"
#include "game/UI/OutGame/ProfilePagesTemplates.h"
#include "game/UI/OutGame/ReplayButton.h"
#include "game/UI/OutGame/ScrollView_WatchReplaysContent.h"
#include "game/UI/OutGame/TipsFactsAndInfoTextPanel.h"
#include "game/UI/OutGame/UIManager_OutGame.h"
#include "game/UI/OutGame/XPBar.h"
#include "game/UI/OutGame/XPBarTemplate.h"

using uibuild::Placement;

namespace {
constexpr float cHalfHeight = 370.0f;        // canvas units: each half covers a little over half the screen
constexpr float cHalvesSlideSeconds = 0.5f;  // s for the halves to close or open
constexpr float cButtonWidth = 360.0f, cButtonHeight = 64.0f;  // canvas units

// A page: a title over a column of buttons, hidden until its state shows it.
eng::RectTransform* Page(eng::Scene& scene, eng::RectTransform* canvas, const std::string& name,
                         const std::string& title) {
    eng::RectTransform* page = uibuild::Rect(scene, name, canvas, uibuild::Fill());
    auto* fit = page->GetGameObject().AddComponent<TitleFit>();
    // A placement reads as lower anchor, upper anchor, pivot, position and size. This title hangs
    // from the middle of the page's top edge, with its own top 70 units below it.
    fit->pTitle =
        uibuild::Text(scene, name + " Title", page,
                      {{0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -70.0f}, {fit->pMaxWidth, 90.0f}},
                      "<b>" + title + "</b>", fit->pFontSize, uibuild::cWhite);
    page->GetGameObject().SetActive(false);
    return page;
}

// A page whose title is a term, read again each time the page opens.
eng::RectTransform* TermPage(eng::Scene& scene, eng::RectTransform* canvas, const std::string& name,
                             const char* titleTerm) {
    // The title is left empty because Speak supplies the text, with the same bold tags that Page
    // puts round a plain title.
    eng::RectTransform* page = Page(scene, canvas, name, "");
    TermLabel::Speak(page->GetGameObject().GetComponent<TitleFit>()->pTitle.Get(), titleTerm, "<b>", "</b>");
    return page;
}

// Gives `rt` a CanvasGroup and a QVACanvasGroup with the given fade time, and leaves the object
// inactive. The returned group is the handle the loading screen keeps for its bar and its play
// button.
QVACanvasGroup* FadeGroup(eng::RectTransform* rt, float fadeSeconds) {
    rt->GetGameObject().AddComponent<eng::CanvasGroup>();
    auto* group = rt->GetGameObject().AddComponent<QVACanvasGroup>();
    group->pFadeTime = fadeSeconds;
    rt->GetGameObject().SetActive(false);
    return group;
}

// Builds one of the loading screen's two sliding halves. Anchors and pivot all lie on the same
// screen edge, so position 0 rests the half fully on screen against that edge, and a move outward
// by more than its height takes it out of sight.
QVASlidePanel* Half(eng::Scene& scene, eng::RectTransform* parent, const std::string& name, bool top) {
    // 1 is the top edge and 0 the bottom one, which makes 1 - edge the half's inner side, where
    // the band is drawn.
    const float edge = top ? 1.0f : 0.0f;
    eng::RectTransform* rt = uibuild::Rect(
        scene, name, parent, {{0.0f, edge}, {1.0f, edge}, {0.5f, edge}, {}, {0.0f, cHalfHeight}});
    rt->GetGameObject().AddComponent<eng::Image>()->SetColor(uibuild::cDeepSea);
    // A band of lagoon colour where the halves meet.
    uibuild::Image(scene, name + " Band", rt,
                   {{0.0f, 1.0f - edge}, {1.0f, 1.0f - edge}, {0.5f, 1.0f - edge}, {}, {0.0f, 14.0f}},
                   uibuild::cLagoon);
    auto* half = rt->GetGameObject().AddComponent<QVASlidePanel>();
    half->pOnScreenPosition = {0.0f, 0.0f, 0.0f};
    // 20 units more than the half's own height: the top one waits at 370 + 20 = 390 and the bottom
    // one at -390.
    half->pOffScreenPosition = {0.0f, top ? cHalfHeight + 20.0f : -cHalfHeight - 20.0f, 0.0f};
    half->pSlideTime = cHalvesSlideSeconds;
    // Placed off screen from the start, so the first slide in begins outside the screen and not
    // from the resting position.
    rt->SetAnchoredPosition({0.0f, half->pOffScreenPosition.y});
    rt->GetGameObject().SetActive(false);
    return half;
}

constexpr float cReplayCardWidth = 300.0f, cReplayCardHeight = 300.0f;  // canvas units

// The art is 150 px for a card of 300 units, so one texel covers two units: the 10 px corner shows
// as 20 units and the 44 px band as 88. The date and time lines end 76 units down, inside the
// band.
constexpr int cCardArtSize = 150;           // px, drawn at half the card's size
constexpr float cCardCornerRadius = 10.0f;  // px of the art
constexpr float cCardRim = 2.0f;            // px of the art
constexpr float cCardBandHeight = 44.0f;    // px of the art: behind the date and time lines

// The card's picture: sand with rounded corners and a dark rim, a pale lagoon band at the top.
std::shared_ptr<eng::Texture> CardArt() {
    auto texture = std::make_shared<eng::Texture>(cCardArtSize, cCardArtSize);
    const float half = cCardArtSize * 0.5f;
    const eng::Color band{0.62f, 0.83f, 0.84f, 1.0f};  // the lagoon washed toward sand
    for (int y = 0; y < cCardArtSize; ++y)
        for (int x = 0; x < cCardArtSize; ++x) {
            // Sampled at the texel's centre. ax and ay measure how far that point lies beyond an
            // inner square reaching 75 - 10 = 65 from the middle, whose corners are the centres of
            // the rounding arcs. At the middle of the right edge px is 149.5, so ax is 9.5, ay is
            // 0 and `inside` is 0.5. In the corner both are 9.5, their length is about 13.4 and
            // `inside` is about -3.4, which is outside.
            const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            // Distance inside the rounded square (negative outside).
            const float ax = std::max(0.0f, std::fabs(px - half) - (half - cCardCornerRadius));
            const float ay = std::max(0.0f, std::fabs(py - half) - (half - cCardCornerRadius));
            const float inside = cCardCornerRadius - std::sqrt(ax * ax + ay * ay);
            // Alpha is 0.5 exactly on the outline and runs from 0 to 1 across one texel, which
            // smooths the rounded corners.
            const float alpha = std::clamp(inside + 0.5f, 0.0f, 1.0f);
            // Rows with py over 150 - 44 = 106 take the band colour; y grows upward in the
            // texture, so these are the top of the card.
            eng::Color c = py > cCardArtSize - cCardBandHeight ? band : uibuild::cSand;
            // Tested last, so the rim overrides both sand and band. Texels outside the shape take
            // the rim colour too, so a filtered edge blends toward the dark rim and shows no pale
            // fringe.
            if (inside < cCardRim) c = uibuild::cDeepSea;
            texture->SetPixel(x, y, {c.r, c.g, c.b, alpha});
        }
    texture->Apply();
    return texture;
}

// One saved ride: a card with its date and time, mode and conditions over WATCH and DELETE.
eng::GameObject* ReplayCard(eng::Scene& scene, eng::Transform* parent, eng::Texture* art) {
    eng::RectTransform* rt = eng::CreateUIElement(scene, "ReplayButton", parent);
    rt->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    rt->SetSizeDelta({cReplayCardWidth, cReplayCardHeight});
    auto* card = rt->GetGameObject().AddComponent<eng::Image>();
    // A white tint leaves the texture's own colours unchanged.
    card->SetColor(uibuild::cWhite);
    card->SetTexture(art);
    auto* item = rt->GetGameObject().AddComponent<ReplayButton>();
    // Adds an empty label whose top lies `-y` units below the card's top. The heights and offsets
    // have to be changed together: the date starts at 12 and is 34 high, so it ends at 46, where
    // the time begins.
    auto line = [&](const std::string& name, float y, float height, float size) {
        return uibuild::Text(
            scene, name, rt,
            {{0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, y}, {cReplayCardWidth - 20.0f, height}}, "",
            size, uibuild::cDeepSea);
    };
    item->pDateText = line("ReplayDateText", -12.0f, 34.0f, 26.0f);
    item->pTimeText = line("ReplayTimeText", -46.0f, 30.0f, 22.0f);
    item->pGameModeText = line("ReplayGameModeText", -84.0f, 34.0f, 26.0f);
    item->pConditionsText = line("ReplayConditionsText", -120.0f, 60.0f, 20.0f);
    // Measured from the card's foot, DELETE takes 12 to 58 and WATCH 70 to 120. The conditions
    // text ends 120 + 60 = 180 below the top of a 300-high card, which is the same 120, so a
    // taller button would run into it. Both handlers capture `item` as a bare pointer; it sits on
    // the card that is the buttons' parent.
    control_pages::TermButton(
        scene, "WatchReplayButton", rt,
        {{0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 70.0f}, {260.0f, 50.0f}}, "Replays/Watch",
        [item] { item->OnWatchButtonPressed(); }, uibuild::cSunset, uibuild::cWhite);
    control_pages::TermButton(
        scene, "DeleteReplayButton", rt,
        {{0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 12.0f}, {260.0f, 46.0f}}, "Replays/Delete",
        [item] { item->OnDeleteReplayButtonPressed(); }, uibuild::cDeepSea, uibuild::cWhite);
    return &rt->GetGameObject();
}

// The saved-rides page: a masked strip of cards that a sideways drag scrolls, or a message.
Panel_WatchReplays* WatchReplaysPage(eng::Scene& scene, eng::RectTransform* page) {
    auto* panel = page->GetGameObject().AddComponent<Panel_WatchReplays>();
    // The view stretches with the page: a width of -80 leaves 40 units free at either side, and
    // the height is one card plus 10 units above and below.
    eng::RectTransform* view = uibuild::Rect(
        scene, "SavedRidesView", page,
        {{0.0f, 0.5f}, {1.0f, 0.5f}, {0.5f, 0.5f}, {0.0f, 10.0f}, {-80.0f, cReplayCardHeight + 20.0f}});
    // A faint backing so a drag between cards still lands on the view.
    view->GetGameObject().AddComponent<eng::Image>()->SetColor(uibuild::cShade);
    view->GetGameObject().AddComponent<eng::RectMask>();
    auto* scroll = view->GetGameObject().AddComponent<eng::ScrollView>();
    eng::RectTransform* strip = uibuild::Rect(scene, "SavedRidesStrip", view, uibuild::Fill());
    scroll->SetContent(strip);
    auto* content = strip->GetGameObject().AddComponent<ScrollView_WatchReplaysContent>();
    // The builder keeps the cards' shared picture alive as long as the list.
    content->pItemTemplate = [art = CardArt()](eng::Scene& scene, eng::Transform* parent) {
        return ReplayCard(scene, parent, art.get());
    };
    panel->pContent = content;
    eng::Label* none = uibuild::Text(
        scene, "NoSavedRides", page,
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 10.0f}, {900.0f, 120.0f}}, "", 30, uibuild::cWhite);
    none->SetWrap(true);
    // As wide as the screen leaves, in more lines on a narrow one.
    auto* shape = none->GetGameObject().AddComponent<ShapePlacement>();
    // Landscape repeats the placement the label was built with, so the two have to be changed
    // together. Upright stretches across the page less 20 units at either side, and doubles the
    // height from 120 to 240 for the extra lines.
    shape->pLandscape = {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 10.0f}, {900.0f, 120.0f}};
    shape->pUpright = {{0.0f, 0.5f}, {1.0f, 0.5f}, {0.5f, 0.5f}, {0.0f, 10.0f}, {-40.0f, 240.0f}};
    TermLabel::Speak(none, "Replays/NoSavedRides");
    panel->pNoReplaysObj = &none->GetGameObject();
    return panel;
}

// Assembles the loading screen on a canvas of its own: the logo and the tip on the top half, the
// progress bar and the play button on the bottom one. Both halves and everything shown on them
// start inactive, and the Panel_Loading fields filled here are its handles for showing them.
// `onPlay` is moved into the play button.
Panel_Loading* LoadingScreen(eng::Scene& scene, eng::Transform* parent, std::function<void()> onPlay) {
    eng::RectTransform* canvas = uibuild::Canvas(scene, "LoadingScreen", parent, 100);
    auto* loading = canvas->GetGameObject().AddComponent<Panel_Loading>();
    loading->pTopPanel = Half(scene, canvas, "LoadingTop", true);
    loading->pBottomPanel = Half(scene, canvas, "LoadingBottom", false);

    // Everything on the screen rides on the halves, so it slides away with them.
    eng::RectTransform* top = eng::RectTransform::Of(loading->pTopPanel->GetGameObject());
    eng::RectTransform* bottom = eng::RectTransform::Of(loading->pBottomPanel->GetGameObject());
    eng::Label* logoText =
        uibuild::Text(scene, "LoadingLogo", top,
                      {{0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 60.0f}, {900.0f, 120.0f}},
                      "<b>KITE BAY</b>", 96, uibuild::cSand);
    // Smaller on a screen narrower than the name, never cut by its sides.
    auto* logoFit = logoText->GetGameObject().AddComponent<TitleFit>();
    logoFit->pTitle = logoText;
    // The same size the label was created with; change both together.
    logoFit->pFontSize = 96.0f;
    eng::GameObject* logo = &logoText->GetGameObject();
    // Starts hidden, as the tip does. The two share the space above the top half's lower edge, 60
    // to 180 units for the logo and 30 to 210 for the tip, so they would overlap if shown at once.
    logo->SetActive(false);
    loading->pLogo.push_back(logo);

    // Its width is fitted to the screen when a tip is shown.
    eng::RectTransform* tip = uibuild::Rect(
        scene, "TipPanel", top,
        {{0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 30.0f}, {Panel_Loading::cTipMaxWidth, 180.0f}});
    eng::Label* tipText = uibuild::Text(scene, "TipText", tip, uibuild::Fill(), "",
                                        Panel_Loading::cTipFontSize, uibuild::cWhite);
    tipText->SetWrap(true);
    loading->pTipText = tipText;
    tip->GetGameObject().AddComponent<eng::CanvasGroup>();
    auto* tipPanel = tip->GetGameObject().AddComponent<TipsFactsAndInfoTextPanel>();
    tipPanel->pFadeTime = 0.3f;
    tipPanel->pBody = tipText;
    // The keys of a tip about tilting or the bar sit over it, clear of its lines.
    tipPanel->pKeys = KeyCaption::Attach(scene, "TipPanel", tip, KeyAction::None, KeyCaption::Side::Above);
    tip->GetGameObject().SetActive(false);
    loading->pTipPanel = tipPanel;

    eng::RectTransform* barGroup =
        uibuild::Rect(scene, "LoadingBarGroup", bottom,
                      {{0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.5f}, {0.0f, 200.0f}, {640.0f, 26.0f}});
    uibuild::Image(scene, "LoadingBar Track", barGroup, uibuild::Fill(), {0.02f, 0.1f, 0.18f, 1.0f});
    // Created after the track and over the same rectangle, so it is drawn on top of it. The
    // horizontal fill starts at 0, which leaves the whole track visible, and covers more of it as
    // the amount rises.
    eng::Image* bar = uibuild::Image(scene, "LoadingBar", barGroup, uibuild::Fill(), uibuild::cSunset);
    bar->SetType(eng::Image::Type::Filled);
    bar->SetFillMethod(eng::Image::FillMethod::Horizontal);
    bar->SetFillAmount(0.0f);
    loading->pLoadingBar = bar;
    // The group is made on the parent of track and bar, so both fade together.
    loading->pLoadingBarGroup = FadeGroup(barGroup, 0.3f);

    // Centred on the same point as the bar, 200 units above the bottom half's lower edge, so it
    // can take the bar's place. Each has its own fade group, which lets one go while the other
    // comes.
    eng::Button* play =
        control_pages::TermButton(scene, "LoadingPlayButton", bottom,
                                  {{0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.5f}, {0.0f, 200.0f}, {300.0f, 80.0f}},
                                  "Loading/Play", std::move(onPlay), uibuild::cSunset, uibuild::cWhite);
    loading->pPlayButton = FadeGroup(eng::RectTransform::Of(play->GetGameObject()), 0.3f);
    return loading;
}
// BACK at the foot of the challenge and saved-ride lists. Upright, lower: a goal's banner (96 high)
// stands between it and the list, whose card row ends 188 over the bottom edge.
uibuild::Placement BackPlace(float bottom = 60.0f) {
    // The pivot is on the button's lower edge, so `bottom` is the height of its foot. Upright that
    // is 16: the 64-high button ends at 80 and a 96-high banner above it at 176, which still fits
    // below the cards at 188. With the default 60 the banner would reach 220 and cover them.
    return {{0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, bottom}, {cButtonWidth, cButtonHeight}};
}
// Gives a Back button both placements, the default foot of 60 and the lower one of 16, and leaves
// the choice to ShapePlacement.
void FitBack(eng::Button& back) {
    auto* shape = back.GetGameObject().AddComponent<ShapePlacement>();
    shape->pLandscape = BackPlace();
    shape->pUpright = BackPlace(16.0f);
}
}  // namespace

// Returns the manager with its page, panel and loading screen fields filled. Both canvases are
// made under `parent`, so the loading screen is not a child of the menus canvas and does not
// depend on that one being active.
UIManager_OutGame* BuildOutGameInterface(eng::Scene& scene, eng::Transform* parent,
                                         std::function<void()> onLoadingScreenPlay) {
    eng::RectTransform* canvas = uibuild::Canvas(scene, "OutGameInterface", parent, 20);
    auto* menus = canvas->GetGameObject().AddComponent<UIManager_OutGame>();
    UIManager_OutGame* m = menus;
    // Turns a manager method into a click handler. Both lambdas capture by value, so the handlers
    // stay usable after this function returns; they hold the manager as a bare pointer and so need
    // it to outlive any press.
    auto on = [m](void (UIManager_OutGame::*handler)()) { return [m, handler] { (m->*handler)(); }; };

    // The home title is the game's name and not a term, so it goes through Page directly.
    eng::RectTransform* home = Page(scene, canvas, "Home", "KITE BAY");
    menus->pPanelHome = BuildHomePage(scene, home, menus);
    menus->pMenuHome = &home->GetGameObject();

    BuildConditionsPage(scene, canvas, menus);

    BuildEquipmentPages(scene, canvas, menus);

    eng::RectTransform* challenges = TermPage(scene, canvas, "ChallengeMode", "ChallengeMode/ListTitle");
    menus->pPanelChallengeMode = BuildChallengeModePage(scene, challenges);
    eng::Button* challengesBack =
        control_pages::TermButton(scene, "ChallengesBackButton", challenges, BackPlace(),
                                  "ChallengeMode/Back", on(&UIManager_OutGame::ChallengeModeBackRequested));
    FitBack(*challengesBack);
    menus->pMenuChallengeMode = &challenges->GetGameObject();

    eng::RectTransform* saved = TermPage(scene, canvas, "WatchReplays", "Replays/SavedRidesTitle");
    menus->pPanelWatchReplays = WatchReplaysPage(scene, saved);
    eng::Button* savedBack =
        control_pages::TermButton(scene, "SavedRecordingsBackButton", saved, BackPlace(), "Replays/Back",
                                  on(&UIManager_OutGame::WatchReplaysBackRequested));
    FitBack(*savedBack);
    menus->pMenuWatchReplays = &saved->GetGameObject();

    BuildProfilePages(scene, canvas, menus);
    menus->pMenuControlPages = BuildOutGameControlPages(scene, canvas);

    // `onLoadingScreenPlay` is moved from here, so nothing further down may use it.
    menus->pLoadingScreen = LoadingScreen(scene, parent, std::move(onLoadingScreenPlay));

    // This title is translated once, as the page is built, and is not bound to a term as TermPage
    // would do. Its label is handed to the kite school builder along with the page.
    eng::RectTransform* school =
        Page(scene, canvas, "KiteSchool", eng::Localization::Translate("TrainingCamp/SelectTutorialTitle"));
    menus->pPanelKiteSchool =
        BuildKiteSchoolPage(scene, school, school->GetGameObject().GetComponent<TitleFit>()->pTitle.Get(),
                            menus->pLoadingScreen.Get(), on(&UIManager_OutGame::KiteSchoolBackRequested));
    menus->pMenuKiteSchool = &school->GetGameObject();
    // Last, so the banners slide in over every page.
    menus->pAchievementsManager = BuildAchievementNotifications(scene, canvas, menus->pLoadingScreen.Get());
    // The Back buttons of the challenge list, the saved rides and the kite school. The last is
    // reached through pBottomBar and pBackButton without a null check, so BuildKiteSchoolPage has
    // to have set both by now.
    menus->pAchievementsManager->pKeepAbove = {
        eng::RectTransform::Of(challengesBack->GetGameObject()),
        eng::RectTransform::Of(savedBack->GetGameObject()),
        eng::RectTransform::Of(
            menus->pPanelKiteSchool->pBottomBar.Get()->pBackButton.Get()->GetGameObject())};
    menus->pXpBar = BuildXPBar(scene, canvas, menus->pLoadingScreen.Get());
    return menus;
}
