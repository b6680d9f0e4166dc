/*
 * Builds two pages in code and returns their panels with the pages inactive: the control settings,
 * made of rows of choosers, gauges and buttons, and the layout editor, made of handles that can be
 * dragged. The builders create the objects, store references to them in the panel and connect
 * presses to methods of the panel or of the option, slider and handle components. Handlers that
 * reach such a component hold an eng::Ref and test it before each call. The settings page also
 * collects its rows in a list as it goes, which the fitting component receives at the end.
 */
#include "game/UI/ControlSettingsPages.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/loc/Localization.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/PointerEventTrigger.h"
#include "engine/ui/RectTransform.h"
#include "game/Controls/ControlsArt.h"
#include "game/Controls/KeyCaption.h"
#include "game/Controls/MoveableGameControl.h"
#include "game/Controls/Panel_ControlLayouts.h"
#include "game/Controls/Panel_ControlSettings.h"
#include "game/Controls/QVATouchSlider.h"
#include "game/Controls/SettingsOption_Custom.h"
#include "game/QVA/QVACanvasGroup.h"
#include "game/QVA/UIBuild.h"
#include "game/UI/General/CaptionRowsFit.h"
#include "game/UI/General/TermLabel.h"
#include "game/UI/General/TitleFit.h"
#include "game/UI/General/WidthFit.h"

namespace {
using Option = CustomUserSetting_Options;
using uibuild::Placement;

constexpr eng::Vector2 cMid{0.5f, 0.5f};
const eng::Color cChosen = uibuild::cSunset;
const eng::Color cOffered{0.96f, 0.9f, 0.76f, 0.85f};
const eng::Color cGaugeBack{0.0f, 0.05f, 0.1f, 0.6f};
const eng::Color cHandle{0.1f, 0.55f, 0.7f, 0.35f};
const eng::Color cBoundary{0.04f, 0.2f, 0.34f, 0.35f};  // shades the area a handle may use
// Follows from the buttons' places: the outer ones are centred at -300 and 300 and are 240 wide,
// so the row runs from -420 to 420. Moving or widening a button changes this number too.
constexpr float cLayoutButtonsWidth = 840.0f;           // canvas units: Reset, Flip and Back, 300 apart

// Places a box by its middle, measured from the middle of its parent. At(-330, 160, 320, 56)
// covers x from -490 to -170, which leaves 20 units before a chooser starting at -150.
Placement At(float x, float y, float w, float h) {
    return {cMid, cMid, cMid, {x, y}, {w, h}};
}

void Term(eng::GameObject& obj, const char* term, const char* prefix = "", const char* suffix = "") {
    auto* label = obj.AddComponent<TermLabel>();
    label->pTerm = term;
    label->pPrefix = prefix;
    label->pSuffix = suffix;
}

}  // namespace

namespace control_pages {

// Shows the translation straight away and also keeps the term itself on the label's object through
// a TermLabel, so the label is not tied to the text it was built with.
eng::Label* TermText(eng::Scene& scene, const std::string& name, eng::RectTransform* parent,
                     const Placement& p, const char* term, float size, eng::Color color,
                     eng::TextAnchor align) {
    eng::Label* label =
        uibuild::Text(scene, name, parent, p, eng::Localization::Translate(term), size, color, align);
    Term(label->GetGameObject(), term);
    return label;
}

// Does for a button what TermText does for a label. The click handler may be empty, as Chooser
// passes it, when the caller adds its own afterwards.
eng::Button* TermButton(eng::Scene& scene, const std::string& name, eng::RectTransform* parent,
                        const Placement& p, const char* term, std::function<void()> onClick, eng::Color color,
                        eng::Color labelColor) {
    eng::Button* button = uibuild::Button(scene, name, parent, p, eng::Localization::Translate(term),
                                          std::move(onClick), color, labelColor);
    // The caption is a separate label among the button's children, so the term has to go on that
    // object and not on the button's. Without such a label the button is still returned, with no
    // term attached.
    if (eng::Label* label = button->GetGameObject().GetComponentInChildren<eng::Label>(true))
        Term(label->GetGameObject(), term, "<b>", "</b>");
    return button;
}

}  // namespace control_pages

namespace {
using control_pages::TermButton;
using control_pages::TermText;

// A small arrow button, its picture turned by quarter turns from pointing up.
eng::Button* ArrowButton(eng::Scene& scene, const std::string& name, eng::RectTransform* parent,
                         const Placement& p, int quarterTurns, std::function<void()> onClick) {
    eng::Image* face = uibuild::Image(scene, name, parent, p, uibuild::cSand);
    auto* button = face->GetGameObject().AddComponent<eng::Button>();
    button->AddClickHandler(std::move(onClick));
    face->SetTexture(controls_art::Disc(*face->GetGameObject().AddComponent<ControlsArt>()));
    eng::Image* arrow = uibuild::Image(scene, name + " Arrow", eng::RectTransform::Of(face->GetGameObject()),
                                       At(0, 0, p.size.x * 0.55f, p.size.y * 0.55f), uibuild::cDeepSea);
    arrow->SetTexture(controls_art::Arrow(*arrow->GetGameObject().AddComponent<ControlsArt>()));
    // Keeps the arrow out of pointer hits, so a press in the middle of the disc lands on the face
    // that carries the button.
    arrow->SetRaycastTarget(false);
    // Negative angles about z turn clockwise: 1 quarter turn points the arrow right and 3, which
    // is -270 degrees, points it left.
    arrow->GetGameObject().GetTransform().SetLocalRotation(
        eng::Quaternion::Euler(0.0f, 0.0f, -90.0f * static_cast<float>(quarterTurns)));
    return button;
}

// One button of a chooser: the value it stands for, the name of its object and the term of its
// caption. The callers here pass string literals, so the pointers stay valid after the build.
struct OptionSpec {
    Option option;
    const char* name;
    const char* term;
};

// A chooser: its option buttons in a row from the content's x = cChooserLeft, the row's box just
// round them (so a fit that centres the row centres its buttons); the chosen one shows in the sunset
// colour.
constexpr float cChooserLeft = -150.0f;  // canvas units: beside the captions on a wide page
constexpr float cOptionWidth = 200.0f;   // canvas units
constexpr float cOptionStep = 210.0f;    // canvas units from one button's middle to the next
SettingsOption_Custom* Chooser(eng::Scene& scene, const std::string& name, eng::RectTransform* parent,
                               float y, CustomUserSetting setting,
                               std::initializer_list<OptionSpec> options) {
    // Outer edge to outer edge of the buttons. Three options give 200 + 210 x 2 = 620, so the
    // row's middle lies at -150 + 310 = 160 and its right edge at 470. The list needs at least one
    // option, since size() - 1 is unsigned and would wrap round for an empty one.
    const float span = cOptionWidth + cOptionStep * static_cast<float>(options.size() - 1);
    eng::RectTransform* row =
        uibuild::Rect(scene, name, parent, At(cChooserLeft + 0.5f * span, y, span, 60.0f));
    auto* chooser = row->GetGameObject().AddComponent<SettingsOption_Custom>();
    chooser->pCustomSetting = setting;
    // Middle of the first button, measured from the row's middle: for three options 0.5 x (200 -
    // 620) = -210, and the steps then give 0 and 210. Two options give -105 and 105.
    float x = 0.5f * (cOptionWidth - span);
    for (const OptionSpec& spec : options) {
        // The handler is left empty because the real one needs the option component, which can
        // only be added once the button exists.
        eng::Button* button = TermButton(scene, spec.name, row, At(x, 0.0f, cOptionWidth, 56.0f), spec.term,
                                         {}, uibuild::cWhite);
        button->SetNormalColor(cOffered);
        // The chosen look is tied to the disabled state, so an option's button takes the sunset
        // colour while it is disabled, not through a colour change of its own.
        button->SetDisabledColor(cChosen);
        // Setting and option are both needed to identify a choice: the edging slider and the
        // edging buttons are offered by two choosers, each under a different setting.
        auto* option = button->GetGameObject().AddComponent<CustomUserSettingButton>();
        option->pCustomSetting = setting;
        option->pCustomOption = spec.option;
        eng::Ref<CustomUserSettingButton> ref(option);
        button->AddClickHandler([ref] {
            if (ref) ref->ButtonPressed();
        });
        chooser->pOptionButtons.emplace_back(option);
        x += cOptionStep;
    }
    return chooser;
}

// Forwards pointer down, drag and up on an object to a component, which may be of any type that
// has the three methods. The component need not sit on the same object: a gauge's bar forwards to
// the slider on its root. The reference is tested at each event, so one that has become empty
// turns the event into nothing. It adds a new trigger, so call it once per object.
template <class Handler>
void Bind(eng::GameObject& obj, eng::Ref<Handler> ref) {
    auto* trigger = obj.AddComponent<eng::PointerEventTrigger>();
    trigger->onPointerDown = [ref](const eng::PointerEventData& e) {
        if (ref) ref->OnPointerDown(e);
    };
    trigger->onDrag = [ref](const eng::PointerEventData& e) {
        if (ref) ref->OnDrag(e);
    };
    trigger->onPointerUp = [ref](const eng::PointerEventData& e) {
        if (ref) ref->OnPointerUp(e);
    };
}

// A gauge slider named `name`: minus, the gauge ("GaugeBar") with its fill and knob, plus.
QVATouchSlider* Gauge(eng::Scene& scene, const std::string& name, eng::RectTransform* parent,
                      const Placement& p) {
    eng::RectTransform* root = uibuild::Rect(scene, name, parent, p);
    auto* slider = root->GetGameObject().AddComponent<QVATouchSlider>();
    auto* art = root->GetGameObject().AddComponent<ControlsArt>();
    eng::Ref<QVATouchSlider> ref(slider);
    const float h = p.size.y;
    // What is left between two square buttons of side h, each with a gap of 12. A gauge of 560 by
    // 56 gets 560 - 2 x 68 = 424; the one of 300 by 44 gets 300 - 2 x 56 = 188. A placement
    // narrower than 2 x (h + 12) would leave a negative width.
    const float gaugeWidth = p.size.x - 2.0f * (h + 12.0f);

    // Anchor and pivot are both on the left edge, and the plus button mirrors this on the right,
    // so the two stay flush with the ends of the gauge whatever its width.
    eng::Button* minus = uibuild::Button(scene, name + " MinusButton", root,
                                         {{0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.5f}, {}, {h, h}}, "-", [ref] {
                                             if (ref) ref->MinusButtonPressed();
                                         });
    eng::Button* plus = uibuild::Button(scene, name + " PlusButton", root,
                                        {{1.0f, 0.5f}, {1.0f, 0.5f}, {1.0f, 0.5f}, {}, {h, h}}, "+", [ref] {
                                            if (ref) ref->PlusButtonPressed();
                                        });
    slider->pMinusButton = minus;
    slider->pPlusButton = plus;
    slider->pMinusButtonText = minus->GetGameObject().GetComponentInChildren<eng::Label>(true);
    slider->pPlusButtonText = plus->GetGameObject().GetComponentInChildren<eng::Label>(true);

    // Named by the slider class's constant and not from `name`, so the bars of different gauges
    // share one name. A search for a bar by name has to start at its own slider's root.
    eng::Image* back = uibuild::Image(scene, QVATouchSlider::cGaugeBarName, root,
                                      At(0, 0, gaugeWidth, h * 0.5f), cGaugeBack);
    back->SetTexture(controls_art::Pill(*art));
    eng::RectTransform* bar = eng::RectTransform::Of(back->GetGameObject());
    slider->pGaugeBarRectTransform = bar;
    Bind(back->GetGameObject(), ref);
    // Bind wires only the three events that gauges and handles have in common. A gauge also needs
    // the start of a drag, so the trigger Bind has just added is fetched again; this has to come
    // after the call.
    auto* drag = back->GetGameObject().GetComponent<eng::PointerEventTrigger>();
    drag->onBeginDrag = [ref](const eng::PointerEventData& e) {
        if (ref) ref->OnDragStart(e);
    };
    eng::Image* fill = uibuild::Image(scene, name + " Fill", bar, uibuild::Fill(), uibuild::cLagoon);
    fill->SetType(eng::Image::Type::Filled);
    fill->SetFillMethod(eng::Image::FillMethod::Horizontal);
    fill->SetFillOrigin(0);
    fill->SetTexture(controls_art::Pill(*art));
    // Fill and knob lie over the bar but take no pointer hits, so a press on either still reaches
    // the trigger on the bar behind them.
    fill->SetRaycastTarget(false);
    slider->pGaugeFillBar = fill;
    eng::Image* knob =
        uibuild::Image(scene, name + " Knob", bar, At(0, 0, h * 0.8f, h * 0.8f), uibuild::cWhite);
    knob->SetTexture(controls_art::Disc(*art));
    knob->SetRaycastTarget(false);
    slider->pGaugeKnob = eng::RectTransform::Of(knob->GetGameObject());
    return slider;
}

// Dereferences its argument without a test, so it is only for components known to exist, such as
// those just built.
eng::RectTransform* RectOf(const eng::Component* c) {
    return eng::RectTransform::Of(c->GetGameObject());
}

// One sensitivity row (label and gauge) inside the tilt settings group, which stands at the content's
// centre so that the rows' places read as the content's.
eng::GameObject* SensitivityRow(eng::Scene& scene, const std::string& rowName, const char* sliderName,
                                const char* term, eng::RectTransform* group, float y, QVATouchSlider*& slider,
                                std::vector<CaptionRowsFit::Row>& rows) {
    // Stretched over the group, so the label and gauge, placed from its middle, keep the content's
    // coordinates. Since both hang under this one object, the panel can switch the whole row
    // through the returned pointer, while the slider itself comes back through the reference
    // parameter.
    eng::RectTransform* row = uibuild::Rect(scene, rowName, group, uibuild::Fill());
    eng::Label* label = TermText(scene, rowName + " Label", row, At(-330.0f, y, 320.0f, 56.0f), term, 26,
                                 uibuild::cWhite, eng::TextAnchor::MiddleLeft);
    slider = Gauge(scene, sliderName, row, At(160.0f, y, 560.0f, 56.0f));
    rows.push_back({label, {RectOf(slider)}});
    return &row->GetGameObject();
}
}  // namespace

// Builds from top to bottom, adding each line to `rows` as it is made. The caller supplies only
// the actions of the Layout and Back buttons; the other controls answer to the panel or to their
// own components.
Panel_ControlSettings* BuildControlSettingsPage(eng::Scene& scene, eng::RectTransform* parent,
                                                const ControlSettingsPageBindings& bindings) {
    eng::RectTransform* page = uibuild::Rect(scene, "ControlSettingsPage", parent, uibuild::Fill());
    auto* panel = page->GetGameObject().AddComponent<Panel_ControlSettings>();
    // Titled as every menu page is (game/UI/OutGame/MenuPage.cpp), in the menus and the pause alike,
    // the content under the title's box.
    constexpr float cContentHeight = 420.0f;
    constexpr float cTitleTop = 70.0f;     // canvas units from the top edge: the menus' rank bar is clear
    constexpr float cTitleHeight = 90.0f;  // canvas units
    constexpr float cTitleGap = 6.0f;      // canvas units kept clear above the content
    constexpr float cRoomBelow = 80.0f;    // canvas units kept clear at the screen's foot, under the keys
    constexpr float cKeysGap = 8.0f;       // canvas units from the rows' backing down to the key caption
    constexpr float cContentTop = cTitleTop + cTitleHeight + cTitleGap;
    auto* titleFit = page->GetGameObject().AddComponent<TitleFit>();
    // Hangs from the top edge by its own top, so the box covers 70 to 160 units below that edge.
    // Width and font size are read from the fit component to keep the box and the fit in
    // agreement. The text starts empty because Speak supplies it by term.
    titleFit->pTitle = uibuild::Text(
        scene, "ControlSettingsPage Heading", page,
        {{0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -cTitleTop}, {titleFit->pMaxWidth, cTitleHeight}},
        "", titleFit->pFontSize, uibuild::cWhite);
    TermLabel::Speak(titleFit->pTitle.Get(), "Controls/Title", "<b>", "</b>");

    // Its middle from the page's (720 units high): its top just under the title's box.
    constexpr float cContentY = 0.5f * (uibuild::cReferenceHeight - cContentHeight) - cContentTop;
    // The offset works out as 0.5 x (720 - 420) - 166 = -16. The content's top is then 210 - 16 =
    // 194 above the page's middle, which is 166 below the top edge: title top 70, title height 90
    // and gap 6.
    eng::RectTransform* root =
        uibuild::Rect(scene, "ControlSettings Content", page, At(0, cContentY, 1000.0f, cContentHeight));
    // Whole, if smaller, on a screen narrower than its rows; upright each label stands over its row,
    // which would otherwise be drawn too small to read.
    std::vector<CaptionRowsFit::Row> rows;
    eng::Image* backdrop = uibuild::Image(scene, "ControlSettings Backdrop", root,
                                          At(0, 0, 1000.0f, cContentHeight), uibuild::cShade);
    backdrop->SetRaycastTarget(false);

    eng::Label* kiteLabel = TermText(scene, "KiteControl Label", root, At(-330.0f, 160.0f, 320.0f, 56.0f),
                                     "Controls/KiteControl", 28, uibuild::cSand, eng::TextAnchor::MiddleLeft);
    panel->pKiteControlSetting =
        Chooser(scene, "KiteControlSetting", root, 160.0f, CustomUserSetting::KiteControl,
                {{Option::KiteControl_ThumbBar, "KiteControl ThumbBar", "Controls/ThumbBar"},
                 {Option::KiteControl_Accelerometer, "KiteControl Tilt", "Controls/Tilt"}});
    rows.push_back({kiteLabel, {RectOf(panel->pKiteControlSetting.Get())}});
    eng::Label* boardLabel =
        TermText(scene, "BoardControl Label", root, At(-330.0f, 85.0f, 320.0f, 56.0f),
                 "Controls/BoardControl", 28, uibuild::cSand, eng::TextAnchor::MiddleLeft);
    // Two choosers share this line, one for each way of flying the kite, and each has a setting of
    // its own. With the kite on the thumb bar the board can use tilt, slider or buttons; with the
    // kite on tilt the board's list has no tilt entry.
    panel->pBoardControlSetting_ThumbBar =
        Chooser(scene, "BoardControlSetting_ThumbBar", root, 85.0f, CustomUserSetting::BoardControl_KiteThumb,
                {{Option::BoardControl_Accelerometer, "BoardControl ThumbBar Tilt", "Controls/Tilt"},
                 {Option::BoardControl_EdgingSlider, "BoardControl ThumbBar Slider", "Controls/Slider"},
                 {Option::BoardControl_EdgingButtons, "BoardControl ThumbBar Buttons", "Controls/Buttons"}});
    panel->pBoardControlSetting_Accelerometer =
        Chooser(scene, "BoardControlSetting_Accelerometer", root, 85.0f,
                CustomUserSetting::BoardControl_KiteAccelerometer,
                {{Option::BoardControl_EdgingSlider, "BoardControl Tilt Slider", "Controls/Slider"},
                 {Option::BoardControl_EdgingButtons, "BoardControl Tilt Buttons", "Controls/Buttons"}});
    // One of the two shows at a time, each centred on its own.
    rows.push_back({boardLabel,
                    {RectOf(panel->pBoardControlSetting_ThumbBar.Get()),
                     RectOf(panel->pBoardControlSetting_Accelerometer.Get())},
                    true});

    // Centred on the content with no offset, which is what lets SensitivityRow use the content's y
    // values unchanged. Moving this group would shift both sensitivity rows.
    eng::RectTransform* tilt = uibuild::Rect(scene, "AccelerometerSettings", root, At(0, 0, 1000.0f, 60.0f));
    panel->pAccelerometerSettings = tilt->GetGameObject().AddComponent<eng::CanvasGroup>();
    QVATouchSlider* kite = nullptr;
    QVATouchSlider* board = nullptr;
    // Both sensitivity rows are built at y = 10, one over the other. The choosers above offer no
    // tilt for the board once the kite uses it, so at most one of the two sensitivities applies at
    // a time.
    panel->pAccelerometerSettings_Kite =
        SensitivityRow(scene, "AccelerometerSettings_Kite", Panel_ControlSettings::cKiteSensitivityName,
                       "Controls/KiteSensitivity", tilt, 10.0f, kite, rows);
    panel->pAccelerometerSettings_Board =
        SensitivityRow(scene, "AccelerometerSettings_Board", Panel_ControlSettings::cBoardSensitivityName,
                       "Controls/BoardSensitivity", tilt, 10.0f, board, rows);
    panel->pKiteSensitivitySlider = kite;
    panel->pBoardSensitivitySlider = board;

    eng::Label* horizonLabel =
        TermText(scene, "HorizonTilt Label", root, At(-330.0f, -70.0f, 320.0f, 56.0f), "Controls/HorizonTilt",
                 28, uibuild::cSand, eng::TextAnchor::MiddleLeft);
    eng::Ref<Panel_ControlSettings> ref(panel);
    eng::Button* prev =
        ArrowButton(scene, "HorizonTiltPrevButton", root, At(-20.0f, -70.0f, 56.0f, 56.0f), 3, [ref] {
            if (ref) ref->HorizonTiltPrevPressed();
        });
    // Left empty for the panel to fill. The box runs from 20 to 260 and the arrows end at 8 and
    // begin at 272, so 12 units stay clear on each side; a wider text box needs the arrows moved
    // as well.
    panel->pHorizonTiltText = uibuild::Text(scene, "HorizonTiltText", root, At(140.0f, -70.0f, 240.0f, 56.0f),
                                            "", 28, uibuild::cWhite);
    eng::Button* next =
        ArrowButton(scene, "HorizonTiltNextButton", root, At(300.0f, -70.0f, 56.0f, 56.0f), 1, [ref] {
            if (ref) ref->HorizonTiltNextPressed();
        });
    rows.push_back({horizonLabel, {RectOf(prev), RectOf(panel->pHorizonTiltText.Get()), RectOf(next)}});

    // The caller's function is used directly, without the reference test the panel's own handlers
    // have, so whatever it captures must remain valid for as long as the button can be pressed.
    // The same goes for Back.
    eng::Button* layout = TermButton(scene, "ControlSettingsLayoutButton", root,
                                     At(-140.0f, -160.0f, 260.0f, 64.0f), "Controls/Layout", bindings.layout);
    eng::Button* back =
        TermButton(scene, "ControlSettingsBackButton", root, At(140.0f, -160.0f, 260.0f, 64.0f),
                   "Controls/Back", bindings.back, uibuild::cSunset, uibuild::cWhite);
    // A row without a caption: the empty first entry leaves just the two buttons to be placed.
    rows.push_back({{}, {RectOf(layout), RectOf(back)}});
    // Where keys stand in for tilt, what tilt and the thumb bar are on this machine, under the rows
    // (under their backdrop, which grows with them upright).
    KeyCaption* keys = KeyCaption::Attach(scene, "ControlSettings", RectOf(backdrop), KeyAction::Settings,
                                          KeyCaption::Side::Below, cKeysGap);
    page->GetGameObject().SetActive(false);
    // Added on the hidden page, so it first measures the rows as ShowPanel places them.
    auto* fit = root->GetGameObject().AddComponent<CaptionRowsFit>();
    // The same 1000 is written as the width of the content, its backdrop and the tilt group above,
    // so these numbers have to change together.
    fit->pWidth = 1000.0f;
    fit->pUprightWidth = 640.0f;  // a chooser's row
    fit->pRoomTop = cContentTop;
    fit->pRoomBottom = cRoomBelow;
    // The list is moved away here, so a row that should be fitted must have been added before this
    // point.
    fit->pRows = std::move(rows);
    fit->pBacking = RectOf(backdrop);
    // Every line of the keys above the screen's foot, however many the language takes.
    fit->pBelow = keys ? RectOf(keys) : nullptr;
    // The same gap the key caption was attached with; different values would make the fit reckon
    // with another distance than the caption uses.
    fit->pBelowGap = cKeysGap;
    return panel;
}

namespace {
struct HandleParts {
    eng::RectTransform* handle;
    eng::RectTransform* boundary;
};

// A handle with its boundary: both measured from the bottom centre of the canvas, the boundary
// faded in while the handle is dragged, four arrows inside the handle's sides.
template <class Handle>
Handle* BuildHandle(eng::Scene& scene, eng::RectTransform* editor, const std::string& name) {
    // Given the same anchor, pivot and starting size as the handle below, so the positions of the
    // two are in one coordinate system and can be compared directly.
    eng::RectTransform* boundary = uibuild::Rect(scene, name + " Boundary", editor,
                                                 {{0.5f, 0.0f}, {0.5f, 0.0f}, cMid, {}, {100.0f, 100.0f}});
    eng::Image* boundaryLook =
        uibuild::Image(scene, name + " BoundaryLook", boundary, uibuild::Fill(), cBoundary);
    boundaryLook->SetRaycastTarget(false);
    boundary->GetGameObject().AddComponent<eng::CanvasGroup>();
    auto* fade = boundary->GetGameObject().AddComponent<QVACanvasGroup>();
    fade->pFadeTime = 0.2f;
    fade->pStayActiveWhenHidden = true;

    // The surface that takes the pointer. Boundary, frame and arrows turn their hits off, so a
    // press on any of them over the handle still reaches the trigger that Bind adds to this
    // object.
    eng::Image* look = uibuild::Image(scene, name, editor,
                                      {{0.5f, 0.0f}, {0.5f, 0.0f}, cMid, {}, {100.0f, 100.0f}}, cHandle);
    eng::GameObject& obj = look->GetGameObject();
    auto* art = obj.AddComponent<ControlsArt>();
    eng::Image* frame =
        uibuild::Image(scene, name + " Frame", eng::RectTransform::Of(obj), uibuild::Fill(), uibuild::cWhite);
    frame->SetTexture(controls_art::Frame(*art));
    frame->SetRaycastTarget(false);
    frame->SetType(eng::Image::Type::Simple);
    auto* handle = obj.AddComponent<Handle>();
    handle->pPositioner = eng::RectTransform::Of(obj);
    handle->pPositionerBoundary = boundary;
    handle->pPositionerBoundaryFade = fade;
    // One picture, pointing up, serves the four arrows; only the rotation of each image differs.
    eng::Texture* arrowPicture = controls_art::Arrow(*art);
    // The pointer to member lets one loop store each arrow in its own field, whichever handle type
    // the template is built for. A new handle type therefore needs the four arrow fields, besides
    // the positioner fields, pArrowSize and the pointer methods used here.
    struct Side {
        const char* suffix;
        eng::Vector2 anchor;
        int turns;
        eng::Ref<eng::Graphic> Handle::*field;
    };
    const Side sides[] = {{" ArrowUp", {0.5f, 1.0f}, 0, &Handle::pArrowUp},
                          {" ArrowRight", {1.0f, 0.5f}, 1, &Handle::pArrowRight},
                          {" ArrowDown", {0.5f, 0.0f}, 2, &Handle::pArrowDn},
                          {" ArrowLeft", {0.0f, 0.5f}, 3, &Handle::pArrowLeft}};
    for (const Side& side : sides) {
        // Anchored to the middle of its side, so the arrow follows that side when the handle
        // changes size. Its own size is read from the handle component, which therefore has to be
        // added before this loop.
        eng::Image* arrow = uibuild::Image(
            scene, name + side.suffix, eng::RectTransform::Of(obj),
            {side.anchor, side.anchor, cMid, {}, {handle->pArrowSize, handle->pArrowSize}}, uibuild::cWhite);
        arrow->SetTexture(arrowPicture);
        arrow->SetRaycastTarget(false);
        arrow->GetGameObject().GetTransform().SetLocalRotation(
            eng::Quaternion::Euler(0.0f, 0.0f, -90.0f * static_cast<float>(side.turns)));
        handle->*side.field = arrow;
    }
    Bind(obj, eng::Ref<Handle>(handle));
    // Hidden on its own account, apart from the page: activating the page does not bring the
    // handle up, so each one wanted has to be activated separately.
    obj.SetActive(false);
    return handle;
}
}  // namespace

// hintTop is the distance in canvas units from the canvas's top edge to the hint's box. The box is
// 50 high and the buttons start right below it: a hintTop of 70 puts the hint at 70 to 120 and the
// buttons at 120 to 180.
Panel_ControlLayouts* BuildControlLayoutsPage(eng::Scene& scene, eng::RectTransform* canvas, float hintTop) {
    eng::RectTransform* page = uibuild::Rect(scene, "ControlLayoutsPage", canvas, uibuild::Fill());
    auto* panel = page->GetGameObject().AddComponent<Panel_ControlLayouts>();
    auto* hintFit = page->GetGameObject().AddComponent<TitleFit>();
    hintFit->pFontSize = 30.0f;
    hintFit->pTitle =
        TermText(scene, "ControlLayoutsPage Hint", page,
                 {{0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -hintTop}, {hintFit->pMaxWidth, 50.0f}},
                 "Controls/LayoutHint", hintFit->pFontSize, uibuild::cWhite);
    // The three buttons in a row under the hint, smaller on a screen narrower than the row.
    eng::RectTransform* buttons = uibuild::Rect(
        scene, "ControlLayoutsButtons", page,
        {{0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -hintTop - 50.0f}, {cLayoutButtonsWidth, 60.0f}});
    buttons->GetGameObject().AddComponent<WidthFit>()->pWidth = cLayoutButtonsWidth;

    // The template argument decides the component the panel gets, 2D or 3D; look, boundary, arrows
    // and pointer wiring come out the same for both.
    panel->pEdgeSliderPositioner = BuildHandle<MoveableGameControl_2D>(scene, page, "EdgeSliderPositioner");
    panel->pEdgeButtonsPositioner = BuildHandle<MoveableGameControl_2D>(scene, page, "EdgeButtonsPositioner");
    panel->pTrickSelectorPositioner =
        BuildHandle<MoveableGameControl_2D>(scene, page, "TrickSelectorPositioner");
    MoveableGameControl_3D* bar = BuildHandle<MoveableGameControl_3D>(scene, page, "TouchBarPositioner");
    panel->pTouchBarPositioner = bar;
    eng::RectTransform* barHandle = bar->pPositioner.Get();
    // The gauge's top right corner is pinned to the handle's top left corner, so it stands to the
    // left of the handle with their tops level. As a child of the handle it moves, shows and hides
    // with it.
    QVATouchSlider* size = Gauge(scene, Panel_ControlLayouts::cBarSizeSliderName, barHandle,
                                 {{0.0f, 1.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {}, {300.0f, 44.0f}});
    bar->pScalePanel = size;
    // Pinned by its bottom edge to the top of the gauge, so the caption sits directly above it and
    // follows it.
    TermText(scene, "TouchBarSizePanel Caption", eng::RectTransform::Of(size->GetGameObject()),
             {{0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 0.0f}, {}, {300.0f, 30.0f}}, "Controls/BarSize", 22,
             uibuild::cWhite);

    eng::Ref<Panel_ControlLayouts> ref(panel);
    // Placed from the middle of the button row, not of the page, so the three buttons keep their
    // spacing when the row is fitted to a narrower screen.
    TermButton(scene, "ControlLayoutsResetButton", buttons, At(-300.0f, 0.0f, 240.0f, 60.0f),
               "Controls/Reset", [ref] {
                   if (ref) ref->ResetButtonPressed();
               });
    TermButton(scene, "ControlLayoutsFlipButton", buttons, At(0.0f, 0.0f, 240.0f, 60.0f), "Controls/Flip",
               [ref] {
                   if (ref) ref->FlipButtonPressed();
               });
    TermButton(
        scene, "ControlLayoutsBackButton", buttons, At(300.0f, 0.0f, 240.0f, 60.0f), "Controls/Back",
        [ref] {
            if (ref) ref->BackButtonPressed();
        },
        uibuild::cSunset, uibuild::cWhite);
    page->GetGameObject().SetActive(false);
    return panel;
}
