/*
 * Builds the object trees of two jump lessons, advanced jumping and grabs, and registers a builder
 * for each under its template name. Both builders put the lesson and UI components on one root,
 * link them, then have shared helpers make the interface, clock face and panels before adding the
 * lesson's own read-out and title. That read-out is a checklist with marks drawn at run time in
 * one lesson and a medal counter in the other, and the UI also holds it as its tally.
 */
#include "game/Tutorials/JumpLessonTemplates.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/QVA/UIBuild.h"
#include "game/Tutorials/LessonPanelTable.h"
#include "game/Tutorials/LessonPanels.h"
#include "game/Tutorials/Panel_AdvancedJumpingSuccesses.h"
#include "game/Tutorials/Panel_GrabsSuccess.h"
#include "game/Tutorials/Tutorial_AdvancedJumping.h"
#include "game/Tutorials/Tutorial_AdvancedJumping_UI.h"
#include "game/Tutorials/Tutorial_Grabs.h"
#include "game/Tutorials/Tutorial_Grabs_UI.h"
#include "game/Tutorials/VZLTutorialPanel.h"
#include "game/UI/General/ChallengeMedals.h"

namespace {

using namespace lesson_panels;

constexpr int cMarkPixels = 48;          // texture side of the checklist marks
constexpr float cMarkSize = 36.0f;       // canvas units of one mark
constexpr float cRowHeight = 46.0f;      // canvas units between two checklist rows
// Rows hang down from the top, so y is negative: the three rows start at -66, -112 and -158.
constexpr float cFirstRowY = -66.0f;     // canvas units from the checklist's top to its first row's
constexpr float cRowTextX = 84.0f;       // canvas units from the checklist's left edge to a row's text
constexpr float cRowTextWidth = 236.0f;  // and of that text's box
const eng::Color cDoneGreen{0.35f, 0.85f, 0.35f, 1.0f};

// A checklist mark: a filled disc for a trick landed, a ring for one still to do.
std::shared_ptr<eng::Texture> MarkPicture(bool filled) {
    auto texture = std::make_shared<eng::Texture>(cMarkPixels, cMarkPixels);
    const float c = 0.5f * static_cast<float>(cMarkPixels);
    // With 48 pixels the centre is 24 and the radii are about 22.1 and 16.3, so the ring's band is
    // just under 6 pixels wide.
    const float outer = 0.46f * static_cast<float>(cMarkPixels),
                inner = 0.34f * static_cast<float>(cMarkPixels);
    for (int y = 0; y < cMarkPixels; ++y)
        for (int x = 0; x < cMarkPixels; ++x) {
            // Measured from the pixel's middle, which keeps the shape symmetrical: columns 23 and
            // 24 both lie half a pixel from the centre.
            const float r = std::hypot(static_cast<float>(x) + 0.5f - c, static_cast<float>(y) + 0.5f - c);
            // Alpha ramps over one pixel for a smooth rim: 1 up to r = 21.58, 0.5 at 22.08 and 0
            // from 22.58 on.
            float a = std::clamp(outer - r + 0.5f, 0.0f, 1.0f);
            // The ring takes the smaller of two ramps, which clears the hole: alpha is 0 up to r =
            // 15.82 and full from 16.82 to the outer rim.
            if (!filled) a = std::min(a, std::clamp(r - inner + 0.5f, 0.0f, 1.0f));
            texture->SetPixel(x, y, {1.0f, 1.0f, 1.0f, a});
        }
    texture->Apply();
    return texture;
}

// The three tricks asked for, one row each, at the left under the instruction panels, clear of the
// trick fan: beside the panels a 4:3 screen has no room.
Panel_AdvancedJumpingSuccesses* Checklist(eng::Scene& scene, eng::RectTransform* parent) {
    const std::string name = "AdvancedJumping Checklist";
    // The height of 190 is less than the content needs: the third row starts 158 down and its mark
    // is 36 high, ending at 194. The tally size below is therefore worked out from the rows,
    // giving 320 by 194.
    const uibuild::Placement at = At({0.0f, 1.0f}, {20.0f, -350.0f}, {340.0f, 190.0f});
    auto* panel = PanelOn<Panel_AdvancedJumpingSuccesses>(scene, name, parent, at);
    // The last row runs on past the panel's foot.
    TallyPlace(*panel, at, {cRowTextX + cRowTextWidth, -cFirstRowY + 2.0f * cRowHeight + cMarkSize});
    eng::RectTransform* rect = eng::RectTransform::Of(panel->GetGameObject());
    auto done = MarkPicture(true), todo = MarkPicture(false);
    // The sprites are made from raw pointers, so the panel keeps shared ownership of both textures
    // after this function returns.
    panel->pPictures = {done, todo};
    panel->pTrickCompleteSprite = eng::Sprite(done.get());
    panel->pTrickIncompleteSprite = eng::Sprite(todo.get());
    uibuild::Text(scene, name + " Title", rect, At({0.5f, 1.0f}, {0.0f, -22.0f}, {320.0f, 36.0f}),
                  Term("TrainingCamp/AdvancedJumping/ChecklistTitle"), 22.0f, uibuild::cSand);
    // Ties each trick to the panel member that holds its mark, so one loop fills all three; table
    // order is the order from top to bottom.
    const struct {
        const char* row;
        const char* term;
        eng::Ref<eng::Image> Panel_AdvancedJumpingSuccesses::*image;
    } rows[] = {{"HeelBack180", "TrainingCamp/AdvancedJumping/HeelBack180",
                 &Panel_AdvancedJumpingSuccesses::pHeelBack180},
                {"HeelFront360", "TrainingCamp/AdvancedJumping/HeelFront360",
                 &Panel_AdvancedJumpingSuccesses::pHeelFront360},
                {"ToeBack360", "TrainingCamp/AdvancedJumping/ToeBack360",
                 &Panel_AdvancedJumpingSuccesses::pToeBack360}};
    float y = cFirstRowY;
    for (const auto& row : rows) {
        eng::Image* mark = uibuild::Image(scene, name + " " + row.row, rect,
                                          At({0.0f, 1.0f}, {32.0f, y}, {cMarkSize, cMarkSize}), cDoneGreen);
        // Marks are for display only and must not take touches from what lies under them.
        mark->SetRaycastTarget(false);
        // Each mark starts as the ring, using the sprite already stored in the panel, so this must
        // follow the sprite assignments above.
        mark->SetSprite(panel->pTrickIncompleteSprite);
        panel->*row.image = mark;
        uibuild::Text(scene, name + " " + row.row + " Text", rect,
                      At({0.0f, 1.0f}, {cRowTextX, y}, {cRowTextWidth, 36.0f}), Term(row.term), 20.0f,
                      uibuild::cWhite, eng::TextAnchor::MiddleLeft);
        y -= cRowHeight;
    }
    return panel;
}

eng::GameObject* BuildAdvancedJumping(eng::Scene& scene, eng::Transform* parent) {
    eng::GameObject* root = scene.CreateObject("Tutorial_AdvancedJumping", parent);
    auto* lesson = root->AddComponent<Tutorial_AdvancedJumping>();
    auto* ui = root->AddComponent<Tutorial_AdvancedJumping_UI>();
    lesson->pUIManager = ui;
    // The returned rect is the parent of everything built after it: clock face, panels, checklist
    // and title.
    eng::RectTransform* panels = Interface(scene, "AdvancedJumping", *root, *ui);
    ClockFace(scene, "AdvancedJumping", panels, *ui);
    using UI = Tutorial_AdvancedJumping_UI;
    // Each row binds a UI member to the object name and text term of its panel; some rows add a
    // second term or a PanelTalk value.
    static constexpr PanelRow<UI> cPanels[] = {
        {&UI::pInstructionIntroPanel, "AdvancedJumping Intro", "TrainingCamp/AdvancedJumping/Intro",
         PanelTalk::Kite},
        {&UI::pInstructionStraightJumpPanel, "AdvancedJumping StraightJump",
         "TrainingCamp/AdvancedJumping/StraightJump"},
        {&UI::pInstructionNoCyclePanel, "AdvancedJumping NoCycle", "TrainingCamp/AdvancedJumping/NoCycle"},
        {&UI::pInstructionNoJumpsPanel, "AdvancedJumping NoJumps", "TrainingCamp/AdvancedJumping/NoJumps"},
        {&UI::pYourTurnTextPanel, "AdvancedJumping YourTurn", "TrainingCamp/AdvancedJumping/YourTurn",
         "TrainingCamp/Go"},
        {&UI::pEndTextPanel, "AdvancedJumping End", "TrainingCamp/AdvancedJumping/End",
         "TrainingCamp/Continue"},
        {&UI::pFailedTextPanel_TerrainCollision, "AdvancedJumping TerrainCrash",
         "TrainingCamp/AdvancedJumping/TerrainCrash", "TrainingCamp/TryAgain"},
        {&UI::pFailedTextPanel_Wipeout, "AdvancedJumping Wipeout", "TrainingCamp/AdvancedJumping/Wipeout",
         "TrainingCamp/TryAgain"},
    };
    BuildPanels(scene, panels, *ui, *lesson, cPanels);
    ui->pJumpSuccessesPanel = Checklist(scene, panels);
    // The same panel is held twice, by its concrete type and as the tally, so this has to follow
    // the assignment above.
    ui->pTally = ui->pJumpSuccessesPanel.Get();
    ui->pTitleTextPanel = Title(scene, "AdvancedJumping Title", panels, "TrainingCamp/AdvancedJumping/Title");
    return root;
}

// "Grabs landed" over three medals, in the top right corner; upright, where that runs off the
// screen's left edge, a tally's place.
Panel_GrabsSuccess* GrabsCounter(eng::Scene& scene, eng::RectTransform* parent) {
    const std::string name = "Grabs Counter";
    // Anchored at the top right, the panel spans from 150 to 430 units in from the canvas's right
    // edge.
    const uibuild::Placement at = At({1.0f, 1.0f}, {-150.0f, -70.0f}, {280.0f, cMedalCounterHeight});
    auto* panel = PanelOn<Panel_GrabsSuccess>(scene, name, parent, at);
    // The panel's own size serves as the tally size here, where the checklist passes a computed
    // one.
    TallyPlace(*panel, at, at.size);
    panel->pMedals = TitleOverMedals(scene, eng::RectTransform::Of(panel->GetGameObject()), name + " Title",
                                     "TrainingCamp/Grabs/CounterTitle", name + " Medals")
                         .medals;
    return panel;
}

eng::GameObject* BuildGrabs(eng::Scene& scene, eng::Transform* parent) {
    eng::GameObject* root = scene.CreateObject("Tutorial_Grabs", parent);
    auto* lesson = root->AddComponent<Tutorial_Grabs>();
    auto* ui = root->AddComponent<Tutorial_Grabs_UI>();
    lesson->pUIManager = ui;
    eng::RectTransform* panels = Interface(scene, "Grabs", *root, *ui);
    ClockFace(scene, "Grabs", panels, *ui);
    using UI = Tutorial_Grabs_UI;
    // Only a wipeout has a failure panel here; unlike the advanced jumping table, this one has no
    // row for a terrain crash.
    static constexpr PanelRow<UI> cPanels[] = {
        {&UI::pInstructionIntroPanel, "Grabs Intro", "TrainingCamp/Grabs/Intro", PanelTalk::Kite},
        {&UI::pInstructionButtonsPanel, "Grabs Buttons", "TrainingCamp/Grabs/Buttons"},
        {&UI::pInstructionNoGrabsPanel, "Grabs NoGrabs", "TrainingCamp/Grabs/NoGrabs"},
        {&UI::pYourTurnTextPanel, "Grabs YourTurn", "TrainingCamp/Grabs/YourTurn", "TrainingCamp/Go"},
        {&UI::pWipeoutTextPanel, "Grabs Wipeout", "TrainingCamp/Grabs/Wipeout", "TrainingCamp/TryAgain"},
        {&UI::pEndTextPanel, "Grabs End", "TrainingCamp/Grabs/End", "TrainingCamp/Continue"},
    };
    BuildPanels(scene, panels, *ui, *lesson, cPanels);
    ui->pGrabsSuccessPanel = GrabsCounter(scene, panels);
    ui->pTally = ui->pGrabsSuccessPanel.Get();
    ui->pTitleTextPanel = Title(scene, "Grabs Title", panels, "TrainingCamp/Grabs/Title");
    return root;
}

}  // namespace

// Hands over the builder functions themselves, so no lesson is built here. Must run before either
// template name is used to create a lesson.
void RegisterJumpLessonTemplates() {
    eng::Templates::Register(cAdvancedJumpingTemplate, BuildAdvancedJumping);
    eng::Templates::Register(cGrabsTemplate, BuildGrabs);
}
