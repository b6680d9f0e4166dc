/*
 * Builds the menu's conditions, profile, statistics, achievements and settings pages in code. Each
 * page starts as a titled page on the canvas, gets its panel component, and is filled with labels
 * and buttons whose handlers call the panel or the menu manager. The value labels and option rows
 * are stored in the panel, and the panel in the manager, which is how later code reaches them.
 * Rows are also registered with a layout component, or with the statistics panel, so that they can
 * be placed again for another screen shape. Handlers keep plain pointers to the panel and the
 * manager, so both must outlive the buttons.
 */
#include "game/UI/OutGame/ProfilePagesTemplates.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/QVA/QVANonDrawingGraphic.h"
#include "game/QVA/UIBuild.h"
#include "game/UI/General/CaptionRowsFit.h"
#include "game/UI/General/ShapePlacement.h"
#include "game/UI/General/TermLabel.h"
#include "game/UI/OutGame/AchievementsTemplates.h"
#include "game/UI/OutGame/MenuPage.h"
#include "game/UI/OutGame/Panel_Achievements.h"
#include "game/UI/OutGame/Panel_Conditions.h"
#include "game/UI/OutGame/Panel_LifetimeStats.h"
#include "game/UI/OutGame/Panel_Profile.h"
#include "game/UI/OutGame/UIManager_OutGame.h"
#include "game/UI/Panel_Settings.h"
#include "game/UI/SettingsOption.h"

using uibuild::Placement;

namespace {
constexpr float cArrowSize = 64.0f;                      // canvas units
constexpr int cArrowArtSize = 64;                        // px
constexpr int cPillArtWidth = 128, cPillArtHeight = 48;  // px
constexpr float cCaptionSize = 28.0f;                    // canvas units of a caption's font
constexpr float cValueSize = 30.0f;                      // canvas units of a value's font
constexpr float cFooterY = 60.0f;                        // canvas units above the bottom edge
constexpr float cFooterRowStep = 76.0f;                  // canvas units between stacked footer buttons
constexpr eng::Color cChosen = uibuild::cSunset;         // the choice on show
constexpr eng::Color cOffered = uibuild::cSand;          // the one a press would make

// The pages' drawn pictures, kept alive as long as the page.
class PageArt : public eng::Component {
public:
    std::vector<std::shared_ptr<eng::Texture>> pArt;
};

// Coverage of a point by a shape given as its signed distance (negative inside), smoothed over a pixel.
float Coverage(float distance) {
    // A point on the edge gives 0.5, one half a pixel inside gives 1 and one half a pixel outside
    // gives 0, so the fade is one pixel wide.
    return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

// A white triangle pointing right (or left), with soft edges: tinted by its image.
std::shared_ptr<eng::Texture> ArrowArt(bool right) {
    auto texture = std::make_shared<eng::Texture>(cArrowArtSize, cArrowArtSize);
    // At 64 pixels the left edge stands at 17.92 and the tip at 49.92, with the triangle running
    // from 11.52 to 52.48 in height.
    const float s = static_cast<float>(cArrowArtSize);
    // Corners of the triangle, pointing right; mirrored for left.
    const float x0 = s * 0.28f, x1 = s * 0.78f, yTop = s * 0.18f, yBottom = s * 0.82f, yMid = s * 0.5f;
    for (int y = 0; y < cArrowArtSize; ++y)
        for (int x = 0; x < cArrowArtSize; ++x) {
            // Sampled at the pixel's centre. For the left arrow the sample is mirrored instead of
            // the corners, so one set of distances serves both directions.
            float px = static_cast<float>(x) + 0.5f;
            const float py = static_cast<float>(y) + 0.5f;
            if (!right) px = s - px;
            // Distance outside the left edge and the two slanted edges.
            const float left = x0 - px;
            const float slope = (x1 - x0) / (yMid - yTop);
            const float len = std::sqrt(1.0f + slope * slope);
            // Dividing by the length turns the offset from the slanted line into a true distance
            // in pixels, which Coverage needs for an even edge. At the tip the offset is 32 -
            // 1.5625 * 20.48 = 0, so the line passes through it.
            const float upper = ((px - x0) - slope * (py - yTop)) / len;
            const float lower = ((px - x0) - slope * (yBottom - py)) / len;
            // The triangle is where all three edges have the point on their inner side, so the
            // largest of the distances decides: it is negative only when each of them is.
            const float d = std::max({left, upper, lower});
            texture->SetPixel(x, y, {1.0f, 1.0f, 1.0f, Coverage(d)});
        }
    texture->Apply();
    return texture;
}

// A white pill with a darker rim, for the on/off choices.
std::shared_ptr<eng::Texture> PillArt() {
    auto texture = std::make_shared<eng::Texture>(cPillArtWidth, cPillArtHeight);
    const float r = static_cast<float>(cPillArtHeight) * 0.5f;
    const float w = static_cast<float>(cPillArtWidth);
    for (int y = 0; y < cPillArtHeight; ++y)
        for (int x = 0; x < cPillArtWidth; ++x) {
            const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            // The nearest point on the pill's middle line, which runs from 24 to 104. Between
            // those the distance is purely vertical, and beyond them it is measured from the end
            // point, which rounds the ends.
            const float cx = std::clamp(px, r, w - r);
            // The radius is 23, one less than half the height, so that the soft edge fits inside
            // the texture. In the top row, at 0.5, the distance is 23.5 - 23 = 0.5 and the
            // coverage is 0.
            const float d = std::hypot(px - cx, py - r) - (r - 1.0f);
            // Points less than three pixels inside the edge are darkened. The button's colour
            // tints the grey along with the white, so the rim stays a darker shade of whatever
            // colour is set.
            const float shade = d > -3.0f ? 0.75f : 1.0f;  // the rim
            texture->SetPixel(x, y, {shade, shade, shade, Coverage(d)});
        }
    texture->Apply();
    return texture;
}

// A button whose label is a term.
eng::Button* TermButton(eng::Scene& scene, const std::string& name, eng::RectTransform* parent,
                        const Placement& placement, const std::string& term, std::function<void()> onClick,
                        eng::Color color = uibuild::cSand, eng::Color labelColor = uibuild::cDeepSea) {
    // The button is made with an empty text, and its label then gets the term between bold tags. A
    // button without a label is left as it is.
    eng::Button* button =
        uibuild::Button(scene, name, parent, placement, "", std::move(onClick), color, labelColor);
    if (eng::Label* label = button->GetGameObject().GetComponentInChildren<eng::Label>(true))
        TermLabel::Speak(label, term, "<b>", "</b>");
    return button;
}

// Anchors and pivot are all at the middle, so x and y run from the parent's centre to the box's
// own centre, with y upwards.
Placement Centre(float x, float y, float width, float height) {
    return {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {x, y}, {width, height}};
}

// Anchored and pivoted at the bottom centre, so cFooterY is the gap under the button and not the
// height of its middle.
Placement Footer(float x, float width = 300.0f) {
    return {{0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.0f}, {x, cFooterY}, {width, 64.0f}};
}

// A footer button of a pair: side by side on a wide screen, one over the other on an upright one
// (row 0 at the bottom), where the pair is wider than the screen.
eng::Button* Stacked(eng::Button* button, const Placement& landscape, int row) {
    auto* shape = button->GetGameObject().AddComponent<ShapePlacement>();
    shape->pLandscape = landscape;
    shape->pUpright = landscape;
    // Only the position differs from the wide placement. Row 0 stands at 60 and row 1 at 136, and
    // with buttons 64 high that leaves 12 between them.
    shape->pUpright.position = {0.0f, cFooterY + cFooterRowStep * static_cast<float>(row)};
    return button;
}

// A page's rows of a caption and its controls about its centre, laid out again for the page's shape.
CaptionRowsFit* RowsBody(eng::Scene& scene, eng::RectTransform* page, const std::string& name, float width,
                         float uprightWidth, float height) {
    // The layout component sits on the body itself, so callers get the body back with RectOf and
    // parent their rows to it. The body's width and pWidth are the same value and should be
    // changed together.
    eng::RectTransform* body = uibuild::Rect(scene, name, page, Centre(0.0f, 0.0f, width, height));
    auto* fit = body->GetGameObject().AddComponent<CaptionRowsFit>();
    fit->pWidth = width;
    fit->pUprightWidth = uprightWidth;
    return fit;
}

eng::RectTransform* RectOf(const eng::Component* c) {
    return eng::RectTransform::Of(c->GetGameObject());
}

eng::Button* Arrow(eng::Scene& scene, const std::string& name, eng::RectTransform* parent, float x, float y,
                   eng::Texture* art, std::function<void()> onClick) {
    // The face is white because the button's normal and pressed colours do the tinting. The
    // texture comes as a plain pointer and is owned by the page's PageArt.
    eng::Image* face =
        uibuild::Image(scene, name, parent, Centre(x, y, cArrowSize, cArrowSize), uibuild::cWhite);
    face->SetTexture(art);
    auto* button = face->GetGameObject().AddComponent<eng::Button>();
    button->SetNormalColor(uibuild::cSand);
    button->SetPressedColor(uibuild::cSunset);
    button->AddClickHandler(std::move(onClick));
    return button;
}

// One row of a chooser: its caption, the arrows either side of the value.
eng::Label* ChooserRow(CaptionRowsFit& rows, eng::Scene& scene, const std::string& name, float y,
                       const std::string& captionTerm, eng::Texture* left, eng::Texture* right,
                       std::function<void()> prev, std::function<void()> next) {
    // Across the body, the caption spans -480 to -180, the left arrow -152 to -88, the value -70
    // to 290 and the right arrow 308 to 372. Changing these also changes the widths the page's
    // layout is given.
    eng::RectTransform* body = RectOf(&rows);
    eng::Label* caption = uibuild::Text(scene, name + "Caption", body, Centre(-330.0f, y, 300.0f, 50.0f), "",
                                        cCaptionSize, uibuild::cSand, eng::TextAnchor::MiddleRight);
    TermLabel::Speak(caption, captionTerm);
    eng::Button* before = Arrow(scene, name + "PrevButton", body, -120.0f, y, left, std::move(prev));
    eng::Label* value = uibuild::Text(scene, name + "Text", body, Centre(110.0f, y, 360.0f, 56.0f), "",
                                      cValueSize, uibuild::cWhite);
    eng::Button* after = Arrow(scene, name + "NextButton", body, 340.0f, y, right, std::move(next));
    // The controls are listed from left to right as they stand in the row. A row not added here
    // would not be known to the layout that places the rows for the page's shape.
    rows.pRows.push_back({caption, {RectOf(before), RectOf(value), RectOf(after)}});
    // The value starts empty and goes back to the caller, which stores it in the panel that writes
    // the choice into it.
    return value;
}

// A shaded panel behind a page's rows, so they read over the bright sky and sea.
eng::RectTransform* Backing(eng::Scene& scene, eng::RectTransform* page, const std::string& name,
                            const Placement& placement) {
    return RectOf(uibuild::Image(scene, name, page, placement, uibuild::cShade));
}

struct Arrows {
    eng::Texture* left;
    eng::Texture* right;
};
// The textures belong to a component on the page and only plain pointers are returned, so these
// are good for as long as that component holds the textures. The order in pArt decides which is
// left and which is right.
Arrows ArrowsOn(eng::RectTransform* page) {
    auto* art = page->GetGameObject().AddComponent<PageArt>();
    art->pArt = {ArrowArt(false), ArrowArt(true)};
    return {art->pArt[0].get(), art->pArt[1].get()};
}

// From the captions' left edge to the right arrow's, twice the wider half: the rows stand off centre.
constexpr float cConditionsWidth = 960.0f;  // canvas units
// Upright, an arrow's outer edge to the other's, the caption above.
constexpr float cConditionsUprightWidth = 524.0f;  // canvas units
}  // namespace

// Three chooser rows, a randomise button and the two footer buttons. The rows hang on the body,
// which is laid out again for the shape, while the footer buttons hang on the page and carry their
// own two placements.
void BuildConditionsPage(eng::Scene& scene, eng::RectTransform* canvas, UIManager_OutGame* menus) {
    eng::RectTransform* page = TitledPage(scene, canvas, "Conditions", "Conditions/Title");
    auto* panel = page->GetGameObject().AddComponent<Panel_Conditions>();
    CaptionRowsFit* rows =
        RowsBody(scene, page, "ConditionsBody", cConditionsWidth, cConditionsUprightWidth, 400.0f);
    rows->pUprightStep = 120.0f;
    rows->pCaptionRise = 52.0f;
    eng::RectTransform* body = RectOf(rows);
    // Reaches from -95 to 195 in height, which takes in the three rows but not the randomise
    // button at -140.
    rows->pBacking = Backing(scene, body, "ConditionsBacking", Centre(0.0f, 50.0f, 940.0f, 290.0f));
    const Arrows art = ArrowsOn(page);
    // Turns a panel method into a click handler. The inner function copies the panel and the
    // method pointer, so it stays good after this builder has returned.
    auto call = [panel](void (Panel_Conditions::*f)()) { return [panel, f] { (panel->*f)(); }; };
    panel->pWeatherTimeText = ChooserRow(*rows, scene, "WeatherTime", 140.0f, "Conditions/WeatherCaption",
                                         art.left, art.right, call(&Panel_Conditions::WeatherTimePrevPressed),
                                         call(&Panel_Conditions::WeatherTimeNextPressed));
    panel->pWindDirectionText = ChooserRow(
        *rows, scene, "WindDirection", 50.0f, "Conditions/DirectionCaption", art.left, art.right,
        call(&Panel_Conditions::WindDirectionPrevPressed), call(&Panel_Conditions::WindDirectionNextPressed));
    panel->pWindSpeedText = ChooserRow(*rows, scene, "WindSpeed", -40.0f, "Conditions/SpeedCaption", art.left,
                                       art.right, call(&Panel_Conditions::WindSpeedPrevPressed),
                                       call(&Panel_Conditions::WindSpeedNextPressed));
    // Has no caption of its own, so it goes to the trailing items and not to pRows.
    rows->pTrailing.push_back(
        RectOf(TermButton(scene, "ConditionsRandomiseButton", body, Centre(0.0f, -140.0f, 300.0f, 60.0f),
                          "Conditions/Randomise", call(&Panel_Conditions::RandomiseButtonPressed),
                          uibuild::cLagoon, uibuild::cWhite)));
    // The same footer placement is given twice, once to build the button and once as its wide
    // placement, and the two must agree. On an upright screen Back is the bottom row and Next
    // stands above it.
    Stacked(TermButton(scene, "ConditionsBackButton", page, Footer(-200.0f), "Conditions/Back",
                       [menus] { menus->ConditionsBackRequested(); }),
            Footer(-200.0f), 0);
    Stacked(TermButton(
                scene, "ConditionsNextButton", page, Footer(200.0f), "Conditions/Next",
                [menus] { menus->ConditionsNextRequested(); }, uibuild::cSunset, uibuild::cWhite),
            Footer(200.0f), 1);
    menus->pMenuConditions = &page->GetGameObject();
    menus->pPanelConditions = panel;
}

namespace {
constexpr float cStatsTop = 170.0f, cStatsStep = 50.0f;  // canvas units

constexpr float cStatsCaptionMin = 12.0f;  // canvas units a long caption shrinks to
constexpr float cStatsValueMin = 16.0f;    // and a wide value

// A caption root whose right edge is its x, and its term label on one line.
eng::RectTransform* Caption(eng::Scene& scene, eng::RectTransform* page, const std::string& name, float x,
                            float y, float width, const std::string& term) {
    // The pivot is on the right edge, so a caption at -250 and 200 wide spans -450 to -250, and a
    // wider one grows to the left, away from its value.
    eng::RectTransform* root =
        uibuild::Rect(scene, name, page, {{0.5f, 0.5f}, {0.5f, 0.5f}, {1.0f, 0.5f}, {x, y}, {width, 44.0f}});
    TermLabel* caption =
        TermLabel::Speak(uibuild::Text(scene, name + " Text", root, uibuild::Fill(), "", cCaptionSize * 0.78f,
                                       uibuild::cSand, eng::TextAnchor::MiddleRight),
                         term);
    // The fit is set only once Speak has returned the term label, so Refresh is called to bring
    // the text in line with it. The font starts at 28 * 0.78 = 21.84 and may go down to 12.
    caption->pFitWidth = true;
    caption->pMinFontSize = cStatsCaptionMin;
    caption->Refresh();
    return root;
}

// A value whose left edge is its x, on one line.
eng::Label* Value(eng::Scene& scene, eng::RectTransform* parent, const std::string& name, float x, float y,
                  eng::RectTransform** root = nullptr) {
    // The pivot is on the left edge, so the value keeps its distance from the caption however wide
    // the box becomes.
    eng::RectTransform* rt = uibuild::Rect(
        scene, name, parent, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.5f}, {x, y}, {200.0f, 44.0f}});
    // Callers that have to move the value later ask for its root, since the label returned only
    // fills that root.
    if (root) *root = rt;
    eng::Label* value = uibuild::Text(scene, name + " Text", rt, uibuild::Fill(), "", cValueSize * 0.85f,
                                      uibuild::cWhite, eng::TextAnchor::MiddleLeft);
    // Without wrapping, a long value has to shrink to stay in its box: from 30 * 0.85 = 25.5 down
    // to 16 at the smallest.
    value->SetWrap(false);
    value->SetMinFitSize(cStatsValueMin);
    return value;
}

Panel_LifetimeStats* StatsPage(eng::Scene& scene, eng::RectTransform* page) {
    // Added before anything is built, because the body and the backing take their width from its
    // pWideWidth.
    auto* panel = page->GetGameObject().AddComponent<Panel_LifetimeStats>();
    // Scaled and laid out by the page for its shape.
    eng::RectTransform* body =
        uibuild::Rect(scene, "StatsBody", page, Centre(0.0f, 0.0f, panel->pWideWidth, 420.0f));
    panel->pBody = body;
    panel->pBacking = Backing(scene, body, "StatsBacking", Centre(0.0f, 20.0f, panel->pWideWidth, 380.0f));
    // Left table: captions in column 1, values in column 3 (which keeps its place).
    const struct {
        // The stem of two object names: StatsJumps gives StatsJumpsCaption and StatsJumpsValue.
        const char* name;
        const char* term;
        eng::Ref<eng::Label> Panel_LifetimeStats::*label;
    } left[] = {
        {"StatsSessions", "Stats/Sessions", &Panel_LifetimeStats::pNoOfSessions},
        {"StatsTotalTime", "Stats/TotalTime", &Panel_LifetimeStats::pSessionsTotalTime},
        {"StatsLongestSession", "Stats/LongestSession", &Panel_LifetimeStats::pSessionsLongestTime},
        {"StatsAverageSession", "Stats/AverageSession", &Panel_LifetimeStats::pSessionsAverageTime},
        {"StatsDistance", "Stats/Distance", &Panel_LifetimeStats::pDistance},
        {"StatsMaxSpeed", "Stats/MaxSpeed", &Panel_LifetimeStats::pMaxSpeed},
        {"StatsAveSpeed", "Stats/AveSpeed", &Panel_LifetimeStats::pAveSpeed},
    };
    const struct {
        const char* name;
        const char* term;
        eng::Ref<eng::Label> Panel_LifetimeStats::*label;
    } right[] = {
        {"StatsJumps", "Stats/Jumps", &Panel_LifetimeStats::pNoOfJumps},
        {"StatsBestHeight", "Stats/MaxJump", &Panel_LifetimeStats::pJumpsBestHeight},
        {"StatsBestHangTime", "Stats/MaxHangTime", &Panel_LifetimeStats::pJumpsBestHangTime},
        {"StatsTotalHeight", "Stats/TotalHeight", &Panel_LifetimeStats::pJumpsTotalHeight},
        {"StatsTotalHangTime", "Stats/TotalHangTime", &Panel_LifetimeStats::pJumpsTotalHangTime},
    };
    // Seven rows go from 170 down to -130. With boxes 44 high they fill -152 to 192, inside the
    // backing's -170 to 210, so an eighth row would need a taller backing.
    float y = cStatsTop;
    for (const auto& row : left) {
        // The caption's root and the value's root are added in the same pass, so equal indices in
        // columns 1 and 3 mean the same row.
        panel->pRootsColumn1.push_back(
            Caption(scene, body, std::string(row.name) + "Caption", -250.0f, y, 200.0f, row.term));
        eng::RectTransform* root = nullptr;
        // The table holds pointers to members, so this line puts the new label into the panel's
        // field named in that row.
        panel->*row.label = Value(scene, body, std::string(row.name) + "Value", -240.0f, y, &root);
        panel->pRootsColumn3.push_back(root);
        y -= cStatsStep;
    }
    // The right table starts again at the top, so its five rows line up with the first five on the
    // left.
    y = cStatsTop;
    for (const auto& row : right) {
        panel->pRootsColumn2.push_back(
            Caption(scene, body, std::string(row.name) + "Caption", 170.0f, y, 250.0f, row.term));
        eng::RectTransform* root = nullptr;
        panel->*row.label = Value(scene, body, std::string(row.name) + "Value", 260.0f, y, &root);
        panel->pRootsColumn4.push_back(root);
        y -= cStatsStep;
    }
    // The landing rate, placed beside the jump count by the page.
    eng::RectTransform* rateRoot = nullptr;
    // Created on the same spot as the jump count and left out of pRootsColumn4, which keeps one
    // root for each row of the right table.
    panel->pJumpPercText = Value(scene, body, "StatsJumpPercentage", 260.0f, cStatsTop, &rateRoot);
    return panel;
}

// A caption with an On and an Off button under one root. The SettingsOption on that root holds the
// setting and both buttons, and the buttons call back into it.
SettingsOption* OnOffRow(CaptionRowsFit& rows, eng::Scene& scene, const std::string& name, float y,
                         const std::string& captionTerm, UserSetting setting, eng::Texture* pill) {
    eng::RectTransform* page = RectOf(&rows);
    eng::Label* caption = uibuild::Text(scene, name + "Caption", page, Centre(-240.0f, y, 420.0f, 50.0f), "",
                                        cCaptionSize, uibuild::cSand, eng::TextAnchor::MiddleRight);
    TermLabel::Speak(caption, captionTerm);
    eng::RectTransform* rowRoot = uibuild::Rect(scene, name, page, Centre(170.0f, y, 320.0f, 56.0f));
    // The pair is registered as a single control, so the layout moves On and Off together.
    rows.pRows.push_back({caption, {rowRoot}});
    auto* option = rowRoot->GetGameObject().AddComponent<SettingsOption>();
    option->pSetting = setting;
    // Captures by reference, which is sound because it is called only inside this function. The
    // click handler outlives the call, so it copies the option and the method pointer instead.
    auto choice = [&](const std::string& suffix, float x, const std::string& term,
                      void (SettingsOption::*f)()) {
        eng::Button* b = TermButton(
            scene, name + suffix, rowRoot, Centre(x, 0.0f, 140.0f, 52.0f), term,
            [option, f] { (option->*f)(); }, uibuild::cWhite);
        if (auto* face = b->GetGameObject().GetComponent<eng::Image>()) face->SetTexture(pill);
        // The choice on show is the one not pressable: it carries the warm colour.
        b->SetNormalColor(cOffered);
        b->SetPressedColor(uibuild::cWhite);
        b->SetDisabledColor(cChosen);
        return b;
    };
    // The buttons are 140 wide and stand 75 either side of the root's centre, which leaves 10
    // between them.
    option->pOn = choice("OnButton", -75.0f, "Preferences/On", &SettingsOption::SwitchOn);
    option->pOff = choice("OffButton", 75.0f, "Preferences/Off", &SettingsOption::SwitchOff);
    return option;
}

// Four on/off rows and a language chooser share one body and one layout. The chooser is built by
// hand here because its arrows and value are set closer together than those of ChooserRow.
Panel_Settings* SettingsPage(eng::Scene& scene, eng::RectTransform* page) {
    auto* panel = page->GetGameObject().AddComponent<Panel_Settings>();
    panel->pIsOutGame = true;
    // Upright, the widest caption box over the language's arrows.
    CaptionRowsFit* rows = RowsBody(scene, page, "PreferencesBody", 940.0f, 400.0f, 400.0f);
    rows->pUprightStep = 118.0f;
    rows->pCaptionRise = 62.0f;
    eng::RectTransform* body = RectOf(rows);
    // Reaches from -155 to 205, just past the top row at 170 and the language row at -120.
    rows->pBacking = Backing(scene, body, "PreferencesBacking", Centre(0.0f, 25.0f, 940.0f, 360.0f));
    auto* art = page->GetGameObject().AddComponent<PageArt>();
    // The order matters, as the textures are fetched by index below: 0 for the left arrow, 1 for
    // the right and 2 for the pill.
    art->pArt = {ArrowArt(false), ArrowArt(true), PillArt()};
    eng::Texture* pill = art->pArt[2].get();
    panel->pMusicSetting =
        OnOffRow(*rows, scene, "MusicSetting", 170.0f, "Preferences/Music", UserSetting::Music, pill);
    panel->pSoundEffectsSetting = OnOffRow(*rows, scene, "SoundEffectsSetting", 100.0f,
                                           "Preferences/SoundEffects", UserSetting::SoundEffects, pill);
    panel->pActionCameraSetting = OnOffRow(*rows, scene, "ActionCameraSetting", 30.0f,
                                           "Preferences/ActionCamera", UserSetting::ActionCamera, pill);
    panel->pBoardTiltSetting = OnOffRow(*rows, scene, "BoardTiltSetting", -40.0f, "Preferences/BoardTilt",
                                        UserSetting::BoardOSD, pill);
    eng::Label* caption =
        uibuild::Text(scene, "LanguageCaption", body, Centre(-240.0f, -120.0f, 420.0f, 50.0f), "",
                      cCaptionSize, uibuild::cSand, eng::TextAnchor::MiddleRight);
    TermLabel::Speak(caption, "Preferences/Language");
    eng::Button* before = Arrow(scene, "LanguagePrevButton", body, 20.0f, -120.0f, art->pArt[0].get(),
                                [panel] { panel->LanguagePrevPressed(); });
    // Spans 60 to 280, between arrows that end at 52 and begin at 288, so a language name has 220
    // to fit in.
    panel->pLanguageText = uibuild::Text(scene, "LanguageText", body, Centre(170.0f, -120.0f, 220.0f, 56.0f),
                                         "", cValueSize, uibuild::cWhite);
    eng::Button* after = Arrow(scene, "LanguageNextButton", body, 320.0f, -120.0f, art->pArt[1].get(),
                               [panel] { panel->LanguageNextPressed(); });
    // Joins the same list as the on/off rows, as its fifth entry, so all five are laid out
    // together.
    rows->pRows.push_back({caption, {RectOf(before), RectOf(panel->pLanguageText.Get()), RectOf(after)}});
    return panel;
}
}  // namespace

// Builds the four pages one after the other and stores each page's panel in the menu manager.
// Moving between them is left to the manager, whose request methods the buttons call.
void BuildProfilePages(eng::Scene& scene, eng::RectTransform* canvas, UIManager_OutGame* menus) {
    // Binds a manager method as a click handler, copying both pointers so that the handler does
    // not depend on this function's locals.
    auto on = [menus](void (UIManager_OutGame::*handler)()) {
        return [menus, handler] { (menus->*handler)(); };
    };

    eng::RectTransform* profile = TitledPage(scene, canvas, "Profile", "Profile/Title");
    auto* profilePanel = profile->GetGameObject().AddComponent<Panel_Profile>();
    TermButton(scene, "LifetimeStatsButton", profile, Centre(0.0f, 100.0f, 360.0f, 64.0f), "Profile/Stats",
               on(&UIManager_OutGame::LifetimeStatsRequested), uibuild::cSunset, uibuild::cWhite);
    TermButton(scene, "AchievementsButton", profile, Centre(0.0f, 20.0f, 360.0f, 64.0f),
               "Profile/Achievements", on(&UIManager_OutGame::AchievementsRequested));
    TermButton(scene, "PreferencesButton", profile, Centre(0.0f, -60.0f, 360.0f, 64.0f), "Profile/Settings",
               on(&UIManager_OutGame::PreferencesRequested));
    TermButton(scene, "ProfileBackButton", profile, Footer(0.0f), "Profile/Back",
               on(&UIManager_OutGame::ProfileBackRequested));
    // Four invisible corner buttons, clockwise from the top left.
    const eng::Vector2 corners[] = {{0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}, {0.0f, 0.0f}};
    for (int i = 0; i < 4; ++i) {
        // The corner serves as both anchors and as the pivot, so the 120 unit square lies inside
        // the page, flush with its corner, at any screen size.
        eng::RectTransform* rt = uibuild::Rect(scene, "ProfileCorner" + std::to_string(i), profile,
                                               {corners[i], corners[i], corners[i], {}, {120.0f, 120.0f}});
        rt->GetGameObject().AddComponent<QVANonDrawingGraphic>();
        // The index is copied, so each button keeps its own number. A reference would point at a
        // loop variable that is gone by the time of a press.
        rt->GetGameObject().AddComponent<eng::Button>()->AddClickHandler(
            [profilePanel, i] { profilePanel->CheatButtonPressed(i); });
    }
    menus->pMenuProfile = profilePanel;

    eng::RectTransform* stats = TitledPage(scene, canvas, "LifetimeStats", "Stats/Title");
    menus->pMenuLifetimeStats = StatsPage(scene, stats);
    TermButton(scene, "LifetimeStatsBackButton", stats, Footer(0.0f), "Stats/Back",
               on(&UIManager_OutGame::LifetimeStatsBackRequested));

    eng::RectTransform* achievements = TitledPage(scene, canvas, "Achievements", "Achievements/Title");
    // The achievements panel comes from its own builder, and only the title and the back button
    // are made here.
    menus->pMenuAchievements = BuildAchievementsPage(scene, achievements);
    TermButton(scene, "AchievementsBackButton", achievements, Footer(0.0f), "Achievements/Back",
               on(&UIManager_OutGame::AchievementsBackRequested));

    eng::RectTransform* settings = TitledPage(scene, canvas, "Preferences", "Preferences/Title");
    menus->pMenuSettings_ControlSettings = SettingsPage(scene, settings);
    // Paired like the conditions page's footer: side by side at -200 and 200 on a wide screen, and
    // with Back under the controls button on an upright one.
    Stacked(TermButton(scene, "PreferencesBackButton", settings, Footer(-200.0f), "Preferences/Back",
                       on(&UIManager_OutGame::Settings_ControlSettings_BackRequested)),
            Footer(-200.0f), 0);
    Stacked(TermButton(scene, "PreferencesControlsButton", settings, Footer(200.0f), "Controls/Title",
                       on(&UIManager_OutGame::Settings_ControlSettings_ControlSettingsPressed)),
            Footer(200.0f), 1);
}
