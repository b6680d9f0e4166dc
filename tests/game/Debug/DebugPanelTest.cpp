// The developer overlays: what each reads when it is created, and that every value reaches the label
// of its own name whatever order the labels are declared in.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/testing/Harness.h"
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
#include "game/KiteSurf/Character/PointOfSailDrag.h"

namespace {

class DebugPanels : public ::testing::Test {
public:
    // An overlay with a label wired to each of its slots, started by one frame.
    template <class Panel>
    Panel* Make() {
        eng::RectTransform* rt = eng::CreateUIElement(harness.GetScene(), "Panel");
        auto* panel = rt->GetGameObject().AddComponent<Panel>();
        for (eng::Ref<eng::Label>* slot : panel->Labels())
            *slot = eng::CreateUIElement(harness.GetScene(), "Label", rt)
                        ->GetGameObject()
                        .AddComponent<eng::Label>();
        harness.Step();
        return panel;
    }
    // The labels' texts in declared order.
    template <class Panel>
    static std::vector<std::string> Texts(Panel* panel) {
        std::vector<std::string> texts;
        for (eng::Ref<eng::Label>* slot : panel->Labels()) texts.push_back((*slot)->Text());
        return texts;
    }

    eng::Harness harness{eng::HarnessOptions{}};
};

using Lines = std::vector<std::string>;

TEST_F(DebugPanels, EachReadsItsCreationValuesInDeclaredOrder) {
    const std::string z = "0.00";
    struct Case {
        const char* name;
        std::function<Lines(DebugPanels&)> created;
        Lines expected;
    };
    const Case cases[] = {
        {"Anim", [](DebugPanels& t) { return DebugPanels::Texts(t.Make<DebugPanel_Anim>()); }, Lines(6, z)},
        {"Bar",
         [](DebugPanels& t) { return DebugPanels::Texts(t.Make<DebugPanel_Bar>()); },
         {z, "false", "true"}},
        {"Board",
         [](DebugPanels& t) { return DebugPanels::Texts(t.Make<DebugPanel_Board>()); },
         {"True", z, "BeamReach", z, z, z, z}},
        {"Kite", [](DebugPanels& t) { return DebugPanels::Texts(t.Make<DebugPanel_Kite>()); }, Lines(7, z)},
        {"KiteB", [](DebugPanels& t) { return DebugPanels::Texts(t.Make<DebugPanel_KiteB>()); }, Lines(6, z)},
        {"KiteC", [](DebugPanels& t) { return DebugPanels::Texts(t.Make<DebugPanel_KiteC>()); }, Lines(7, z)},
        {"KiteD", [](DebugPanels& t) { return DebugPanels::Texts(t.Make<DebugPanel_KiteD>()); }, Lines(7, z)},
        {"Lean", [](DebugPanels& t) { return DebugPanels::Texts(t.Make<DebugPanel_Lean>()); }, Lines(3, z)},
        // No finger down: the count, then each slot's id of no finger with the empty position.
        {"Touches",
         [](DebugPanels& t) { return DebugPanels::Texts(t.Make<DebugPanel_Touches>()); },
         {"0", "-999", "[0,0]", "-999", "[0,0]"}},
    };
    for (const Case& c : cases) EXPECT_EQ(c.created(*this), c.expected) << c.name;
}

// Distinct values per argument show which label each went to; the labels are in declared order.
TEST_F(DebugPanels, KiteBAndKiteCPutEachArgumentOnTheLabelOfItsName) {
    auto* b = Make<DebugPanel_KiteB>();
    // kite2seaAngle, kite2seaScale, angleToKite, parkScale, windPower, adjustment
    b->UpdateText(1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f);
    // textKite2SeaAngle, textKite2SeaScale, textParkScale, textAdjustment, textWindPower, textAngleToKite
    EXPECT_EQ(Texts(b), (Lines{"1.00", "2.00", "4.00", "6.00", "5.00", "3.00"}));

    auto* c = Make<DebugPanel_KiteC>();
    // kiteVelocity, mass, tensionFromKite, tensionNormFromKite, tensionFromBoard, tensionNormFromBoard,
    // lineTension
    c->UpdateText(1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f);
    // textMass, textKiteVelocity, then the tensions in argument order
    EXPECT_EQ(Texts(c), (Lines{"2.00", "1.00", "3.00", "4.00", "5.00", "6.00", "7.00"}));
}

TEST_F(DebugPanels, FormatsFollowEachKindOfValue) {
    auto* board = Make<DebugPanel_Board>();
    // "F2" rounds half away from zero; the flag is the boolean's own text; the point of sail its name.
    board->UpdateText(false, -1.5f, PointsOfSail::DeadRun, 0.125f, 12.0f, -0.001f, 3.14159f);
    EXPECT_EQ(Texts(board), (Lines{"False", "-1.50", "DeadRun", "0.13", "12.00", "3.14", "0.00"}));
    board->UpdateText(true, 0.0f, static_cast<PointsOfSail>(42), 0.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_EQ(Texts(board)[2], "42");  // not a point of sail: its number, never a crash

    auto* bar = Make<DebugPanel_Bar>();
    bar->UpdateText(-55.0f, true, false);
    EXPECT_EQ(Texts(bar), (Lines{"-55.00", "true", "false"}));

    // A finger's position is the vector's text, one decimal each; a free slot stays "[0,0]".
    auto* touches = Make<DebugPanel_Touches>();
    touches->UpdateText(1, 3, {12.34f, 700.25f}, -999, {5.0f, 5.0f});
    EXPECT_EQ(Texts(touches), (Lines{"1", "3", "[(12.3, 700.3)]", "-999", "[0,0]"}));
}

// A label the scene left unset is skipped; the others are still written.
TEST_F(DebugPanels, AMissingLabelIsLeftOut) {
    eng::RectTransform* rt = eng::CreateUIElement(harness.GetScene(), "Panel");
    auto* lean = rt->GetGameObject().AddComponent<DebugPanel_Lean>();
    lean->textActualAng =
        eng::CreateUIElement(harness.GetScene(), "Label", rt)->GetGameObject().AddComponent<eng::Label>();
    harness.Step();
    lean->UpdateText(1.0f, 2.0f, 3.0f);
    EXPECT_EQ(lean->textActualAng->Text(), "2.00");
}

}  // namespace
