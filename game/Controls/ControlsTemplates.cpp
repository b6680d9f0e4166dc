#include "game/Controls/ControlsTemplates.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventTrigger.h"
#include "engine/ui/RectTransform.h"
#include "game/Controls/BoardController_EdgingSlider.h"
#include "game/Controls/Panel_BoardEdgingSlider.h"
#include "game/UI/UIBuild.h"

namespace {
constexpr float cPanelWidth = 120.0f;   // canvas units
constexpr float cPanelHeight = 200.0f;  // the knob travels 0.4 x (200 - 40) = 64 each way
constexpr float cKnobHeight = 40.0f;
const eng::Color cTrack{1.0f, 1.0f, 1.0f, 0.35f};
const eng::Color cToe{0.1f, 0.55f, 0.7f, 0.9f};    // up: the toe side
const eng::Color cHeel{1.0f, 0.55f, 0.15f, 0.9f};  // down: the heel side
}  // namespace

Panel_BoardEdgingSlider* BuildBoardEdgingSlider(eng::Scene& scene, eng::RectTransform* canvas) {
    // Anchored at the bottom middle, so the default place measures from the right edge.
    eng::RectTransform* panel =
        uibuild::Rect(scene, "Panel_BoardEdgingSlider", canvas,
                      {{0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.0f}, {}, {cPanelWidth, cPanelHeight}});
    uibuild::Image(scene, "EdgingSlider Track", panel,
                   {{0.5f, 0.0f}, {0.5f, 1.0f}, {0.5f, 0.5f}, {}, {18.0f, 0.0f}}, cTrack);
    uibuild::Image(scene, "EdgingSlider Toe", panel,
                   {{0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {}, {60.0f, 10.0f}}, cToe);
    uibuild::Image(scene, "EdgingSlider Heel", panel,
                   {{0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.0f}, {}, {60.0f, 10.0f}}, cHeel);

    eng::Image* knobImage =
        uibuild::Image(scene, BoardController_EdgingSlider::cKnobName, panel,
                       {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {96.0f, cKnobHeight}}, uibuild::cWhite);
    uibuild::Image(scene, "EdgingSlider Grip", eng::RectTransform::Of(knobImage->GetGameObject()),
                   {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {60.0f, 6.0f}}, uibuild::cDeepSea)
        ->SetRaycastTarget(false);
    eng::GameObject& knobObj = knobImage->GetGameObject();
    auto* knob = knobObj.AddComponent<BoardController_EdgingSlider>();
    knob->pIngameCanvasScalar = canvas->GetGameObject().GetComponent<eng::CanvasScaler>();
    auto* drag = knobObj.AddComponent<eng::PointerEventTrigger>();
    eng::Ref<BoardController_EdgingSlider> ref(knob);
    drag->onBeginDrag = [ref](const eng::PointerEventData&) {
        if (ref) ref->OnDragStart();
    };
    drag->onDrag = [ref](const eng::PointerEventData&) {
        if (ref) ref->OnDrag();
    };
    drag->onEndDrag = [ref](const eng::PointerEventData&) {
        if (ref) ref->OnDragEnd();
    };

    auto* slider = panel->GetGameObject().AddComponent<Panel_BoardEdgingSlider>();
    slider->pCanvasScaler = knob->pIngameCanvasScalar;
    slider->pBoardController = knob;
    slider->pScreenEdgeOffset_BR = {110.0f, 40.0f};
    panel->GetGameObject().SetActive(false);
    return slider;
}
