/*
 * Builds the developer overlays on one canvas of their own and keeps them supplied with the
 * objects they read. Build makes the canvas, the host and nine panels in a grid, then hands the
 * kite and rider references to the panels. From then on each frame repeats the hand-out and sets
 * the canvas group's alpha from the caller's condition. The panels stay in place while hidden, as
 * nothing but the alpha changes.
 */
#include "game/Debug/DebugPanel_Host.h"

#include <string>
#include <utility>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/Debug/DebugPanel_Anim.h"
#include "game/Debug/DebugPanel_Bar.h"
#include "game/Debug/DebugPanel_Board.h"
#include "game/Debug/DebugPanel_Kite.h"
#include "game/Debug/DebugPanel_KiteB.h"
#include "game/Debug/DebugPanel_KiteC.h"
#include "game/Debug/DebugPanel_KiteD.h"
#include "game/Debug/DebugPanel_Lean.h"
#include "game/Debug/DebugPanel_Touches.h"
#include "game/KiteSurf/Character/CharacterAnimationManager.h"
#include "game/KiteSurf/Character/CharacterManager.h"
#include "game/KiteSurf/Character/CharacterPhysics.h"
#include "game/KiteSurf/Character/OnBoardPhysics.h"
#include "game/KiteSurf/Kite/KiteManager.h"
#include "game/QVA/UIBuild.h"

namespace {
constexpr int cSortingOrder = 900;      // over the in-game interface and the fader
constexpr float cPanelWidth = 230.0f;   // canvas units
constexpr float cRowHeight = 15.0f;     // canvas units, one value per row
// Eight rows of 15 take 120, which leaves 5 units between a full panel and the one below it.
constexpr float cPanelHeight = 125.0f;  // a title and up to seven rows
constexpr float cFontSize = 12.0f;      // canvas units
constexpr int cPanelsPerRow = 3;        // a grid from the top left corner
constexpr eng::Color cCaption{0.75f, 0.85f, 0.9f, 1.0f};

// One overlay on its own panel: its name, then per label a caption (the label's name without "text")
// and the value label the overlay writes, an object named as the label.
template <class Panel>
Panel* BuildPanel(eng::Scene& scene, eng::RectTransform* canvas, const char* name, int index) {
    // The remainder gives the column and the whole-number quotient the row: index 4 lands in
    // column 1, row 1, so x = 8 + 230 = 238 and y = -8 - 125 = -133. y runs negative because the
    // panels hang from the top edge.
    const float x = 8.0f + static_cast<float>(index % cPanelsPerRow) * cPanelWidth;
    const float y = -8.0f - static_cast<float>(index / cPanelsPerRow) * cPanelHeight;
    const uibuild::Placement corner{.anchorMin = {0.0f, 1.0f},
                                    .anchorMax = {0.0f, 1.0f},
                                    .pivot = {0.0f, 1.0f},
                                    .position = {x, y},
                                    .size = {cPanelWidth, cPanelHeight}};
    eng::RectTransform* rt = uibuild::Rect(scene, name, canvas, corner);
    auto* panel = rt->GetGameObject().AddComponent<Panel>();
    // Row 0 holds the title and row r starts 15 * r below the panel's top. The width is half the
    // panel, leaving the other half for the values.
    auto row = [&](int r) {
        return uibuild::Placement{.anchorMin = {0.0f, 1.0f},
                                  .anchorMax = {0.0f, 1.0f},
                                  .pivot = {0.0f, 1.0f},
                                  .position = {0.0f, -static_cast<float>(r) * cRowHeight},
                                  .size = {cPanelWidth / 2.0f, cRowHeight}};
    };
    uibuild::Text(scene, std::string(name) + "_Title", rt, row(0), name, cFontSize, uibuild::cSunset,
                  eng::TextAnchor::MiddleLeft);
    // The name at i and the reference at i must belong to the same label, so a panel's cLabelNames
    // and Labels() have to keep one order and one length.
    for (size_t i = 0; i < Panel::cLabelNames.size(); ++i) {
        const std::string label = Panel::cLabelNames[i];
        const int r = static_cast<int>(i) + 1;
        // Drops the first four characters whatever they are, so "textPOS" gives "POS"; a label
        // name has to start with "text" for its caption to read right.
        uibuild::Text(scene, label + "_Caption", rt, row(r), label.substr(4), cFontSize, cCaption,
                      eng::TextAnchor::MiddleLeft);
        // Same row as the caption, moved 115 units right into the second half of the panel.
        uibuild::Placement value = row(r);
        value.position.x = cPanelWidth / 2.0f;
        *panel->Labels()[i] = uibuild::Text(scene, label, rt, value, "", cFontSize, uibuild::cWhite,
                                            eng::TextAnchor::MiddleLeft);
    }
    return panel;
}
}  // namespace

DebugPanel_Host* DebugPanel_Host::Build(eng::Scene& scene, eng::Transform* parent, CharacterManager* rider,
                                        KiteManager* kite, std::function<bool()> showWhen) {
    eng::RectTransform* canvas = uibuild::Canvas(scene, "DebugPanels", parent, cSortingOrder);
    auto* group = canvas->GetGameObject().AddComponent<eng::CanvasGroup>();
    // A developer's read-out never takes a touch from the game.
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
    // Hidden from the start, until the first frame has asked the condition.
    group->SetAlpha(0.0f);
    // The host sits on the canvas object, above the panels, so that its searches through its
    // children can find them.
    auto* host = canvas->GetGameObject().AddComponent<DebugPanel_Host>();
    host->pRider = rider;
    host->pKite = kite;
    host->pCanvasGroup = group;
    // Called on later frames too, so whatever it captures has to live as long as the host.
    host->pShowWhen = std::move(showWhen);

    // The running index is the panel's place in the grid: nine panels fill three rows of three,
    // and changing the order of these calls moves them on screen.
    int i = 0;
    BuildPanel<DebugPanel_Anim>(scene, canvas, "DebugPanel_Anim", i++);
    BuildPanel<DebugPanel_Bar>(scene, canvas, "DebugPanel_Bar", i++);
    BuildPanel<DebugPanel_Board>(scene, canvas, "DebugPanel_Board", i++);
    BuildPanel<DebugPanel_Kite>(scene, canvas, "DebugPanel_Kite", i++);
    BuildPanel<DebugPanel_KiteB>(scene, canvas, "DebugPanel_KiteB", i++);
    BuildPanel<DebugPanel_KiteC>(scene, canvas, "DebugPanel_KiteC", i++);
    BuildPanel<DebugPanel_KiteD>(scene, canvas, "DebugPanel_KiteD", i++);
    BuildPanel<DebugPanel_Lean>(scene, canvas, "DebugPanel_Lean", i++);
    BuildPanel<DebugPanel_Touches>(scene, canvas, "DebugPanel_Touches", i++);
    // Comes last because it needs the rider and kite set above and looks up panels that must
    // already exist.
    host->HandOutReferences();
    return host;
}

// Can be repeated freely, as it builds nothing and just sets references. The bar and touch panels
// take none here.
void DebugPanel_Host::HandOutReferences() {
    eng::GameObject& self = GetGameObject();
    // Handled before the rider, so a missing rider does not keep the kite panels from their
    // reference.
    if (KiteManager* kite = pKite.Get()) {
        self.GetComponentInChildren<DebugPanel_Kite>(true)->pKite = kite;
        self.GetComponentInChildren<DebugPanel_KiteB>(true)->pKite = kite;
        self.GetComponentInChildren<DebugPanel_KiteC>(true)->pKite = kite;
        self.GetComponentInChildren<DebugPanel_KiteD>(true)->pKite = kite;
    }
    CharacterManager* rider = pRider.Get();
    if (!rider) return;
    // The board overlay is set only where the on-board physics has none: one already there is
    // kept, and one that was cleared is filled again on the next frame.
    eng::GameObject& riderObject = rider->GetGameObject();
    // The board overlay is the one the riding writes, through the interface the on-board physics owns.
    if (auto* onBoard = riderObject.GetComponent<OnBoardPhysics>(); onBoard && !onBoard->debugPanelBoard)
        onBoard->debugPanelBoard = self.GetComponentInChildren<DebugPanel_Board>(true);
    // Unlike the board overlay, this and the animation reference are assigned anew on each pass,
    // so they follow a component that has been replaced on the rider.
    self.GetComponentInChildren<DebugPanel_Lean>(true)->pPhysics =
        riderObject.GetComponent<CharacterPhysics>();
    self.GetComponentInChildren<DebugPanel_Anim>(true)->pAnimation =
        riderObject.GetComponentInChildren<CharacterAnimationManager>(true);
}

// The hand-out runs even while the panels are hidden, so they are already wired when they appear.
// Without a condition the alpha stays at 0.
void DebugPanel_Host::OnFrame() {
    HandOutReferences();
    if (eng::CanvasGroup* group = pCanvasGroup.Get()) group->SetAlpha(pShowWhen && pShowWhen() ? 1.0f : 0.0f);
}
