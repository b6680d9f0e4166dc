/*
 * Places the edging control on the canvas and keeps that place in the player's profile, with one
 * slot for the thumb bar scheme and another for the accelerometer. Entering the layout editor
 * loads the stored place if the panel was hidden, and leaving it writes the place back before the
 * panel returns to its former state. A change of canvas width is a pair of calls: NoteBeforeResize
 * records how the panel stood, and AfterResize places it by that note, holds it in the area and
 * stores it.
 */
#include "game/Controls/Panel_BoardEdging.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "game/Shared/ControlParameters.h"
#include "game/Shared/Pallix.h"

namespace {
// Without a profile the setting counts as Invalid, so this is false.
bool KiteControlSet() {
    Pallix* profile = Pallix::instance();
    const CustomUserSetting_Options kite =
        profile ? profile->ControlSettings().kiteControlSetting() : CustomUserSetting_Options::Invalid;
    return kite == CustomUserSetting_Options::KiteControl_ThumbBar ||
           kite == CustomUserSetting_Options::KiteControl_Accelerometer;
}

// The scheme's slot for the edging control's place: whether it is set, and the place stored in it.
struct StoredPlace {
    bool defined;
    eng::Vector3 position;
};
// Whatever isn't the thumb bar falls to the accelerometer's slot, so callers check KiteControlSet
// first.
StoredPlace StoredFor(const ControlParameters& controls) {
    if (controls.kiteControlSetting() == CustomUserSetting_Options::KiteControl_ThumbBar)
        return {controls.userDefinedPosition_ESB_KB(), controls.position_ESB_KB()};
    return {controls.userDefinedPosition_ESB_KA(), controls.position_ESB_KA()};
}
}  // namespace

eng::RectTransform* Panel_BoardEdging::rectTransform() {
    return eng::RectTransform::Of(GetGameObject());
}

eng::Vector2 Panel_BoardEdging::CanvasSize() const {
    const eng::RectTransform* canvas =
        pCanvasScaler ? eng::RectTransform::Of(pCanvasScaler->GetGameObject()) : nullptr;
    return canvas ? canvas->Size() : eng::Vector2{};
}

bool Panel_BoardEdging::HoldInArea() {
    eng::RectTransform* rt = rectTransform();
    // Without a canvas the size is zero and the area invalid; the panel is then left alone and the
    // answer is false.
    const LayoutArea area = LayoutArea::Of(CanvasSize());
    return rt && area.Valid() && area.Hold(*rt);
}

PlaceNote Panel_BoardEdging::NoteBeforeResize(float oldWidth) {
    eng::RectTransform* rt = rectTransform();
    // The default is worked out with the panel's present scale, so the note must be taken before
    // the scale or the narrow default changes.
    return rt ? PlaceNote::Of(*rt, DefaultPositionFor(oldWidth), oldWidth) : PlaceNote{};
}

void Panel_BoardEdging::AfterResize(const PlaceNote& note, float newWidth) {
    eng::RectTransform* rt = rectTransform();
    if (!rt) return;
    note.Place(*rt, DefaultPositionFor(newWidth), newWidth);
    HoldInArea();
    // The stored place follows too, so the next session's layout starts from it.
    if (KiteControlSet()) SetUserDefinedProperties();
}

void Panel_BoardEdging::SwitchOn(bool forDemo) {
    if (forDemo)
        ShowDemoTouches();
    else
        HideDemoTouches();
    if (!GetGameObject().IsActiveSelf()) GetGameObject().SetActive(true);
}

void Panel_BoardEdging::ShowPanel(bool forDemo) {
    if (forDemo) PrepareForDemo();
    // Remembered so that HideForControlLayout can bring the panel back with or without its demo
    // touches.
    mIsDemo = forDemo;
    SwitchOn(forDemo);
}

void Panel_BoardEdging::HidePanel() {
    GetGameObject().SetActive(false);
}

void Panel_BoardEdging::ShowForControlLayout() {
    // A panel already showing keeps the place it has; a hidden one takes the stored place before
    // it appears.
    mShowingBeforeControlLayout = GetGameObject().IsActiveSelf();
    if (!mShowingBeforeControlLayout) LoadUserDefinedProperties();
    SwitchOn(false);
}

void Panel_BoardEdging::HideForControlLayout() {
    // Stored first, while the place the player dragged it to is still the panel's own.
    SetUserDefinedProperties();
    if (mShowingBeforeControlLayout)
        SwitchOn(mIsDemo);
    else
        HidePanel();
}

eng::Vector2 Panel_BoardEdging::DefaultPositionFor(float canvasWidth) {
    // A narrow default, when set, replaces the reckoning from the screen's edge altogether.
    if (mNarrowDefault) return *mNarrowDefault;
    // On a 1000 wide canvas an x offset of 120 at scale 0.5 gives 500 - 60 = 440.
    const eng::RectTransform* rt = rectTransform();
    // The offset's x scales with the panel, its y does not.
    return {canvasWidth * 0.5f - pScreenEdgeOffset_BR.x * (rt ? rt->LocalScale().x : 1.0f),
            pScreenEdgeOffset_BR.y};
}

void Panel_BoardEdging::SetDefaultPosition() {
    if (eng::RectTransform* rt = rectTransform()) rt->SetAnchoredPosition(DefaultPositionFor(CanvasSize().x));
}

// Unlike LoadUserDefinedProperties, this neither writes a default nor holds the panel in the area:
// with nothing stored it returns false and the panel stays put.
bool Panel_BoardEdging::PlaceAtStored() {
    Pallix* profile = Pallix::instance();
    eng::RectTransform* rt = rectTransform();
    if (!KiteControlSet() || !profile || !rt) return false;
    const StoredPlace stored = StoredFor(profile->ControlSettings());
    if (!stored.defined) return false;
    rt->SetAnchoredPosition({stored.position.x, stored.position.y});
    return true;
}

void Panel_BoardEdging::LoadUserDefinedProperties() {
    Pallix* profile = Pallix::instance();
    if (!KiteControlSet() || !profile) {
        eng::log::Error("controls",
                        "Loading user defined position for edging control and no kite control set");
        return;
    }
    const ControlParameters& controls = profile->ControlSettings();
    // A scheme laid out for the first time keeps the default it gets now.
    if (!StoredFor(controls).defined) {
        SetDefaultPosition();
        SetUserDefinedProperties();
    }
    // Looked up again because the branch above may just have written it.
    const eng::Vector3 stored = StoredFor(controls).position;
    if (eng::RectTransform* rt = rectTransform()) rt->SetAnchoredPosition({stored.x, stored.y});
    // The held place isn't written back here; the slot keeps its old value until the next
    // SetUserDefinedProperties.
    if (HoldInArea())
        eng::log::Error("controls", "Stored edging control position outside the layout area - held to it");
}

void Panel_BoardEdging::SetUserDefinedProperties() {
    Pallix* profile = Pallix::instance();
    eng::RectTransform* rt = rectTransform();
    if (!KiteControlSet() || !profile) {
        eng::log::Error("controls",
                        "Setting user defined position for edging control and no kite control set");
        return;
    }
    if (!rt) return;
    ControlParameters& controls = profile->ControlSettings();
    const eng::Vector3 position{rt->AnchoredPosition().x, rt->AnchoredPosition().y, 0.0f};
    if (controls.kiteControlSetting() == CustomUserSetting_Options::KiteControl_ThumbBar)
        controls.SetPosition_ESB_KB(position);
    else
        controls.SetPosition_ESB_KA(position);
}

void Panel_BoardEdging::FlipPosition() {
    // Mirrors the panel about the canvas's middle, where x is 0: 440 becomes -440.
    if (eng::RectTransform* rt = rectTransform()) {
        const eng::Vector2 p = rt->AnchoredPosition();
        rt->SetAnchoredPosition({-p.x, p.y});
    }
}

void Panel_BoardEdging::SetScale(float scale) {
    if (eng::RectTransform* rt = rectTransform()) rt->SetLocalScale({scale, scale, scale});
}

ControlLayoutPosition Panel_BoardEdging::LayoutPosition() {
    eng::RectTransform* rt = rectTransform();
    // A panel exactly at the middle, or without a rect, counts as Left.
    return rt && rt->AnchoredPosition().x > 0.0f ? ControlLayoutPosition::Right : ControlLayoutPosition::Left;
}
