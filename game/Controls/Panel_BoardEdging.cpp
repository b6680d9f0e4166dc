#include "game/Controls/Panel_BoardEdging.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "game/Shared/ControlParameters.h"
#include "game/Shared/Pallix.h"

namespace {
bool KiteControlSet() {
    Pallix* profile = Pallix::instance();
    const CustomUserSetting_Options kite =
        profile ? profile->ControlSettings().kiteControlSetting() : CustomUserSetting_Options::Invalid;
    return kite == CustomUserSetting_Options::KiteControl_ThumbBar ||
           kite == CustomUserSetting_Options::KiteControl_Accelerometer;
}
}  // namespace

eng::RectTransform* Panel_BoardEdging::rectTransform() {
    return eng::RectTransform::Of(GetGameObject());
}

float Panel_BoardEdging::CanvasWidth() const {
    return CanvasWidthFollower::WidthOf(pCanvasScaler.Get());
}

void Panel_BoardEdging::OnLateFrame() {
    eng::RectTransform* rt = rectTransform();
    // The stored place follows too, so the next session's layout starts from it.
    if (rt && mWidthFollower.Follow(*rt, CanvasWidth()) && KiteControlSet()) SetUserDefinedProperties();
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
    mIsDemo = forDemo;
    SwitchOn(forDemo);
}

void Panel_BoardEdging::HidePanel() {
    GetGameObject().SetActive(false);
}

void Panel_BoardEdging::ShowForControlLayout() {
    mShowingBeforeControlLayout = GetGameObject().IsActiveSelf();
    if (!mShowingBeforeControlLayout) LoadUserDefinedProperties();
    SwitchOn(false);
}

void Panel_BoardEdging::HideForControlLayout() {
    SetUserDefinedProperties();
    if (mShowingBeforeControlLayout)
        SwitchOn(mIsDemo);
    else
        HidePanel();
}

void Panel_BoardEdging::SetDefaultPosition() {
    eng::RectTransform* rt = rectTransform();
    if (!rt) return;
    const float canvasWidth = CanvasWidth();
    mWidthFollower.LaidOut(canvasWidth);
    // The offset's x scales with the panel, its y does not.
    rt->SetAnchoredPosition(
        {canvasWidth * 0.5f - pScreenEdgeOffset_BR.x * rt->LocalScale().x, pScreenEdgeOffset_BR.y});
}

void Panel_BoardEdging::LoadUserDefinedProperties() {
    Pallix* profile = Pallix::instance();
    if (!KiteControlSet() || !profile) {
        eng::log::Error("controls",
                        "Loading user defined position for edging control and no kite control set");
        return;
    }
    ControlParameters& controls = profile->ControlSettings();
    const bool byBar = controls.kiteControlSetting() == CustomUserSetting_Options::KiteControl_ThumbBar;
    const bool defined =
        byBar ? controls.userDefinedPosition_ESB_KB() : controls.userDefinedPosition_ESB_KA();
    // A scheme laid out for the first time keeps the default it gets now.
    if (!defined) {
        SetDefaultPosition();
        SetUserDefinedProperties();
    }
    const eng::Vector3 stored = byBar ? controls.position_ESB_KB() : controls.position_ESB_KA();
    if (eng::RectTransform* rt = rectTransform()) rt->SetAnchoredPosition({stored.x, stored.y});
    mWidthFollower.LaidOut(CanvasWidth());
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
    return rt && rt->AnchoredPosition().x > 0.0f ? ControlLayoutPosition::Right : ControlLayoutPosition::Left;
}
