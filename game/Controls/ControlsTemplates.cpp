#include "game/Controls/ControlsTemplates.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/PointerEventTrigger.h"
#include "engine/ui/RectTransform.h"
#include "game/Controls/AccelerometerDisplay.h"
#include "game/Controls/AccelerometerDisplayLocators.h"
#include "game/Controls/BoardController_EdgingButtons.h"
#include "game/Controls/BoardController_EdgingSlider.h"
#include "game/Controls/ChangeSelector_ControlOptions.h"
#include "game/Controls/ControlBarTouch.h"
#include "game/Controls/ControlsArt.h"
#include "game/Controls/Panel_BoardEdgingButtons.h"
#include "game/Controls/Panel_BoardEdgingSlider.h"
#include "game/Controls/Panel_TrickSelection_ControlOptions.h"
#include "game/Controls/TouchBarCamera.h"
#include "game/Controls/TouchBarController.h"
#include "game/Controls/TrickSelector.h"
#include "game/Controls/TrickSelectorLists.h"
#include "game/QVA/QVACanvasGroup.h"
#include "game/QVA/UIBuild.h"

namespace {
constexpr float cPanelWidth = 120.0f;   // canvas units
constexpr float cPanelHeight = 200.0f;  // the knob travels 0.4 x (200 - 40) = 64 each way
constexpr float cKnobHeight = 40.0f;
const eng::Color cTrack{1.0f, 1.0f, 1.0f, 0.35f};
const eng::Color cToe{0.1f, 0.55f, 0.7f, 0.9f};    // up: the toe side
const eng::Color cHeel{1.0f, 0.55f, 0.15f, 0.9f};  // down: the heel side

ControlBarTouch* BuildSliderDemoTouch(eng::Scene& scene, eng::RectTransform* panel);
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
    knob->pIngameCanvasScalar = canvas->GetGameObject().GetComponentInParent<eng::CanvasScaler>();
    auto* drag = knobObj.AddComponent<eng::PointerEventTrigger>();
    eng::Ref<BoardController_EdgingSlider> ref(knob);
    drag->onBeginDrag = [ref](const eng::PointerEventData& e) {
        if (ref) ref->OnDragStart(e);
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
    knob->pMovingTouch = BuildSliderDemoTouch(scene, panel);
    panel->GetGameObject().SetActive(false);
    return slider;
}

namespace {
using controls_art::Chevron;
using controls_art::Disc;
using controls_art::Pill;
using controls_art::Ring;

const eng::Color cButtonNormal{0.96f, 0.9f, 0.76f, 0.9f};
const eng::Color cButtonSelected{1.0f, 0.55f, 0.15f, 1.0f};
const eng::Color cTouchMarker{1.0f, 1.0f, 1.0f, 0.6f};

// The fan: a round change-set button with four pill-shaped trick buttons on an arc above it, at 15,
// 65, 115 and 165 degrees. The radius keeps the two upper pills apart (150 cos 65 = 63.4, more than
// half a pill, 59, by a gap that still shows when the fan is made small for an upright screen). The
// pills reach 150 cos 15 + 59 = 204 to each side, 150 sin 65 + 27 - 60 = 103 up and the centre button
// 60 + 42 = 102 down; the panel is that and a margin of 4, over 0.896, as the layout editor's handle
// over the panel draws its frame 5.2 % in from each edge.
constexpr float cFanWidth = 466.0f;  // canvas units
constexpr float cFanHeight = 240.0f;
constexpr float cCentreSize = 84.0f;
constexpr float cFanRadius = 150.0f;  // from the centre button to each trick button
constexpr eng::Vector2 cFanCentre{0.0f, -60.0f};
constexpr eng::Vector2 cTrickButtonSize{118.0f, 54.0f};
// The demonstration finger over the slider's knob, drawn above it and never in the way of a drag;
// off until a demonstration shows it.
ControlBarTouch* BuildSliderDemoTouch(eng::Scene& scene, eng::RectTransform* panel) {
    eng::Image* image =
        uibuild::Image(scene, cSliderDemoTouchName, panel,
                       {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {56.0f, 56.0f}}, cTouchMarker);
    eng::GameObject& obj = image->GetGameObject();
    image->SetTexture(Disc(*obj.AddComponent<ControlsArt>()));
    image->SetRaycastTarget(false);
    obj.AddComponent<eng::CanvasGroup>();
    auto* marker = obj.AddComponent<ControlBarTouch>();
    marker->pTracerPrefab = cDemoTouchTracerTemplate;
    obj.SetActive(false);
    return marker;
}

struct FanArt {
    eng::Texture* disc;
    eng::Texture* pill;
    eng::Texture* chevron;
    eng::Texture* ring;
};

TrickSelector* AddChangeSelector(eng::Scene& scene, eng::GameObject& obj, eng::Texture* chevron,
                                 Panel_TrickSelection_ControlOptions& panel) {
    auto* change = obj.AddComponent<ChangeSelector_ControlOptions>();
    eng::Image* arrow =
        uibuild::Image(scene, "TrickButton Centre Arrow", eng::RectTransform::Of(obj),
                       {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {44.0f, 44.0f}}, cButtonNormal);
    arrow->SetTexture(chevron);
    arrow->SetRaycastTarget(false);
    change->pButtonCentreImage = arrow;
    change->pButtonCentreColorEnabled = cButtonNormal;
    change->pButtonCentreColorDisabled = {0.96f, 0.9f, 0.76f, 0.3f};
    panel.pChangeSelector = change;
    return change;
}

void RouteFanPointer(eng::GameObject& obj, const eng::Ref<Panel_TrickSelection_ControlOptions>& ref, int i) {
    auto* trigger = obj.AddComponent<eng::PointerEventTrigger>();
    trigger->onPointerDown = [ref, i](const eng::PointerEventData&) {
        if (ref) ref->TrickSelectorPressed(i);
    };
    trigger->onPointerUp = [ref, i](const eng::PointerEventData&) {
        if (ref) ref->TrickSelectorReleased(i);
    };
    trigger->onPointerExit = [ref, i](const eng::PointerEventData&) {
        if (ref) ref->TrickSelectorExited(i);
    };
}

void BuildFanButtons(eng::Scene& scene, eng::RectTransform* group, Panel_TrickSelection_ControlOptions* panel,
                     const FanArt& art) {
    // On the right half the odd buttons face the screen's middle; the fan mirrors on the left half.
    const float angles[] = {0.0f, 165.0f, 65.0f, 115.0f, 15.0f};  // degrees, by button index
    eng::Ref<Panel_TrickSelection_ControlOptions> ref(panel);
    for (int i = 0; i < 5; ++i) {
        const bool centre = i == 0;
        const float a = angles[i] * 3.14159265f / 180.0f;
        const eng::Vector2 at = centre ? cFanCentre
                                       : eng::Vector2{cFanCentre.x + cFanRadius * std::cos(a),
                                                      cFanCentre.y + cFanRadius * std::sin(a)};
        const eng::Vector2 size = centre ? eng::Vector2{cCentreSize, cCentreSize} : cTrickButtonSize;
        if (centre) {
            // A shaded disc behind the ring, so the sand-coloured arrow reads over a bright sky.
            eng::Image* back =
                uibuild::Image(scene, "TrickButton Centre Back", group,
                               {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, at, size}, uibuild::cShade);
            back->SetTexture(art.disc);
            back->SetRaycastTarget(false);
        }
        const std::string name =
            centre ? std::string(cTrickButtonCentreName) : std::string(cTrickButtonName) + std::to_string(i);
        eng::Image* image = uibuild::Image(
            scene, name, group, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, at, size}, cButtonNormal);
        image->SetTexture(centre ? art.ring : art.pill);
        eng::GameObject& obj = image->GetGameObject();
        obj.AddComponent<eng::CanvasGroup>();
        TrickSelector* button = nullptr;
        if (centre) {
            button = AddChangeSelector(scene, obj, art.chevron, *panel);
        } else {
            button = obj.AddComponent<TrickSelector>();
        }
        button->pNormalColor = cButtonNormal;
        button->pSelectedColor = cButtonSelected;
        panel->pTrickSelectors.emplace_back(button);
        RouteFanPointer(obj, ref, i);
    }
}

// Labels and finger markers over every button, placed with their buttons when the fan mirrors.
void LabelAndMarkFanButtons(eng::Scene& scene, eng::RectTransform* group,
                            const Panel_TrickSelection_ControlOptions& panel, eng::Texture* disc) {
    for (int i = 1; i < 5; ++i) {
        TrickSelector* button = panel.pTrickSelectors[static_cast<size_t>(i)].Get();
        const eng::Vector2 at = eng::RectTransform::Of(button->GetGameObject())->AnchoredPosition();
        button->pTrickName = uibuild::Text(scene, "TrickLabel " + std::to_string(i), group,
                                           {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, at, cTrickButtonSize},
                                           "", 22.0f, uibuild::cDeepSea);
    }
    for (int i = 0; i < 5; ++i) {
        TrickSelector* button = panel.pTrickSelectors[static_cast<size_t>(i)].Get();
        const eng::Vector2 at = eng::RectTransform::Of(button->GetGameObject())->AnchoredPosition();
        eng::Image* touch =
            uibuild::Image(scene, "TrickTouch " + std::to_string(i), group,
                           {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, at, {56.0f, 56.0f}}, cTouchMarker);
        touch->SetTexture(disc);
        touch->SetRaycastTarget(false);
        touch->GetGameObject().SetActive(false);
        button->pTouch = eng::RectTransform::Of(touch->GetGameObject());
    }
}

}  // namespace

Panel_TrickSelection* BuildTrickSelection(eng::Scene& scene, eng::RectTransform* canvas,
                                          const TrickSelectorLists& lists) {
    // Anchored at the bottom middle like the edging widgets, so the default place measures from the
    // right edge.
    eng::RectTransform* panelRect =
        uibuild::Rect(scene, "Panel_TrickSelection", canvas,
                      {{0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.5f}, {}, {cFanWidth, cFanHeight}});
    eng::GameObject& panelObj = panelRect->GetGameObject();
    auto* art = panelObj.AddComponent<ControlsArt>();
    eng::Texture* disc = Disc(*art);
    eng::Texture* pill = Pill(*art);
    eng::Texture* chevron = Chevron(*art);
    eng::Texture* ring = Ring(*art);

    eng::RectTransform* group = uibuild::Rect(scene, "TrickSelectors", panelRect, uibuild::Fill());
    group->GetGameObject().AddComponent<eng::CanvasGroup>();
    auto* fade = group->GetGameObject().AddComponent<QVACanvasGroup>();
    fade->pFadeTime = 0.25f;

    auto* panel = panelObj.AddComponent<Panel_TrickSelection_ControlOptions>();
    panel->pCanvasScaler = canvas->GetGameObject().GetComponentInParent<eng::CanvasScaler>();
    panel->pSelectorsPanel_Enabled = fade;
    panel->pHeelTrickSelectorData = lists.heel;
    panel->pToeTrickSelectorData = lists.toe;
    panel->pGrabSelectorData = lists.grabs;
    // Clear of the right edge by 12, or left of the edging widget's default place; the pills' tops at
    // 136 + 103, under the pop bar's 240.
    panel->pScreenEdgeOffset_BR_ACC = {245.0f, 136.0f};
    panel->pScreenEdgeOffset_BR_BUT = {415.0f, 136.0f};

    BuildFanButtons(scene, group, panel, {disc, pill, chevron, ring});
    LabelAndMarkFanButtons(scene, group, *panel, disc);
    panelObj.SetActive(false);
    return panel;
}

ThumbBarParts BuildThumbBar(eng::Scene& scene, eng::Transform* parent) {
    ThumbBarParts parts;
    eng::GameObject* cameraObj = scene.CreateObject("TouchBarCamera", parent);
    auto* camera = cameraObj->AddComponent<eng::Camera>();
    camera->SetFieldOfView(30.0f);
    camera->SetClearFlags(eng::CameraClearFlags::Depth);  // over the game's picture
    camera->SetCullingMask(1 << TouchBarCamera::cBarLayer);
    camera->SetDepth(5.0f);
    parts.camera = cameraObj->AddComponent<TouchBarCamera>();
    cameraObj->SetActive(false);

    eng::GameObject* barObj = scene.CreateObject("TouchBar", parent);
    barObj->SetLayer(TouchBarCamera::cBarLayer);
    parts.bar = barObj->AddComponent<TouchBarController>();
    barObj->SetActive(false);
    return parts;
}

Panel_BoardEdgingButtons* BuildBoardEdgingButtons(eng::Scene& scene, eng::RectTransform* canvas) {
    // Placed like the slider, whose stored place it shares.
    eng::RectTransform* panel =
        uibuild::Rect(scene, "Panel_BoardEdgingButtons", canvas,
                      {{0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.0f}, {}, {cPanelWidth, cPanelHeight}});
    auto* art = panel->GetGameObject().AddComponent<ControlsArt>();
    eng::Texture* disc = Disc(*art);
    eng::Texture* chevron = Chevron(*art);
    auto* buttons = panel->GetGameObject().AddComponent<BoardController_EdgingButtons>();
    eng::Ref<BoardController_EdgingButtons> ref(buttons);
    const struct {
        const char* name;
        float y;     // canvas units from the panel's bottom
        float turn;  // degrees the arrow points round from right
        eng::Color edge;
        bool toe;
    } sides[] = {{"EdgingButton Toe", cPanelHeight * 0.75f, 90.0f, cToe, true},
                 {"EdgingButton Heel", cPanelHeight * 0.25f, -90.0f, cHeel, false}};
    for (const auto& side : sides) {
        eng::Image* image =
            uibuild::Image(scene, side.name, panel,
                           {{0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.5f}, {0.0f, side.y}, {92.0f, 92.0f}},
                           buttons->pNormalColor);
        image->SetTexture(disc);
        eng::RectTransform* face = eng::RectTransform::Of(image->GetGameObject());
        eng::Image* arrow =
            uibuild::Image(scene, std::string(side.name) + " Arrow", face,
                           {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {48.0f, 48.0f}}, side.edge);
        arrow->SetTexture(chevron);
        arrow->SetRaycastTarget(false);
        arrow->GetTransform().SetLocalRotation(eng::Quaternion::Euler(0.0f, 0.0f, side.turn));
        eng::Image* touch =
            uibuild::Image(scene, std::string(side.name) + " Touch", face,
                           {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {56.0f, 56.0f}}, cTouchMarker);
        touch->SetTexture(disc);
        touch->SetRaycastTarget(false);
        touch->GetGameObject().SetActive(false);
        auto* trigger = image->GetGameObject().AddComponent<eng::PointerEventTrigger>();
        if (side.toe) {
            buttons->pToeButton = image;
            buttons->pToeDemoTouch = &touch->GetGameObject();
            trigger->onPointerDown = [ref](const eng::PointerEventData&) {
                if (ref) ref->ToeButtonDown();
            };
            trigger->onPointerUp = [ref](const eng::PointerEventData&) {
                if (ref) ref->ToeButtonUp();
            };
        } else {
            buttons->pHeelButton = image;
            buttons->pHeelDemoTouch = &touch->GetGameObject();
            trigger->onPointerDown = [ref](const eng::PointerEventData&) {
                if (ref) ref->HeelButtonDown();
            };
            trigger->onPointerUp = [ref](const eng::PointerEventData&) {
                if (ref) ref->HeelButtonUp();
            };
        }
    }
    auto* panelComponent = panel->GetGameObject().AddComponent<Panel_BoardEdgingButtons>();
    panelComponent->pCanvasScaler = canvas->GetGameObject().GetComponentInParent<eng::CanvasScaler>();
    panelComponent->pBoardController = buttons;
    panelComponent->pScreenEdgeOffset_BR = {110.0f, 40.0f};
    panel->GetGameObject().SetActive(false);
    return panelComponent;
}

namespace {
// The device model, in bar-plane units: a phone held sideways, seen face on. Small enough that,
// tilted all the way in its corner spot, it stays under the horizon on a tall screen (some 250 by
// 130 pixels of a 1280 x 720 window).
constexpr eng::Vector3 cDeviceSize{1.2f, 0.6f, 0.08f};
constexpr float cArrowGap = 0.21f;   // from the device's edge to an arrow's base
constexpr float cArrowSize = 0.27f;  // an arrow's length and width
const eng::Color cDeviceBody{0.16f, 0.18f, 0.2f, 1.0f};
const eng::Color cDeviceScreen{0.45f, 0.72f, 0.85f, 1.0f};
const eng::Color cArrowColour{1.0f, 0.55f, 0.15f, 1.0f};

eng::GameObject* Part(eng::Scene& scene, const char* name, eng::Transform* parent,
                      std::shared_ptr<eng::Mesh> mesh, std::shared_ptr<eng::Material> material) {
    eng::GameObject* obj = scene.CreateObject(name, parent);
    obj->SetLayer(TouchBarCamera::cBarLayer);
    obj->AddComponent<eng::MeshFilter>()->SetSharedMesh(std::move(mesh));
    obj->AddComponent<eng::MeshRenderer>()->SetSharedMaterial(std::move(material));
    return obj;
}

// A flat arrow facing the camera (-z), pointing along +x from its base at the origin.
std::shared_ptr<eng::Mesh> ArrowMesh() {
    auto mesh = std::make_shared<eng::Mesh>();
    const float h = cArrowSize * 0.5f;
    mesh->SetVertices({{0.0f, -h, 0.0f}, {0.0f, h, 0.0f}, {cArrowSize, 0.0f, 0.0f}});
    mesh->SetUVs({{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 0.5f}});
    mesh->SetTriangles({0, 1, 2, 0, 2, 1});  // both faces: the display may be mirrored
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}

eng::GameObject* BuildAccelerometerDisplay(eng::Scene& scene, eng::Transform* parent) {
    eng::GameObject* root = scene.CreateObject("AccelerometerDisplay", parent);
    root->SetLayer(TouchBarCamera::cBarLayer);
    eng::Transform* t = &root->GetTransform();
    eng::GameObject* axisZ = scene.CreateObject("RootAxisZ", t);
    eng::GameObject* axisX = scene.CreateObject("RootAxisX", t);
    // Edging twists the device about its long axis: stood upright and leant back, that turn reads
    // face on.
    axisX->GetTransform().SetLocalRotation(eng::Quaternion::Euler(25.0f, 0.0f, 90.0f));

    auto body = eng::Material::Create("QVA Shaders/QVADiffuse");
    body->SetColor("_Color", cDeviceBody);
    auto screen = eng::Material::Create("QVA Shaders/QVADiffuse");
    screen->SetColor("_Color", cDeviceScreen);
    eng::GameObject* model =
        Part(scene, "DisplayModel", &axisZ->GetTransform(), eng::MeshBuilder::Box(cDeviceSize), body);
    eng::GameObject* face =
        Part(scene, "DisplayScreen", &model->GetTransform(),
             eng::MeshBuilder::Box({cDeviceSize.x * 0.8f, cDeviceSize.y * 0.8f, 0.02f}), screen);
    face->GetTransform().SetLocalPosition({0.0f, 0.0f, -cDeviceSize.z * 0.5f});

    auto arrowMaterial = eng::Material::Create("QVA Shaders/QVATransparentTexture");
    arrowMaterial->SetColor("_Color", cArrowColour);
    arrowMaterial->SetFloat("_Opacity", 0.0f);
    const std::shared_ptr<eng::Mesh> arrowMesh = ArrowMesh();
    const struct {
        const char* name;
        eng::Vector3 at;
        float turn;  // degrees about z from pointing right
    } arrows[] = {{"ArrowUp", {0.0f, cDeviceSize.y * 0.5f + cArrowGap, 0.0f}, 90.0f},
                  {"ArrowDn", {0.0f, -cDeviceSize.y * 0.5f - cArrowGap, 0.0f}, -90.0f},
                  {"ArrowLeft", {-cDeviceSize.x * 0.5f - cArrowGap, 0.0f, 0.0f}, 180.0f},
                  {"ArrowRight", {cDeviceSize.x * 0.5f + cArrowGap, 0.0f, 0.0f}, 0.0f}};
    eng::MeshRenderer* renderers[4] = {};
    for (int i = 0; i < 4; ++i) {
        eng::GameObject* arrow = Part(scene, arrows[i].name, t, arrowMesh, arrowMaterial);
        arrow->GetTransform().SetLocalPosition(arrows[i].at);
        arrow->GetTransform().SetLocalRotation(eng::Quaternion::Euler(0.0f, 0.0f, arrows[i].turn));
        renderers[i] = arrow->GetComponent<eng::MeshRenderer>();
    }

    // Only its size is read, for the model's width: off, so it never meets the world.
    auto* box = root->AddComponent<eng::BoxCollider>();
    box->SetSize(cDeviceSize);
    box->SetEnabled(false);

    auto* display = root->AddComponent<AccelerometerDisplay>();
    display->pDisplayModel = model;
    display->pRootAxisX = axisX;
    display->pRootAxisZ = axisZ;
    display->pDisplayArrowUp = renderers[0];
    display->pDisplayArrowDn = renderers[1];
    display->pDisplayArrowLeft = renderers[2];
    display->pDisplayArrowRight = renderers[3];
    display->pMarginPercX = {1.2f, 0.0f};  // clear of the arrows beside the model
    display->pMarginPercZ = {1.4f, 0.0f};
    return root;
}
}  // namespace

AccelerometerDisplayLocators* BuildAccelerometerDisplayLocators(eng::Scene& scene,
                                                                eng::RectTransform* canvas) {
    eng::RectTransform* holder =
        uibuild::Rect(scene, "AccelerometerDisplayLocators", canvas, uibuild::Fill());
    auto* locators = holder->GetGameObject().AddComponent<AccelerometerDisplayLocators>();
    // Canvas units in from the screen's corners. Left and right stand beside the bottom widgets, on
    // the water under the horizon, where the kite never flies: a demonstration's turns take the kite
    // low across the sky on both sides. The top spots stay below the top panels.
    const struct {
        const char* name;
        eng::Vector2 corner;
        eng::Vector2 at;
    } spots[] = {{"Locator Left", {0.0f, 0.0f}, {60.0f, 105.0f}},
                 {"Locator Right", {1.0f, 0.0f}, {-60.0f, 105.0f}},
                 {"Locator TopLeft", {0.0f, 1.0f}, {60.0f, -220.0f}},
                 {"Locator TopRight", {1.0f, 1.0f}, {-60.0f, -220.0f}}};
    for (const auto& spot : spots)
        locators->pLocators.emplace_back(uibuild::Rect(
            scene, spot.name, holder, {spot.corner, spot.corner, spot.corner, spot.at, {10.0f, 10.0f}}));
    // Upright, above the fan's top (about 130) and under the speed box's foot (about 320), near
    // the left edge: the model's middle stands most of its width to the right of the spot.
    const eng::Vector2 bottomLeft{0.0f, 0.0f};
    locators->pUprightTopLeft =
        uibuild::Rect(scene, "Locator UprightTopLeft", holder,
                      {bottomLeft, bottomLeft, bottomLeft, {10.0f, 225.0f}, {10.0f, 10.0f}});
    return locators;
}

void RegisterControlsTemplates() {
    eng::Templates::Register(cAccelerometerDisplayTemplate, BuildAccelerometerDisplay);
    // One image of a demonstration finger's trail: the marker's disc, scaled by its owner.
    eng::Templates::Register(cDemoTouchTracerTemplate, [](eng::Scene& scene, eng::Transform* parent) {
        eng::Image* image = uibuild::Image(
            scene, "DemoTouch Tracer", parent ? eng::RectTransform::Of(parent->GetGameObject()) : nullptr,
            {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {56.0f, 56.0f}}, cTouchMarker);
        image->SetTexture(Disc(*image->GetGameObject().AddComponent<ControlsArt>()));
        image->SetRaycastTarget(false);
        return &image->GetGameObject();
    });
}
